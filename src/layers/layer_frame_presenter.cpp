#include "layers/layer_frame_presenter.h"

#include <vector>

#include "document/commit.h"
#include "document/context_kit_host.h"
#include "document/object_editor.h"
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
    : TFramePresenter(std::make_unique<TContextKitHost>(context)), FContext(context), FPanel(panel) {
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

// --- refreshers ------------------------------------------------------------------

void TLayerFramePresenter::UpdateControls() {
  if (FLayer == nullptr) return;
  TFrameState& s = State();
  s.SetChecked("ViewCheckBox", FLayer->Visible());
  s.SetChecked("LockButton", FLayer->IsLocked());
  s.SetColor("ComboColorBox", FLayer->Color);
  FLayerChanged = false;
  s.SetText("LayerNameLabel", FLayer->Name());
  s.SetChecked("ActiveCabCheckBox", FLayer->Active);
  const bool global = FLayer->NumID() == 0;
  s.SetEnabled("LayerNameLabel", !global);
  s.SetVisible("RemoveB", !global);
  UpdateLockUnlock();
  if (FMyTopFrame != nullptr) UpdateActiveFrame();
}

void TLayerFramePresenter::UpdateActiveFrame() {
  if (FMyTopFrame != nullptr && FMyTopFrame->AsignedLayer() == FLayer) FMyTopFrame->UpdateControls();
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
  State().SetText("LayerNameLabel", FLayer->Name());
  FPanel.UpdateLayersItems();
  if (FMyTopFrame != nullptr) UpdateActiveFrame();
}

// --- visibility --------------------------------------------------------------------

void TLayerFramePresenter::ViewCheckBoxClick() {
  if (FLayer == nullptr) return;
  const bool visible = !FLayer->Visible();
  lumira::Commit(FContext.Document, FLayer, FieldBit::Visible | FieldBit::Active, [&] {
    FLayer->SetVisible(visible);
    HideObjects(visible);
  });
  SetModified();
  if (FMyTopFrame != nullptr) UpdateActiveFrame();
  if (FDropdownFrame != nullptr) FDropdownFrame->State().SetChecked("ViewCheckBox", visible);
  FPanel.UpdateAllSelection();
  FPanel.Repaint();
}

// Every object of the layer leaves the selection, and its 3D object (a
// zone's map too) follows the layer.
void TLayerFramePresenter::HideObjects(bool visible) {
  for (TZeControl3D* object : std::vector<TZeControl3D*>(FLayer->ObjListInLayer)) {
    FContext.Document.SelectedObjList().Remove(object);
    const TSceneKind kind = SceneKindOf(*object);
    if (kind == TSceneKind::None) continue;
    if (TControl3D* shape = GraphicalObjectOf(*object)) shape->SetVisible(visible);
    if (kind == TSceneKind::Zone) static_cast<TMappingZone&>(*object).SetActive(visible);
    SetSelected(FContext.Document, *object, false);
    RefreshEditor(*object);
  }
}

// --- lock --------------------------------------------------------------------------------

void TLayerFramePresenter::LockButtonClick() {
  if (FLayer == nullptr) return;
  const bool locked = !FLayer->IsLocked();
  lumira::Commit(FContext.Document, FLayer, FieldBit::Lock, [&] { FLayer->SetIsLocked(locked); });
  if (locked) {
    for (TZeControl3D* object : FLayer->ObjListInLayer) FContext.Document.LockedList().Add(object);
  }
  SetModified();
  if (FDropdownFrame != nullptr) {
    FDropdownFrame->State().SetChecked("LockButton", locked);
    FDropdownFrame->UpdateLockUnlock();
  }
  FContext.Document.Layers().SetLastEditedLayer(FLayer);
  if (FMyTopFrame != nullptr) UpdateActiveFrame();
  UpdateLockUnlock();
  FPanel.UpdateLockViews();
  if (!locked) {
    for (TZeControl3D* object : FLayer->ObjListInLayer) FContext.Document.LockedList().Remove(object);
  }
}

// --- sources on and off ------------------------------------------------------------------

void TLayerFramePresenter::ActiveCabCheckBoxClick() {
  if (FLayer == nullptr) return;
  FLayer->Active = !FLayer->Active;
  SetModified();
  if (FMyTopFrame != nullptr) UpdateActiveFrame();
  if (FDropdownFrame != nullptr) FDropdownFrame->State().SetChecked("ActiveCabCheckBox", FLayer->Active);
  if (SwitchSources(FLayer->Active)) {
    FContext.Project.ClearAllMaps();
    FContext.Host.RenderButtonNeedsCalc();
  }
  FPanel.Repaint();
}

// The sources of the layer (single cabinets, and the cabinets of arrays,
// clusters and columns) take the layer's state; true when there was one.
bool TLayerFramePresenter::SwitchSources(bool active) {
  bool met = false;
  for (TZeControl3D* object : std::vector<TZeControl3D*>(FLayer->ObjListInLayer)) {
    const TSceneKind kind = SceneKindOf(*object);
    if (kind != TSceneKind::SingleCabinet && !IsCabinetGroup(kind)) continue;
    met = true;
    lumira::Commit(FContext.Document, object, FieldBit::Active, [&] { SetSourceActive(*object, active); });
    RefreshEditor(*object);
  }
  return met;
}

// --- colour ---------------------------------------------------------------------------------

void TLayerFramePresenter::ComboColorBoxChange(TAlphaColor color) {
  if (FLayer == nullptr || Host().DisableOnChange()) return;
  FLayerChanged = true;
  FContext.Document.Layers().SetLastEditedLayer(FLayer);
  State().SetColor("ComboColorBox", color);
  lumira::Commit(FContext.Document, FLayer, FieldBit::Color, [&] { FLayer->Color = color; });
  SetModified();
  if (FIsTopFrame && FDropdownFrame != nullptr) FDropdownFrame->SetLayerChanged(true);
  if (FMyTopFrame != nullptr) UpdateActiveFrame();
}

void TLayerFramePresenter::ComboColorBoxExit() {
  if (FLayer == nullptr) return;
  if (FLayerChanged) ApplyColor();
  if (FIsTopFrame && FDropdownFrame != nullptr && FDropdownFrame->LayerChanged()) FDropdownFrame->ApplyColor();
}

void TLayerFramePresenter::ApplyColor() {
  const auto shown = State()["ComboColorBox"].Color;
  if (shown) FLayer->Color = *shown;
  if (FIsTopFrame && FDropdownFrame != nullptr) {
    FDropdownFrame->State().SetColor("ComboColorBox", FLayer->Color);
    FDropdownFrame->ComboColorBoxExit();
  }
  FPanel.UpdateLayersItems();
  FPanel.UpdateLayerFrame(*FLayer);
  FPanel.Repaint();
  FLayerChanged = false;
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
