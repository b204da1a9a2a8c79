/*
 * Carries out the main window's layer commands on the project document. Questions and notices go
 * through the platform dialogs, and removing an object by its kind is left to the ILayerHost.
 * AddLayer gives out the default colours in turn through FNewLayerColorID, and JoinLayer attaches
 * a newly built object to a layer and, when needed, to the locked list. RemoveLayer checks the
 * layer, asks, has the host remove the unlocked objects, hands whatever is still listed to the
 * global layer, and only then removes the layer itself. The two hidden-layer helpers only read the
 * selected layer's visibility.
 */
#include "layers/layer_operations.h"

#include <algorithm>
#include <vector>

#include "document/project_document.h"
#include "platform/dialogs.h"
#include "scene/ze_control3d.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

// Builds the "Layer n (name)" title that both delete questions share; layer 3 named Stage gives
// "Layer 3 (Stage)".
std::string LayerTitle(const TZeLayer& layer) {
  return "Layer " + std::to_string(layer.NumID()) + " (" + layer.Name() + ")";
}

// Linear search by pointer; RemoveObjectsOf uses it to skip objects that an earlier removal in the
// same loop has already taken off the list.
bool IsListedOn(const TZeLayer& layer, const TZeControl3D* object) {
  return std::find(layer.ObjListInLayer.begin(), layer.ObjListInLayer.end(), object) != layer.ObjListInLayer.end();
}

}  // namespace

std::string DeleteLayerQuestion(const TZeLayer& layer, bool hasLockedObjects) {
  if (hasLockedObjects) return LayerTitle(layer) + " contains Locked objects.\nDelete Layer Anyway?";
  return "Delete " + LayerTitle(layer) + "?\n(The contained objects will be removed)";
}

TLayerOperations::TLayerOperations(TProjectDocument& document, std::span<const TAlphaColor> defaultColors,
                                   ILayerHost& host)
    : FDocument(document), FColors(defaultColors), FHost(host) {}

// --- new layers ----------------------------------------------------------------

TZeLayer& TLayerOperations::AddLayer() {
  TLayerList& layers = FDocument.Layers();
  // With no default colours every layer takes GlobalLayerColor. Otherwise the current index picks
  // the colour and then advances, wrapping: with ten colours and the index at 9, this layer takes
  // colour 9 and the next takes colour 0.
  const TAlphaColor color = FColors.empty() ? GlobalLayerColor : FColors[static_cast<std::size_t>(FNewLayerColorID)];
  if (!FColors.empty()) FNewLayerColorID = (FNewLayerColorID + 1) % static_cast<int>(FColors.size());
  // The number is the count before adding, so with two layers already listed the new one is named
  // "Layer 2".
  return layers.Add("Layer " + std::to_string(layers.Count()), color);
}

void TLayerOperations::JoinLayer(TZeControl3D& object, TZeLayer& layer, bool isLocked) const {
  object.SetMyLayer(&layer);
  layer.ObjListInLayer.push_back(&object);
  object.SetVisible(layer.Visible());
  object.SetIsLocked(isLocked);
  // A locked layer also puts an unlocked object on the locked list, so that unlocking the layer
  // later reaches it.
  if (isLocked || layer.IsLocked()) FDocument.LockedList().Add(&object);
}

// --- deleting ---------------------------------------------------------------------

bool TLayerOperations::RemoveLayer(TZeLayer& layer) {
  // Number 0 and layers missing from the document's list are refused before any question is asked.
  if (layer.NumID() == 0 || !FDocument.Layers().Contains(&layer)) return false;
  if (layer.IsLocked()) {
    MessageDlg(kLayerLockedMessage, TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
    return false;
  }
  // Null entries are skipped; the result only chooses which question text is shown.
  const bool hasLocked = std::any_of(layer.ObjListInLayer.begin(), layer.ObjListInLayer.end(),
                                     [](const TZeControl3D* o) { return o != nullptr && o->IsLocked(); });
  if (AskYesNo(DeleteLayerQuestion(layer, hasLocked), TMsgDlgType::mtWarning, TModalResult::mrYes) !=
      TModalResult::mrYes) {
    return false;
  }
  // The objects go before the layer, so the ones that stay are moved off it while it still exists;
  // the global layer then becomes the active one.
  RemoveObjectsOf(layer);
  TLayerList& layers = FDocument.Layers();
  layers.Remove(&layer);
  layers.SetSelectedLayer(&layers.GlobalLayer());
  return true;
}

// The unlocked objects go with the layer; what stays (locked objects, and
// kinds nobody removes) moves to the global layer, so that nothing keeps a
// pointer to the freed layer. They keep their own lock and become visible
// with the global layer.
void TLayerOperations::RemoveObjectsOf(TZeLayer& layer) {
  // Iterates a copy, because the host's removals can change the live list while the loop runs.
  const std::vector<TZeControl3D*> objects = layer.ObjListInLayer;
  for (TZeControl3D* object : objects) {
    if (object == nullptr || object->IsLocked() || !IsListedOn(layer, object)) continue;
    FHost.RemoveSceneObject(*object);
  }
  // Whatever is still listed after the removals stays: locked objects and objects the host left in
  // place. Null entries are dropped before the move.
  std::vector<TZeControl3D*> staying = layer.ObjListInLayer;
  std::erase(staying, nullptr);
  // Lock false keeps each object's own lock instead of taking the global layer's; visibility is
  // taken from the global layer.
  MoveAllToLayer(staying, FDocument.GlobalLayer(), {.Visibility = true, .Lock = false});
}

// --- the hidden active layer ---------------------------------------------------------

bool TLayerOperations::CheckIfAddingOnInvisibleLayer() const {
  if (FDocument.SelectedLayer().Visible()) return true;
  return AskYesNo(kInvisibleLayerQuestion, TMsgDlgType::mtWarning, TModalResult::mrNo) == TModalResult::mrYes;
}

void TLayerOperations::ShowIfActiveLayerInvisible() const {
  if (!FDocument.SelectedLayer().Visible()) ShowInformation(kInvisibleLayerInformation);
}

}  // namespace lumira
