/*
 * Holds one series' points and look and turns them into what QCustomPlot draws. Point changes mark
 * the series dirty and queue a replot; Sync then rebuilds the drawn data once, as a graph
 * container with NaN gaps at large jumps, or as bars sorted by X, each with its own colour, and a
 * bar width. Dress hands those containers, the axes, pens and brushes to a QCPGraph or
 * TColoredBars. Look changes rebuild only bars, whose colours carry the transparency.
 */
#include "charts/chart_series.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <qcustomplot.h>

#include "charts/chart_colors.h"
#include "charts/colored_bars.h"
#include "charts/marker_shape.h"

namespace lumira {
namespace {

// The narrowest gap between neighbouring bars, so that bars touch.
double NarrowestGap(const QVector<QCPBarsData>& bars) {
  double gap = 0;
  for (qsizetype i = 1; i < bars.size(); ++i) {
    const double d = bars[i].key - bars[i - 1].key;
    // Zero gaps from equal keys are skipped. Example: keys 1, 3, 4 give gaps 2 and 1, so bars 1
    // wide; a single bar or all keys equal give 1.
    if (d > 0 && (gap == 0 || d < gap)) gap = d;
  }
  return gap > 0 ? gap : 1.0;
}

}  // namespace

// What the plot's graph (or bars) draws of this series, kept from one
// drawing to the next and built again only when the points or bar colours
// change; handed to the graph without a copy.
struct TChartSeries::TDrawnData {
  explicit TDrawnData(TSeriesKind kind) {
    // Only the container of the series' kind is made; the other stays null.
    if (kind == TSeriesKind::skBar)
      Bars = QSharedPointer<QCPBarsDataContainer>::create();
    else
      Line = QSharedPointer<QCPGraphDataContainer>::create();
  }

  QSharedPointer<QCPGraphDataContainer> Line;
  QSharedPointer<QCPBarsDataContainer> Bars;
  QVector<QColor> BarColors;
  double BarWidth = 1;
};

TChartSeries::TChartSeries(QCustomPlot& plot, TSeriesKind kind, QCPAxis& keyAxis, QCPAxis& valueAxis)
    : plot_(plot),
      kind_(kind),
      keyAxis_(keyAxis),
      valueAxis_(valueAxis),
      drawn_(std::make_unique<TDrawnData>(kind)),
      marker_(kind == TSeriesKind::skPoint ? TMarkerStyle::msRectangle : TMarkerStyle::msNone) {
  // Marks the new series dirty so the first Sync builds its drawn data.
  Changed();
}

TChartSeries::~TChartSeries() = default;

void TChartSeries::SetTitle(std::string title) {
  title_ = std::move(title);
  plot_.replot(QCustomPlot::rpQueuedReplot);
}

void TChartSeries::SetColor(TAlphaColor color) {
  color_ = color;
  Relook();
}

void TChartSeries::SetTransparency(int percent) {
  transparency_ = std::clamp(percent, 0, 100);
  Relook();
}

void TChartSeries::SetPenWidth(double pixels) {
  // A width of 0 draws no outline, as LookPen shows.
  penWidth_ = std::max(0.0, pixels);
  Relook();
}

void TChartSeries::SetMarker(TMarkerStyle style, int size) {
  marker_ = style;
  markerSize_ = std::max(0, size);
  Relook();
}

void TChartSeries::SetBarWidth(double width) {
  barWidth_ = std::max(0.0, width);
  // Changed rather than Relook: the width is worked out when the bars are rebuilt, 0 meaning the
  // narrowest gap between keys.
  Changed();
}

void TChartSeries::SetActive(bool active) {
  active_ = active;
  Relook();
}

void TChartSeries::SetMarks(const TMarksSettings& marks) {
  marks_ = marks;
  plot_.replot(QCustomPlot::rpQueuedReplot);
}

void TChartSeries::Clear() {
  points_.clear();
  Changed();
}

int TChartSeries::Add(double x, double y) { return Add(TChartPoint{x, y, std::nullopt, {}}); }

int TChartSeries::Add(TChartPoint point) {
  points_.push_back(std::move(point));
  Changed();
  return Count() - 1;
}

void TChartSeries::SetY(int index, double y) {
  // at throws std::out_of_range for an index outside the points.
  points_.at(static_cast<std::size_t>(index)).Y = y;
  Changed();
}

void TChartSeries::SetXY(int index, double x, double y) {
  TChartPoint& point = points_.at(static_cast<std::size_t>(index));
  point.X = x;
  point.Y = y;
  Changed();
}

QPointF TChartSeries::PixelOf(int index) const {
  const TChartPoint& point = Point(index);
  return {keyAxis_.coordToPixel(point.X), valueAxis_.coordToPixel(point.Y)};
}

int TChartSeries::HitTest(QPointF pixel) const {
  // The tolerance is the marker size but at least 3 pixels, and 3 when no marker is drawn.
  return HitTest(pixel, std::max(3, marker_ == TMarkerStyle::msNone ? 0 : markerSize_));
}

int TChartSeries::HitTest(QPointF pixel, double tolerance) const {
  if (!active_) return -1;
  int nearest = -1;
  double best = tolerance;
  for (int i = 0; i < Count(); ++i) {
    const QPointF d = PixelOf(i) - pixel;
    const double distance = std::hypot(d.x(), d.y());
    // A closer point replaces the one held, so at equal distance the first wins; a point exactly
    // at the tolerance counts only while none is held. Example: tolerance 3, distances 3 then 2:
    // point 0 is taken, then point 1.
    if (distance < best || (nearest < 0 && distance <= best)) {
      nearest = i;
      best = distance;
    }
  }
  return nearest;
}

void TChartSeries::Sync() {
  if (!dirty_) return;
  // Cleared first, so one rebuild serves until the next change.
  dirty_ = false;
  if (kind_ == TSeriesKind::skBar)
    SyncBars();
  else
    SyncGraph();
}

std::vector<TChartPoint> BrokenAtJumps(const std::vector<TChartPoint>& points, double jump) {
  std::vector<TChartPoint> line;
  line.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Example: (0, 0) then (2, 10) with jump 5 get (1, NaN) between them, which breaks the line
    // there.
    if (i > 0 && std::fabs(points[i].Y - points[i - 1].Y) > jump) {
      TChartPoint gap;
      gap.X = (points[i - 1].X + points[i].X) / 2;
      gap.Y = std::numeric_limits<double>::quiet_NaN();
      line.push_back(std::move(gap));
    }
    line.push_back(points[i]);
  }
  return line;
}

