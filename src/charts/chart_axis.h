#pragma once
// One axis of a chart: its range (kept apart from the pixel offsets at
// its ends), linear or logarithmic (base 10) scale, ticks (a fixed
// increment, automatic, or custom items), look, and the conversion between
// chart pixels and axis values.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <Qt>

#include "charts/axis_tickers.h"
#include "charts/chart_types.h"

class QCPAxis;
class QCPRange;

namespace lumira {

class TChartAxis {
public:
  explicit TChartAxis(QCPAxis& axis);
  TChartAxis(const TChartAxis&) = delete;
  TChartAxis& operator=(const TChartAxis&) = delete;

  // The range the axis spans between its offsets.
  void SetRange(double minimum, double maximum);
  void SetMinimum(double minimum) { SetRange(minimum, maximum_); }
  void SetMaximum(double maximum) { SetRange(minimum_, maximum); }
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }

  // Pixels left free below the minimum and above the maximum; negative
  // values let the range run past the axis' ends.
  void SetOffsets(int minimumPixels, int maximumPixels);
  int MinimumOffset() const { return minimumOffset_; }
  int MaximumOffset() const { return maximumOffset_; }

  void SetLogarithmic(bool logarithmic);  // base 10; the range must be > 0
  bool Logarithmic() const { return ticks_.Logarithmic; }
  void SetIncrement(double increment);    // 0: automatic steps
  void SetLabelFormat(std::string pattern);  // "0", "0.0", ...
  // Custom items replace the automatic ticks while there are any.
  void SetCustomLabels(std::vector<TAxisLabel> labels);
  void AddCustomLabel(double value, std::string text);
  void ClearCustomLabels() { SetCustomLabels({}); }
  const std::vector<TAxisLabel>& CustomLabels() const { return ticks_.CustomLabels; }
  void SetMinorTicks(bool shown);  // the small ticks and their grid

  void SetVisible(bool visible);  // line, ticks, labels, title and grid
  bool Visible() const;
  void SetTitle(std::string_view title);
  std::string Title() const;
  void SetTitleColor(TAlphaColor color);
  void SetLabelColor(TAlphaColor color);
  void SetLabelFontSize(int points);
  void SetLineWidth(int pixels);
  void SetGridVisible(bool visible);
  void SetGridStyle(Qt::PenStyle style);
  void SetLabelsInside(bool inside);  // labels on the plot's side of the line

  // Chart pixels along the axis (x for horizontal axes, y for vertical
  // ones) and axis values, as of the chart's last layout.
  double ValueAt(double pixel) const;
  double PixelOf(double value) const;

  // For the chart: after a layout, shows the range with the offsets at the
  // axis' present length; true when the shown range or the ticks changed.
  bool ApplyOffsets();
  // Called when the user pans the axis (the range follows the pan).
  void SetUserChangeHandler(std::function<void()> handler) { onUserChange_ = std::move(handler); }
  QCPAxis& Axis() { return axis_; }

private:
  struct TShownRange {
    double Lower;
    double Upper;
  };
  void UpdateTicker();
  bool FitTicksToLength();
  TShownRange ShownRange() const;
  void Show(const TShownRange& range);
  void TakeUserRange();
  void TakeUserRangeBetweenOffsets(const QCPRange& shown);
  int Length() const;

  QCPAxis& axis_;
  TTickerSpec ticks_;
  double minimum_ = 0;
  double maximum_ = 5;
  int minimumOffset_ = 0;
  int maximumOffset_ = 0;
  bool showing_ = false;
  std::function<void()> onUserChange_;
};

}  // namespace lumira
