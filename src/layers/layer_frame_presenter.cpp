/*
 * Drives one layer row's controls through a widget-free frame state and applies the user's clicks
 * to the layer and its objects through document commits. The constructor links each box to its
 * handler and sets up a follower that calls ShowLayer on any change to the followed layer, so the
 * two rows of one layer refresh from the document rather than from each other. Handlers check
 * FLayer, commit with the changed field bits, mark the project modified and usually repaint the
 * panel. Changing the colour takes two steps: ComboColorBoxChange commits and marks it pending,
 * and ComboColorBoxExit applies it, also for the paired dropdown row.
 */
#include "layers/layer_frame_presenter.h"

#include <vector>

#include "document/commit.h"
#include "document/context_kit_host.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "editing/image_index.h"
#include "editing/lock_display.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "model/scene_kinds.h"
#include "viewport_tools/selection_kinds.h"
#include "scene/ze_layer.h"

namespace lumira {

TLayerFramePresenter::TLayerFramePresenter(const TEditorContext& context, ILayerPanel& panel)
    : TFramePresenter(std::make_unique<TContextKitHost>(context)),
      FContext(context),
      FPanel(panel),
      FFollower(context.Document, FieldBit::All, [this](TFieldBits) { ShowLayer(); }) {
  // The bool each box passes is ignored; each handler reads the layer's current state and flips
  // it.
  AddBox("ViewCheckBox", [this](bool) { ViewCheckBoxClick(); });
  AddBox("LockButton", [this](bool) { LockButtonClick(); });
  AddBox("SelectButton", [this](bool) { SelectButtonClick(); });
  AddBox("ActiveCabCheckBox", [this](bool) { ActiveCabCheckBoxClick(); });
  AddBox("RemoveB", [this](bool) { RemoveBClick(); });
  State().SetColor("BackgroundRect", kLayerRowColor);
  State().SetImage("LockButton", kUnlockedImage);
  State().SetImage("SelectButton", kSelectAllImage);
  State().SetImage("RemoveB", kRemoveImage);
}

void TLayerFramePresenter::SetAsignedLayer(TZeLayer* layer) {
  FLayer = layer;
  // The follower is switched before the refresh; with null, ShowLayer returns at once and the
  // controls keep their old values.
  FFollower.Follow(layer);
  UpdateControls();
}

// --- refreshers ------------------------------------------------------------------

void TLayerFramePresenter::UpdateControls() {
  // Only this path clears a pending colour; follower refreshes call ShowLayer directly and leave
  // it pending.
  FLayerChanged = false;
  ShowLayer();
}

// A colour chosen and not yet applied stays pending while the layer
// changes otherwise.
void TLayerFramePresenter::ShowLayer() {
  if (FLayer == nullptr) return;
  TFrameState& s = State();
  s.SetChecked("ViewCheckBox", FLayer->Visible());
  s.SetChecked("LockButton", FLayer->IsLocked());
  s.SetColor("ComboColorBox", FLayer->Color);
  s.SetText("LayerNameLabel", FLayer->Name());
  s.SetChecked("ActiveCabCheckBox", FLayer->Active);
  // NumID 0 marks the global layer: its name cannot be edited and its row has no remove button.
  const bool global = FLayer->NumID() == 0;
  s.SetEnabled("LayerNameLabel", !global);
  s.SetVisible("RemoveB", !global);
  UpdateLockUnlock();
}

void TLayerFramePresenter::UpdateLockUnlock() {
  if (FLayer == nullptr) return;
  const bool locked = FLayer->IsLocked();
  State().SetImage("LockButton", locked ? kLockedImage : kUnlockedImage);
  State().SetHint("LockButton", locked ? LockedHint("Layer") : std::string(kUnlockedHint));
}

void TLayerFramePresenter::SetLayerName(const std::string& value) {
  if (FLayer == nullptr) return;
  lumira::Commit(FContext.Document, FLayer, FieldBit::Name, [&] { FLayer->SetName(value); });
}

// --- visibility --------------------------------------------------------------------

void TLayerFramePresenter::ViewCheckBoxClick() {
  if (FLayer == nullptr) return;
  // The new state is computed once so the layer and its objects get the same value.
  const bool visible = !FLayer->Visible();
  lumira::Commit(FContext.Document, FLayer, FieldBit::Visible | FieldBit::Active, [&] {
    FLayer->SetVisible(visible);
    HideObjects(visible);
  });
  SetModified();
  FPanel.Repaint();
}

// Every object of the layer leaves the selection, as one change of it, and
// its 3D object (a zone's map too) follows the layer; each is published as
// changed.
void TLayerFramePresenter::HideObjects(bool visible) {
  const std::vector<TZeControl3D*> objects = FLayer->ObjListInLayer;
  FContext.Document.SelectedObjList().Remove(objects);
  for (TZeControl3D* object : objects) {
    const TSceneKind kind = SceneKindOf(*object);
    // Objects with no scene kind have still left the selection but are otherwise untouched.
    if (kind == TSceneKind::None) continue;
    if (TControl3D* shape = GraphicalObjectOf(*object)) shape->SetVisible(visible);
    // Hiding a zone also switches its map off; showing it switches the map on.
    if (kind == TSceneKind::Zone) static_cast<TMappingZone&>(*object).SetActive(visible);
    SetSelected(FContext.Document, *object, false);
    PublishWithMembers(FContext.Document, *object, FieldBit::Visible | FieldBit::Active | FieldBit::Selection);
  }
}

// --- lock --------------------------------------------------------------------------------

// The layer's objects join or leave the locked list; the editors hear the
// lock and the list once.
void TLayerFramePresenter::LockButtonClick() {
  if (FLayer == nullptr) return;
  const bool locked = !FLayer->IsLocked();
  // The guard lives until the method returns, so the lock commit, the list edits and
  // SetLastEditedLayer all fall inside it.
  const auto hold = FContext.Document.HoldChanges();
  lumira::Commit(FContext.Document, FLayer, FieldBit::Lock, [&] { FLayer->SetIsLocked(locked); });
  TWorkingList<TZeControl3D>& list = FContext.Document.LockedList();
  for (TZeControl3D* object : FLayer->ObjListInLayer) {
    if (locked) {
      list.Add(object);
    } else {
      list.Remove(object);
    }
  }
  SetModified();
  FContext.Document.Layers().SetLastEditedLayer(FLayer);
}

// --- sources on and off ------------------------------------------------------------------

void TLayerFramePresenter::ActiveCabCheckBoxClick() {
  if (FLayer == nullptr) return;
  // The flip happens inside the commit; SwitchSources then reads the new value.
  lumira::Commit(FContext.Document, FLayer, FieldBit::Active, [&] { FLayer->Active = !FLayer->Active; });
  SetModified();
  // Maps are cleared only if at least one source was switched, so a layer with no cabinets keeps
  // them.
  if (SwitchSources(FLayer->Active)) FContext.Project.ClearAllMaps();
  FPanel.Repaint();
}

// The sources of the layer (single cabinets, and the cabinets of arrays,
// clusters and columns) take the layer's state; true when there was one.
bool TLayerFramePresenter::SwitchSources(bool active) {
  bool met = false;
  // The loop runs over a copy, so it is unaffected if the layer's list changes during the commits.
  for (TZeControl3D* object : std::vector<TZeControl3D*>(FLayer->ObjListInLayer)) {
    const TSceneKind kind = SceneKindOf(*object);
    if (kind != TSceneKind::SingleCabinet && !IsCabinetGroup(kind)) continue;
    met = true;
    // Committing with members publishes the group's member cabinets as changed too.
    CommitWithMembers(FContext.Document, *object, FieldBit::Active, [&] { SetSourceActive(*object, active); });
  }
  return met;
}

// --- colour ---------------------------------------------------------------------------------

// Both items of the layer show the colour at once; it is applied (the
// viewport drawn again) when the list closes or the box is left.
void TLayerFramePresenter::ComboColorBoxChange(TAlphaColor color) {
  // Skipped while the host's DisableOnChange is set.
  if (FLayer == nullptr || Host().DisableOnChange()) return;
  FContext.Document.Layers().SetLastEditedLayer(FLayer);
  lumira::Commit(FContext.Document, FLayer, FieldBit::Color, [&] { FLayer->Color = color; });
  SetModified();
  FLayerChanged = true;
  // When this is the top row, the dropdown row is marked pending too, so that ComboColorBoxExit
  // applies the colour there as well.
  if (FIsTopFrame && FDropdownFrame != nullptr) FDropdownFrame->SetLayerChanged(true);
}

void TLayerFramePresenter::ComboColorBoxExit() {
  if (FLayer == nullptr) return;
  if (FLayerChanged) ApplyColor();
  if (FIsTopFrame && FDropdownFrame != nullptr && FDropdownFrame->LayerChanged()) FDropdownFrame->ApplyColor();
}

void TLayerFramePresenter::ApplyColor() {
  // Applying only repaints; the colour itself was committed when it was chosen.
  FLayerChanged = false;
  FPanel.Repaint();
}

// --- the row ------------------------------------------------------------------------------------

void TLayerFramePresenter::SelectButtonClick() {
  if (FLayer != nullptr) FPanel.SelectLayer(*FLayer);
}

void TLayerFramePresenter::RemoveBClick() {
  if (FLayer != nullptr) FPanel.RemoveLayer(*FLayer);
}

void TLayerFramePresenter::BackgroundRectClick() {
  if (FLayer == nullptr) return;
  // Order: the layer is made selected, shown in the top row and recorded as last edited, the list
  // is closed, and then this row's pending colour is applied.
  FContext.Document.Layers().SetSelectedLayer(FLayer);
  FPanel.CreateActiveLayerFrame(*FLayer);
  FContext.Document.Layers().SetLastEditedLayer(FLayer);
  FPanel.DropUpLayers();
  ComboColorBoxExit();
}

void TLayerFramePresenter::BackgroundRectRightPress() { FPanel.PopupLayers(this); }

void TLayerFramePresenter::BackgroundRectMouseMove() { State().SetColor("BackgroundRect", kLayerRowHoverColor); }

void TLayerFramePresenter::BackgroundRectMouseLeave() { State().SetColor("BackgroundRect", kLayerRowColor); }

void TLayerFramePresenter::FrameExit() { FPanel.DropUpLayers(); }

void TLayerFramePresenter::SetModified() const { FContext.Document.SetIsProjectModified(true); }

}  // namespace lumira
