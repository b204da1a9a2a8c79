#pragma once
// The colour-bar panel beside the viewport: the maximum level box with the
// normalise switch, the legend, the range box and the colour steps. Only
// the widgets; the results view binds them.

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace lumira {

class TLegend;

class TSPLBar {
public:
  // Fills `panel` (which keeps owning the widgets).
  explicit TSPLBar(QWidget& panel);
  TSPLBar(const TSPLBar&) = delete;
  TSPLBar& operator=(const TSPLBar&) = delete;

  QLineEdit& MaxdBuEdit() { return *maxdB_; }
  QCheckBox& AutoScaleCheckBox() { return *autoScale_; }
  TLegend& Legend() { return *legend_; }
  QSpinBox& SPLRangeBox() { return *range_; }
  QComboBox& ColorStepsComboBox() { return *steps_; }

private:
  QLineEdit* maxdB_;
  QCheckBox* autoScale_;
  TLegend* legend_;
  QSpinBox* range_;
  QComboBox* steps_;
};

}  // namespace lumira
