#pragma once
// The 3D object of an ornament: a dummy at the ornament's position,
// turning about its rotation centre, holding a copy of the library model
// (a deep copy of the template's meshes, in the model's material) sized as
// the ornament and turned by (X, -Y, -Z) of its angles. The ornament's
// GraphicalObject is the dummy; the copy carries the ornament as its tag
// object and the viewport's mouse handlers.

namespace lumira {

class TControl3D;
class TDummy;
class TMaterialSource;
class TModel3D;
class TOrnament;

// Builds the object under `parent`, links it and places it.
TDummy& BuildOrnamentObject3D(TOrnament& ornament, const TModel3D& modelTemplate, TMaterialSource* material,
                              TControl3D& parent);
// The model copy, or null without a 3D object.
TModel3D* OrnamentModel3D(const TOrnament& ornament);
// Position and rotation centres follow the ornament.
void PlaceOrnamentObject3D(const TOrnament& ornament);
// Both rotations back to zero, then the copy's (X, -Y, -Z).
void SetOrnamentRotation(const TOrnament& ornament);
// The copy takes the ornament's width, height and depth.
void SizeOrnamentObject3D(const TOrnament& ornament);
// Frees the object (the scene owns it) and clears the link.
void ReleaseOrnamentObject3D(TOrnament& ornament);

}  // namespace lumira
