/*
 * Connects the calculation control and the results presenter to Qt widgets and menu commands. The
 * constructor creates both presenters and hands them this object through its private host and
 * display interfaces. It then builds the widgets, binds their signals and the commands, follows
 * the document's settings changes and selects the default colour map. Widget signals reach
 * presenter handlers unless the document has changes disabled. Presenter callbacks write the
 * widgets with their signals blocked, so showing a value never runs a handler again. The stored
 * connections are dropped on destruction because the widgets outlive the view.
 */
#include "mainwindow/result_views/results_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string_view>

#include "charts/resize_watch.h"
#include "document/follow.h"
#include "engine/physical_space.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/result_views/legend_view.h"
#include "mainwindow/result_views/render_button.h"
#include "mainwindow/result_views/spl_bar.h"
#include "model/acoustic_project.h"
#include "platform/number_text.h"
#include "qtplatform/qt_text.h"
#include "results/color_maps.h"
#include "results/frequency_boxes.h"
#include "results/legend.h"
#include "results/level_scale.h"
#include "results/results_listener.h"
#include "settings/pref_settings.h"

namespace lumira {

namespace {

// The colour-map items by tag, and the render-resolution items by tag.
constexpr std::array<const char*, 5> kColorMapItems = {"LumiraItem", "FireItem", "WideFireItem", "RedToBlueItem",
                                                       "LumiraCompItem"};
// An item's tag is its position in its array; handlers receive that position.
constexpr std::array<const char*, 5> kRenderItems = {"VeryLowItem", "LowItem", "MidItem", "HighItem",
                                                     "VeryHighItem"};
// How long ShowRenderPressed keeps the button drawn down, in milliseconds.
constexpr int kPressedMs = 120;

// Changes a widget without running its change handlers.
template <typename W, typename F>
void Quietly(W& widget, F change) {
  // The blocker restores the widget's previous blocking state when it goes out of scope.
  const QSignalBlocker blocker(&widget);
  change();
}

// A box's entry, -1 (none) for an index it does not list.
void SelectQuietly(QComboBox& box, int index) {
  // With four entries, index 4 or -2 becomes -1, which clears the selection instead of keeping the
  // old one.
  Quietly(box, [&] { box.setCurrentIndex(index >= 0 && index < box.count() ? index : -1); });
}

bool SameTexts(const QComboBox& box, const std::vector<std::string>& texts) {
  // The size check comes first so that texts is indexed only within range.
  if (box.count() != static_cast<int>(texts.size())) return false;
  for (int i = 0; i < box.count(); ++i) {
    if (box.itemText(i).toStdString() != texts[static_cast<size_t>(i)]) return false;
  }
  return true;
}

}  // namespace

TResultsView::TResultsView(TResultsViewParts parts, IResultsViewHost& host)
    : parts_(parts), host_(host), project_(parts.Document.Project()) {
  // The private bases are bound here, where the conversions are accessible; each presenter
  // receives only its interface.
  ICalculationHost& calculationHost = *this;
  IResultsDisplay& display = *this;
  IDistributionPanelHost& distributionHost = *this;
  calculation_ = std::make_unique<TCalculationControl>(parts_.Document, parts_.Space, parts_.Settings, calculationHost);
  // Built in dependency order: the results presenter needs the calculation control, and the
  // listener needs both.
  results_ =
      std::make_unique<TResultsPresenter>(parts_.Document, parts_.Space, *calculation_, parts_.Settings, display);
  listener_ = std::make_unique<TResultsListener>(parts_.Document, *calculation_, *results_);
  // The tools must exist before BindControls connects to them; BuildTools also calls ShowBands,
  // which needs calculation_.
  BuildTools();
  splBar_ = std::make_unique<TSPLBar>(parts_.SPLBarPanel);
  distribution_ = std::make_unique<TDistributionPanel>(parts_.DistributionPage, distributionHost);
  ramLabel_ = new QLabel(&parts_.StatusBar);
  ramLabel_->setObjectName("RAMLabel");
  parts_.StatusBar.addPermanentWidget(ramLabel_);
  BindControls();
  BindSPLBar();
  BindCommands();
  // Each SettingsChanged change shows only the fields it carries, for as long as settingsShown_
  // holds the subscription.
  settingsShown_ = FollowKind(parts_.Document, TChangeKind::SettingsChanged,
                              [this](const TChange& change) { ShowSettings(change.Fields); });
  // Gives the presenter a colour map before any stored settings are applied.
  results_->ChangeColorMap(kMapLumira);
  MirrorRenderButton();
}

TResultsView::~TResultsView() {
  // The widgets' lambdas capture this, and the widgets outlive the view, so every connection is
  // cut here.
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

bool TResultsView::ChangesDisabled() const { return parts_.Document.DisableOnChange(); }

void TResultsView::BuildTools() {
  // The layout's widget becomes the parent, so Qt owns the new widgets.
  QWidget* panel = parts_.ToolsLayout.parentWidget();
  renderB_ = new TRenderButton(panel);
  freqBands_ = new QComboBox(panel);
  freqBands_->setObjectName("FreqBandsCombo");
  freqBands_->setToolTip(QStringLiteral("Bandwidth"));
  // The items' order must follow the band-type values, since ShowBands selects by the band type
  // cast to int.
  for (std::string_view item : kBandItems) freqBands_->addItem(ToQString(item));
  parts_.FreqsCombo.setToolTip(QStringLiteral("Center Frequency"));
  parts_.ToolsLayout.insertWidget(0, renderB_);
  parts_.ToolsLayout.insertWidget(1, freqBands_);
  // The centre box shows the frequency the project evaluates.
  parts_.Space.SelectedFreqPoint =
      CentreFrequencyIndex(project_.MappingBandsType(), parts_.Space.FreqsNormalized, project_.FreqToEvaluate());
  // ShowBands reads the SelectedFreqPoint just stored.
  ShowBands();
}

// Refilled only when its entries change: the box may be the one whose
// change is being shown.
void TResultsView::FillCentreFrequencies(const std::vector<std::string>& texts, int selected) {
  QComboBox& box = parts_.FreqsCombo;
  if (!SameTexts(box, texts)) {
    Quietly(box, [&] {
      box.clear();
      for (const std::string& text : texts) box.addItem(QString::fromStdString(text));
    });
  }
  // The selection is set even when the entries are unchanged; an index the box does not list
  // clears it.
  SelectQuietly(box, selected);
  box.setVisible(true);
}

void TResultsView::BindControls() {
  connections_.push_back(QObject::connect(renderB_, &QToolButton::clicked, [this] { RenderBClick(); }));
  connections_.push_back(QObject::connect(freqBands_, &QComboBox::currentIndexChanged, [this](int index) {
    // A band change is ignored while the document disables changes; after a change, focus moves to
    // the centre-frequency box.
    if (ChangesDisabled()) return;
    calculation_->FreqBandsComboChange(index);
    parts_.FreqsCombo.setFocus();
  }));
  connections_.push_back(QObject::connect(&parts_.FreqsCombo, &QComboBox::currentIndexChanged, [this](int index) {
    if (!ChangesDisabled()) calculation_->FreqsComboChange(index);
  }));
}

void TResultsView::BindSPLBar() {
  TSPLBar& bar = *splBar_;
  // The box starts with the project's flag, without running the toggled handler bound below.
  Quietly(bar.AutoScaleCheckBox(), [&] { bar.AutoScaleCheckBox().setChecked(project_.SPLNormalized()); });
  connections_.push_back(QObject::connect(&bar.MaxdBuEdit(), &QLineEdit::editingFinished, [this] {
    results_->MaxdBuEditChange(splBar_->MaxdBuEdit().text().toStdString());
  }));
  connections_.push_back(QObject::connect(&bar.AutoScaleCheckBox(), &QCheckBox::toggled, [this](bool checked) {
    if (!ChangesDisabled()) results_->AutoScaleCheckBoxChange(checked);
  }));
  connections_.push_back(QObject::connect(&bar.SPLRangeBox(), &QSpinBox::valueChanged, [this](int value) {
    if (!ChangesDisabled()) results_->SPLRangeBoxChange(value);
  }));
  connections_.push_back(
      QObject::connect(&bar.ColorStepsComboBox(), &QComboBox::currentIndexChanged, [this](int index) {
        if (!ChangesDisabled()) results_->ColorStepsComboBoxChange(index);
      }));
  // The axis bitmap keeps its draw-time size, so each resize asks the presenter to redraw the
  // axis.
  WhenResized(bar.Legend().PaletteAxisImage(), [this] { results_->DrawPaletteAxis(); });
}

void TResultsView::SetChecked(std::string_view item, bool checked) {
  // An item name with no action is ignored.
  if (QAction* action = parts_.Commands.Find(item)) action->setChecked(checked);
}

bool TResultsView::IsChecked(std::string_view item) const {
  const QAction* action = parts_.Commands.Find(item);
  // A missing action counts as unchecked.
  return action != nullptr && action->isChecked();
}

void TResultsView::BindCommands() {
  TMainActions& commands = parts_.Commands;
  for (size_t tag = 0; tag < kColorMapItems.size(); ++tag) {
    // tag is captured by value, so each handler passes its own array position.
    commands.SetHandler(kColorMapItems[tag], [this, tag] { results_->ColorMapItemClick(static_cast<int>(tag)); });
  }
  for (size_t tag = 0; tag < kRenderItems.size(); ++tag) {
    commands.SetHandler(kRenderItems[tag], [this, tag] { calculation_->RenderItemClick(static_cast<int>(tag)); });
  }
  commands.SetHandler("ContinuousRenderItem",
                      [this] { calculation_->ContinuousRenderItemClick(IsChecked("ContinuousRenderItem")); });
  // The item shows the space's air-loss setting before its handler is bound.
  SetChecked("AirAbsoptionItem", parts_.Space.AirLoss());
  commands.SetHandler("AirAbsoptionItem",
                      [this] { calculation_->AirAbsoptionItemClick(IsChecked("AirAbsoptionItem")); });
  commands.SetHandler("ClearMappingColorsAction", [this] { results_->ClearMappingColors(); });
}

// --- the settings shown -------------------------------------------------------

void TResultsView::ShowSettings(TFieldBits settings) {
  // Several bits may be set at once; they are handled in this order, so the bands show before the
  // resolution items.
  if ((settings & SettingBit::Bands) != 0) ShowBands();
  // A band change may have lowered the resolution to fit the maps.
  if ((settings & (SettingBit::Bands | SettingBit::Prediction)) != 0) SetRenderQualityItems();
  if ((settings & SettingBit::Scale) != 0) ShowScale();
  if ((settings & SettingBit::Display) != 0) ShowDisplayChoices();
  if ((settings & SettingBit::AirLoss) != 0) SetChecked("AirAbsoptionItem", parts_.Space.AirLoss());
}

// The band box shows the band type (one it does not list as its last
// item), the centre box the frequencies of the band and the selected point.
void TResultsView::ShowBands() {
  const int band = static_cast<int>(project_.MappingBandsType());
  // With four items, band 6 selects index 3, the last one; a negative band stays negative and
  // clears the selection.
  SelectQuietly(*freqBands_, std::min(band, freqBands_->count() - 1));
  FillCentreFrequencies(calculation_->CentreFrequencyEntries(), parts_.Space.SelectedFreqPoint);
}

void TResultsView::ShowScale() {
  QCheckBox& autoScale = splBar_->AutoScaleCheckBox();
  Quietly(autoScale, [&] { autoScale.setChecked(project_.SPLNormalized()); });
  // These calls go through the display methods the presenter uses, so the host also receives the
  // maximum level.
  ShowRange(results_->RangedB());
  ShowMaxLevel(FormatGeneral(project_.MaxdBSPL));
  results_->DrawPaletteAxis();
}

// The colour steps, the distribution step and the colour-map item; a step
// or a map that no item lists leaves its control as it is.
void TResultsView::ShowDisplayChoices() {
  // An empty result (a step no item lists) leaves the box as it is.
  if (const std::optional<int> steps = StepsItemOf(kColorStepsItems, results_->ColorMapStepsdB())) {
    SelectQuietly(splBar_->ColorStepsComboBox(), *steps);
  }
  distribution_->ShowStep(results_->DistributionStepsdB());
  const int tag = ColorMapItemOfName(results_->ColorMapName());
  // A negative tag, for a map name no item lists, leaves the items unchanged.
  if (tag >= 0) SetChecked(kColorMapItems[static_cast<size_t>(tag)], true);
}

// --- ICalculationHost -----------------------------------------------------------

void TResultsView::MirrorRenderButton() { renderB_->Mirror(calculation_->Button()); }

void TResultsView::PaintRenderButton() { renderB_->update(); }

void TResultsView::ShowRenderPressed() {
  renderB_->setDown(true);
  // With the button as the timer's context, the release is dropped if the button is destroyed
  // first; the lambda captures the button, not this.
  QTimer::singleShot(kPressedMs, renderB_, [button = renderB_] { button->setDown(false); });
}

bool TResultsView::InitiatingSystem() const { return host_.InitiatingSystem(); }

void TResultsView::HideContinuousItem() {
  if (QAction* item = parts_.Commands.Find("ContinuousRenderItem")) item->setVisible(false);
}

// --- IResultsDisplay ---------------------------------------------------------------

void TResultsView::ShowMaxLevel(const std::string& text) {
  QLineEdit& box = splBar_->MaxdBuEdit();
  Quietly(box, [&] {
    box.setText(QString::fromStdString(text));
    // A long figure shows its leading digits.
    box.setCursorPosition(0);
  });
  // The host mirrors the text in the Preferences window.
  host_.MaxLevelShown(text);
}

void TResultsView::ShowRange(double value) {
  QSpinBox& box = splBar_->SPLRangeBox();
  // The cast truncates toward zero: 59.7 becomes 59.
  Quietly(box, [&] { box.setValue(static_cast<int>(value)); });
}

void TResultsView::ShowPalette() { splBar_->Legend().PaletteImage().SetPalette(results_->PaletteBitmap()); }

void TResultsView::DrawLegend() {
  TLegend& legend = splBar_->Legend();
  TPaletteAxisImage& axis = legend.PaletteAxisImage();
  // The scale is computed from the bar's height, the axis width and its top padding, so the marks
  // line up with the bar.
  const TLegendScale scale =
      results_->LegendScaleFor(legend.PaletteImage().height(), axis.width(), axis.TopPadding());
  axis.Draw(LegendMarks(scale));
}

void TResultsView::ShowDistribution(const TLevelDistribution& distribution) {
  distribution_->Show(distribution, results_->DistributionStepsdB());
}

void TResultsView::ShowMemory(const TMemoryReadout& memory) {
  ramLabel_->setText(QString::fromStdString(memory.RAMLabel));
  host_.MemoryShown(memory);
}

int TResultsView::CheckedColorMapItem() const {
  for (size_t tag = 0; tag < kColorMapItems.size(); ++tag) {
    // The first checked item in array order wins.
    if (IsChecked(kColorMapItems[tag])) return static_cast<int>(tag);
  }
  return -1;
}

// --- IDistributionPanelHost -----------------------------------------------------------

void TResultsView::DistributionStepChosen(const std::string& itemText) {
  results_->DistributionComboBoxChange(itemText);
}

void TResultsView::ExpandDistribution() { host_.ExpandDistribution(); }

// --- commands ---------------------------------------------------------------------------

void TResultsView::ChooseColorMap(int tag) {
  // A tag outside the five colour-map items is ignored.
  if (tag < 0 || static_cast<size_t>(tag) >= kColorMapItems.size()) return;
  SetChecked(kColorMapItems[static_cast<size_t>(tag)], true);
  results_->ColorMapItemClick(tag);
}

void TResultsView::SetRenderQualityItems() {
  // A negative quality becomes a very large size_t and fails the bound check.
  const auto tag = static_cast<size_t>(project_.RenderQuality());
  if (tag < kRenderItems.size()) SetChecked(kRenderItems[tag], true);
}

void TResultsView::RenderBClick() { calculation_->RenderBClick(); }
void TResultsView::AbortCalculation() { calculation_->AbortCalculation(); }
void TResultsView::RenderButtonNeedsCalc() { calculation_->RenderButtonNeedsCalc(); }
void TResultsView::ReceiveAllMaps() { results_->ReceiveAllMaps(); }
void TResultsView::ShowMemoryInfo() { results_->ShowMemoryInfo(); }

void TResultsView::DistributionTabItemClick() { results_->ShowDistribution(); }

void TResultsView::SystemStarted() {
  // Once start-up ends, the legend's scale and the memory read-out are drawn.
  results_->DrawPaletteAxis();
  results_->ShowMemoryInfo();
}

// A stored item outside its list leaves its box without an entry.
void TResultsView::ApplySettings(const TPrefSettings& s) {
  // The stored resolution becomes the project's through its item's
  // handler: the items show the project's resolution, so checking one
  // alone would show the project's own again at its next change.
  if (const auto item = s.RenderQualityItem()) calculation_->RenderItemClick(*item);
  QCheckBox& autoScale = splBar_->AutoScaleCheckBox();
  // The check box follows the project's flag without running its handler.
  Quietly(autoScale, [&] { autoScale.setChecked(project_.SPLNormalized()); });
  calculation_->ContinuousRenderItemClick(s.continuousRender);
  // Only tags 0 to 4, the positions in kColorMapItems, run the handler.
  if (const auto item = s.MappingColorsItem(); item && *item >= 0 && *item < 5) results_->ColorMapItemClick(*item);
  QComboBox& steps = splBar_->ColorStepsComboBox();
  SelectQuietly(steps, s.colorSteps);
  // The handler runs only when the stored index selects an entry: 9 in a six-item box gives -1,
  // and the step is skipped.
  if (steps.currentIndex() >= 0) results_->ColorStepsComboBoxChange(s.colorSteps);
  SelectQuietly(*freqBands_, s.defaultFreqBands);
  if (freqBands_->currentIndex() >= 0) calculation_->FreqBandsComboChange(s.defaultFreqBands);
  // The point is read from the centre box after the band change has run its handler.
  parts_.Space.SelectedFreqPoint = parts_.FreqsCombo.currentIndex();
}

}  // namespace lumira
