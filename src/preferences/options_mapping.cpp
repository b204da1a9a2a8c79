// The Preferences window's presenter: the Project Info and Mapping
// Configuration pages.

#include "document/host_services.h"
#include "engine/physical_space.h"
#include "files/windows1252.h"
#include "platform/number_text.h"
#include "settings/settings_store.h"
#include "model/acoustic_project.h"
#include "preferences/options_presenter.h"

namespace lumira {
namespace {

// Both limits count characters of the files' 8-bit code page: ProjectText cuts the text after
// converting it.
constexpr std::size_t kShortTextLength = 25;
constexpr std::size_t kDescriptionLength = 200;

// A text as the project keeps it: in the 8-bit code page of the files
// (other characters lost), cut to `length` characters.
std::string ProjectText(std::string_view text, std::size_t length) {
  // Converted first, so the cut counts one byte per character: a 30-character name becomes 30
  // bytes, is cut to 25 and is converted back to UTF-8, and no multi-byte UTF-8 character is
  // split.
  std::string bytes = Utf8ToCp1252(text);
  if (bytes.size() > length) bytes.resize(length);
  return Cp1252ToUtf8(bytes);
}

// A list mirroring one of the main window's: applied on every change.
TSelectorSpec Mirror(std::function<void(int)> apply) {
  TSelectorSpec spec;
  spec.Apply = std::move(apply);
  spec.MarksRender = false;
  return spec;
}

}  // namespace

// --- Project Info page --------------------------------------------------------------------

void TOptionsPresenter::DeclareProjectInfo() {
  for (const char* control : {"InstallNameEdit", "CreatedEdit", "CoordinatesEdit"}) {
    TTextFieldSpec text;
    // The field limits what is typed; ProjectText still cuts the stored text to the same 25
    // characters.
    text.MaxLength = static_cast<int>(kShortTextLength);
    // Enter or leaving the field commits it, as in every editor; the
    // window's deactivation stores them all again.
    text.Set = [this](const std::string&) { StoreProjectTexts(); };
    AddTextField(control, std::move(text));
  }
  // The starting name for a new page; ShowProjectValues replaces it with the project's own.
  State().SetText("InstallNameEdit", "New Project");
}

void TOptionsPresenter::DescriptionMemoEdited(std::string text) {
  // The description is kept in description_ rather than read back from the memo, and the memo is
  // set to show it.
  description_ = std::move(text);
  State().SetText("DescriptionMemo", description_);
}

// Any key in the memo marks the project modified; the text itself reaches the project only through
// StoreProjectTexts.
void TOptionsPresenter::DescriptionKeyDown() { context_.Project.SetIsProjectModified(true); }

TProjectTexts TOptionsPresenter::ProjectTexts() const {
  return {ProjectText(State().Text("InstallNameEdit"), kShortTextLength),
          ProjectText(State().Text("CreatedEdit"), kShortTextLength),
          ProjectText(State().Text("CoordinatesEdit"), kShortTextLength),
          ProjectText(description_, kDescriptionLength)};
}

void TOptionsPresenter::FormDeactivate() { StoreProjectTexts(); }

void TOptionsPresenter::StoreProjectTexts() {
  // Every text is written back, changed or not; this runs on every field commit and on the
  // window's deactivation.
  TProjectTexts texts = ProjectTexts();
  TAcousticProject& project = context_.Project;
  project.InstallationName = std::move(texts.Name);
  project.GPSCoordinates = std::move(texts.Coordinates);
  project.PRJCreatedBy = std::move(texts.CreatedBy);
  project.PRJDescription = std::move(texts.Description);
}

void TOptionsPresenter::ShowProjectValues() {
  const TAcousticProject& project = context_.Project;
  State().SetText("InstallNameEdit", project.InstallationName);
  State().SetText("CoordinatesEdit", project.GPSCoordinates);
  State().SetText("CreatedEdit", project.PRJCreatedBy);
  // Goes through DescriptionMemoEdited, so description_ and the memo both take the project's text.
  DescriptionMemoEdited(project.PRJDescription);
  ShowSumType(static_cast<int>(project.PressureSumType()));
  State().SetChecked("AvoidAliasCheckBox", project.AvoidPhaseAliasing());
  State().SetChecked("AutoScaleCheckBox", project.SPLNormalized());
  ShowVenueSizes();
  // Runs last, after the boxes and venue sizes are set, so the number fields show their getters'
  // current values.
  RefreshFields();
}

// --- Mapping Configuration page ---------------------------------------------------------

void TOptionsPresenter::DeclareMapping() {
  // The two boxes act as a radio pair: checking one clears the other, and clearing one does
  // nothing more.
  AddBox("ComplexSumRB", [this](bool on) {
    if (on) State().SetChecked("EnergyRB", false);
  });
  AddBox("EnergyRB", [this](bool on) {
    if (on) State().SetChecked("ComplexSumRB", false);
  });
  // Complex sum is the starting choice until ShowProjectValues shows the project's.
  State().SetChecked("ComplexSumRB", true);
  State().SetChecked("EnergyRB", false);
  // Both radios run the handler, the one losing its check first.
  State().OnChange("ComplexSumRB", [this] { SPLSumTypeRBChange(0); });
  // Each box passes its own fixed tag, not its new state: switching to energy calls
  // SPLSumTypeRBChange(0) from ComplexSumRB, then (1) from EnergyRB, so the last call leaves the
  // project on energy.
  State().OnChange("EnergyRB", [this] { SPLSumTypeRBChange(1); });

  AddBox("AvoidAliasCheckBox");
  State().SetChecked("AvoidAliasCheckBox", true);
  State().OnChange("AvoidAliasCheckBox", [this] {
    // Read back from the box, so the project follows what the box shows, and the prediction
    // setting is published afterwards.
    context_.Project.SetAvoidPhaseAliasing(State().Checked("AvoidAliasCheckBox"));
    Publish(SettingBit::Prediction);
  });
  AddBox("AutoScaleCheckBox");
  State().OnChange("AutoScaleCheckBox", [this] { AutoScaleCheckBoxChange(State().Checked("AutoScaleCheckBox")); });

  // The list index goes straight to the main window's control: item 2 applies index 2, "3 dB".
  AddSelector("ColorStepsComboBox", Mirror([this](int index) { hosts_.Mapping.SetColorStepsIndex(index); }));
  State().SetItems("ColorStepsComboBox", {"None", "1 dB", "3 dB", "6 dB"});
  AddSelector("ColorMapComboBox", Mirror([this](int tag) { hosts_.Mapping.ColorMapItemClick(tag); }));
  State().SetItems("ColorMapComboBox", {"Lumira", "Fire", "Wide Fire", "Red to Blue", "Lumira Compress"});

  TFieldSpec range = IntegerField(
      6, 48, 6, [this] { return hosts_.Mapping.LevelRange(); }, [this](double v) { hosts_.Mapping.SetLevelRange(v); });
  range.NotifiesChange = false;
  range.KeyFilter = TKeyFilter::PositiveInteger;
  AddField("SPLRangeBox", std::move(range));
  TFieldSpec maximum = IntegerField(
      6, 200, 1, [this] { return hosts_.Mapping.MaxLevel(); },
      [this](double v) { hosts_.Mapping.MaxLevelChange(values_.NormalizedMin, v); });
  maximum.NotifiesChange = false;
  maximum.KeyFilter = TKeyFilter::PositiveInteger;
  AddField("MaxdBuEdit", std::move(maximum));
  TFieldSpec minimum = IntegerField(
      60, 100, 6, [this] { return values_.NormalizedMin; },
      [this](double v) {
        // The new minimum is stored before MaxdBuEditChange, so the current maximum is applied
        // again against that limit.
        values_.NormalizedMin = v;
        MaxdBuEditChange();
      });
  minimum.NotifiesChange = false;
  minimum.KeyFilter = TKeyFilter::PositiveInteger;
  AddField("NormalizedMinNB", std::move(minimum));
}

void TOptionsPresenter::SPLSumTypeRBChange(int tag) {
  // The tag is the enum's value (0 complex, 1 energy); the project is set and published, the
  // choice is written to the settings, and then every microphone is recalculated with it.
  context_.Project.SetPressureSumType(static_cast<TPressureSumType>(tag));
  Publish(SettingBit::Prediction);
  context_.Host.Settings().WriteSPLSummationType(tag);
  context_.Project.ReCalculateAllMics();
}

// 0 complex, 1 energy; any other value checks neither.
void TOptionsPresenter::ShowSumType(int type) {
  // Cleared before checking: type 1 clears ComplexSumRB and then checks EnergyRB, so the pair
  // never shows two checks.
  State().SetChecked(type == 0 ? "EnergyRB" : "ComplexSumRB", false);
  if (type == 0 || type == 1) State().SetChecked(type == 0 ? "ComplexSumRB" : "EnergyRB", true);
}

void TOptionsPresenter::MaxdBuEditChange() {
  // Sends the box's own value again under the current minimum, then refreshes the field, so it
  // shows whatever value the main window kept under the new limit.
  hosts_.Mapping.MaxLevelChange(values_.NormalizedMin, hosts_.Mapping.MaxLevel());
  RefreshField("MaxdBuEdit");
}

void TOptionsPresenter::AutoScaleCheckBoxChange(bool checked) {
  TAcousticProject& project = context_.Project;
  project.SetSPLNormalized(checked);
  hosts_.Mapping.SetAutoScale(checked);
  // When levels are normalised, the main window shows the project's MaxdBSPL without running the
  // box's handler; the field then refreshes from the main window.
  if (project.SPLNormalized()) hosts_.Mapping.ShowMaxLevel(project.MaxdBSPL);
  RefreshField("MaxdBuEdit");
}

void TOptionsPresenter::ShowMaxLevel(double value) {
  // Shown with no decimals, using the "0" pattern.
  State().SetText("MaxdBuEdit", FormatNumber(value, "0"));
}

}  // namespace lumira
