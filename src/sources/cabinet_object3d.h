#pragma once
// The 3D object of a single cabinet: a dummy placed at the cabinet's
// position and turned by its Y and Z rotations, holding one mesh model (a
// deep copy of the model's library template) turned by the cabinet's X
// rotation with its placement. The cabinet's GraphicalObject is the dummy;
// the mesh carries the cabinet as its tag object.

#include "document/change.h"
#include "platform/scene3d/control3d.h"

namespace lumira {

class TCabinet;
class TDummy;
class TModel3D;
struct TSourceMaterials;

// Builds the object under `parent`, links it and places it; the mesh takes
// hits and keeps the mouse while a button is held.
TDummy& BuildCabinetObject3D(TCabinet& cabinet, const TModel3D& modelTemplate, TControl3D& parent);
// The cabinet's mesh, or null without a 3D object.
TModel3D* CabinetModel3D(const TCabinet& cabinet);
// The mesh takes another template: its size, scale, turn, wrap mode and
// a deep copy of its meshes.
void CopyTemplateInto(const TModel3D& modelTemplate, TModel3D& mesh);

// The object follows the cabinet's position and rotation centre.
void PlaceCabinetObject3D(const TCabinet& cabinet);
// The object follows the cabinet's rotation: the dummy (0, Y, Z), the mesh
// the X turn of the cabinet's sources. Nothing without a 3D object.
void SetObj3DRotation(const TCabinet& cabinet);
// Every mesh of the object: BoxMaterial while the cabinet is on, else
// UnactiveMaterial. Nothing without a 3D object.
void SetMaterialInCabinet(const TCabinet& cabinet, TSourceMaterials& materials);
// The object follows a change of the cabinet's fields: a new model takes
// `modelTemplate`'s mesh (when given), and the place, the turn, the
// material, the visibility and the selection's look follow. Nothing
// without a 3D object.
void ShowCabinetChange(const TCabinet& cabinet, TFieldBits fields, TSourceMaterials& materials,
                       const TModel3D* modelTemplate);
// Frees the object (the scene owns it) and clears the link.
void ReleaseCabinetObject3D(TCabinet& cabinet);

}  // namespace lumira
