#pragma once
// Move and rotate the selection as one rigid group: every unlocked member
// shifted by a position offset and turned, by a rotation offset, about
// the centre of the box around the members' positions (locked members
// count in the centre but stay). Zones keep their begin point with height
// up; they are turned in scene axes like every other kind, so a mixed
// selection keeps its shape, and only their stored angles turn the other
// way about Y and Z. The group moves as one commit: the workers pause
// once, and each member's editor hears it once.

#include <functional>
#include <span>

#include "document/project_document.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

// Offsets in scene axes (X length, Y = minus height, Z depth) and degrees
// (X rotation, minus direction, minus tilt), as the Offsets dialog gives them.
struct TRigidOffsets {
  TPoint3D Position;
  TPoint3D Rotation;
};

// True when every component is 0 within 0.0001: nothing to do.
bool IsNoOffset(const TRigidOffsets& offsets);

// Shows a moved member: a zone's object placed again, any other's 3D
// object given its position and angles.
void ShowMovedObject(TZeControl3D& object);

// `placed` shows a member at its new place and angles (its 3D objects and
// editor); unset: ShowMovedObject.
void MoveAndRotate(TProjectDocument& document, std::span<TZeControl3D* const> objects, const TRigidOffsets& offsets,
                   const std::function<void(TZeControl3D&)>& placed = {});

}  // namespace lumira
