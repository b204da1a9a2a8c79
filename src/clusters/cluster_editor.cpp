/*
 * Implements what the cluster editor and the column editor share. SetAsignedCluster binds the
 * group and subscribes to its changes. The Declare methods register the header's fields and boxes.
 * ShowGroupValues and UpdateLockUnlock fill those controls from the group. Every write goes
 * through CommitGroup, which raises FWriting for the commit's duration so the editor's own
 * subscription skips UpdateValues. The cabinet rows live in FRows and are mirrored to FRowsView.
 * Each row is set as its cabinet's GraphicalInterface, and the destructor detaches every row still
 * in the list.
 */
#include "clusters/cluster_editor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "clusters/cab_cluster_row_presenter.h"
#include "clusters/clusters.h"
#include "document/commit.h"
#include "document/context_kit_host.h"
#include "document/follow.h"
#include "document/project_document.h"
#include "editing/lock_display.h"
#include "editing/scoped_value.h"
#include "library/model_menus.h"
#include "model/acoustic_project.h"
#include "model/cluster.h"
#include "platform/number_text.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

// Position edits accept -2000 to 2000, both rotation edits -180 to 180, and the name at most 22
// characters.
constexpr double kPositionLimit = 2000;
constexpr double kAngleLimit = 180;
constexpr int kNameLength = 22;

}  // namespace

TClusterEditor::TClusterEditor(TClusters& clusters)
    : TFramePresenter(std::make_unique<TContextKitHost>(clusters.Context())),
      FClusters(clusters),
      FContext(clusters.Context()) {}

TClusterEditor::~TClusterEditor() {
  // Rows are shared pointers that may outlive the editor. Detaching each one drops its cabinet,
  // its group and its subscriptions.
  for (const auto& row : FRows) row->Detach();
}

void TClusterEditor::SetAsignedCluster(TCluster* group) {
  FGroup = group;
  // The old subscription is dropped first, so switching groups, or passing null, stops updates
  // from the previous group.
  FFollow = {};
  if (group == nullptr) return;
  // Any change of the group (a beam's too, which names no field), and its
  // layer's: the lock display follows a layer lock.
  FFollow = FContext.Document.SubscribePlacedObject(*group, [this](const TChange& change) {
    const TZeLayer* layer = change.Object.Layer();
    // A change counts when its object is the group, or when it carries the group's layer. So a
    // change to another object on the same layer also refreshes this editor.
    const bool ours = change.Object.Control() == FGroup || (layer != nullptr && layer == FGroup->MyLayer());
    // FWriting is true only inside CommitGroup, so the editor's own commits do not trigger a
    // refresh.
    if (!FWriting && ours) UpdateValues();
  });
  // ShowAssigned runs after subscribing, so nothing that happens while the group is shown is
  // missed.
  ShowAssigned();
}

void TClusterEditor::CommitGroup(TFieldBits fields, const std::function<void()>& write) {
  // TScopedValue restores the previous FWriting after the commit, so a nested CommitGroup leaves
  // the flag true until the outer one ends.
  const TScopedValue<bool> own(FWriting, true);
  lumira::Commit(FContext.Document, FGroup, fields, write);
}

// --- declarations -------------------------------------------------------------------------

void TClusterEditor::DeclareGroupControls() {
  TTextFieldSpec name;
  name.MaxLength = kNameLength;
  name.Set = [this](const std::string& text) { CommitGroup(FieldBit::Name, [&] { FGroup->Name = text; }); };
  AddTextField("ArrayNameEdit", std::move(name));
  DeclarePosition();
  DeclareRotations();
  DeclareBoxes();
}

// The three position edits are validated together; any change writes all.
void TClusterEditor::DeclarePosition() {
  const auto position = [this] { return FGroup->Position(); };
  const auto none = [](const TPoint3D&) {};
  // ArraySelZ edits the user's Y axis and ArraySelY the user's Z. Each field's own write does
  // nothing, because the group's Write commits all three.
  for (const auto& [control, axis] : {std::pair{"ArraySelX", TUserAxis::X}, std::pair{"ArraySelZ", TUserAxis::Y},
                                      std::pair{"ArraySelY", TUserAxis::Z}}) {
    AddField(control, PositionField(axis, -kPositionLimit, kPositionLimit, position, none));
  }
  TFieldGroup group;
  group.Controls = {"ArraySelX", "ArraySelZ", "ArraySelY"};
  group.Write = [this](const std::vector<double>& v) {
    // v follows Controls order: X, user Y, user Z. The scene point is (X, -user Z, user Y). For
    // example, edits 1, 2, 3 give scene (1, -3, 2).
    const TPoint3D scene{static_cast<float>(v[0]), static_cast<float>(-v[2]), static_cast<float>(v[1])};
    CommitGroup(FieldBit::Position, [&] { FGroup->SetPosition(scene); });
  };
  AddFieldGroup(std::move(group));
}

