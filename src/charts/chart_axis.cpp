/*
 * Wraps one QCustomPlot axis and keeps the range the caller set apart from the range shown, which
 * ShownRange widens by pixel offsets at both ends in the axis' own scale. Setters store the range
 * or offsets and push the shown range through Show, whose showing_ flag lets TakeUserRange tell
 * these changes from pans; a pan is turned back into minimum_ and maximum_ and reported to the
 * handler. After each layout the chart calls ApplyOffsets, which refits the tick spec to the axis'
 * new length and shows the range again, since both depend on that length.
 */
#include "charts/chart_axis.h"

#include <algorithm>
#include <cmath>
#include <qcustomplot.h>

#include "charts/chart_colors.h"
#include "qtplatform/qt_text.h"

namespace lumira {
namespace {

// Offsets are laid out evenly in the axis' own scale.
double Unscaled(double value, bool logarithmic) { return logarithmic ? std::pow(10.0, value) : value; }

// Relative tolerance with a floor of 1e-12: at a = 1e6, values closer than 1e-6 count as equal, so
// rounding alone does not set off another layout.
bool Differs(double a, double b) { return std::fabs(a - b) > 1e-12 * std::max(1.0, std::fabs(a)); }

// Pixels a label of a fixed increment needs along its axis.
constexpr int kVerticalLabelRoom = 20;
// Example: a 400-pixel horizontal axis has room for 10 labels, a 300-pixel vertical one for 15.
constexpr int kHorizontalLabelRoom = 40;
}  // namespace

TChartAxis::TChartAxis(QCPAxis& axis) : axis_(axis) {
  // The plot is the connection's context, so the connection ends with the plot; every range
  // change, Show's own included, reaches TakeUserRange.
  QObject::connect(&axis_, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), axis_.parentPlot(),
                   [this](const QCPRange&) { TakeUserRange(); });
  const QCPRange range = axis_.range();
  // The axis starts from the range the plot already shows, not from the fields' defaults.
  minimum_ = range.lower;
  maximum_ = range.upper;
  UpdateTicker();
}

void TChartAxis::SetRange(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  Show(ShownRange());
}

void TChartAxis::SetOffsets(int minimumPixels, int maximumPixels) {
  minimumOffset_ = minimumPixels;
  maximumOffset_ = maximumPixels;
  Show(ShownRange());
}

