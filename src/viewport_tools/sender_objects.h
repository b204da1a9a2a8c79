#pragma once
// The model object behind a scene node that received a mouse event: the
// kinds of nodes that carry the scene objects' handlers, the resolvers
// that find a node's object (a mesh's cabinet or ornament, a tagged node's
// zone, array, cluster, column or microphone), and what a node under the
// pointer is for the placement tools.

#include <cstdint>

#include "viewport_tools/placement_tools.h"

namespace lumira {

class TAcousticProject;
class TBeamContainer;
class TCabArray;
class TCabinet;
class TCluster;
class TMappingZone;
class TMicPoint;
class TOrnament;

// The kinds of objects whose nodes carry the mouse and render handlers.
enum class TMouseKind : uint8_t { Cabinet, ArrayElement, Cluster, Beam, Zone, Ornament };

// A single cabinet's, a cluster's or a column's cabinet whose 3D object's
// first child is the sender, or a line-array cabinet whose 3D object is.
TCabinet* CabinetFromSender(const TAcousticProject& project, const TControl3D& sender);
// The ornament whose 3D object's first child is the sender.
TOrnament* OrnamentFromSender(const TAcousticProject& project, const TControl3D& sender);
// The sender's tag object, when it is of the kind.
TMappingZone* ZoneFromSender(const TControl3D& sender);
TCabArray* ArrayFromSender(const TControl3D& sender);
TCluster* ClusterFromSender(const TControl3D& sender);
TBeamContainer* BeamFromSender(const TControl3D& sender);
TMicPoint* MicFromSender(const TControl3D& sender);

// What the node under the pointer is, for the placement tools: a zone's
// surface (its tag object checked to be a zone), a cabinet's mesh to stack
// against, an ornament's mesh, else a plane.
TDropInfo DropInfoOf(const TAcousticProject& project, const TControl3D& sender);

}  // namespace lumira