// The Z turn compares the stored value unfolded; the Y turn compares with
// whole degrees, so every commit of it writes both turns from their edits.
void TClusterEditor::DeclareRotations() {
  // The edit shows the stored Z turn negated and writes its negation back. For example, a stored
  // -30 shows as 30.
  TFieldSpec rotZ = NumberField(
      -kAngleLimit, kAngleLimit, "0.00", [this] { return -static_cast<double>(FGroup->RotationAngle().Z); },
      [this](double shown) {
        CommitGroup(FieldBit::Rotation, [&] { FGroup->SetRotationAngleZ(static_cast<float>(-shown)); });
      });
  rotZ.Angle = true;
  rotZ.StepSource = TStepSource::Rotation;
  rotZ.RefreshPattern = "0.00";
  AddField("RotZNumberBox", std::move(rotZ));

  TFieldSpec rotY = RotationField(-kAngleLimit, kAngleLimit, "0.00", [this] { return FGroup->RotationAngle().Y; },
                                  [this](double stored) {
                                    // Z is read from its edit, not from the group, so a pending Z
                                    // value is committed together with Y.
                                    const auto z = static_cast<float>(-NumberIn("RotZNumberBox"));
                                    CommitGroup(FieldBit::Rotation, [&] {
                                      // Both calls sit in one commit. The rotation is first set to
                                      // zero, then to (0, Y, Z), so X is always written as 0.
                                      FGroup->SetRotationAngle({0, 0, 0});
                                      FGroup->SetRotationAngle({0, static_cast<float>(stored), z});
                                    });
                                  });
  rotY.ComparePattern = "0";
  AddField("RotYNumberBox", std::move(rotY));
}

void TClusterEditor::DeclareBoxes() {
  AddBox("MountingCabCheckBox", [this](bool horizontal) { MountingCabCheckBoxClick(horizontal); });
  AddBox("InvertDirectionCB", [this](bool inverted) { InvertDirectionCBClick(inverted); });
  AddBox("Button4", [this](bool) { Button4Click(); });
}

// --- handlers ---------------------------------------------------------------------------------

void TClusterEditor::MountingCabCheckBoxClick(bool horizontal) {
  if (FGroup == nullptr) return;
  // The group's orientation is set first. Each cabinet then takes the orientation read back from
  // the group, not the requested placement, all within one commit.
  const TCabPlacement placement = horizontal ? TCabPlacement::zeaHorizontal : TCabPlacement::zeaVertical;
  CommitGroup(FieldBit::Rotation | FieldBit::Acoustics, [&] {
    FGroup->SetOrientation(placement);
    for (TCabinet* cabinet : FGroup->CabinetList) cabinet->SetPlacementType(FGroup->Orientation());
  });
  // This runs after the commit, so the subclass's checks see the new placement.
  AfterOrientationChange();
}

void TClusterEditor::InvertDirectionCBClick(bool inverted) {
  if (FGroup == nullptr) return;
  CommitGroup(FieldBit::Rotation | FieldBit::Acoustics, [&] { FGroup->SetIsInvDirection(inverted); });
}

void TClusterEditor::Button4Click() {
  if (FGroup == nullptr) return;
  // The new state is the opposite of the group's current one, whatever the box shows. Every
  // cabinet gets that same state, so a mix of on and off cabinets ends up all alike.
  const bool on = !FGroup->Active();
  CommitGroup(FieldBit::Active, [&] {
    FGroup->SetActive(on);
    for (TCabinet* cabinet : FGroup->CabinetList) cabinet->SetActive(on);
  });
  // Only the first child of the group's 3D object is repainted, and only when such a child exists.
  if (FGroup->GraphicalObject != nullptr && FGroup->GraphicalObject->ChildrenCount() > 0) {
    FGroup->GraphicalObject->Child(0)->Repaint();
  }
  FContext.Project.ClearAllMaps();
}

