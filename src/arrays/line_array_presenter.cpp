/*
 * Presents a line array's editor on its tab. The constructor declares the numeric, text and
 * selector fields and the command buttons, and SetAsignedArray binds an array, subscribes to its
 * shown fields and fills every control. Edits go through CommitArray, which raises FWriting for
 * the commit so the follow callback skips the frame's own writes. Changes made elsewhere reach
 * ArrayChanged, which refreshes only the controls of the changed fields. The frame also owns one
 * shared row presenter per cabinet in FRows, links each to its cabinet's GraphicalInterface, and
 * reports additions, removals and reordering to FRowsView.
 */
#include "arrays/line_array_presenter.h"

#include <algorithm>
#include <utility>

#include "arrays/array_report.h"
#include "arrays/cab_array_row_presenter.h"
#include "arrays/line_arrays.h"
#include "document/commit.h"
#include "document/context_kit_host.h"
#include "document/follow.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "editing/lock_display.h"
#include "editing/row_colors.h"
#include "editing/scoped_value.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "platform/dialogs.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

// Each position field accepts values from minus this to plus this.
constexpr double kPositionLimit = 2000;
constexpr double kAngleLimit = 180;
constexpr double kTiltLimit = 90;
// The longest name, in characters, that ArrayNameEdit accepts.
constexpr int kNameLength = 22;
// The header's scroll spacer shows from this many cabinets on.
constexpr int kLayoutScrollRows = 9;

// The array's fields the frame shows.
constexpr TFieldBits kShownFields = FieldBit::Position | FieldBit::Rotation | FieldBit::Name | FieldBit::Layer |
                                    FieldBit::Lock | FieldBit::Size | FieldBit::Acoustics;

}  // namespace

// Gravity text comes first, then weight, concatenated. With neither flag set the result is empty,
// which CheckArrayWarnings treats as no warning.
std::string ArrayWarningText(const TCabArray& array) {
  std::string text;
  if (array.MechanicalData.GravityCenterOutOfRange) text += kGravityWarning;
  if (array.MechanicalData.WeightExceded) text += kWeightWarning;
  return text;
}

TLineArrayConfigPresenter::TLineArrayConfigPresenter(TLineArrays& arrays)
    : TFramePresenter(std::make_unique<TContextKitHost>(arrays.Context())),
      FArrays(arrays),
      FContext(arrays.Context()) {
  DeclareFields();
  DeclareCommands();
  // ShowMounting and FlownFromCBChange both rely on this order: index 0 is two points and index 1
  // is one point.
  State().SetItems("FlownFromCB", {"Two Points", "One Point"});
  State().SetItems("MountingComboBox", {"Flown", "Stacked"});
  State().SetItems("OrientationComboBox", {"Vertical", "Horizontal"});
  State().SetImage("LockButton", kLockedImage);
  State().SetHint("LockButton", std::string(kLockHintBeforeRefresh));
}

// A frame that goes before its array lets go of the links.
TLineArrayConfigPresenter::~TLineArrayConfigPresenter() {
  // The rows let go of their cabinets first. The array's link is then cleared only if it still
  // names this frame, so a frame linked later is left alone.
  ReleaseRows();
  if (FArray != nullptr && FArray->GraphicalInterface == this) FArray->GraphicalInterface = nullptr;
}

void TLineArrayConfigPresenter::SetAsignedArray(TCabArray* array) {
  FArray = array;
  // The old subscription is dropped before a new one is made, so a frame given another array stops
  // following the first. With null the frame keeps only the null.
  FFollow = {};
  if (array == nullptr) return;
  FFollow = FollowPlacedObject(FContext.Document, *array, kShownFields, [this](TFieldBits changed) {
    if (!FWriting) ArrayChanged(changed);
  });
  UpdateArrayValues();
}

void TLineArrayConfigPresenter::CommitArray(TFieldBits fields, const std::function<void()>& write) {
  // FWriting is true only while this commit runs and is restored after it, so the follow callback
  // ignores exactly the frame's own write.
  const TScopedValue<bool> own(FWriting, true);
  lumira::Commit(FContext.Document, FArray, fields, write);
}

// --- declarations ---------------------------------------------------------------------

