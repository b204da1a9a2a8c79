#pragma once
// The 3D objects of a cluster or column: a container dummy standing for
// the group (its position, rotation centre and rotation), the group's
// GraphicalObject; under it, per cabinet, a dummy placed and turned (Y, Z)
// as the cabinet, the cabinet's GraphicalObject, holding one mesh (a deep
// copy of the model's library template, turned by the X turn of the
// cabinet's sources) that names the group and the cabinet's place in it
// (model/group_mesh.h). A cabinet's mesh, its material and its release are
// a single cabinet's (sources/cabinet_object3d.h).

#include <cstddef>

namespace lumira {

class TCabinet;
class TCluster;
class TControl3D;
class TDummy;
class TModel3D;

// The container under `parent`, hit-tested, linked and placed.
TDummy& BuildClusterContainer(TCluster& group, TControl3D& parent);
// The dummy and mesh of the cabinet at `place` in the group's list under
// the group's container, linked and placed. Null without container.
TModel3D* BuildClusterCabinetObject(TCabinet& cabinet, std::size_t place, TCluster& group,
                                    const TModel3D& modelTemplate);

// The container follows the group's rotation centre, position and
// rotation.
void PlaceClusterContainer(const TCluster& group);
// The cabinet's dummy follows its position, rotation centre and Y and Z
// turns, its mesh the X turn of its sources.
void PlaceClusterCabinet(const TCabinet& cabinet);

// Frees the container with whatever still hangs under it and clears the
// group's link.
void ReleaseClusterContainer(TCluster& group);

}  // namespace lumira