void TChartAxis::SetLogarithmic(bool logarithmic) {
  // Set before ShownRange runs, which reads the scale from ticks_.
  ticks_.Logarithmic = logarithmic;
  axis_.setScaleType(logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
  UpdateTicker();
  Show(ShownRange());
}

void TChartAxis::SetIncrement(double increment) {
  ticks_.Increment = increment;
  UpdateTicker();
}

void TChartAxis::SetLabelFormat(std::string pattern) {
  ticks_.LabelFormat = std::move(pattern);
  UpdateTicker();
}

void TChartAxis::SetCustomLabels(std::vector<TAxisLabel> labels) {
  ticks_.CustomLabels = std::move(labels);
  UpdateTicker();
}

void TChartAxis::AddCustomLabel(double value, std::string text) {
  ticks_.CustomLabels.push_back({value, std::move(text)});
  UpdateTicker();
}

void TChartAxis::SetMinorTicks(bool shown) {
  axis_.setSubTicks(shown);
  // Minor grid lines appear only when the grid itself is visible.
  axis_.grid()->setSubGridVisible(shown && axis_.grid()->visible());
}

void TChartAxis::SetVisible(bool visible) { axis_.setVisible(visible); }
bool TChartAxis::Visible() const { return axis_.visible(); }
void TChartAxis::SetTitle(std::string_view title) { axis_.setLabel(ToQString(title)); }
std::string TChartAxis::Title() const { return ToStdString(axis_.label()); }
void TChartAxis::SetTitleColor(TAlphaColor color) { axis_.setLabelColor(ToQColor(color)); }
void TChartAxis::SetLabelColor(TAlphaColor color) { axis_.setTickLabelColor(ToQColor(color)); }

void TChartAxis::SetLabelFontSize(int points) {
  QFont font = axis_.tickLabelFont();
  font.setPointSize(points);
  axis_.setTickLabelFont(font);
}

void TChartAxis::SetLineWidth(int pixels) {
  QPen pen = axis_.basePen();
  pen.setWidth(pixels);
  axis_.setBasePen(pen);
}

void TChartAxis::SetGridVisible(bool visible) { axis_.grid()->setVisible(visible); }

void TChartAxis::SetGridStyle(Qt::PenStyle style) {
  QPen pen = axis_.grid()->pen();
  pen.setStyle(style);
  axis_.grid()->setPen(pen);
}

void TChartAxis::SetLabelsInside(bool inside) {
  axis_.setTickLabelSide(inside ? QCPAxis::lsInside : QCPAxis::lsOutside);
}

double TChartAxis::ValueAt(double pixel) const { return axis_.pixelToCoord(pixel); }
double TChartAxis::PixelOf(double value) const { return axis_.coordToPixel(value); }

bool TChartAxis::ApplyOffsets() {
  const bool refitted = FitTicksToLength();
  const TShownRange wanted = ShownRange();
  const QCPRange shown = axis_.range();
  // Differences within rounding are not applied, so repeated layouts do not keep nudging the
  // range.
  if (!Differs(wanted.Lower, shown.lower) && !Differs(wanted.Upper, shown.upper)) return refitted;
  Show(wanted);
  return true;
}

void TChartAxis::UpdateTicker() { axis_.setTicker(MakeTicker(ticks_)); }

// A fixed increment is the smallest step: on a short axis its labels would
// overlap, so a multiple of it is taken. A tick whose label would come too
// near the one before is left out, and so is one whose label would pass an
// end of a vertical axis: labels inside the plot stay inside it, labels
// outside may reach into the chart's margin. True when the ticks changed.
bool TChartAxis::FitTicksToLength() {
  // The caller's settings are copied and only the fields that depend on the axis' size are
  // replaced.
  TTickerSpec fitted = ticks_;
  fitted.Vertical = axis_.orientation() == Qt::Vertical;
  fitted.Length = Length();
  // At least one label, even on an axis shorter than one label's room.
  fitted.MaxTicks = std::max(1, fitted.Length / (fitted.Vertical ? kVerticalLabelRoom : kHorizontalLabelRoom));
  fitted.LabelFont = axis_.tickLabelFont();
  if (fitted.Vertical) {
    // Half a label's height, rounded up: how far a label centred on a tick reaches past it.
    const int half = (QFontMetrics(fitted.LabelFont).height() + 1) / 2;
    const bool inside = axis_.tickLabelSide() == QCPAxis::lsInside;
    const QRect plot = axis_.axisRect()->rect();
    // Labels outside a vertical axis may use the margin below and above the plot, inside ones
    // none. Example: half 8 with 5 pixels below the plot gives a LowEndRoom of 3.
    const int below = inside ? 0 : axis_.parentPlot()->height() - 1 - plot.bottom();
    const int above = inside ? 0 : plot.top();
    fitted.LowEndRoom = std::max(0, half - below);
    fitted.HighEndRoom = std::max(0, half - above);
  }
  // Unchanged fitting leaves the ticker as it is, so ApplyOffsets can report no change.
  if (fitted.MaxTicks == ticks_.MaxTicks && fitted.Length == ticks_.Length && fitted.LabelFont == ticks_.LabelFont &&
      fitted.LowEndRoom == ticks_.LowEndRoom && fitted.HighEndRoom == ticks_.HighEndRoom &&
      fitted.Vertical == ticks_.Vertical) {
    return false;
  }
  ticks_ = std::move(fitted);
  UpdateTicker();
  return true;
}

int TChartAxis::Length() const {
  const QRect rect = axis_.axisRect()->rect();
  return axis_.orientation() == Qt::Horizontal ? rect.width() : rect.height();
}

// The range to show so that the minimum and maximum stand at their offsets.
TChartAxis::TShownRange TChartAxis::ShownRange() const {
  const bool log = Logarithmic();
  const double low = AxisScaled(minimum_, log);
  const double high = AxisScaled(maximum_, log);
  const double inner = Length() - minimumOffset_ - maximumOffset_;
  // No offsets, less than one pixel between them, or a range whose high end is not above its low
  // end: the range is shown as set.
  if ((minimumOffset_ == 0 && maximumOffset_ == 0) || inner < 1 || !(high > low)) return {minimum_, maximum_};
  // Example: range 0 to 100 on 220 pixels with offsets 10 and 10 leaves 200 pixels at 0.5 each, so
  // -5 to 105 is shown.
  const double unitsPerPixel = (high - low) / inner;
  return {Unscaled(low - minimumOffset_ * unitsPerPixel, log), Unscaled(high + maximumOffset_ * unitsPerPixel, log)};
}

void TChartAxis::Show(const TShownRange& range) {
  // rangeChanged is emitted from within setRange while the flag is set, and TakeUserRange then
  // ignores it.
  showing_ = true;
  axis_.setRange(range.Lower, range.Upper);
  showing_ = false;
}

// A pan moved the shown range: the range between the offsets follows it.
void TChartAxis::TakeUserRange() {
  if (showing_) return;
  const QCPRange shown = axis_.range();
  if (minimumOffset_ == 0 && maximumOffset_ == 0) {
    minimum_ = shown.lower;
    maximum_ = shown.upper;
  } else {
    TakeUserRangeBetweenOffsets(shown);
  }
  // Reached for range changes not made through Show, after minimum_ and maximum_ have followed
  // them.
  if (onUserChange_) onUserChange_();
}

void TChartAxis::TakeUserRangeBetweenOffsets(const QCPRange& shown) {
  const bool log = Logarithmic();
  const double low = AxisScaled(shown.lower, log);
  const double high = AxisScaled(shown.upper, log);
  const double length = Length();
  // The inverse of ShownRange over the whole length: -5 to 105 on 220 pixels with offsets 10 gives
  // back 0 to 100. At length 0 the shown range is taken as it is.
  const double unitsPerPixel = length > 0 ? (high - low) / length : 0;
  minimum_ = Unscaled(low + minimumOffset_ * unitsPerPixel, log);
  maximum_ = Unscaled(high - maximumOffset_ * unitsPerPixel, log);
}

}  // namespace lumira
