#pragma once
// The level distribution on the Distribution tab: a bar chart of the cells
// per level band coloured like the map, the step box and the average and
// deviation labels, and the expand icon that moves the panel into its
// floating window ("% Distribution", which gives it back when it closes).

#include <QMetaObject>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QToolButton;
class QWidget;

namespace lumira {

class TChart;
struct TLevelDistribution;

class TDistributionPanel {
public:
  // Builds PanelDistribution on `page`. `stepChanged` receives the step
  // box's item text; `expand` runs on a click of the expand icon (the
  // window moves the panel into its floating window).
  TDistributionPanel(QWidget& page, std::function<void(const std::string&)> stepChanged,
                     std::function<void()> expand);
  ~TDistributionPanel();
  TDistributionPanel(const TDistributionPanel&) = delete;
  TDistributionPanel& operator=(const TDistributionPanel&) = delete;

  // Rebuilds the chart and the labels for a distribution of that step.
  void Show(const TLevelDistribution& distribution, int stepsdB);

  QWidget& PanelDistribution() { return *panel_; }
  TChart& DistributionChart() { return *chart_; }
  QComboBox& DistributionComboBox() { return *steps_; }
  QLabel& AvLabel() { return *average_; }
  QLabel& AvpluSTD() { return *plus_; }
  QLabel& AvminusSTD() { return *minus_; }
  QToolButton& ExpandPath() { return *expand_; }

private:
  void UpdateMarks();

  QWidget* panel_;
  TChart* chart_;
  QComboBox* steps_;
  QLabel* average_;
  QLabel* plus_;
  QLabel* minus_;
  QToolButton* expand_;
  std::function<void()> expandClick_;
  int stepsdB_ = 3;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace lumira
