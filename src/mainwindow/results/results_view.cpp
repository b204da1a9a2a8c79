/*
 * Joins the results widgets to the calculation and presentation logic. The constructor creates the
 * calculation control, then the results presenter over it, and a results listener only when a
 * document exists. It then builds the render button, the band box, the SPL bar, the distribution
 * panel and the RAM label. Each Bind step gives the calculation or the presenter a hook struct so
 * they can update the widgets, and connects the widget signals back to them. Updates coming from
 * the model go through Quietly so they do not come back as user edits. While the document reports
 * DisableOnChange, the widget handlers drop their changes. The destructor ends every stored
 * connection.
 */
#include "mainwindow/results/results_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <string_view>

#include "document/project_document.h"
#include "engine/physical_space.h"
#include "mainwindow/results/distribution_panel.h"
#include "mainwindow/results/legend_view.h"
#include "mainwindow/results/render_button.h"
#include "mainwindow/results/spl_bar.h"
#include "settings/pref_settings.h"
#include "model/acoustic_project.h"
#include "results/calculation_control.h"
#include "results/color_maps.h"
#include "results/frequency_boxes.h"
#include "results/legend.h"
#include "results/level_scale.h"
#include "results/results_listener.h"
#include "results/results_presenter.h"
#include "qtplatform/qt_text.h"