void TChartSeries::SetBreakAbove(double jump) {
  // The same threshold again costs no rebuild.
  if (jump == breakAbove_) return;
  breakAbove_ = jump;
  Changed();
}

// QCustomPlot leaves a gap at a point whose value is NaN.
void TChartSeries::SyncGraph() {
  QVector<QCPGraphData> data;
  data.reserve(Count());
  // Breaks apply only for a threshold above zero.
  for (const TChartPoint& p : breakAbove_ > 0 ? BrokenAtJumps(points_, breakAbove_) : points_) {
    data.append(QCPGraphData(p.X, p.Y));
  }
  // Not marked sorted, so the container orders the points by X itself.
  drawn_->Line->set(data, false);
}

// Bars are drawn in ascending X, each with its own colour.
void TChartSeries::SyncBars() {
  std::vector<std::size_t> order(points_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Indexes are sorted rather than points, and stably, so bars with equal X keep the order they
  // were added in.
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return points_[a].X < points_[b].X; });
  QVector<QCPBarsData> data;
  QVector<QColor> colors;
  for (const std::size_t i : order) {
    data.append(QCPBarsData(points_[i].X, points_[i].Y));
    // A point's own colour, else the series' colour, both with the series' transparency.
    colors.append(WithTransparency(points_[i].Color.value_or(color_), transparency_));
  }
  drawn_->BarWidth = barWidth_ > 0 ? barWidth_ : NarrowestGap(data);
  // Already in X order, so the container need not sort them.
  drawn_->Bars->set(data, true);
  drawn_->BarColors = std::move(colors);
}

QColor TChartSeries::LookColor() const { return WithTransparency(color_, transparency_); }

QPen TChartSeries::LookPen() const { return penWidth_ > 0 ? QPen(LookColor(), penWidth_) : QPen(Qt::NoPen); }

void TChartSeries::Dress(QCPGraph& graph) const {
  const bool points = kind_ == TSeriesKind::skPoint;
  graph.setKeyAxis(&keyAxis_);
  graph.setValueAxis(&valueAxis_);
  graph.setData(drawn_->Line);
  // Point series draw markers only; the other kinds join their points with a line.
  graph.setLineStyle(points ? QCPGraph::lsNone : QCPGraph::lsLine);
  graph.setPen(points ? QPen(Qt::NoPen) : LookPen());
  graph.setBrush(kind_ == TSeriesKind::skArea ? QBrush(LookColor()) : QBrush(Qt::NoBrush));
  // Adaptive sampling, which thins dense data per pixel, only for the fast line kind.
  graph.setAdaptiveSampling(kind_ == TSeriesKind::skFastLine);
  graph.setScatterStyle(MarkerScatterStyle(marker_, markerSize_, LookColor()));
}

void TChartSeries::Dress(TColoredBars& bars) const {
  bars.setKeyAxis(&keyAxis_);
  bars.setValueAxis(&valueAxis_);
  bars.setData(drawn_->Bars);
  bars.setPen(LookPen());
  bars.setBrush(QBrush(LookColor()));
  bars.setWidth(drawn_->BarWidth);
  bars.SetBarColors(drawn_->BarColors);
}

// The bar colours carry the transparency: a new look builds them again.
void TChartSeries::Relook() {
  // Other kinds take their look from Dress, which reads it afresh, so they need only a replot.
  if (kind_ == TSeriesKind::skBar) dirty_ = true;
  plot_.replot(QCustomPlot::rpQueuedReplot);
}

void TChartSeries::Changed() {
  dirty_ = true;
  plot_.replot(QCustomPlot::rpQueuedReplot);
}

}  // namespace lumira
