/*
 * Mirrors a TResponseChartState onto the chart. Mirror draws the state's present curves and then
 * takes the state's observer, so each later change reaches Changed. Each curve gets one fast-line
 * series, which series_ keeps under the curve's address. LinkOf gives the owning microphone or
 * overlay a pointer to that series. Removing clears that pointer before the series is removed, and
 * the destructor drops the observer so the state's changes stop reaching this chart.
 */
#include "dialogs/measure_forms/response_chart.h"

#include "charts/frequency_axis.h"
#include "engine/mic_point.h"
#include "model/overlay.h"

namespace lumira {

namespace {

constexpr TAlphaColor kAxisTextColor = 0xFFC0C0C0;
// One degree past 180, so phase values of exactly -180 or 180 lie inside the right axis rather
// than on its edge.
constexpr double kPhaseLimit = 181;
// Neighbours further apart than this lie on either side of a wrap.
constexpr double kPhaseWrap = 180;

// The link of a microphone's or overlay's curve to its series.
TChartSeries** LinkOf(const TResponseSeries& curve) {
  const bool phase = curve.Kind == TCurveKind::Phase;
  // Only microphones and overlays carry links. A curve with any other owner, or none, gets null
  // and its series stays unlinked.
  if (auto* mic = dynamic_cast<TMicPoint*>(curve.Owner)) return phase ? &mic->PhaseSerie : &mic->MagSerie;
  if (auto* overlay = dynamic_cast<TOverlay*>(curve.Owner)) {
    return phase ? &overlay->PhaseFLSerie : &overlay->MagFLSerie;
  }
  return nullptr;
}

void LookOfAxis(TChartAxis& axis, std::string_view title) {
  axis.SetTitle(title);
  axis.SetTitleColor(kAxisTextColor);
  axis.SetLabelColor(kAxisTextColor);
  axis.SetLabelFontSize(10);
  axis.SetLabelFormat("0");
}

}  // namespace

TResponseChart::TResponseChart(QWidget* parent) : TChart(parent) {
  setObjectName("ResponseChart");
  SetPanelColor(kResponseChartBackground);
  SetBackColor(kResponseChartBackground);
  SetMargins(6, 25, 8, 14);
  SetPanning(TPanning::pnVertical);
  TChartAxis& bottom = BottomAxis();
  bottom.SetLogarithmic(true);
  bottom.SetRange(20, 20000);
  LookOfAxis(bottom, "Frequency");
  bottom.SetGridStyle(Qt::DashDotLine);
  TChartAxis& left = LeftAxis();
  LookOfAxis(left, "dB");
  left.SetIncrement(6);
  left.SetLabelsInside(true);
  left.SetGridStyle(Qt::DashDotLine);
  left.SetRange(30, 110);
  TChartAxis& right = RightAxis();
  right.SetVisible(true);
  LookOfAxis(right, "Phase");
  right.SetIncrement(10);
  right.SetLabelsInside(true);
  right.SetGridVisible(false);
  right.SetRange(-kPhaseLimit, kPhaseLimit);
  TopAxis().SetVisible(false);
  SetTeeChartAxis(*this);
}

TResponseChart::~TResponseChart() {
  // Clears the observer so later changes of the state no longer call Changed on this chart.
  if (state_ != nullptr) state_->SetObserver({});
}

void TResponseChart::Mirror(TResponseChartState& state) {
  state_ = &state;
  // Present curves are added before the observer is set.
  for (const auto& curve : state.Series()) Added(*curve);
  state.SetObserver([this](TChartChange change, const TResponseSeries* curve) { Changed(change, curve); });
}

void TResponseChart::ResetPhaseAxis() { RightAxis().SetRange(-kPhaseLimit, kPhaseLimit); }

TChartSeries* TResponseChart::SeriesOf(const TResponseSeries& curve) const {
  const auto it = series_.find(&curve);
  return it == series_.end() ? nullptr : it->second;
}

void TResponseChart::Changed(TChartChange change, const TResponseSeries* curve) {
  switch (change) {
    case TChartChange::SeriesAdded: Added(*curve); break;
    case TChartChange::SeriesRemoving: Removing(*curve); break;
    case TChartChange::SeriesChanged:
      // A change for a curve that has no series (not added yet, or already removed) is ignored.
      if (TChartSeries* series = SeriesOf(*curve)) {
        Look(*series, *curve);
        Points(*series, *curve);
      }
      break;
    case TChartChange::LevelAxis:
      // When the state holds no level window, the left axis keeps its present range.
      if (const auto window = state_->LevelAxis()) LeftAxis().SetRange(window->Minimum, window->Maximum);
      break;
  }
}

void TResponseChart::Added(const TResponseSeries& curve) {
  TChartSeries& series = AddSeries(TSeriesKind::skFastLine,
                                   curve.Kind == TCurveKind::Phase ? TValueAxis::vaRight : TValueAxis::vaLeft);
  series_[&curve] = &series;
  // A wrap turns 179 into -179. That jump of 358 exceeds kPhaseWrap, so the line breaks there
  // instead of crossing the whole chart.
  if (curve.Kind == TCurveKind::Phase) series.SetBreakAbove(kPhaseWrap);
  if (TChartSeries** link = LinkOf(curve)) *link = &series;
  Look(series, curve);
  Points(series, curve);
}

void TResponseChart::Removing(const TResponseSeries& curve) {
  const auto it = series_.find(&curve);
  if (it == series_.end()) return;
  // The owner's link is cleared only while it still points at this series, so a link already moved
  // to another series is left alone.
  if (TChartSeries** link = LinkOf(curve); link != nullptr && *link == it->second) *link = nullptr;
  RemoveSeries(*it->second);
  series_.erase(it);
}

void TResponseChart::Look(TChartSeries& series, const TResponseSeries& curve) {
  series.SetColor(curve.Color);
  series.SetPenWidth(curve.PenWidth);
  series.SetActive(curve.Active);
}

void TResponseChart::Points(TChartSeries& series, const TResponseSeries& curve) {
  // With the same point count, the values are rewritten in place with SetXY, e.g. a 512-point
  // curve refreshed with 512 new values. Any other count clears and rebuilds the series.
  if (static_cast<std::size_t>(series.Count()) == curve.Points.size()) {
    for (int i = 0; i < series.Count(); ++i) series.SetXY(i, curve.Points[std::size_t(i)].X, curve.Points[std::size_t(i)].Y);
    return;
  }
  series.Clear();
  series.Reserve(static_cast<int>(curve.Points.size()));
  for (const TCurvePoint& p : curve.Points) series.Add(p.X, p.Y);
}

QImage ResponseChartPicture(TResponseChart& chart, QSize size) {
  return chart.RenderImage(size, kResponseChartBackground);
}

}  // namespace lumira
