// Moving objects between layers and selecting a layer's objects.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/commit.h"
#include "document/project_document.h"
#include "layers/layer_operations.h"
#include "model/cabinet.h"
#include "model/mapping_zone.h"
#include "model/scene_kinds.h"
#include "platform/dialogs.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

// An object with no layer counts as not locked.
bool InLockedLayer(const TZeControl3D* object) {
  return object->MyLayer() != nullptr && object->MyLayer()->IsLocked();
}

// `listed`: the object is still on its old layer's list.
void Relink(TZeControl3D& object, TZeLayer& target, bool listed) {
  // When listed is false the erase is skipped, because Unlist has already taken the object off its
  // old list; the erase removes every copy of the pointer.
  if (TZeLayer* old = object.MyLayer(); old != nullptr && listed) std::erase(old->ObjListInLayer, &object);
  object.SetMyLayer(&target);
  target.ObjListInLayer.push_back(&object);
  // Member cabinets of a group get the new layer pointer but are not added to the target's list;
  // only the group is listed.
  for (TCabinet* cabinet : MemberCabinetsOf(object)) cabinet->SetMyLayer(&target);
}

// The object and its 3D object shown or hidden; a zone's map follows.
void ShowAs(TZeControl3D& object, bool visible) {
  object.SetVisible(visible);
  if (TControl3D* shape = GraphicalObjectOf(object)) shape->SetVisible(visible);
  if (SceneKindOf(object) == TSceneKind::Zone) static_cast<TMappingZone&>(object).SetActive(visible);
}

// The objects taken off their layers' lists at once: one by one, each
// would search and shift its layer's whole list.
void Unlist(std::span<TZeControl3D* const> objects) {
  // Example: three objects on layer A and two on B give two entries, so each list is filtered once
  // by a single erase_if.
  std::unordered_map<TZeLayer*, std::unordered_set<const TZeControl3D*>> leaving;
  for (TZeControl3D* object : objects) {
    if (TZeLayer* layer = object->MyLayer()) leaving[layer].insert(object);
  }
  for (const auto& entry : leaving) {
    const auto& gone = entry.second;
    std::erase_if(entry.first->ObjListInLayer, [&gone](const TZeControl3D* o) { return gone.contains(o); });
  }
}

}  // namespace

void TLayerOperations::MoveAllToLayer(std::span<TZeControl3D* const> objects, TZeLayer& target, TLayerTake take) {
  const TCommandCommit command(FDocument);
  // When the command does not write, nothing moves and the objects stay on their lists.
  if (!command.Writes()) return;
  Unlist(objects);
  // This tells Relink that the old lists are already cleared.
  take.Listed = false;
  for (TZeControl3D* object : objects) MoveToLayer(*object, target, take);
}

void TLayerOperations::MoveToLayer(TZeControl3D& object, TZeLayer& target, TLayerTake take) {
  TFieldBits fields = FieldBit::Layer;
  // Visibility, active and lock bits are added only when taken, so listeners are told only the
  // fields that can change.
  if (take.Visibility) fields |= FieldBit::Visible | FieldBit::Active;
  if (take.Lock) fields |= FieldBit::Lock;
  CommitWithMembers(FDocument, object, fields, [&] {
    Relink(object, target, take.Listed);
    if (take.Visibility) ShowAs(object, target.Visible());
    if (take.Lock) object.SetIsLocked(target.IsLocked());
  });
  // The 3D object is repainted after the commit has finished.
  if (TControl3D* shape = GraphicalObjectOf(object)) shape->Repaint();
}

int TLayerOperations::MoveSelectionToLayer(TZeLayer& target) {
  // The project is marked modified even when every selected object is in a locked layer.
  FDocument.SetIsProjectModified(true);
  const std::vector<TZeControl3D*> selection = FDocument.SelectedObjList().Snapshot();
  // Example: with five selected and two in locked layers, the message starts with "2", three
  // objects move and the result is 2.
  const auto left = static_cast<int>(std::count_if(selection.begin(), selection.end(), InLockedLayer));
  if (left > 0) MessageDlg(std::to_string(left) + std::string(kNotMovedSuffix), TMsgDlgType::mtCustom, TMsgDlgButtons::mbOK);
  std::vector<TZeControl3D*> moving = selection;
  std::erase_if(moving, InLockedLayer);
  MoveAllToLayer(moving, target, {});
  FHost.Repaint();
  return left;
}

bool TLayerOperations::AllSelectedInLockedLayers() const {
  const TWorkingList<TZeControl3D>& selection = FDocument.SelectedObjList();
  // An empty selection gives false.
  return !selection.Empty() && std::all_of(selection.begin(), selection.end(), InLockedLayer);
}

void TLayerOperations::ChangeToLayer(TZeControl3D& object, TZeLayer& target) {
  const TSceneKind kind = SceneKindOf(object);
  // Clusters and beams keep their own visibility and lock when moved; other kinds take the target
  // layer's.
  const bool ownState = kind != TSceneKind::Cluster && kind != TSceneKind::Beam;
  MoveToLayer(object, target, {.Visibility = ownState, .Lock = ownState});
  FDocument.SetIsProjectModified(true);
}

void TLayerOperations::SelectLayer(TZeLayer& layer) {
  // An empty layer leaves the current selection as it is instead of clearing it.
  if (layer.ObjListInLayer.empty()) return;
  FHost.SelectOnly(layer.ObjListInLayer);
}

}  // namespace lumira
