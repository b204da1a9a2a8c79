#pragma once
// The 3D object of a listening zone: what the viewport shows of the zone
// and what the axis hit points ray-cast against. Its listening surface must
// lie exactly where the engine computes the zone's cells, so the zone's
// three turns are carried by three nested nodes in the engine's order (first
// about the zone's Z, then X, then Y), all about one pivot: the begin point
// (the zone's start along its length, the middle of its depth, at height
// YBegin):
//
//   GraphicalObject (TDummy): placed at the pivot; lays the shape's frame
//     (outline in X/Y, front face towards -Z) flat into the venue, the
//     length along X, the depth along Z and -Z up, then turns it by the
//     zone's Y angle (about the vertical);
//   holder (TDummy): the zone's X angle, about the length;
//   shape (TZeRectangle3D, TZeTrapezium3D or TZeDrawPath3D by the surface
//     type): the zone's Z angle, about the depth, through its rotation
//     centre, which is the zone's.
//
// The engine places the zone's cells with Z(-az) x X(ax) x Y(-ay) in the
// scene's axes; each node above turns about one of those axes.

namespace lumira {

class TAcousticProject;
class TControl3D;
class TDummy;
class TMappingZone;
class TZeExtrudedShape3D;

// Builds the zone's 3D object under `parent` (a node at the scene's origin,
// not turned), stores it in the zone's GraphicalObject and places it. The
// shape links to the zone's map state, mapping sides and materials and to
// the project's ZonasCrecenParriba flag: free the object before the zone.
TDummy* BuildZoneObject(TAcousticProject& project, TMappingZone& zone, TControl3D& parent);

// The first child of the first child of the zone's 3D object (where the
// listening surface is), or null.
TControl3D* ZoneSurface(const TMappingZone& zone);
// The same node as a zone shape, or null.
TZeExtrudedShape3D* ZoneShape(const TMappingZone& zone);

// Brings the 3D object in line with the zone after a change: place, turns,
// rotation centre, sizes, listening offset and outline; rebuilds the
// meshes. Nothing when the zone has no shape.
void PlaceZoneObject(TMappingZone& zone);

}  // namespace lumira
