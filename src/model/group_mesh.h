#pragma once
// The mesh of a cabinet in a line array, cluster or column names its group
// (its tag object, as the mouse wants it) and the cabinet's place in the
// group's list (its tag), so that whatever draws or picks the mesh finds
// its cabinet at once: a frame draws thousands of them, and a walk of the
// group for each one made the frame quadratic. The place is checked
// against the group before it is trusted.

#include <cstddef>
#include <cstdint>

namespace lumira {

class TCabinet;
class TCabinetGroup;
class TControl3D;
class TObject;

// What a group mesh names.
struct TGroupMeshName {
  const TCabinetGroup* Group = nullptr;  // null: not a group's mesh
  bool Placed = false;                   // false: an element that is no cabinet
  TCabinet* Cabinet = nullptr;           // null: no cabinet at the place shows it
};

// `mesh` names `group` and the cabinet at `place` in its list; a mesh of
// an element that is no cabinet (a frame, a spacer) is given no place.
void NameGroupMesh(TControl3D& mesh, TObject& group, std::size_t place);
void NameGroupMesh(TControl3D& mesh, TObject& group);

// The group and cabinet `mesh` names, the cabinet only when it is at its
// place and shows the mesh (as its own node, or its node's first child).
TGroupMeshName GroupMeshName(const TControl3D& mesh);

}  // namespace lumira
