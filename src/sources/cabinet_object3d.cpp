/*
 * Builds and updates a cabinet's 3D scene objects. A dummy node added under a parent holds one
 * mesh child copied from a model template, and the cabinet keeps the dummy in GraphicalObject. The
 * mesh is found again as the dummy's child 0. The placement, rotation, material and change updates
 * all reach the objects through that pointer and do nothing while it is null. ShowCabinetChange
 * applies only the updates its changed-field bits select, and ReleaseCabinetObject3D clears the
 * pointer before it removes the node from its parent.
 */
#include "sources/cabinet_object3d.h"

#include <memory>

#include "model/cabinet.h"
#include "platform/scene3d/dummy.h"
#include "scene/model3d.h"
#include "sources/source_materials.h"

namespace lumira {

TDummy& BuildCabinetObject3D(TCabinet& cabinet, const TModel3D& modelTemplate, TControl3D& parent) {
  TDummy* dummy = parent.AddObject(std::make_unique<TDummy>());
  // The mesh must be the dummy's first child, because CabinetModel3D looks it up at index 0.
  TModel3D* mesh = dummy->AddObject(std::make_unique<TModel3D>());
  cabinet.GraphicalObject = dummy;
  CopyTemplateInto(modelTemplate, *mesh);
  mesh->SetTagObject(&cabinet);
  mesh->SetHitTest(true);
  mesh->SetAutoCapture(true);
  // Placement and rotation must come after GraphicalObject is set, since both helpers read the
  // dummy from the cabinet and return early while it is null.
  PlaceCabinetObject3D(cabinet);
  SetObj3DRotation(cabinet);
  return *dummy;
}

TModel3D* CabinetModel3D(const TCabinet& cabinet) {
  // dynamic_cast gives null when child 0 is not a TModel3D, so callers get null in that case too.
  return cabinet.GraphicalObject != nullptr ? dynamic_cast<TModel3D*>(cabinet.GraphicalObject->Child(0)) : nullptr;
}

void CopyTemplateInto(const TModel3D& modelTemplate, TModel3D& mesh) {
  mesh.SetWidth(modelTemplate.Width());
  mesh.SetHeight(modelTemplate.Height());
  mesh.SetDepth(modelTemplate.Depth());
  mesh.SetScale(modelTemplate.Scale());
  mesh.SetRotationAngle(modelTemplate.RotationAngle());
  mesh.SetWrapMode(modelTemplate.WrapMode());
  CopyMeshCollection(modelTemplate, mesh);
}

void PlaceCabinetObject3D(const TCabinet& cabinet) {
  TControl3D* dummy = cabinet.GraphicalObject;
  if (dummy == nullptr) return;
  dummy->SetPosition(cabinet.Position());
  dummy->SetRotationCenter(cabinet.RotationCenter());
  if (TModel3D* mesh = CabinetModel3D(cabinet)) mesh->SetRotationCenter(cabinet.RotationCenter());
}

void SetObj3DRotation(const TCabinet& cabinet) {
  TControl3D* dummy = cabinet.GraphicalObject;
  if (dummy == nullptr) return;
  dummy->SetRotationAngle({0, 0, 0});
  // The mesh carries the tilt alone, whatever angles its template was left
  // with by a placement preview.
  if (TControl3D* mesh = dummy->Child(0)) mesh->SetRotationAngle({static_cast<float>(cabinet.DummySourceRotationX()), 0, 0});
  // X goes to the mesh and Y and Z go to the dummy, so the mesh's tilt is applied inside the
  // dummy's turn.
  dummy->SetRotationAngle({0, cabinet.RotationAngle().Y, cabinet.RotationAngle().Z});
}

void SetMaterialInCabinet(const TCabinet& cabinet, TSourceMaterials& materials) {
  TModel3D* mesh = CabinetModel3D(cabinet);
  if (mesh == nullptr) return;
  mesh->SetMaterialOfMeshes(cabinet.Active() ? &materials.BoxMaterial : &materials.UnactiveMaterial);
  mesh->Repaint();
}

void ShowCabinetChange(const TCabinet& cabinet, TFieldBits fields, TSourceMaterials& materials,
                       const TModel3D* modelTemplate) {
  TControl3D* dummy = cabinet.GraphicalObject;
  if (dummy == nullptr) return;
  // With the Model bit set, placement, rotation and material are redone even without their own
  // bits. Active alone only swaps the material; Model alone recopies, places, rotates and
  // re-materials but leaves visibility as it is.
  const bool model = (fields & FieldBit::Model) != 0;
  TModel3D* mesh = CabinetModel3D(cabinet);
  if (model && modelTemplate != nullptr && mesh != nullptr) CopyTemplateInto(*modelTemplate, *mesh);
  if (model || (fields & (FieldBit::Position | FieldBit::Rotation)) != 0) PlaceCabinetObject3D(cabinet);
  // The template's angles are the placement preview's; the cabinet keeps
  // its own tilt.
  if (model || (fields & FieldBit::Rotation) != 0) SetObj3DRotation(cabinet);
  if (model || (fields & FieldBit::Active) != 0) SetMaterialInCabinet(cabinet, materials);
  if ((fields & FieldBit::Visible) != 0) dummy->SetVisible(cabinet.Visible());
  if ((fields & FieldBit::Selection) != 0) dummy->Repaint();
}

void ReleaseCabinetObject3D(TCabinet& cabinet) {
  TControl3D* dummy = cabinet.GraphicalObject;
  // The pointer is cleared before the delete, so later helpers on this cabinet see null and return
  // early.
  cabinet.GraphicalObject = nullptr;
  if (dummy == nullptr) return;
  if (TControl3D* parent = dummy->Parent()) parent->DeleteObject(dummy);
}

}  // namespace lumira
