#pragma once
// The kinds of placed object the interface tells apart, by exact class
// name (a beam-steering column is not a cluster here), and what every kind
// keeps beside its model: its editor frame, its 3D object, the cabinets it
// holds and how it is marked selected. Operations that act on objects of
// any kind (layers, selection, removals) dispatch through these.

#include <cstdint>
#include <vector>

#include "platform/interface_links.h"

namespace lumira {

class TCabinet;
class TObject;
class TZeControl3D;

enum class TSceneKind : std::uint8_t { SingleCabinet, Array, Cluster, Beam, Zone, Ornament, None };

TSceneKind SceneKindOf(const TObject& object);
// Line arrays, clusters and beam-steering columns.
bool IsCabinetGroup(TSceneKind kind);

// The object's editor frame and 3D object; null for a kind without one.
IEditorFrame* EditorFrameOf(const TZeControl3D& object);
TControl3D* GraphicalObjectOf(const TZeControl3D& object);
// The cabinets of a line array, cluster or column; none for other kinds.
std::vector<TCabinet*> MemberCabinetsOf(const TZeControl3D& object);

// A cabinet, or a group with each of its cabinets, on or off; nothing for
// other kinds.
void SetSourceActive(TZeControl3D& source, bool active);

}  // namespace lumira
