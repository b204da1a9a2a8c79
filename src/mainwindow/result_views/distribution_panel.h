#pragma once
// The level distribution on the Distribution tab: a bar chart of the cells
// per level band coloured like the map, the step box and the average and
// deviation labels, and the expand icon that moves the panel into its
// floating window ("% Distribution", which gives it back when it closes).

#include <QMetaObject>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QToolButton;
class QWidget;

namespace lumira {

class TChart;
struct TLevelDistribution;

// What the panel's two controls ask for.
class IDistributionPanelHost {
public:
  virtual ~IDistributionPanelHost() = default;
  // The step box's item text the user chose.
  virtual void DistributionStepChosen(const std::string& itemText) = 0;
  // The expand icon: the panel moves into its floating window.
  virtual void ExpandDistribution() = 0;
};

class TDistributionPanel {
public:
  // Builds PanelDistribution on `page`; the host must outlive the panel.
  TDistributionPanel(QWidget& page, IDistributionPanelHost& host);
  ~TDistributionPanel();
  TDistributionPanel(const TDistributionPanel&) = delete;
  TDistributionPanel& operator=(const TDistributionPanel&) = delete;

  // Rebuilds the chart and the labels for a distribution of that step.
  void Show(const TLevelDistribution& distribution, int stepsdB);
  // The step box shows the item of that step (a step it does not list
  // leaves it as it is).
  void ShowStep(int stepsdB);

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
  int stepsdB_ = 3;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace lumira
