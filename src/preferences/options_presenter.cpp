// The Preferences window's presenter: its construction, the window events,
// the settings it takes and gives back, and the Preferences page.

#include "preferences/options_presenter.h"

#include <algorithm>
#include <cmath>

#include "document/context_kit_host.h"
#include "document/follow.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "editing/scoped_value.h"
#include "editing/text_checks.h"
#include "engine/physical_space.h"
#include "settings/pref_settings.h"
#include "settings/settings_store.h"
#include "model/acoustic_project.h"
#include "measure/mag_resolution.h"

namespace lumira {
namespace {

// The scene-colour button as designed.
constexpr TAlphaColor kSceneButtonColor = 0xFFC2CACDu;

// A whole-number box: range, steps of `step`, no render mark.
TFieldSpec WholeBox(double min, double max, double step, TGetValue get, TSetValue set) {
  // Change notification is off for every whole-number box. Callers that need a follow-up, such as
  // a recalculation, repaint or memory read-out, attach it through AfterWrite instead.
  TFieldSpec spec = IntegerField(min, max, step, std::move(get), std::move(set));
  spec.NotifiesChange = false;
  // Only a box whose range goes below zero gets the Decimal filter. Here that is just TempBox (min
  // -50); the 0..100 and 10..99 boxes accept positive integers only.
  spec.KeyFilter = min < 0 ? TKeyFilter::Decimal : TKeyFilter::PositiveInteger;
  return spec;
}

}  // namespace

const std::vector<std::string>& InterferenceFrequencyItems() {
  // A function-local static, so the list is built once on first use and every caller gets the same
  // vector.
  static const std::vector<std::string> items = {
      "20",   "25",   "31",   "40",   "50",   "63",   "80",   "100",  "125",   "160",   "200",
      "250",  "315",  "400",  "500",  "630",  "800",  "1000", "1250", "1600",  "2000",  "2500",
      "3150", "4000", "5000", "6300", "8000", "10000", "12500", "16000", "20000"};
  return items;
}

TOptionsPresenter::TOptionsPresenter(const TEditorContext& context, TOptionsHosts hosts, const TLibraryReport& report)
    : TFramePresenter(std::make_unique<TContextKitHost>(context)), context_(context), hosts_(hosts), report_(report) {
  DeclarePreferences();
  DeclareProjectInfo();
  DeclareMapping();
  // FormCreate: the interference box on 4000 Hz, hidden with its label.
  const auto& items = InterferenceFrequencyItems();
  State().SetItems("FreqsCombo", items);
  // The index is found by searching for "4000", which is item 23 in this list. ApplySettings keeps
  // this value whenever a stored frequency is not in the list.
  values_.InterferencesIndex = static_cast<int>(std::find(items.begin(), items.end(), "4000") - items.begin());
  State().SetIndex("FreqsCombo", values_.InterferencesIndex);
  // The interference box and its label stay hidden, but their index is still kept in values_ and
  // updated by ApplySettings.
  State().SetVisible("FreqsCombo", false);
  State().SetVisible("FreqsLabel", false);
  ShowHints();
  RefreshFields();
  RefreshLibraryButton();
  // The subscription lives in airLossShown_ for as long as the presenter does. Any SettingsChanged
  // whose fields include AirLoss re-reads the physical space into the checkbox. This includes the
  // change this window publishes itself from AirCompBox.
  airLossShown_ = FollowKind(context_.Document, TChangeKind::SettingsChanged, [this](const TChange& change) {
    if ((change.Fields & SettingBit::AirLoss) != 0) State().SetChecked("AirCompBox", context_.PhysicalSpace.AirLoss());
  });
}

void TOptionsPresenter::ShowHints() {
  static constexpr std::pair<const char*, const char*> kHints[] = {
      {"PhaseThresholdNB", "Set the magnitude Threshold. If it falls below this amount it will hide the phase"},
      {"MaxMemPercntNB",
       "Percentage of the system memory that can be used by the application. High values may produce instability"},
      {"AvoidAliasCheckBox", "If resolution is not enough to represet correctly"},
      {"AutoScaleCheckBox", "Sets maximum dB SPL of the simulation as the max for the graph"},
      {"ColorStepsComboBox", "Color Steps: Every 3 dB, 6 dB... None = Continuous"},
      {"ColorMapComboBox", "Color Map used to match colors with SPL"},
      {"SPLRangeBox", "Quantity of dB to represent all Mapping, from minimum to maximum"},
      {"MaxdBuEdit", "Set the dB value for the maximum color"},
      {"NormalizedMinNB", "Sets the minimum allowable value for the highest SPL value"},
  };
  // Hints are set by control name; a name with no matching control is simply handed to State()
  // like any other.
  for (const auto& [control, hint] : kHints) State().SetHint(control, hint);
}

// The change handlers below return early while this is true, so they do nothing while the document
// has change handling disabled.
bool TOptionsPresenter::Starting() const { return context_.Document.DisableOnChange(); }

void TOptionsPresenter::Publish(TFieldBits settings) const {
  context_.Document.Publish({TChangeKind::SettingsChanged, {}, settings});
}

// --- Preferences page -----------------------------------------------------------------

void TOptionsPresenter::DeclarePreferences() {
  TAcousticProject& project = context_.Project;
  State().SetColor("SceneBackgroundColorB", kSceneButtonColor);
  AddBox("HidePhaseCheckBox", [this](bool on) {
    values_.HidePhase = on;
    // Toggling phase hiding recalculates every microphone at once, with no Starting() or
    // EventsEnabled() guard, unlike the threshold handler.
    context_.Project.ReCalculateAllMics();
  });
  State().SetChecked("HidePhaseCheckBox", values_.HidePhase);
  // The threshold is held in values_ as a whole number of dB in 10..99. Its write triggers
  // PhaseThresholdNBChange for the recalculation.
  TFieldSpec threshold = WholeBox(
      10, 99, 1, [this] { return values_.PhaseThreshold; },
      [this](double v) { values_.PhaseThreshold = static_cast<int>(v); });
  threshold.AfterWrite = [this] { PhaseThresholdNBChange(); };
  AddField("PhaseThresholdNB", std::move(threshold));
  TSelectorSpec resolution;
  resolution.Apply = [this](int item) { MagResoComboBoxClosePopup(item); };
  resolution.MarksRender = false;
  resolution.ChangeApplies = false;  // applied when its list closes
  AddSelector("MagResoComboBox", std::move(resolution));
  State().SetItems("MagResoComboBox", {"High", "Mid", "Low"});
  // MagResoIndex starts at 1 ("Mid") unless ApplySettings has already replaced it.
  State().SetIndex("MagResoComboBox", values_.MagResoIndex);
  // The project stores the budget as a fraction, while the box shows percent. A stored 0.75 shows
  // as round(75.0) = 75, and typing 60 stores 0.6f.
  TFieldSpec memory = WholeBox(
      10, 99, 1, [&project] { return std::round(project.MaxUsagePercent() * 100.0); },
      [this, &project](double v) {
        project.SetMaxUsagePercent(static_cast<float>(v / 100.0));
        // The value written to the settings is read back from the project after the set, not taken
        // from the typed number.
        context_.Host.Settings().WriteMaxMemPercent(project.MaxUsagePercent());
      });
  memory.AfterWrite = [this] { context_.Host.ShowMemoryInfo(); };
  AddField("MaxMemPercntNB", std::move(memory));
  // Unlike WholeBox, this box takes tenths: a fixed 0.1 step in the range 0.1..99, shown with one
  // decimal place.
  TFieldSpec coverage = NumberField(
      0.1, 99, "0.0", [this] { return values_.CoverageLinesLength; },
      [this](double v) { values_.CoverageLinesLength = v; });
  coverage.StepSource = TStepSource::Fixed;
  coverage.Step = 0.1;
  coverage.StepPattern = "0.0";
  coverage.NotifiesChange = false;
  coverage.AfterWrite = [this] { hosts_.View.RepaintViewport(); };
  AddField("CoverageLinesLengthNB", std::move(coverage));
  AddBox("AirCompBox", [this](bool on) {
    // The new state goes into the physical space first. The project is then marked modified, and
    // finally the AirLoss bit is published so followers, including this window's own subscription,
    // re-read it.
    context_.PhysicalSpace.SetAirLoss(on);
    context_.Project.SetIsProjectModified(true);
    Publish(SettingBit::AirLoss);
  });
  // Temperature and humidity are only kept in values_. Nothing here passes them to the physical
  // space.
  AddField("TempBox", WholeBox(-50, 400, 1, [this] { return values_.Temperature; },
                               [this](double v) { values_.Temperature = static_cast<int>(v); }));
  AddField("HumidityBox", WholeBox(0, 100, 1, [this] { return values_.Humidity; },
                                   [this](double v) { values_.Humidity = static_cast<int>(v); }));
  // Length and width allow up to 4 typed characters, height up to 3.
  DeclareGridLimit("MaxLengthEdit", TVenueDimension::Length, 4);
  DeclareGridLimit("MaxWidthHEdit", TVenueDimension::Width, 4);
  DeclareGridLimit("MaxHeightVEdit", TVenueDimension::Height, 3);
}

void TOptionsPresenter::DeclareGridLimit(const char* control, TVenueDimension axis, int maxLength) {
  TTextFieldSpec text;
  text.MaxLength = maxLength;
  text.Set = [this, control, axis](const std::string& typed) { GridLimitExit(control, axis, typed); };
  AddTextField(control, std::move(text));
  // The box starts with the venue's current size for its axis as plain integer text.
  State().SetText(control, std::to_string(VenueSize(axis)));
}

void TOptionsPresenter::ShowVenueSizes() {
  // Used after new settings arrive, to re-show all three venue sizes from the physical space.
  for (const auto& [control, axis] : {std::pair{"MaxLengthEdit", TVenueDimension::Length},
                                      std::pair{"MaxWidthHEdit", TVenueDimension::Width},
                                      std::pair{"MaxHeightVEdit", TVenueDimension::Height}}) {
    State().SetText(control, std::to_string(VenueSize(axis)));
  }
}

int TOptionsPresenter::VenueSize(TVenueDimension axis) const {
  const TPhysicalSpace& space = context_.PhysicalSpace;
  switch (axis) {
    case TVenueDimension::Length:
      return space.VenueLength();
    case TVenueDimension::Width:
      return space.VenueWidthHor();
    case TVenueDimension::Height:
      // Height breaks out of the switch to the shared return below. Any other value of the enum
      // also ends there.
      break;
  }
  return space.VenueHeightVer();
}

// A text that is no whole number, or a size of 0 or less, shows the old
// size again; the same size recalculates nothing.
void TOptionsPresenter::GridLimitExit(const char* control, TVenueDimension axis, const std::string& typed) {
  const int old = VenueSize(axis);
  // The parsed value falls back to the old size whenever ParseInt32 yields nothing. For example,
  // with an old size of 40, text that parses to 60 gives value 60; text that does not parse gives
  // 40.
  const int value = ParseInt32(CheckTextToInt(std::to_string(old), typed)).value_or(old);
  // A size is applied only when it differs from the old one and is positive. With an old size of
  // 40, 60 applies, while 40, 0 and -5 do not.
  const bool applies = value != old && value > 0;
  // The box is always rewritten, so rejected text is replaced by the old size.
  State().SetText(control, std::to_string(applies ? value : old));
  // Only an applied size reaches the view, which rebuilds the venue along that axis.
  if (applies) hosts_.View.RecalculateVenue(axis, value);
}

void TOptionsPresenter::PhaseThresholdNBChange() {
  if (Starting()) return;
  // The recalculation needs project events enabled, but the overlays are redrawn either way.
  if (context_.Project.EventsEnabled()) context_.Project.ReCalculateAllMics();
  hosts_.Responses.RedrawOverlays();
}

void TOptionsPresenter::MagResoComboBoxClosePopup(int item) {
  if (Starting()) return;
  // With project events disabled, the resolution is neither applied nor recalculated. The chosen
  // index is still recorded and written to the settings below.
  if (context_.Project.EventsEnabled()) {
    SetMagResolution(item);
    context_.Project.ReCalculateAllMics();
    hosts_.Responses.RedrawOverlays();
  }
  values_.MagResoIndex = item;
  context_.Host.Settings().WriteMagResoPoints(item);
}

// Forwards to the free function of the same name, with this window's project.
void TOptionsPresenter::SetMagResolution(int item) { lumira::SetMagResolution(context_.Project, item); }

void TOptionsPresenter::OpacityBarChange(double value) {
  values_.OpacityGrid = value;
  // The grid is redrawn and the setting written on every call, including the one made from
  // ApplySettings.
  hosts_.View.DrawGrid(value);
  context_.Host.Settings().WriteOpacityGrid(value);
}

void TOptionsPresenter::SceneBackgroundColorBClick() {
  const auto picked = hosts_.View.PickColor(hosts_.View.SceneColor());
  // A cancelled pick returns nothing and leaves the button, the view and the settings untouched.
  if (!picked) return;
  State().SetColor("SceneBackgroundColorB", *picked);
  hosts_.View.SetSceneColor(*picked);
  // The colour saved is read back from the view after it has been set.
  context_.Host.Settings().WriteBackSceneColor(hosts_.View.SceneColor());
}

void TOptionsPresenter::MemRefreshBClick() { context_.Host.ShowMemoryInfo(); }

void TOptionsPresenter::ShowMemoryLabels(const std::string& installed, const std::string& available,
                                         const std::string& used, const std::string& maps) {
  State().SetText("MemInstalledLabel", installed);
  State().SetText("MemAvailableLabel", available);
  State().SetText("MemUsedLabel", used);
  State().SetText("MemMapsLabel", maps);
}

// --- Window events -----------------------------------------------------------------------

void TOptionsPresenter::FormActivate() {
  {
    // The scope holds only for the two selector updates inside these braces. It ends before the
    // fields below are refreshed and the memory read-out runs.
    TDisableOnChangeScope quiet(Host());
    State().SetIndex("ColorMapComboBox", hosts_.Mapping.CheckedColorMapItem());
    State().SetIndex("ColorStepsComboBox", hosts_.Mapping.ColorStepsIndex());
  }
  RefreshField("MaxdBuEdit");
  RefreshField("SPLRangeBox");
  State().SetChecked("AutoScaleCheckBox", context_.Project.SPLNormalized());
  State().SetChecked("AirCompBox", context_.PhysicalSpace.AirLoss());
  RefreshField("MaxMemPercntNB");
  context_.Host.ShowMemoryInfo();
  RefreshLibraryButton();
}

// --- Settings ----------------------------------------------------------------------------

void TOptionsPresenter::ApplySettings(const TPrefSettings& s) {
  ShowSumType(s.splSummationType);
  // Clamped to 60..100 dB, so a stored 50 becomes 60 and a stored 120 becomes 100.
  values_.NormalizedMin = std::clamp<double>(s.minAllowedOnMaxSPL, 60, 100);
  const auto& items = InterferenceFrequencyItems();
  // The stored frequency is matched as decimal text, so 4000 looks for "4000". A value not in the
  // list leaves the previous index, which is 23 on the first call.
  const auto item = std::find(items.begin(), items.end(), std::to_string(s.interferencesUpTo));
  if (item != items.end()) values_.InterferencesIndex = static_cast<int>(item - items.begin());
  State().SetIndex("FreqsCombo", values_.InterferencesIndex);
  ShowVenueSizes();
  State().SetColor("SceneBackgroundColorB", s.backSceneColor);
  // The opacity is clamped to 0..1, for example 1.5 becomes 1.0. It is then applied exactly as a
  // slider move would apply it, which also writes it back to the settings.
  OpacityBarChange(std::clamp(s.opacityGrid, 0.0, 1.0));
  values_.HidePhase = s.hidePhaseLowThreshold;
  State().SetChecked("HidePhaseCheckBox", values_.HidePhase);
  // A threshold outside 10..99 is pulled to the nearer bound.
  values_.PhaseThreshold = std::clamp(s.phaseLowThreshold, 10, 99);
  // Only 0, 1 and 2 are accepted; any other stored number becomes -1, which leaves the box with no
  // item selected.
  values_.MagResoIndex = s.magResoPoints >= 0 && s.magResoPoints <= 2 ? s.magResoPoints : -1;
  State().SetIndex("MagResoComboBox", values_.MagResoIndex);
  SetMagResolution(values_.MagResoIndex);
  values_.CoverageLinesLength = std::clamp(s.coverageLinesLength, 0.1, 99.0);
  // The kit fields are refreshed last, after every value above has been placed in values_.
  RefreshFields();
}

void TOptionsPresenter::CollectCloseSettings(TCloseSettings& values) const {
  // Only these five values go back on closing. Opacity, the scene colour and the memory budget
  // were written to the settings as they changed.
  values.hidePhaseLowThreshold = values_.HidePhase;
  values.phaseLowThreshold = values_.PhaseThreshold;
  values.coverageLinesLength = values_.CoverageLinesLength;
  values.minAllowedOnMaxSPL = values_.NormalizedMin;
  values.magResoPoints = values_.MagResoIndex;
}

}  // namespace lumira
