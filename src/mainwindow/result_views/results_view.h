#pragma once
// TResultsView: the calculation control and the results on screen in the
// main window. It owns the two presenters (calculation control and results
// display), builds the render button, the bandwidth box and the colour-bar
// panel, binds the colour-map, render-resolution, continuous-render,
// air-absorption and clear-mapping commands, shows the memory read-out in
// the status bar, and mirrors every presenter state into its widgets. Its
// boxes and items follow the project's settings from the document's
// channel, whatever changed them (a box, the Preferences window, an open).

#include <QMetaObject>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/project_document.h"
#include "mainwindow/result_views/distribution_panel.h"
#include "results/calculation_control.h"
#include "results/results_presenter.h"

class QAction;
class QComboBox;
class QLabel;
class QStatusBar;
class QVBoxLayout;
class QWidget;

namespace lumira {

class TMainActions;
class TPhysicalSpace;
class TRenderButton;
class TResultsListener;
class TSettingsStore;
class TSPLBar;
struct TPrefSettings;

// What the results view asks of the main window.
class IResultsViewHost {
public:
  virtual ~IResultsViewHost() = default;
  // The splash is still starting the system.
  virtual bool InitiatingSystem() const = 0;
  // The distribution's expand icon: the window moves the panel into its
  // floating window.
  virtual void ExpandDistribution() = 0;
  // What the Preferences window mirrors: the maximum level shown and the
  // memory read-out.
  virtual void MaxLevelShown(const std::string& text) = 0;
  virtual void MemoryShown(const TMemoryReadout& memory) = 0;
};

// What the window hands the view; everything must outlive it.
struct TResultsViewParts {
  TProjectDocument& Document;
  TPhysicalSpace& Space;
  TSettingsStore* Settings;  // may be null: nothing is written then
  // The window's commands by name; the view binds its handlers.
  TMainActions& Commands;
  // The render button and the bandwidth box go on top of this layout,
  // above the centre-frequency box.
  QVBoxLayout& ToolsLayout;
  QComboBox& FreqsCombo;
  QWidget& SPLBarPanel;
  QStatusBar& StatusBar;
  // The Distribution tab's page.
  QWidget& DistributionPage;
};

class TResultsView final : private ICalculationHost, private IResultsDisplay, private IDistributionPanelHost {
public:
  TResultsView(TResultsViewParts parts, IResultsViewHost& host);
  ~TResultsView() override;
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
  int CheckedColorMapItem() const override;
  // Checks the colour-map item of `tag` and runs its handler.
  void ChooseColorMap(int tag);

private:
  // --- ICalculationHost ---------------------------------------------------------
  void MirrorRenderButton() override;
  void PaintRenderButton() override;
  void ShowRenderPressed() override;
  bool InitiatingSystem() const override;
  void HideContinuousItem() override;
  // --- IResultsDisplay ----------------------------------------------------------
  void ShowMaxLevel(const std::string& text) override;
  void ShowRange(double value) override;
  void ShowPalette() override;
  void DrawLegend() override;
  void ShowDistribution(const TLevelDistribution& distribution) override;
  void ShowMemory(const TMemoryReadout& memory) override;
  // --- IDistributionPanelHost ------------------------------------------------------
  void DistributionStepChosen(const std::string& itemText) override;
  void ExpandDistribution() override;

  void BuildTools();
  void BindControls();
  void BindSPLBar();
  void BindCommands();
  // The boxes and items that show the settings of `settings` (SettingBit).
  void ShowSettings(TFieldBits settings);
  void ShowBands();
  void ShowScale();
  void ShowDisplayChoices();
  void FillCentreFrequencies(const std::vector<std::string>& texts, int selected);
  bool ChangesDisabled() const;
  void SetRenderQualityItems();
  void SetChecked(std::string_view item, bool checked);
  bool IsChecked(std::string_view item) const;

  TResultsViewParts parts_;
  IResultsViewHost& host_;
  TAcousticProject& project_;
  std::unique_ptr<TCalculationControl> calculation_;
  std::unique_ptr<TResultsPresenter> results_;
  std::unique_ptr<TResultsListener> listener_;
  TRenderButton* renderB_ = nullptr;
  QComboBox* freqBands_ = nullptr;
  std::unique_ptr<TSPLBar> splBar_;
  QLabel* ramLabel_ = nullptr;
  std::unique_ptr<TDistributionPanel> distribution_;
  TSubscription settingsShown_;
  // Dropped on destruction: the widgets outlive this object.
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace lumira
