/*
 * Sets up the response chart's axes and colours and mirrors a TProcessChartState onto its series.
 * Mirror restyles when the style differs and rebuilds every series when the Layout number differs.
 * It then always writes values, looks and titles, and finally axis visibility. Build stores
 * pointers to the series it adds in a fixed order so Update can reach them. Update and its helpers
 * compare before writing, so an unchanged state writes nothing to the series.
 */
#include "editors/dsp_forms/process_chart.h"

#include "charts/frequency_axis.h"

namespace lumira {

namespace {

struct TStyleColors {
  TAlphaColor Panel;
  TAlphaColor Back;
  TAlphaColor Texts;  // bottom and left axes
};

TStyleColors ColorsOf(TProcessChartStyle style) {
  // White gives a white panel and back with black texts. Every other style gets the gray colours.
  if (style == TProcessChartStyle::White) return {0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
  return {0xFF333333, 0xFF202020, 0xFFDDDDDD};
}

constexpr int kMarkerSize = 5;

}  // namespace

TProcessChart::TProcessChart(QWidget* parent) : TChart(parent) {
  setObjectName("ResponseChart");
  // The left button drags the bands' points, so it does not pan; the right
  // button zooms. The readout follows the mouse passing over.
  SetPanning(TPanning::pnNone);
  SetHoverMoves(true);
  TChartAxis& bottom = BottomAxis();
  bottom.SetLogarithmic(true);
  bottom.SetRange(20, 20000);
  bottom.SetTitle("Frequency");
  SetTeeChartAxis(*this);
  TChartAxis& left = LeftAxis();
  left.SetTitle("dB");
  left.SetRange(-18, 18);
  left.SetIncrement(6);
  left.SetLabelFormat("0");
  TChartAxis& right = RightAxis();
  right.SetTitle("Phase");
  right.SetRange(-180, 180);
  right.SetIncrement(45);
  right.SetLabelFormat("0");
  right.SetGridVisible(false);
  TopAxis().SetVisible(false);
  // Only the bottom and left axes get the one-pixel line.
  for (TChartAxis* axis : {&bottom, &left}) axis->SetLineWidth(1);
  // The gray colours are applied before any state arrives, even though style_ already says Gray.
  SetStyle(TProcessChartStyle::Gray);
}

void TProcessChart::SetStyle(TProcessChartStyle style) {
  style_ = style;
  const TStyleColors colors = ColorsOf(style);
  SetPanelColor(colors.Panel);
  SetBackColor(colors.Back);
  for (TChartAxis* axis : {&BottomAxis(), &LeftAxis()}) {
    axis->SetTitleColor(colors.Texts);
    axis->SetLabelColor(colors.Texts);
  }
  // The right axis keeps the phase colour in either style.
  RightAxis().SetTitleColor(kPhaseColor);
  RightAxis().SetLabelColor(kPhaseColor);
}

// The colour is derived from style_, not read back from the chart.
TAlphaColor TProcessChart::PanelColor() const { return ColorsOf(style_).Panel; }

void TProcessChart::ResetPhaseAxis() { RightAxis().SetRange(-180, 180); }

void TProcessChart::Mirror(const TProcessChartState& state) {
  if (state.Style != style_) SetStyle(state.Style);
  // Build only adds points. The Update that follows applies looks, titles and mark distances to
  // the new series, and rewrites none of the points just added.
  if (state.Layout != layout_) Build(state);
  Update(state);
  // Axis visibility is written on every Mirror, whether or not anything else changed.
  for (TChartAxis* axis : {&BottomAxis(), &LeftAxis(), &RightAxis()}) axis->SetVisible(state.AxesVisible);
}

// Drawn in this order: phase, magnitude, handles, band curves, centres.
void TProcessChart::Build(const TProcessChartState& state) {
  layout_ = state.Layout;
  // The pointer lists are emptied with the series, so they only ever hold series from this build.
  ClearSeries();
  bands_.clear();
  centres_.clear();
  phase_ = &AddCurve(TSeriesKind::skFastLine, TValueAxis::vaRight, state, state.Phase);
  phase_->SetPenWidth(1);
  phase_->SetBreakAbove(180);  // not joined across a wrap
  magnitude_ = &AddCurve(TSeriesKind::skArea, TValueAxis::vaLeft, state, state.Magnitude);
  // The Q triangles have no marks. Only the centres, added below, show marks with their titles.
  qLeft_ = &AddMarker(TMarkerStyle::msLeftTriangle, state.QLeft, false);
  qRight_ = &AddMarker(TMarkerStyle::msRightTriangle, state.QRight, false);
  // One area series is added per band in the state's order, so bands_[k] matches state.Bands[k] in
  // Update.
  for (const TChartCurve& band : state.Bands) {
    bands_.push_back(&AddCurve(TSeriesKind::skArea, TValueAxis::vaLeft, state, band));
  }
  for (const TChartMarker& centre : state.Centres) centres_.push_back(&AddMarker(TMarkerStyle::msCircle, centre, true));
}

TChartSeries& TProcessChart::AddCurve(TSeriesKind kind, TValueAxis axis, const TProcessChartState& state,
                                      const TChartCurve& curve) {
  TChartSeries& series = AddSeries(kind, axis);
  // Only area series take the curve's outline width; the phase line keeps the width 1 set by
  // Build.
  if (kind == TSeriesKind::skArea) series.SetPenWidth(curve.Outline);
  // One point is added per frequency, and a curve shorter than Frequencies is padded with 0. For
  // example, 3 frequencies with 2 Y values give a third point at 0.
  for (std::size_t i = 0; i < state.Frequencies.size(); ++i) {
    series.Add(state.Frequencies[i], i < curve.Y.size() ? curve.Y[i] : 0.0);
  }
  return series;
}

TChartSeries& TProcessChart::AddMarker(TMarkerStyle style, const TChartMarker& marker, bool marks) {
  TChartSeries& series = AddSeries(TSeriesKind::skPoint);
  series.SetMarker(style, kMarkerSize);
  // Each marker series holds exactly one point, at index 0, which SetMarker relies on.
  series.Add(marker.X, marker.Y);
  if (marks) {
    TMarksSettings settings;
    settings.Visible = true;
    settings.ShowTitle = true;
    series.SetMarks(settings);
  }
  return series;
}

void TProcessChart::Update(const TProcessChartState& state) {
  SetCurve(*phase_, state.Phase);
  SetCurve(*magnitude_, state.Magnitude);
  SetMarker(*qLeft_, state.QLeft);
  SetMarker(*qRight_, state.QRight);
  // Only indices present in both the built series and the state are updated. A state with more
  // bands than were built updates the first ones and ignores the rest.
  for (std::size_t k = 0; k < bands_.size() && k < state.Bands.size(); ++k) SetCurve(*bands_[k], state.Bands[k]);
  for (std::size_t k = 0; k < centres_.size() && k < state.Centres.size(); ++k) {
    SetMarker(*centres_[k], state.Centres[k]);
  }
}

void TProcessChart::SetLook(TChartSeries& series, const TSeriesLook& look) {
  // Each property is written only when it differs from the series' current value.
  if (series.Active() != look.Active) series.SetActive(look.Active);
  if (series.Color() != look.Color) series.SetColor(look.Color);
  if (series.Transparency() != look.Transparency) series.SetTransparency(look.Transparency);
}

// Only the values that changed are written.
void TProcessChart::SetCurve(TChartSeries& series, const TChartCurve& curve) {
  SetLook(series, curve.Look);
  // Points past the end of Y keep their old values. For example, a 100-point series given 80
  // values changes only its first 80 points.
  const int count = std::min(series.Count(), static_cast<int>(curve.Y.size()));
  for (int i = 0; i < count; ++i) {
    const double y = curve.Y[static_cast<std::size_t>(i)];
    // The exact comparison writes any change, however small.
    if (series.Point(i).Y != y) series.SetY(i, y);
  }
}

void TProcessChart::SetMarker(TChartSeries& series, const TChartMarker& marker) {
  SetLook(series, marker.Look);
  const TChartPoint& point = series.Point(0);
  if (point.X != marker.X || point.Y != marker.Y) series.SetXY(0, marker.X, marker.Y);
  if (series.Title() != marker.Title) series.SetTitle(marker.Title);
  // The distance is applied only to series whose marks are visible.
  if (series.Marks().Visible && series.Marks().Distance != marker.MarksDistance) {
    TMarksSettings marks = series.Marks();
    marks.Distance = marker.MarksDistance;
    series.SetMarks(marks);
  }
}

}  // namespace lumira