// --- rows -----------------------------------------------------------------------------------------

TCabClusterRowPresenter& TClusterEditor::AddCabinetRow(TCabinet& cabinet, int tag) {
  auto row = std::make_shared<TCabClusterRowPresenter>(FClusters, cabinet, *FGroup, tag);
  // The cabinet keeps a raw pointer to the row. RemoveCabinetRow and ReleaseRows clear it only if
  // it still points at this row.
  cabinet.GraphicalInterface = row.get();
  FRows.push_back(row);
  // The row joins FRows and the view before it is initialised and filled.
  FRowsView.Added(row);
  row->Initialize();
  row->UpdateCabinet();
  return *row;
}

void TClusterEditor::RemoveCabinetRow(TCabinet& cabinet) {
  const auto it = std::find_if(FRows.begin(), FRows.end(),
                               [&](const auto& row) { return row->AsignedCabinet() == &cabinet; });
  if (it == FRows.end()) return;
  // This copy keeps the row alive after it is erased from FRows, until the view has been told.
  const std::shared_ptr<TCabClusterRowPresenter> row = *it;
  FRows.erase(it);
  // The link is cleared only if it still names this row, so a newer interface set on the cabinet
  // is left alone.
  if (cabinet.GraphicalInterface == row.get()) cabinet.GraphicalInterface = nullptr;
  row->Detach();
  // The view hears of the removal last, after the row has let go of its cabinet.
  FRowsView.Removing(*row);
}

void TClusterEditor::ReleaseRows() {
  // Rows that have already let go of their cabinet are skipped by the callback.
  ReleaseAllRows(FRows, FRowsView, [](TCabClusterRowPresenter& row) {
    TCabinet* cabinet = row.AsignedCabinet();
    if (cabinet == nullptr) return;
    if (cabinet->GraphicalInterface == &row) cabinet->GraphicalInterface = nullptr;
    row.Detach();
  });
}

void TClusterEditor::SortCabinetRows() {
  if (FGroup == nullptr) return;
  // The rows are reordered to match the group's CabinetList, and the view is then given the new
  // order.
  SortRowsByCabinet(FRows, FGroup->CabinetList);
  FRowsView.Arranged(FRows);
}

void TClusterEditor::ShowLayoutScroll() {
  // For example, 8 cabinets hide the scroll spacer and 9 show it.
  if (FGroup != nullptr) State().SetVisible("LayoutScroll", LayoutScrollShown(FGroup->NCabinets()));
}

// --- refreshers --------------------------------------------------------------------------------------

void TClusterEditor::ShowGroupValues() {
  // Expects FGroup to be set. Callers such as UpdateClusterValues check it first.
  State().SetText("LayerNameLabel", FGroup->LayerName());
  if (const TZeLayer* layer = FGroup->MyLayer()) State().SetColor("LayerColorRect", layer->Color);
  State().SetText("ArrayNameEdit", FGroup->Name);
  for (const char* control : {"ArraySelX", "ArraySelZ", "ArraySelY", "RotYNumberBox"}) RefreshField(control);
  // The Z turn bypasses RefreshField and is written as text through ShownRotation with two
  // decimals. RotYNumberBox is refreshed along with the position fields.
  State().SetText("RotZNumberBox", FormatNumber(ShownRotation(FGroup->RotationAngle().Z), "0.00"));
  State().SetText("ModelCabEdit", FGroup->Model() ? ModelItemText(*FGroup->Model()) : std::string());
  // Any placement other than vertical checks the box.
  State().SetChecked("MountingCabCheckBox", FGroup->Orientation() != TCabPlacement::zeaVertical);
  State().SetChecked("InvertDirectionCB", FGroup->IsInvDirection());
}

void TClusterEditor::UpdateLockUnlock() {
  if (FGroup == nullptr) return;
  TLockDisplay display;
  display.Container = "ArrayPanel";
  // Without a lock button, the overlay and button names are emptied, so the lock shows only as a
  // disabled ArrayPanel.
  if (HasLockButton()) {
    display.LockedHint = LockedHint("Array");
  } else {
    display.Overlay.clear();
    display.Button.clear();
  }
  ShowLock(State(), display, IsShownLocked(*FGroup));
}

}  // namespace lumira
