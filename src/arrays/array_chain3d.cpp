/*
 * Builds, links, re-places and frees the 3D chain that mirrors a line array: a container dummy,
 * then for each element a joint dummy holding a mesh copied from the element's library template,
 * each joint hung from the mesh before it. BuildArrayChain3D creates and places the chain,
 * LinkArrayChain3D records it in the GraphicalObject links, and LinkedArrayChain3D reads it back
 * from them. The placement functions copy the model elements' positions and turns onto the meshes
 * and joints. Chain index j stands for ArrayList entry j + 1, so ArrayList entry 0 gets no mesh.
 */
#include "arrays/array_chain3d.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "library/model_library.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/group_mesh.h"
#include "platform/scene3d/dummy.h"
#include "platform/scene3d/placement_hold.h"
#include "platform/work_pulse.h"
#include "scene/model3d.h"

namespace lumira {
namespace {

// The library template of an element's model; null for a spacer or an
// element without a model.
const TModel3D* TemplateOf(const TControl3D& element, const TModelLibrary& library) {
  // Only rigging frames and cabinets carry a model, and both look up their template in the library
  // by ModelID.
  if (const auto* frame = dynamic_cast<const TRiggingFrame*>(&element)) {
    return frame->Model() ? library.Model3D(frame->Model()->ModelID) : nullptr;
  }
  if (const auto* cabinet = dynamic_cast<const TCabinet*>(&element)) {
    return cabinet->Model() ? library.Model3D(cabinet->Model()->ModelID) : nullptr;
  }
  return nullptr;
}

void CopyShape(const TModel3D& modelTemplate, TModel3D& mesh) {
  mesh.SetWidth(modelTemplate.Width());
  mesh.SetHeight(modelTemplate.Height());
  mesh.SetDepth(modelTemplate.Depth());
  mesh.SetScale(modelTemplate.Scale());
  mesh.SetWrapMode(modelTemplate.WrapMode());
  CopyMeshCollection(modelTemplate, mesh);
}

bool IsCabinet(const TControl3D& element) { return dynamic_cast<const TCabinet*>(&element) != nullptr; }

// A joint under `parent` holding the mesh of `element`, which names the
// array and, for a cabinet, its place in the array's cabinets.
TModel3D* HangElement(TCabArray& array, TControl3D& element, std::size_t place, TControl3D& parent,
                      const TModelLibrary& library, TMaterialSource* material) {
  TDummy* joint = parent.AddObject(std::make_unique<TDummy>());
  TModel3D* mesh = joint->AddObject(std::make_unique<TModel3D>());
  // A cabinet's mesh name also carries the cabinet's place among the array's cabinets; a frame or
  // spacer names only the array.
  if (IsCabinet(element)) {
    NameGroupMesh(*mesh, array, place);
  } else {
    NameGroupMesh(*mesh, array);
  }
  // Without a template the mesh stays empty and the element keeps its own width, height and depth.
  if (const TModel3D* modelTemplate = TemplateOf(element, library)) {
    CopyShape(*modelTemplate, *mesh);
    mesh->SetMaterialOfMeshes(material);
    element.SetWidth(modelTemplate->Width());
    element.SetHeight(modelTemplate->Height());
    element.SetDepth(modelTemplate->Depth());
  }
  return mesh;
}

void CopyPlacement(const TControl3D& from, TControl3D& to) {
  // The turn is cleared first and set again last, so the rotation center and position are set
  // while the object is unturned.
  to.SetRotationAngle({0, 0, 0});
  to.SetRotationCenter(from.RotationCenter());
  to.SetPosition(from.Position());
  to.SetRotationAngle(from.RotationAngle());
}

void ClearLinksFrom(TCabArray& array, std::size_t index) {
  // Every entry from `index` to the end is cleared, because later entries hang from earlier ones
  // and go away with them.
  for (std::size_t i = index; i < array.ArrayList.size(); ++i) {
    if (TControl3D** link = Object3DLinkOf(*array.ArrayList[i])) *link = nullptr;
  }
}

void DeleteNode(TControl3D* node) {
  if (node == nullptr) return;
  // A node without a parent is left where it is.
  if (TControl3D* parent = node->Parent()) parent->DeleteObject(node);
}

}  // namespace

TControl3D** Object3DLinkOf(TControl3D& element) {
  // Cabinets and other chain elements each keep their link in their own GraphicalObject field; the
  // cabinet cast is tried first.
  if (auto* cabinet = dynamic_cast<TCabinet*>(&element)) return &cabinet->GraphicalObject;
  if (auto* other = dynamic_cast<TArrayElement*>(&element)) return &other->GraphicalObject;
  return nullptr;
}

TArrayChain3D BuildArrayChain3D(TCabArray& array, const TModelLibrary& library, TControl3D& parent,
                                TMaterialSource* material) {
  TArrayChain3D chain;
  chain.Container = parent.AddObject(std::make_unique<TDummy>());
  chain.Container->SetHitTest(true);
  chain.Container->SetTagObject(&array);
  // The hold lives until the function returns, so it covers every hang and both placement calls.
  const TPlacementHold hold(*chain.Container);
  TControl3D* hangFrom = chain.Container;
  // An array inside a project reports progress through the project's pulse; an array outside one
  // uses SilentPulse.
  IWorkPulse& pulse = array.MyAcousticProject() != nullptr ? array.MyAcousticProject()->Pulse() : SilentPulse();
  std::size_t cabinets = 0;
  for (int j = 1; j <= array.NObjects(); ++j) {
    // Beat receives the count done so far and the total: for 5 objects it gets 0 to 4, each with
    // 5.
    pulse.Beat(j - 1, array.NObjects());
    TControl3D& element = *array.Item(j);
    // `cabinets` counts the cabinets hung so far, so in frame, cabinet, cabinet the places passed
    // are 0, 0 and 1. The frame's 0 goes unused because only cabinets put a place in the name.
    TModel3D* mesh = HangElement(array, element, cabinets, *hangFrom, library, material);
    if (IsCabinet(element)) ++cabinets;
    chain.Meshes.push_back(mesh);
    // The next element's joint hangs from this mesh, which is what makes the chain.
    hangFrom = mesh;
  }
  // Placement runs only once every node of the chain exists.
  PlaceArrayContainer(array, *chain.Container);
  PlaceArrayElements(array, chain);
  return chain;
}

void LinkArrayChain3D(TCabArray& array, const TArrayChain3D& chain) {
  array.GraphicalObject = chain.Container;
  // The loop stops at the shorter of the chain and the list, so any extra entries are left
  // unlinked.
  for (std::size_t j = 0; j < chain.Meshes.size() && j + 1 < array.ArrayList.size(); ++j) {
    if (TControl3D** link = Object3DLinkOf(*array.ArrayList[j + 1])) *link = chain.Meshes[j];
  }
}

TArrayChain3D LinkedArrayChain3D(const TCabArray& array) {
  TArrayChain3D chain;
  // The container is null when GraphicalObject is not a dummy.
  chain.Container = dynamic_cast<TDummy*>(array.GraphicalObject);
  for (int j = 1; j <= array.NObjects(); ++j) {
    TControl3D** link = Object3DLinkOf(*array.Item(j));
    chain.Meshes.push_back(link != nullptr ? dynamic_cast<TModel3D*>(*link) : nullptr);
  }
  return chain;
}

void PlaceArrayContainer(const TCabArray& array, TControl3D& container) {
  container.SetRotationAngle({0, 0, 0});
  container.SetPosition(array.Position());
  // The Z turn is dropped: the container carries only the array's X and Y turns.
  container.SetRotationAngle({array.RotationAngle().X, array.RotationAngle().Y, 0});
}

void PlaceArrayElements(const TCabArray& array, const TArrayChain3D& chain, std::size_t from) {
  std::optional<TPlacementHold> hold;
  if (chain.Container != nullptr) hold.emplace(*chain.Container);
  // `from` is an ArrayList index, so the chain starts at from - 1. For example, from = 3 starts at
  // Meshes[2], and both 0 and 1 start at Meshes[0].
  for (std::size_t j = from > 0 ? from - 1 : 0; j < chain.Meshes.size() && j + 1 < array.ArrayList.size(); ++j) {
    TModel3D* mesh = chain.Meshes[j];
    if (mesh == nullptr) continue;
    const TControl3D& element = *array.ArrayList[j + 1];
    CopyPlacement(element, *mesh);
    TControl3D* joint = mesh->Parent();
    // The joint takes the placement of the element's parent in the model.
    if (joint != nullptr && element.Parent() != nullptr) CopyPlacement(*element.Parent(), *joint);
  }
}

TModel3D* AppendElementObject3D(TCabArray& array, const TArrayChain3D& chain, const TModelLibrary& library,
                                TMaterialSource* material) {
  // The new element is already the array's last object but not yet in `chain`. With 4 objects, j =
  // 3, the element is Item(4) and it hangs from Meshes[2]; at() throws when the chain is shorter
  // than that.
  const int j = array.NObjects() - 1;
  if (j < 0 || chain.Container == nullptr) return nullptr;
  TControl3D* hangFrom = chain.Container;
  if (j > 0) hangFrom = chain.Meshes.at(static_cast<std::size_t>(j - 1));
  if (hangFrom == nullptr) return nullptr;
  TControl3D& element = *array.Item(j + 1);
  // The place is that of the array's last cabinet, counted from 0, and it is 0 when the array has
  // no cabinet.
  const auto place = static_cast<std::size_t>(std::max(array.NCabinets() - 1, 0));
  TModel3D* mesh = HangElement(array, element, place, *hangFrom, library, material);
  if (TControl3D** link = Object3DLinkOf(element)) *link = mesh;
  CopyPlacement(element, *mesh);
  // mesh->Parent() is the joint that HangElement just made.
  if (element.Parent() != nullptr) CopyPlacement(*element.Parent(), *mesh->Parent());
  return mesh;
}

void ReleaseArrayObject3D(TCabArray& array) {
  // The link is cleared before the container is deleted.
  TControl3D* container = array.GraphicalObject;
  array.GraphicalObject = nullptr;
  ClearLinksFrom(array, 1);
  DeleteNode(container);
}

void ReleaseElementObjects3D(TCabArray& array, std::size_t index) {
  if (index == 0 || index >= array.ArrayList.size()) return;
  TControl3D** link = Object3DLinkOf(*array.ArrayList[index]);
  // The joint is read before the links are cleared, because afterwards the element no longer leads
  // to it. The chain entries after this one hang below this joint.
  TControl3D* joint = link != nullptr && *link != nullptr ? (*link)->Parent() : nullptr;
  ClearLinksFrom(array, index);
  DeleteNode(joint);
}

}  // namespace lumira
