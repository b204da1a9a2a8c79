#pragma once
// TResultsView: the calculation control and the results on screen in the
// main window. It owns the two presenters (calculation control and results
// display), builds the render button, the bandwidth box and the colour-bar
// panel, binds the colour-map, render-resolution, continuous-render,
// air-absorption and clear-mapping commands, shows the memory read-out in
// the status bar, and mirrors every presenter state into its widgets.
// The window hands over what it owns through TResultsViewHost.

#include <QMetaObject>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QStatusBar;
class QVBoxLayout;
class QWidget;

namespace lumira {

class TAcousticProject;
class TCalculationControl;
class TDistributionPanel;
class TPhysicalSpace;
class TProjectDocument;
class TResultsListener;
class TRenderButton;
class TResultsPresenter;
class TSettingsStore;
class TSPLBar;
struct TMemoryReadout;
struct TPrefSettings;

struct TResultsViewHost {
  TAcousticProject* Project = nullptr;
  TPhysicalSpace* Space = nullptr;
  TSettingsStore* Settings = nullptr;
  // The window's commands by name: the QAction, and binding a handler
  // (which enables the command).
  std::function<QAction*(std::string_view)> FindCommand;
  std::function<void(std::string_view, std::function<void()>)> BindCommand;
  // The render button and the bandwidth box go on top of this layout,
  // above the centre-frequency box.
  QVBoxLayout* ToolsLayout = nullptr;
  QComboBox* FreqsCombo = nullptr;
  QWidget* SPLBarPanel = nullptr;
  QStatusBar* StatusBar = nullptr;
  // Optional. With the document, the results follow its change channel,
  // its selection and its DisableOnChange guard.
  TProjectDocument* Document = nullptr;
  std::function<bool()> InitiatingSystem;
  // The Distribution tab's page, and the distribution's expand icon (the
  // window moves the panel into its floating window).
  QWidget* DistributionPage = nullptr;
  std::function<void()> ExpandDistribution;
  // Optional: what the Preferences window follows (the maximum level shown,
  // the memory read-out, the air absorption set by the menu item).
  std::function<void(const std::string&)> MaxLevelShown;
  std::function<void(const TMemoryReadout&)> MemoryShown;
  std::function<void(bool)> AirLossShown;
};

class TResultsView {
public:
  explicit TResultsView(TResultsViewHost host);
  ~TResultsView();
  TResultsView(const TResultsView&) = delete;
  TResultsView& operator=(const TResultsView&) = delete;

  // The render command (the render button, the R key): starts the
  // calculation of every zone.
  void RenderBClick();
  // Esc while rendering.
  void AbortCalculation();
  // An edit changed what a map would show.
  void RenderButtonNeedsCalc();
  // The sum of all maps arrived.
  void ReceiveAllMaps();
  void ShowMemoryInfo();
  // The render-resolution item of the project's render quality is checked
  // (after the project lowered it to fit its maps in memory).
  void UpdateRenderControls() { SetRenderQualityItems(); }
  // A click on the Distribution tab.
  void DistributionTabItemClick();
  // The start-up has ended: the legend and the memory read-out show.
  void SystemStarted();
  // The stored settings of the calculation and the colour maps, applied at
  // the first activation (items first, then their handlers).
  void ApplySettings(const TPrefSettings& settings);

  TCalculationControl& Calculation() { return *calculation_; }
  TResultsPresenter& Results() { return *results_; }
  TRenderButton& RenderB() { return *renderB_; }
  QComboBox& FreqBandsCombo() { return *freqBands_; }
  TSPLBar& SPLBar() { return *splBar_; }
  QLabel& RAMLabel() { return *ramLabel_; }
  TDistributionPanel& Distribution() { return *distribution_; }
  // The tag of the first checked colour-map item, -1 when none is.
  int CheckedColorMapItem() const;
  // Checks the colour-map item of `tag` and runs its handler.
  void ChooseColorMap(int tag);

private:
  void BuildTools();
  void BindCalculation();
  void BindResults();
  void BindCommands();
  void BindSPLBar();
  void DrawLegend();
  void FillCentreFrequencies(const std::vector<std::string>& texts, int selected);
  bool ChangesDisabled() const;
  void SetRenderQualityItems();
  QAction* Command(std::string_view name) const;

  TResultsViewHost host_;
  std::unique_ptr<TCalculationControl> calculation_;
  std::unique_ptr<TResultsPresenter> results_;
  std::unique_ptr<TResultsListener> listener_;
  TRenderButton* renderB_ = nullptr;
  QComboBox* freqBands_ = nullptr;
  std::unique_ptr<TSPLBar> splBar_;
  QLabel* ramLabel_ = nullptr;
  std::unique_ptr<TDistributionPanel> distribution_;
  // Dropped on destruction: the widgets outlive this object.
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace lumira
