#pragma once
// The program's chart: a widget with a bottom, left, right and top axis
// and any number of series, drawn with QCustomPlot behind this layer.
// Mouse events come out in chart pixels; the left button pans (when
// allowed), a right-button drag zooms in or undoes the zoom. The chart can
// be drawn into a picture at any size without being shown.

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "charts/chart_axis.h"
#include "charts/chart_series.h"
#include "charts/chart_types.h"

class QCustomPlot;
class QMouseEvent;
class QRubberBand;
class QWheelEvent;

namespace lumira {

class TChart : public QWidget {
  Q_OBJECT

public:
  explicit TChart(QWidget* parent = nullptr);
  ~TChart() override;

  TChartAxis& Axis(TAxisPlace place) { return *axes_[static_cast<std::size_t>(place)]; }
  TChartAxis& BottomAxis() { return Axis(TAxisPlace::apBottom); }
  TChartAxis& LeftAxis() { return Axis(TAxisPlace::apLeft); }
  TChartAxis& RightAxis() { return Axis(TAxisPlace::apRight); }
  TChartAxis& TopAxis() { return Axis(TAxisPlace::apTop); }

  // Series are drawn in the order added, later ones on top. Adding and
  // removing a series costs the same however many the chart holds.
  TChartSeries& AddSeries(TSeriesKind kind, TValueAxis valueAxis = TValueAxis::vaLeft);
  void RemoveSeries(const TChartSeries& series);
  void ClearSeries();
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  // The index-th series added of those left (a walk to it).
  TChartSeries& Series(int index);

  void SetPanelColor(TAlphaColor color);  // around the plot
  void SetBackColor(TAlphaColor color);   // behind the plot
  // Space in pixels between the widget's edges and the axes' texts.
  void SetMargins(int left, int top, int right, int bottom);

  void SetPanning(TPanning panning);
  // MouseMove also without a button down (the mouse passing over).
  void SetHoverMoves(bool on);
  void SetZoomEnabled(bool enabled) { zoomEnabled_ = enabled; }
  // Zooms every axis into a rectangle of chart pixels; UndoZoom gives the
  // ranges from before the first zoom back.
  void ZoomToRect(const QRectF& pixels);
  void UndoZoom();
  bool IsZoomed() const { return unzoomed_.has_value(); }

  // Fits the axis once to the points of the active series on it.
  void FitToData(TAxisPlace place);

  // Lays the chart out and draws it now, shown or not; pixel conversions
  // of a chart that was never shown hold after this.
  void Replot();
  // The whole chart laid out at `size` and drawn over `background`, at
  // `scale` of that size (a picture of size x scale, as the chart looks
  // shrunk, without the cost of drawing it whole).
  QImage RenderImage(QSize size, TAlphaColor background, double scale = 1.0);
  // A rectangle of the chart, at its present size, drawn over `background`.
  QImage RenderRect(const QRect& rect, TAlphaColor background);

Q_SIGNALS:
  void MouseDown(QPointF position, Qt::MouseButton button, Qt::MouseButtons buttons,
                 Qt::KeyboardModifiers modifiers);
  void MouseMove(QPointF position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void MouseUp(QPointF position, Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void MouseLeave();
  void MouseWheel(QPointF position, int delta, Qt::KeyboardModifiers modifiers);
  void ZoomedIn();
  void ZoomUndone();
  void Scrolled();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Connect();
  void OnPress(QMouseEvent* event);
  void OnMove(QMouseEvent* event);
  void OnRelease(QMouseEvent* event);
  void BeforeReplot();
  void AfterLayout();
  void Relayout();
  void FitViewport();
  // A hidden chart lays itself out but draws no series: a replot of a
  // chart nobody sees draws nothing of thousands of curves.
  void DrawSeries(bool draw);
  std::vector<double> AxisValues(TAxisPlace place) const;

  QCustomPlot* plot_;  // child widget
  std::array<std::unique_ptr<TChartAxis>, 4> axes_;
  TSeriesList series_;
  std::unordered_map<const TChartSeries*, TSeriesList::iterator> placeOf_;
  QRubberBand* zoomBand_;  // child widget
  bool zoomEnabled_ = true;
  std::optional<QPointF> zoomStart_;
  std::optional<std::array<std::pair<double, double>, 4>> unzoomed_;
  bool scrollPending_ = false;
};

}  // namespace lumira