void TLineArrayConfigPresenter::DeclareFields() {
  // The per-axis setters do nothing; the group below writes all three axes at once.
  const auto scene = [this] { return FArray->Position(); };
  const auto unused = [](const TPoint3D&) {};
  AddField("ArraySelX", PositionField(TUserAxis::X, -kPositionLimit, kPositionLimit, scene, unused));
  AddField("ArraySelZ", PositionField(TUserAxis::Y, -kPositionLimit, kPositionLimit, scene, unused));
  AddField("ArraySelY", PositionField(TUserAxis::Z, -kPositionLimit, kPositionLimit, scene, unused));
  // The three are validated together; any difference writes all three.
  TFieldGroup position;
  position.Controls = {"ArraySelX", "ArraySelZ", "ArraySelY"};
  position.Write = [this](const std::vector<double>& shown) {
    // shown holds the values in Controls order: ArraySelX, ArraySelZ, ArraySelY. The scene point
    // is (first, -third, second), so shown 1, 2, 3 writes the position (1, -3, 2).
    const TPoint3D p{static_cast<float>(shown[0]), static_cast<float>(-shown[2]), static_cast<float>(shown[1])};
    CommitArray(FieldBit::Position, [&] { FArray->SetPosition(p); });
  };
  AddFieldGroup(std::move(position));

  // Shown, compared and committed with two decimals: leaving the field
  // never rounds a fractional direction.
  TFieldSpec direction = RotationField(
      -kAngleLimit, kAngleLimit, "0.00", [this] { return FArray->RotationAngle().Y; },
      [this](double stored) {
        CommitArray(FieldBit::Rotation, [&] {
          // Zeroing first leaves no X or Z turn behind, so the direction is a pure Y rotation.
          FArray->SetRotationAngle({0, 0, 0});
          FArray->SetRotationAngleY(static_cast<float>(stored));
        });
      });
  AddField("RotYNumberBox", std::move(direction));

  TFieldSpec tilt = NumberField(-kTiltLimit, kTiltLimit, "0.00", [this] { return FArray->Tilt(); },
                                [this](double value) { CommitArray(FieldBit::Rotation, [&] { FArray->SetTilt(value); }); });
  tilt.StepSource = TStepSource::Rotation;
  // After a tilt the mechanics are rechecked, with a message box for a new warning, and the chain
  // is redrawn if its origin moved.
  tilt.AfterWrite = [this] { AfterTilt(); };
  AddField("RotZNumberBox", std::move(tilt));

  TTextFieldSpec name;
  name.MaxLength = kNameLength;
  name.Set = [this](const std::string& text) {
    // An unchanged name writes nothing, so leaving the field creates no empty commit.
    if (text != FArray->Name) CommitArray(FieldBit::Name, [&] { FArray->Name = text; });
  };
  AddTextField("ArrayNameEdit", std::move(name));
}

void TLineArrayConfigPresenter::DeclareCommands() {
  TSelectorSpec flownFrom;
  flownFrom.Apply = [this](int index) { FlownFromCBChange(index); };
  flownFrom.MarksRender = false;
  AddSelector("FlownFromCB", std::move(flownFrom));
  // The buttons ignore the box's bool and run their command on every click.
  AddBox("Button4", [this](bool) { Button4Click(); });
  AddBox("EditArrayCabB", [this](bool) { EditArrayCabBClick(); });
  AddBox("RemoveArrayCabB", [this](bool) { RemoveArrayCabBClick(); });
  AddBox("RemoveButton", [this](bool) { RemoveArrayBClick(); });
  AddBox("MechanicalViewB", [this](bool) { MechanicalViewBClick(); });
  AddBox("ArrayReportB", [this](bool) { ArrayReportBClick(); });
  AddBox("AutoSplayArrayB", [this](bool) { AutoSplayArrayBClick(); });
  // The lock button only shows the lock.
  AddBox("LockButton");
}

// --- rows ---------------------------------------------------------------------------------

TCabArrayRowPresenter& TLineArrayConfigPresenter::AddCabinetRow(TCabinet& cabinet) {
  // FRows holds the owning pointer; the cabinet's GraphicalInterface gets a raw one, which LetGoOf
  // clears.
  auto row = std::make_shared<TCabArrayRowPresenter>(FArrays, cabinet, *FArray);
  cabinet.GraphicalInterface = row.get();
  FRows.push_back(row);
  // Initialize fills the splay list before UpdateCabinet's ShowSplay reads it; the view hears of
  // the row only once it is filled.
  row->Initialize();
  row->UpdateCabinet();
  FRowsView.Added(row);
  return *row;
}

void TLineArrayConfigPresenter::RemoveCabinetRow(TCabinet& cabinet) {
  const auto it = std::find_if(FRows.begin(), FRows.end(),
                               [&cabinet](const auto& row) { return row->AsignedCabinet() == &cabinet; });
  if (it == FRows.end()) return;
  // The local copy keeps the row alive after erase, while LetGoOf and the view still use it.
  const std::shared_ptr<TCabArrayRowPresenter> row = *it;
  FRows.erase(it);
  LetGoOf(*row, true);
}

