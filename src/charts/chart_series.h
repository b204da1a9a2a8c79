#pragma once
// One series of a chart: its points (kept in the order added), its look
// (colour, transparency, pen, marker, active switch), its marks and the
// hit test at a chart pixel. The chart owns every series; a series draws
// on the bottom axis and on the left or right axis. A series is no object
// of the plot: the chart's drawing dresses one of the plot's graphs or
// bars in each series in turn (see series_drawing.h).

#include <QPointF>
#include <algorithm>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_types.h"

class QColor;
class QCustomPlot;
class QCPAxis;
class QCPGraph;
class QPen;

namespace lumira {

class TColoredBars;

// Texts shown beside the points: the series' title or each point's label,
// their bottom edge `Distance` pixels above the point (below it when
// negative), on every `Every`-th point, in the series' colour unless set.
struct TMarksSettings {
  bool Visible = false;
  bool ShowTitle = false;
  int Distance = 8;
  int Every = 1;
  std::optional<TAlphaColor> Color;
};

// The points of a line with a gap (a point of no value, NaN, halfway)
// between neighbours whose values differ by more than `jump`.
std::vector<TChartPoint> BrokenAtJumps(const std::vector<TChartPoint>& points, double jump);

class TChartSeries {
public:
  TChartSeries(QCustomPlot& plot, TSeriesKind kind, QCPAxis& keyAxis, QCPAxis& valueAxis);
  ~TChartSeries();
  TChartSeries(const TChartSeries&) = delete;
  TChartSeries& operator=(const TChartSeries&) = delete;

  TSeriesKind Kind() const { return kind_; }
  void SetTitle(std::string title);
  const std::string& Title() const { return title_; }

  // Look. Transparency in percent applies to line, fill, markers and bars.
  void SetColor(TAlphaColor color);
  TAlphaColor Color() const { return color_; }
  void SetTransparency(int percent);
  int Transparency() const { return transparency_; }
  void SetPenWidth(double pixels);  // 0: no line (an area without outline)
  // `size`: pixels from the marker's centre to its edge.
  void SetMarker(TMarkerStyle style, int size);
  TMarkerStyle Marker() const { return marker_; }
  int MarkerSize() const { return markerSize_; }
  // Bars: width in bottom-axis units; 0 fills the narrowest gap.
  void SetBarWidth(double width);
  // An inactive series is neither drawn nor hit.
  void SetActive(bool active);
  bool Active() const { return active_; }

  void SetMarks(const TMarksSettings& marks);
  const TMarksSettings& Marks() const { return marks_; }

  // Points.
  void Clear();
  // Room for `count` points: a series filled point by point takes no more.
  void Reserve(int count) { points_.reserve(static_cast<std::size_t>(std::max(count, 0))); }
  int Add(double x, double y);  // the new point's index
  int Add(TChartPoint point);
  int Count() const { return static_cast<int>(points_.size()); }
  const TChartPoint& Point(int index) const { return points_.at(static_cast<std::size_t>(index)); }
  const std::vector<TChartPoint>& Points() const { return points_; }
  void SetY(int index, double y);
  void SetXY(int index, double x, double y);
  // The line is broken between neighbours whose values differ by more than
  // `jump` (0: never), so that a phase wrapping from +180 to -180 degrees
  // is not joined across the chart.
  void SetBreakAbove(double jump);
  double BreakAbove() const { return breakAbove_; }

  // Chart pixel of a point (as of the chart's last layout), and the point
  // nearest to `pixel` within `tolerance` pixels, or -1. Without a
  // tolerance, the marker's size (3 pixels for series without markers).
  QPointF PixelOf(int index) const;
  int HitTest(QPointF pixel) const;
  int HitTest(QPointF pixel, double tolerance) const;

  // For the chart: the points into the drawing's data, when they changed;
  // and a graph or bars of the plot dressed in this series' data and look.
  void Sync();
  void Dress(QCPGraph& graph) const;
  void Dress(TColoredBars& bars) const;
  QCPAxis& ValueAxis() { return valueAxis_; }

private:
  struct TDrawnData;
  void Changed();
  void Relook();
  QColor LookColor() const;  // with the transparency
  QPen LookPen() const;
  void SyncGraph();
  void SyncBars();

  QCustomPlot& plot_;
  TSeriesKind kind_;
  QCPAxis& keyAxis_;
  QCPAxis& valueAxis_;
  std::unique_ptr<TDrawnData> drawn_;
  std::vector<TChartPoint> points_;
  std::string title_;
  TAlphaColor color_ = 0xFFFF0000;
  int transparency_ = 0;
  double penWidth_ = 1;
  TMarkerStyle marker_;
  int markerSize_ = 4;
  double barWidth_ = 0;
  bool active_ = true;
  double breakAbove_ = 0;
  TMarksSettings marks_;
  bool dirty_ = true;
};

// A chart's series in the order added (drawn in that order, later ones on
// top); a list, so that any of thousands goes without moving the others.
using TSeriesList = std::list<std::unique_ptr<TChartSeries>>;

}  // namespace lumira
