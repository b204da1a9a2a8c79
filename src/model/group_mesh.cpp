/*
 * Writes a group and a list place into a mesh's tag object and tag, and reads them back checked
 * against the group's current list.
 */
#include "model/group_mesh.h"

#include "model/cabinet.h"
#include "model/cabinet_group.h"

namespace lumira {

namespace {

// Real places are non-negative, so they never equal this tag.
constexpr int64_t kNoPlace = -1;

bool Shows(const TCabinet& cabinet, const TControl3D& mesh) {
  const TControl3D* node = cabinet.GraphicalObject;
  // A cabinet with no node shows no mesh.
  return node != nullptr && (node == &mesh || node->Child(0) == &mesh);
}

}  // namespace

void NameGroupMesh(TControl3D& mesh, TObject& group, std::size_t place) {
  mesh.SetTagObject(&group);
  mesh.SetTag(static_cast<int64_t>(place));
}

void NameGroupMesh(TControl3D& mesh, TObject& group) {
  mesh.SetTagObject(&group);
  mesh.SetTag(kNoPlace);
}

TGroupMeshName GroupMeshName(const TControl3D& mesh) {
  TGroupMeshName name;
  name.Group = dynamic_cast<const TCabinetGroup*>(mesh.TagObject());
  name.Placed = mesh.Tag() != kNoPlace;
  if (name.Group == nullptr || !name.Placed) return name;
  const auto place = static_cast<std::size_t>(mesh.Tag());
  // When the place is past the list's end or the tag is negative, Cabinet stays null while Group
  // and Placed are still set.
  if (mesh.Tag() < 0 || place >= name.Group->CabinetList.size()) return name;
  TCabinet* cabinet = name.Group->CabinetList[place];
  if (cabinet != nullptr && Shows(*cabinet, mesh)) name.Cabinet = cabinet;
  return name;
}

}  // namespace lumira