namespace lumira {

namespace {

// The colour-map items by tag, and the render-resolution items by tag.
constexpr std::array<const char*, 5> kColorMapItems = {"LumiraItem", "FireItem", "WideFireItem", "RedToBlueItem",
                                                       "LumiraCompItem"};
// In each array, an item's index is the tag passed to ColorMapItemClick or RenderItemClick, and
// used by ChooseColorMap, CheckedColorMapItem and SetRenderQualityItems.
constexpr std::array<const char*, 5> kRenderItems = {"VeryLowItem", "LowItem", "MidItem", "HighItem",
                                                     "VeryHighItem"};
// The time the render button stays drawn pressed when ShowPressed is called.
constexpr int kPressedMs = 120;


// QSignalBlocker silences the widget during `change` and restores its earlier blocking state on
// return. A value set this way reaches none of the connected handlers.
template <typename W>
void Quietly(W& widget, const std::function<void()>& change) {
  const QSignalBlocker blocker(&widget);
  change();
}

}  // namespace

// The order matters. The presenter needs the calculation control. BuildTools creates renderB_ and
// freqBands_, which BindCalculation connects. The SPL bar and distribution panel must exist before
// BindResults and BindSPLBar give hooks that use them. The initial colour map is applied only
// after the hooks are in place, so its palette and legend reach the widgets.
TResultsView::TResultsView(TResultsViewHost host) : host_(std::move(host)) {
  calculation_ = std::make_unique<TCalculationControl>(*host_.Project, *host_.Space, host_.Settings);
  results_ = std::make_unique<TResultsPresenter>(*host_.Project, *host_.Space, *calculation_, host_.Settings);
  if (host_.Document != nullptr) {
    // Without a document there is no listener, and ChangesDisabled is always false.
    listener_ = std::make_unique<TResultsListener>(*host_.Document, *calculation_, *results_);
  }
  BuildTools();
  splBar_ = std::make_unique<TSPLBar>(*host_.SPLBarPanel);
  distribution_ = std::make_unique<TDistributionPanel>(
      *host_.DistributionPage, [this](const std::string& step) { results_->DistributionComboBoxChange(step); },
      host_.ExpandDistribution);
  // The label is parented to the status bar, which deletes it.
  ramLabel_ = new QLabel(host_.StatusBar);
  ramLabel_->setObjectName("RAMLabel");
  host_.StatusBar->addPermanentWidget(ramLabel_);
  BindCalculation();
  BindResults();
  BindSPLBar();
  BindCommands();
  results_->ChangeColorMap(kMapLumira);
  // The render button is synchronised once with the calculation's button state. Later changes
  // arrive through the ButtonChanged hook.
  renderB_->Mirror(calculation_->Button());
}

TResultsView::~TResultsView() {
  // The lambdas capture `this`, and the connections have no context object, so they must end
  // before the view is destroyed.
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

bool TResultsView::ChangesDisabled() const {
  return host_.Document != nullptr && host_.Document->DisableOnChange();
}

void TResultsView::BuildTools() {
  // Both new widgets are parented to the widget that owns the tools layout and go in front of its
  // existing items, at positions 0 and 1.
  QWidget* panel = host_.ToolsLayout->parentWidget();
  renderB_ = new TRenderButton(panel);
  freqBands_ = new QComboBox(panel);
  freqBands_->setObjectName("FreqBandsCombo");
  freqBands_->setToolTip(QStringLiteral("Bandwidth"));
  for (std::string_view item : kBandItems) freqBands_->addItem(ToQString(item));
  host_.FreqsCombo->setToolTip(QStringLiteral("Center Frequency"));
  host_.ToolsLayout->insertWidget(0, renderB_);
  host_.ToolsLayout->insertWidget(1, freqBands_);
  const TMappingBands band = host_.Project->MappingBandsType();
  const int bandIndex = static_cast<int>(band);
  // A band index beyond the list leaves the box with no selection (-1).
  Quietly(*freqBands_, [&] { freqBands_->setCurrentIndex(bandIndex < freqBands_->count() ? bandIndex : -1); });
  // The centre box shows the frequency the project evaluates.
  const int selected =
      CentreFrequencyIndex(band, host_.Space->FreqsNormalized, host_.Project->FreqToEvaluate());
  // The space's selected frequency is set to the index the centre box will show.
  host_.Space->SelectedFreqPoint = selected;
  FillCentreFrequencies(calculation_->CentreFrequencyEntries(), selected);
}

void TResultsView::FillCentreFrequencies(const std::vector<std::string>& texts, int selected) {
  QComboBox& box = *host_.FreqsCombo;
  Quietly(box, [&] {
    box.clear();
    for (const std::string& text : texts) box.addItem(QString::fromStdString(text));
    // An index past the new list gives no selection instead of an out-of-range one.
    box.setCurrentIndex(selected < box.count() ? selected : -1);
  });
  // The box is made visible on every refill.
  box.setVisible(true);
}

void TResultsView::BindCalculation() {
  TCalculationHooks hooks;
  hooks.ButtonChanged = [this] { renderB_->Mirror(calculation_->Button()); };
  hooks.ShowPressed = [this] {
    renderB_->setDown(true);
    // renderB_ is the timer's context, so the release is dropped if the button is destroyed first.
    QTimer::singleShot(kPressedMs, renderB_, [button = renderB_] { button->setDown(false); });
  };
  hooks.InitiatingSystem = host_.InitiatingSystem;
  hooks.EnableChanges = [this] {
    if (host_.Document != nullptr) host_.Document->SetDisableOnChange(false);
  };
  hooks.RenderQualityChanged = [this] { SetRenderQualityItems(); };
  hooks.ShowMemoryInfo = [this] { results_->ShowMemoryInfo(); };
  hooks.AirLossChanged = [this](bool on) {
    if (host_.AirLossShown) host_.AirLossShown(on);
  };
  hooks.HideContinuousItem = [this] {
    if (QAction* item = Command("ContinuousRenderItem")) item->setVisible(false);
  };
  hooks.CentreFrequenciesChanged = [this](const std::vector<std::string>& texts, int selected) {
    FillCentreFrequencies(texts, selected);
    // After a refill, focus moves to the centre-frequency box.
    host_.FreqsCombo->setFocus();
  };
  calculation_->SetHooks(std::move(hooks));
  connections_.push_back(QObject::connect(renderB_, &QToolButton::clicked, [this] { RenderBClick(); }));
  connections_.push_back(QObject::connect(freqBands_, &QComboBox::currentIndexChanged, [this](int index) {
    // The index is passed straight to the calculation; the band box and the centre box are gated
    // the same way.
    if (!ChangesDisabled()) calculation_->FreqBandsComboChange(index);
  }));
  connections_.push_back(QObject::connect(host_.FreqsCombo, &QComboBox::currentIndexChanged, [this](int index) {
    if (!ChangesDisabled()) calculation_->FreqsComboChange(index);
  }));
}

void TResultsView::BindResults() {
  TResultsHooks hooks;
  hooks.MaxLevelShown = [this](const std::string& text) {
    QLineEdit& box = splBar_->MaxdBuEdit();
    Quietly(box, [&] {
      box.setText(QString::fromStdString(text));
      // A long figure shows its leading digits.
      box.setCursorPosition(0);
    });
    // The host hears of the new maximum only after the SPL box shows it.
    if (host_.MaxLevelShown) host_.MaxLevelShown(text);
  };
  hooks.RangeShown = [this](double value) {
    QSpinBox& box = splBar_->SPLRangeBox();
    // The value is truncated to a whole dB, so 42.7 shows as 42. Quietly keeps SPLRangeBoxChange
    // from being called back.
    Quietly(box, [&] { box.setValue(static_cast<int>(value)); });
  };
  hooks.PaletteChanged = [this] { splBar_->Legend().PaletteImage().SetPalette(results_->PaletteBitmap()); };
  hooks.LegendChanged = [this] { DrawLegend(); };
  hooks.DistributionChanged = [this](const TLevelDistribution& d) {
    // The chart is redrawn with the presenter's current distribution step.
    distribution_->Show(d, results_->DistributionStepsdB());
  };
  hooks.MemoryChanged = [this](const TMemoryReadout& memory) {
    ramLabel_->setText(QString::fromStdString(memory.RAMLabel));
    if (host_.MemoryShown) host_.MemoryShown(memory);
  };
  hooks.CheckedColorMapItem = [this] { return CheckedColorMapItem(); };
  hooks.SelectedZones = [this] {
    // With no document, the presenter gets an empty zone list.
    return host_.Document != nullptr ? SelectedZones(*host_.Document) : std::vector<const TMappingZone*>{};
  };
  hooks.InitiatingSystem = host_.InitiatingSystem;
  results_->SetHooks(std::move(hooks));
}

void TResultsView::BindSPLBar() {
  TSPLBar& bar = *splBar_;
  // The switch starts from the project's normalisation flag without raising a change.
  Quietly(bar.AutoScaleCheckBox(), [&] { bar.AutoScaleCheckBox().setChecked(host_.Project->SPLNormalized()); });
  connections_.push_back(QObject::connect(&bar.MaxdBuEdit(), &QLineEdit::editingFinished, [this] {
    // The box's text is handed over as typed, whatever DisableOnChange says.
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
  // When the axis image is resized, the presenter redraws the axis to the new size.
  bar.Legend().PaletteAxisImage().SetResized([this] { results_->DrawPaletteAxis(); });
}

QAction* TResultsView::Command(std::string_view name) const {
  // With no lookup callback, every command counts as missing.
  return host_.FindCommand ? host_.FindCommand(name) : nullptr;
}

void TResultsView::BindCommands() {
  // Without a binder, none of the menu commands are connected.
  if (!host_.BindCommand) return;
  const auto& bind = host_.BindCommand;
  for (size_t tag = 0; tag < kColorMapItems.size(); ++tag) {
    // `tag` is captured by value, so each item keeps its own index after the loop.
    bind(kColorMapItems[tag], [this, tag] { results_->ColorMapItemClick(static_cast<int>(tag)); });
  }
  for (size_t tag = 0; tag < kRenderItems.size(); ++tag) {
    bind(kRenderItems[tag], [this, tag] { calculation_->RenderItemClick(static_cast<int>(tag)); });
  }
  // Reads the item's checked state when the item is clicked; a missing item counts as unchecked.
  const auto checked = [this](std::string_view name) {
    const QAction* item = Command(name);
    return item != nullptr && item->isChecked();
  };
  bind("ContinuousRenderItem",
       [this, checked] { calculation_->ContinuousRenderItemClick(checked("ContinuousRenderItem")); });
  // The menu item starts matching the space's current air-loss setting.
  if (QAction* air = Command("AirAbsoptionItem")) air->setChecked(host_.Space->AirLoss());
  bind("AirAbsoptionItem", [this, checked] { calculation_->AirAbsoptionItemClick(checked("AirAbsoptionItem")); });
  bind("ClearMappingColorsAction", [this] { results_->ClearMappingColors(); });
}

void TResultsView::DrawLegend() {
  TLegend& legend = splBar_->Legend();
  TPaletteAxisImage& axis = legend.PaletteAxisImage();
  // The scale is derived from the palette image's height and the axis image's width and top
  // padding, so the marks line up with the colours.
  const TLegendScale scale =
      results_->LegendScaleFor(legend.PaletteImage().height(), axis.width(), axis.TopPadding());
  axis.Draw(LegendMarks(scale));
}

void TResultsView::ChooseColorMap(int tag) {
  // Tags outside the colour-map list are ignored.
  if (tag < 0 || static_cast<size_t>(tag) >= kColorMapItems.size()) return;
  if (QAction* item = Command(kColorMapItems[static_cast<size_t>(tag)])) item->setChecked(true);
  results_->ColorMapItemClick(tag);
}

int TResultsView::CheckedColorMapItem() const {
  // Returns the first checked colour-map item's tag, or -1 when none is checked or none is found.
  for (size_t tag = 0; tag < kColorMapItems.size(); ++tag) {
    const QAction* item = Command(kColorMapItems[tag]);
    if (item != nullptr && item->isChecked()) return static_cast<int>(tag);
  }
  return -1;
}

void TResultsView::SetRenderQualityItems() {
  // A negative quality becomes a huge size_t and fails the bound check below, as does any value
  // past the list.
  const auto tag = static_cast<size_t>(host_.Project->RenderQuality());
  if (tag >= kRenderItems.size()) return;
  if (QAction* item = Command(kRenderItems[tag])) item->setChecked(true);
}

// These forwarders give callers outside the view access to the calculation and the presenter.
void TResultsView::RenderBClick() { calculation_->RenderBClick(); }
void TResultsView::AbortCalculation() { calculation_->AbortCalculation(); }
void TResultsView::RenderButtonNeedsCalc() { calculation_->RenderButtonNeedsCalc(); }
void TResultsView::ReceiveAllMaps() { results_->ReceiveAllMaps(); }
void TResultsView::ShowMemoryInfo() { results_->ShowMemoryInfo(); }

void TResultsView::DistributionTabItemClick() { results_->ShowDistribution(); }

// Once the system has started, the palette axis is drawn and the memory read-out is refreshed.
void TResultsView::SystemStarted() {
  results_->DrawPaletteAxis();
  results_->ShowMemoryInfo();
}

void TResultsView::ApplySettings(const TPrefSettings& s) {
  QCheckBox& autoScale = splBar_->AutoScaleCheckBox();
  Quietly(autoScale, [&] { autoScale.setChecked(host_.Project->SPLNormalized()); });
  calculation_->ContinuousRenderItemClick(s.continuousRender);
  // Only tags 0 to 4, the five colour-map items, are applied.
  if (const auto item = s.MappingColorsItem(); item && *item >= 0 && *item < 5) results_->ColorMapItemClick(*item);
  QComboBox& steps = splBar_->ColorStepsComboBox();
  const bool stepsListed = s.colorSteps >= 0 && s.colorSteps < steps.count();
  // The box is set quietly, and the presenter is called once, explicitly, only for a listed step.
  // With colorSteps 7 and five items, for example, the box goes blank and the presenter is left
  // alone.
  Quietly(steps, [&] { steps.setCurrentIndex(stepsListed ? s.colorSteps : -1); });
  if (stepsListed) results_->ColorStepsComboBoxChange(s.colorSteps);
  const bool bandListed = s.defaultFreqBands >= 0 && s.defaultFreqBands < freqBands_->count();
  Quietly(*freqBands_, [&] { freqBands_->setCurrentIndex(bandListed ? s.defaultFreqBands : -1); });
  // Like the steps, the band reaches the calculation only when the box lists it.
  if (bandListed) calculation_->FreqBandsComboChange(s.defaultFreqBands);
  // This is read after the band change above, so the space takes whatever index the centre box
  // holds now.
  host_.Space->SelectedFreqPoint = host_.FreqsCombo->currentIndex();
}

}  // namespace lumira