void TLineArrayConfigPresenter::LetGoOf(TCabArrayRowPresenter& row, bool itsWidget) {
  TCabinet* cabinet = row.AsignedCabinet();
  // The link is cleared only while it still names this row.
  if (cabinet != nullptr && cabinet->GraphicalInterface == &row) cabinet->GraphicalInterface = nullptr;
  // ReleaseRows passes false, so the view is told only of single removals.
  if (itsWidget) FRowsView.Removing(row);
  if (cabinet != nullptr) row.Detach();
}

void TLineArrayConfigPresenter::ReleaseRows() {
  ReleaseAllRows(FRows, FRowsView, [this](TCabArrayRowPresenter& row) { LetGoOf(row, false); });
}

void TLineArrayConfigPresenter::SortCabinetRows() {
  if (FArray == nullptr) return;
  // The rows follow CabinetList's order, then the view is told their new arrangement.
  SortRowsByCabinet(FRows, FArray->CabinetList);
  FRowsView.Arranged(FRows);
}

// --- refreshers -----------------------------------------------------------------------------

void TLineArrayConfigPresenter::UpdateArrayValues() {
  // This part runs even with no array: the report button follows developer mode, the four controls
  // are hidden, and the warning is cleared.
  State().SetVisible("ArrayReportB", FArrays.Host().IsDeveloperMode());
  for (const char* hidden : {"OrientationComboBox", "Button26", "MountingComboBox", "Label48"}) {
    State().SetVisible(hidden, false);
  }
  State().SetText("WarningLabel", "");
  if (FArray == nullptr) return;
  ShowLayer();
  State().SetText("ArrayNameEdit", FArray->Name);
  RefreshFields();
  FArrays.Host().EnableArrayActions(true);
  ShowMounting();
  // False: binding recalculates the mechanics but shows no message box.
  CheckArrayWarnings(false);
  ShowLayoutScroll();
  UpdateLockUnlock();
}

void TLineArrayConfigPresenter::ArrayChanged(TFieldBits fields) {
  // Each changed field refreshes only its controls. Layer and Lock both redraw the lock display,
  // and Acoustics redraws the mounting because the origin type is committed under that field.
  if ((fields & (FieldBit::Position | FieldBit::Rotation)) != 0) RefreshFields();
  if ((fields & FieldBit::Name) != 0) State().SetText("ArrayNameEdit", FArray->Name);
  if ((fields & FieldBit::Layer) != 0) ShowLayer();
  if ((fields & (FieldBit::Layer | FieldBit::Lock)) != 0) UpdateLockUnlock();
  if ((fields & FieldBit::Size) != 0) ShowLayoutScroll();
  if ((fields & FieldBit::Acoustics) != 0) ShowMounting();
}

void TLineArrayConfigPresenter::ShowLayer() {
  State().SetText("LayerNameLabel", FArray->LayerName());
  if (const TZeLayer* layer = FArray->MyLayer()) State().SetColor("LayerColorRect", layer->Color);
}

// The mounting and, for a flown array, the points it is flown from.
void TLineArrayConfigPresenter::ShowMounting() {
  State().SetIndex("MountingComboBox", static_cast<int>(FArray->MountingType()));
  State().SetVisible("FlownPointsGroupBox", FArray->MountingType() == TArrayMounting::zeaFlown);
  // Only setting FlownFromCB's index is covered, so FlownFromCBChange, which checks
  // DisableOnChange, returns at once instead of writing the origin back.
  const TDisableOnChangeScope quiet(Host());
  // Any origin value of 1 or more shows index 1, One Point.
  State().SetIndex("FlownFromCB", std::min(static_cast<int>(FArray->OriginType()), 1));
}

void TLineArrayConfigPresenter::UpdateLockUnlock() {
  if (FArray == nullptr) return;
  TLockDisplay display;
  display.Container = "ArrayPanel";
  display.LockedHint = LockedHint("Array");
  ShowLock(State(), display, IsShownLocked(*FArray));
}

void TLineArrayConfigPresenter::ShowLayoutScroll() {
  // Eight cabinets hide the spacer; nine or more show it.
  if (FArray != nullptr) State().SetVisible("LayoutScroll", FArray->NCabinets() >= kLayoutScrollRows);
}

