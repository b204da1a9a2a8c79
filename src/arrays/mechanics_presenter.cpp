/*
 * Drives the Mechanical Info window for one array at a time. The cable weight field and the cable
 * box write into the array's mechanical data inside a document commit, recompute the mechanics and
 * refresh the report. UpdateMechanicsForm sets the array and loads the controls, and FormActivate
 * takes the motor count from the array's origin type. ShowReport builds the text and hands it to
 * the view, and FormClose forgets the array. A removal subscription clears the pointer when the
 * shown array leaves the document.
 */
#include "arrays/mechanics_presenter.h"

#include "arrays/line_array_presenter.h"
#include "arrays/line_arrays.h"
#include "document/commit.h"
#include "document/context_kit_host.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "model/cab_array.h"
#include "platform/dialogs.h"

namespace lumira {
namespace {

constexpr double kMaxCableWeight = 1000;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  // Lines are joined with a newline between them and none at the end; an empty list gives empty
  // text.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  return text;
}

}  // namespace

TMechanicsPresenter::TMechanicsPresenter(TLineArrays& arrays, IMechanicsView& view)
    : TFramePresenter(std::make_unique<TContextKitHost>(arrays.Context())),
      FArrays(arrays),
      FContext(arrays.Context()),
      FView(view) {
  State().SetText("Label10", "Mechanical Data");
  State().SetText("Label1", std::string(kCableNote));
  // The motor radios only display the count and stay disabled.
  for (const char* radio : {"OneMotorRadioButton", "TwoMotorsRadioButton"}) State().SetEnabled(radio, false);
  // Cable weight per metre runs from 0 to 1000, is shown with two decimals, steps by a fixed 0.1
  // and accepts no minus sign.
  TFieldSpec cable = NumberField(0, kMaxCableWeight, "0.00", [this] { return FArray->MechanicalData.CableWeightPerMeter; },
                                 [this](double value) {
                                   CableChanged([&] { FArray->MechanicalData.CableWeightPerMeter = value; });
                                 });
  cable.StepSource = TStepSource::Fixed;
  cable.Step = 0.1;
  cable.KeyFilter = TKeyFilter::DecimalNoMinus;
  cable.NotifiesChange = false;
  AddField("CableWeight", std::move(cable));
  // The box writes only while an array is shown.
  AddBox("CableCheckBox", [this](bool include) {
    if (FArray != nullptr) CableChanged([&] { FArray->MechanicalData.IncludeCableInCalculation = include; });
  });
  // An array removed while shown is shown no more.
  FRemovals = FContext.Document.SubscribeRemoving([this](const TObjectRef& object) {
    // Only the shown array's removal clears the pointer; other removals are ignored.
    if (FArray != nullptr && object.Control() == FArray) FArray = nullptr;
  });
}

void TMechanicsPresenter::UpdateMechanicsForm(TCabArray& array) {
  FArray = &array;
  // Loading an array clears FClosing, so cable edits show the report again.
  FClosing = false;
  RefreshField("CableWeight");
  // Fewer than two motors counts as one.
  State().SetChecked("OneMotorRadioButton", array.MechanicalData.NMotors < 2);
  State().SetChecked("TwoMotorsRadioButton", array.MechanicalData.NMotors == 2);
  State().SetChecked("CableCheckBox", array.MechanicalData.IncludeCableInCalculation);
}

void TMechanicsPresenter::FormActivate() {
  if (FArray == nullptr) return;
  State().SetVisible("FlyingGBox", FArray->MountingType() == TArrayMounting::zeaFlown);
  const TLineArrayConfigPresenter* editor = TLineArrays::EditorOf(*FArray);
  State().SetText("WarningLabel", editor != nullptr ? editor->State().Text("WarningLabel") : std::string());
  // Flying from two points means 2 motors, and any other origin means 1, overwriting whatever
  // NMotors held.
  const bool two = FArray->OriginType() == TOriginType::zeaFlyTwoPoints;
  FArray->MechanicalData.NMotors = two ? 2 : 1;
  State().SetChecked("TwoMotorsRadioButton", two);
  State().SetChecked("OneMotorRadioButton", !two);
}

// With no array shown, one motor is assumed.
bool TMechanicsPresenter::OneMotor() const { return FArray == nullptr || FArray->MechanicalData.NMotors < 2; }

TMechanicsText TMechanicsPresenter::ShowReport(bool showWarningMsg) {
  if (FArray == nullptr) return {};
  if (showWarningMsg) {
    // Each warning is shown as its own message before the report is built.
    for (const std::string& warning : MechanicsWarnings(FArray->MechanicalData)) ShowWarning(warning);
  }
  const IHostServices& host = FContext.Host;
  TMechanicsText text = MechanicsText(*FArray, host.LengthUnit(), host.MassUnit());
  State().SetText("Memo", Joined(text.Lines));
  FView.TextShown(text);
  return text;
}

void TMechanicsPresenter::FormClose() {
  // FClosing keeps CableChanged from showing a report.
  FClosing = true;
  FArray = nullptr;
}

// A cable edit belongs to the array: it is written there and the mechanics
// computed again.
void TMechanicsPresenter::CableChanged(const std::function<void()>& write) {
  // Committed with no fields flagged, so the write and the mechanics recalculation happen together
  // inside one commit.
  lumira::Commit(FContext.Document, FArray, FieldBit::None, [&] {
    write();
    FArray->RecalcMechanics();
  });
  // The report follows, with its warnings, unless the form is closing.
  if (!FClosing) ShowReport(true);
}

}  // namespace lumira
