#pragma once
// The kinds of objects a selection holds, told apart by exact class name
// (a beam-steering column is never a cluster), and the selected flag of
// each kind: arrays, clusters and columns through their setters (which
// mark their cabinets), a zone with its outline shape. A change of the flag
// is published (Changed, Selection), so the rows that show it follow.

#include <cstdint>
#include <vector>

#include "document/object_bound.h"
#include "model/scene_kinds.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TZeControl3D;
class TControl3D;
class TProjectDocument;

using TSelKind = TSceneKind;

TSelKind SelKindOf(const TZeControl3D& object);
bool IsSelected(const TZeControl3D& object);
void SetSelected(const TProjectDocument& document, TZeControl3D& object, bool value);
// The member's box in the scene: a cabinet's and an ornament's model mesh,
// a zone's outline shape, an array's and a cluster's cabinets.
TBoundingBox SelectionBoundsOf(const TZeControl3D& object);
// What copies of the members of `list` add: the objects, each with its
// elements, the columns among them and their polygon zones' outline points;
// a member of no kind makes no copy.
TAddition AdditionCopiedFrom(const std::vector<TZeControl3D*>& list);
// Locked by its own lock or through its layer.
bool IsLockedOrLayer(const TZeControl3D& object);

}  // namespace lumira
