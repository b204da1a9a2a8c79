/*
 * Builds the chart widget over a QCustomPlot: four TChartAxis wrappers, a list of series found by
 * pointer, and two layers each drawn whole by one layerable the plot owns. The plot's mouse
 * signals come out as the chart's own, and a right-button drag becomes a zoom or its undo. Each
 * replot first emits Scrolled if an axis was panned since the last one. After each layout every
 * axis applies its pixel offsets, and the plot is laid out again when one moved. FitViewport keeps
 * the plot at the widget's size even while hidden.
 */
#include "charts/chart.h"

#include <QEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QRubberBand>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <qcustomplot.h>
#include <stdexcept>

#include "charts/chart_colors.h"
#include "charts/series_drawing.h"
#include "charts/series_marks.h"
#include "charts/zoom_gesture.h"

namespace lumira {

namespace {

// The layer the series are drawn on.
constexpr const char* kSeriesLayer = "series";

// The order every loop visits the axes in; saved zoom ranges are indexed by each place's value,
// not by this order.
constexpr std::array kPlaces{TAxisPlace::apBottom, TAxisPlace::apLeft, TAxisPlace::apRight, TAxisPlace::apTop};

QCPAxis::AxisType AxisTypeOf(TAxisPlace place) {
  switch (place) {
    case TAxisPlace::apBottom: return QCPAxis::atBottom;
    case TAxisPlace::apLeft: return QCPAxis::atLeft;
    case TAxisPlace::apRight: return QCPAxis::atRight;
    case TAxisPlace::apTop: return QCPAxis::atTop;
  }
  return QCPAxis::atBottom;
}

bool IsHorizontal(TAxisPlace place) { return place == TAxisPlace::apBottom || place == TAxisPlace::apTop; }

Qt::Orientations OrientationsOf(TPanning panning) {
  switch (panning) {
    case TPanning::pnHorizontal: return Qt::Horizontal;
    case TPanning::pnVertical: return Qt::Vertical;
    case TPanning::pnBoth: return Qt::Horizontal | Qt::Vertical;
    case TPanning::pnNone: break;
  }
  return {};
}

// The smallest and largest value, widened when they are equal.
std::pair<double, double> Extent(const std::vector<double>& values, bool logarithmic) {
  // Needs at least one value, which FitToData checks first. Example: all values 5 give 4 to 6 on a
  // linear axis and 2.5 to 10 on a logarithmic one, which stays above zero.
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  if (*low < *high) return {*low, *high};
  return logarithmic ? std::pair{*low / 2, *high * 2} : std::pair{*low - 1, *high + 1};
}

// The layout passes of a replot, without drawing.
void LayOut(QCustomPlot& plot) {
  // The same preparation, margin and layout passes a replot runs, so axis rects and pixel
  // conversions hold without painting anything.
  QCPLayoutGrid* layout = plot.plotLayout();
  layout->update(QCPLayoutElement::upPreparation);
  layout->update(QCPLayoutElement::upMargins);
  layout->update(QCPLayoutElement::upLayout);
}

}  // namespace

TChart::TChart(QWidget* parent)
    : QWidget(parent), plot_(new QCustomPlot(this)), zoomBand_(new QRubberBand(QRubberBand::Rectangle, plot_)) {
  for (const TAxisPlace place : kPlaces) {
    auto axis = std::make_unique<TChartAxis>(*plot_->axisRect()->axis(AxisTypeOf(place)));
    // A pan on any axis only marks a scroll; BeforeReplot turns all of them into one Scrolled
    // signal.
    axis->SetUserChangeHandler([this] { scrollPending_ = true; });
    axes_[static_cast<std::size_t>(place)] = std::move(axis);
  }
  // The series on a layer of their own, their marks over them; both drawn
  // whole by one layerable each, which the plot owns.
  plot_->addLayer(kSeriesLayer, plot_->layer("main"), QCustomPlot::limAbove);
  // Made current so plottables created from now on go onto this layer by default.
  plot_->setCurrentLayer(kSeriesLayer);
  plot_->addLayer(kMarksLayer, plot_->layer(kSeriesLayer), QCustomPlot::limAbove);
  // The plot's own legend is never shown.
  plot_->setAutoAddPlottableToLegend(false);
  new TSeriesDrawing(*plot_, BottomAxis().Axis(), LeftAxis().Axis(), series_);
  new TSeriesMarks(*plot_, series_);
  // Lets eventFilter see the plot's Leave events, which become MouseLeave.
  plot_->installEventFilter(this);
  SetPanning(TPanning::pnNone);
  Connect();
  FitViewport();
  DrawSeries(false);  // until it shows
}

TChart::~TChart() { delete plot_; }

void TChart::Connect() {
  connect(plot_, &QCustomPlot::mousePress, this, &TChart::OnPress);
  connect(plot_, &QCustomPlot::mouseMove, this, &TChart::OnMove);
  connect(plot_, &QCustomPlot::mouseRelease, this, &TChart::OnRelease);
  connect(plot_, &QCustomPlot::mouseWheel, this, [this](QWheelEvent* event) {
    Q_EMIT MouseWheel(event->position(), event->angleDelta().y(), event->modifiers());
  });
  connect(plot_, &QCustomPlot::beforeReplot, this, &TChart::BeforeReplot);
  connect(plot_, &QCustomPlot::afterLayout, this, &TChart::AfterLayout);
}

TChartSeries& TChart::AddSeries(TSeriesKind kind, TValueAxis valueAxis) {
  QCPAxis& values = Axis(valueAxis == TValueAxis::vaRight ? TAxisPlace::apRight : TAxisPlace::apLeft).Axis();
  series_.push_back(std::make_unique<TChartSeries>(*plot_, kind, BottomAxis().Axis(), values));
  // Each series' place in series_ is remembered so RemoveSeries can erase it without a search.
  placeOf_.emplace(series_.back().get(), std::prev(series_.end()));
  return *series_.back();
}

// A series removed leaves the plot at the next drawing.
void TChart::RemoveSeries(const TChartSeries& series) {
  const auto found = placeOf_.find(&series);
  // A series this chart does not hold, or one already removed, is ignored.
  if (found == placeOf_.end()) return;
  series_.erase(found->second);
  placeOf_.erase(found);
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TChart::ClearSeries() {
  placeOf_.clear();
  series_.clear();
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

TChartSeries& TChart::Series(int index) {
  if (index < 0 || index >= SeriesCount()) throw std::out_of_range("TChart::Series");
  return **std::next(series_.begin(), index);
}

void TChart::SetPanelColor(TAlphaColor color) {
  plot_->setBackground(QBrush(ToQColor(color)));
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TChart::SetBackColor(TAlphaColor color) {
  plot_->axisRect()->setBackground(QBrush(ToQColor(color)));
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TChart::SetMargins(int left, int top, int right, int bottom) {
  plot_->plotLayout()->setMargins(QMargins(left, top, right, bottom));
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TChart::SetPanning(TPanning panning) {
  plot_->setInteraction(QCP::iRangeDrag, panning != TPanning::pnNone);
  QCPAxisRect* rect = plot_->axisRect();
  rect->setRangeDrag(OrientationsOf(panning));
  // Bottom and top axes move together horizontally, left and right together vertically, so all
  // four stay aligned during a pan.
  rect->setRangeDragAxes({&BottomAxis().Axis(), &TopAxis().Axis()}, {&LeftAxis().Axis(), &RightAxis().Axis()});
}

void TChart::SetHoverMoves(bool on) { plot_->setMouseTracking(on); }

void TChart::ZoomToRect(const QRectF& pixels) {
  // Ranges are saved only before the first zoom, so after several zooms UndoZoom still returns to
  // the unzoomed view.
  if (!unzoomed_) {
    unzoomed_.emplace();
    for (const TAxisPlace place : kPlaces) (*unzoomed_)[std::size_t(place)] = {Axis(place).Minimum(), Axis(place).Maximum()};
  }
  for (const TAxisPlace place : kPlaces) {
    TChartAxis& axis = Axis(place);
    // Pixel y grows downward, so a vertical axis reads the rectangle's bottom as its lower end;
    // min and max order each pair whatever the pixel order.
    const double a = axis.ValueAt(IsHorizontal(place) ? pixels.left() : pixels.bottom());
    const double b = axis.ValueAt(IsHorizontal(place) ? pixels.right() : pixels.top());
    axis.SetRange(std::min(a, b), std::max(a, b));
  }
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TChart::UndoZoom() {
  if (!unzoomed_) return;
  for (const TAxisPlace place : kPlaces) {
    const auto [minimum, maximum] = (*unzoomed_)[std::size_t(place)];
    Axis(place).SetRange(minimum, maximum);
  }
  // Dropping the saved ranges makes IsZoomed false and lets the next zoom save afresh.
  unzoomed_.reset();
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

std::vector<double> TChart::AxisValues(TAxisPlace place) const {
  const bool logarithmic = axes_[std::size_t(place)]->Logarithmic();
  // Every series has the bottom axis as its key axis, so it gathers X; any other axis gathers Y
  // from the series whose value axis it is.
  QCPAxis* valueAxis = place == TAxisPlace::apBottom ? nullptr : &axes_[std::size_t(place)]->Axis();
  std::vector<double> values;
  for (const auto& series : series_) {
    if (!series->Active() || (valueAxis != nullptr && &series->ValueAxis() != valueAxis)) continue;
    for (const TChartPoint& p : series->Points()) {
      const double v = valueAxis == nullptr ? p.X : p.Y;
      // Values the axis cannot place are skipped: NaN, infinities and, on a logarithmic axis, zero
      // and below.
      if (std::isfinite(v) && (!logarithmic || v > 0)) values.push_back(v);
    }
  }
  return values;
}

void TChart::FitToData(TAxisPlace place) {
  if (place == TAxisPlace::apTop) return;  // no series draws on the top axis
  const std::vector<double> values = AxisValues(place);
  // With no usable value the range stays as it was.
  if (values.empty()) return;
  const auto [low, high] = Extent(values, Axis(place).Logarithmic());
  Axis(place).SetRange(low, high);
}

void TChart::Replot() {
  FitViewport();
  // rpRefreshHint draws at once rather than queueing, so layout and pixel conversions hold on
  // return.
  plot_->replot(QCustomPlot::rpRefreshHint);
}

QImage TChart::RenderImage(QSize size, TAlphaColor background, double scale) {
  // Series are drawn into the picture even when the chart is hidden.
  DrawSeries(true);
  // Example: size 400 x 300 at scale 0.5 gives a 200 x 150 picture, the painter shrinking a 400 x
  // 300 layout into it.
  QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(ToQColor(background));
  {
    // The painter closes at the end of this block, before the image is converted.
    QCPPainter painter(&image);
    painter.scale(scale, scale);
    plot_->toPainter(&painter, size.width(), size.height());
  }
  Relayout();  // drawing laid the chart out at the picture's size
  DrawSeries(isVisible());
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage TChart::RenderRect(const QRect& rect, TAlphaColor background) {
  // Brings the plot to the widget's present size first, since that size is rendered and then cut
  // from.
  FitViewport();
  return RenderImage(size(), background).copy(rect);
}

void TChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitViewport();
}

void TChart::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  DrawSeries(true);
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TChart::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  DrawSeries(false);
}

void TChart::DrawSeries(bool draw) {
  for (const char* layer : {kSeriesLayer, kMarksLayer}) plot_->layer(layer)->setVisible(draw);
}

bool TChart::eventFilter(QObject* watched, QEvent* event) {
  if (watched == plot_ && event->type() == QEvent::Leave) Q_EMIT MouseLeave();
  return QWidget::eventFilter(watched, event);
}

void TChart::OnPress(QMouseEvent* event) {
  // Only a right press starts the band, and only while zooming is enabled; MouseDown follows every
  // press.
  if (zoomEnabled_ && event->button() == Qt::RightButton) {
    zoomStart_ = event->position();
    zoomBand_->setGeometry(QRect(event->position().toPoint(), QSize()));
    zoomBand_->show();
  }
  Q_EMIT MouseDown(event->position(), event->button(), event->buttons(), event->modifiers());
}

void TChart::OnMove(QMouseEvent* event) {
  // normalized keeps the band's size positive when dragged up or left of its start.
  if (zoomStart_) zoomBand_->setGeometry(QRectF(*zoomStart_, event->position()).normalized().toRect());
  Q_EMIT MouseMove(event->position(), event->buttons(), event->modifiers());
}

void TChart::OnRelease(QMouseEvent* event) {
  if (zoomStart_ && event->button() == Qt::RightButton) {
    const QPointF start = *zoomStart_;
    zoomStart_.reset();
    zoomBand_->hide();
    // The drag's start and end decide between zooming in, undoing and doing nothing.
    const TZoomAction action = ZoomActionOf(start, event->position());
    if (action == TZoomAction::zaZoomIn) {
      ZoomToRect(QRectF(start, event->position()));
      Q_EMIT ZoomedIn();
    } else if (action == TZoomAction::zaUndo && IsZoomed()) {
      UndoZoom();
      Q_EMIT ZoomUndone();
    }
  }
  Q_EMIT MouseUp(event->position(), event->button(), event->buttons(), event->modifiers());
}

void TChart::BeforeReplot() {
  // However many pans came since the last replot, one Scrolled is emitted.
  if (!scrollPending_) return;
  scrollPending_ = false;
  Q_EMIT Scrolled();
}

// The axes' offsets depend on their length, known only now; when they move
// a range, the ticks are laid out again for it.
void TChart::AfterLayout() {
  bool moved = false;
  // ApplyOffsets stands before the ||, so every axis gets its offsets even after one has moved.
  for (auto& axis : axes_) moved = axis->ApplyOffsets() || moved;
  if (!moved) return;
  // A second layout pass fits ticks and margins to the moved ranges.
  LayOut(*plot_);
}

void TChart::Relayout() {
  LayOut(*plot_);
  // A replot's layout and offsets without drawing, so pixel conversions match the widget again.
  AfterLayout();
}

// A hidden widget gets no resize events: the drawing follows its size here.
void TChart::FitViewport() {
  const QRect area(QPoint(0, 0), size());
  if (plot_->geometry() != area) plot_->setGeometry(area);
  if (plot_->viewport() != area) plot_->setViewport(area);
}

}  // namespace lumira
