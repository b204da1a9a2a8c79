/*
 * Builds and updates an ornament's 3D object: a dummy under the scene parent with the model copy
 * as its first child, which OrnamentModel3D finds again. The place, turn and size functions each
 * read the ornament and write through its GraphicalObject link.
 */
#include "venue/ornament_object3d.h"

#include <memory>

#include "model/ornament.h"
#include "platform/scene3d/dummy.h"
#include "scene/model3d.h"
#include "scene/node_release.h"

namespace lumira {

TDummy& BuildOrnamentObject3D(TOrnament& ornament, const TModel3D& modelTemplate, TMaterialSource* material,
                              TControl3D& parent) {
  TDummy* dummy = parent.AddObject(std::make_unique<TDummy>());
  dummy->SetTagObject(&ornament);
  TModel3D* copy = dummy->AddObject(std::make_unique<TModel3D>());
  // The link is set before the sizing, turning and placing below, which all reach the object
  // through it.
  ornament.GraphicalObject = dummy;
  copy->SetTagObject(&ornament);
  copy->SetScale(ornament.Scale());
  copy->SetWrapMode(modelTemplate.WrapMode());
  CopyMeshCollection(modelTemplate, *copy);
  copy->SetMaterialOfMeshes(material);
  copy->SetHitTest(true);
  copy->SetAutoCapture(true);
  SizeOrnamentObject3D(ornament);
  SetOrnamentRotation(ornament);
  PlaceOrnamentObject3D(ornament);
  return *dummy;
}

TModel3D* OrnamentModel3D(const TOrnament& ornament) {
  // The copy must stay the dummy's first child; any other first child gives null.
  return ornament.GraphicalObject != nullptr ? dynamic_cast<TModel3D*>(ornament.GraphicalObject->Child(0))
                                             : nullptr;
}

void PlaceOrnamentObject3D(const TOrnament& ornament) {
  TControl3D* dummy = ornament.GraphicalObject;
  if (dummy == nullptr) return;
  dummy->SetPosition(ornament.Position());
  dummy->SetRotationCenter(ornament.RotationCenter());
  if (TModel3D* copy = OrnamentModel3D(ornament)) copy->SetRotationCenter(ornament.RotationCenter());
}

void SetOrnamentRotation(const TOrnament& ornament) {
  TControl3D* dummy = ornament.GraphicalObject;
  if (dummy == nullptr) return;
  // The dummy stays unturned, so only the copy turns, about the rotation centre that
  // PlaceOrnamentObject3D gives it.
  dummy->SetRotationAngle({0, 0, 0});
  TModel3D* copy = OrnamentModel3D(ornament);
  if (copy == nullptr) return;
  copy->SetRotationAngle({0, 0, 0});
  const TPoint3D& a = ornament.RotationAngle();
  // Angles (10, 20, 30) give the copy (10, -20, -30).
  copy->SetRotationAngle({a.X, -a.Y, -a.Z});
}

void SizeOrnamentObject3D(const TOrnament& ornament) {
  if (TModel3D* copy = OrnamentModel3D(ornament)) {
    // The dummy keeps its size; only the copy is sized.
    copy->SetWidth(ornament.Width());
    copy->SetHeight(ornament.Height());
    copy->SetDepth(ornament.Depth());
  }
}

void ReleaseOrnamentObject3D(TOrnament& ornament) { ReleaseLinkedNode(ornament.GraphicalObject); }

}  // namespace lumira