void TLineArrayConfigPresenter::ShowAbsoluteAngles() {
  for (const auto& row : FRows) row->ShowAbsoluteAngle();
}

void TLineArrayConfigPresenter::CheckArrayWarnings(bool showWarning) {
  if (FArray == nullptr) return;
  // The text is read before recalculating, so the message box appears only when a warning appears
  // on an empty label. A warning already shown, even one whose text then changes, raises no box.
  const std::string before = State().Text("WarningLabel");
  State().SetText("WarningLabel", "");
  FArray->RecalcMechanics();
  const std::string text = ArrayWarningText(*FArray);
  State().SetText("WarningLabel", text);
  if (showWarning && before.empty() && !text.empty()) ShowWarning(text);
}

void TLineArrayConfigPresenter::UpdateTiltInObj3D() {
  if (FArray != nullptr) FArrays.DrawArrayObjects(*FArray);
}

void TLineArrayConfigPresenter::AfterTilt() {
  CheckArrayWarnings(true);
  AfterChainChange();
}

void TLineArrayConfigPresenter::AfterChainChange() {
  // The 3D objects are redrawn only when SetArrayOrigin returns true.
  if (FArray != nullptr && FArray->SetArrayOrigin()) FArrays.DrawArrayObjects(*FArray);
}

// --- commands -------------------------------------------------------------------------------

void TLineArrayConfigPresenter::FlownFromCBChange(int index) {
  const TAcousticProject& project = FContext.Project;
  // Any of these conditions makes the choice write nothing: no array, project events off, the host
  // disabling change handlers, a project opening, a memory check, or no rig frame.
  if (FArray == nullptr || !project.EventsEnabled() || Host().DisableOnChange() || FArrays.Host().IsOpeningProject() ||
      project.IsCheckingMemory() || !FArray->MechanicalData.RigFrameExists) {
    return;
  }
  // Index 0 gives two points and two motors; any other index gives one point and one motor.
  const bool twoPoints = index == 0;
  CommitArray(FieldBit::Acoustics, [&] {
    FArray->SetOriginType(twoPoints ? TOriginType::zeaFlyTwoPoints : TOriginType::zeaFlyOnePoint);
    FArray->MechanicalData.NMotors = twoPoints ? 2 : 1;
  });
}

void TLineArrayConfigPresenter::Button4Click() {
  if (FArray == nullptr) return;
  CommitArray(FieldBit::Active, [&] {
    // The array flips first and each cabinet then takes its new state, so cabinets whose states
    // differed all end up the same.
    FArray->SetActive(!FArray->Active);
    for (TCabinet* cabinet : FArray->CabinetList) cabinet->SetActive(FArray->Active);
  });
  FArrays.Host().Repaint();
  FContext.Project.ClearAllMaps();
}

void TLineArrayConfigPresenter::EditArrayCabBClick() {
  // Adding needs at least one cabinet already in the array.
  if (FArray != nullptr && FArray->NCabinets() >= 1) FArrays.ArrayAddAnotherCabinet(*FArray);
}

// The last cabinet goes; the last one left stays.
void TLineArrayConfigPresenter::RemoveArrayCabBClick() {
  if (FArray == nullptr) return;
  // The array is marked in edition before the count check, so even a refused removal marks it.
  FContext.Document.SetArrayInEdition(FArray);
  if (FArray->NCabinets() <= 1) return;
  FArrays.RemoveLastCabinet(*FArray);
}

// The frame goes with its array, after this event.
void TLineArrayConfigPresenter::RemoveArrayBClick() {
  if (FArray == nullptr) return;
  FContext.Document.SetArrayInEdition(FArray);
  // Any answer other than yes leaves the array in place.
  if (AskYesNo("Remove Line Array " + std::to_string(FArray->NumberID) + "?") != TModalResult::mrYes) return;
  FArrays.RemoveArray(FArray);
}

void TLineArrayConfigPresenter::MechanicalViewBClick() {
  if (FArray == nullptr) return;
  FContext.Document.SetArrayInEdition(FArray);
  FArrays.Host().ShowMechanicalInfo(*FArray);
}

void TLineArrayConfigPresenter::ArrayReportBClick() {
  if (FArray != nullptr) SaveArrayReport(*FArray, FContext.Project);
}

void TLineArrayConfigPresenter::LayerColorRectClick() {
  if (FArray != nullptr) FArrays.Host().PopupChangeLayer(*FArray);
}

void TLineArrayConfigPresenter::AutoSplayArrayBClick() { FArrays.Host().ArrayAutoSplay(); }

}  // namespace lumira
