/*
 * Builds, places and frees the scene nodes of one cluster or column. BuildClusterContainer hangs a
 * hit-tested dummy under a parent node and links it both ways with the group.
 * BuildClusterCabinetObject hangs one dummy per cabinet under that container, and each holds a
 * mesh filled from the model's template; it needs the container to exist first. The Place
 * functions copy the model's position, rotation centre and rotation onto existing nodes and skip
 * missing ones. ReleaseClusterContainer unlinks everything before the container goes.
 */
#include "clusters/cluster_object3d.h"

#include <memory>

#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/group_mesh.h"
#include "platform/scene3d/dummy.h"
#include "scene/model3d.h"
#include "sources/cabinet_object3d.h"

namespace lumira {
namespace {

// A node without a parent is left untouched, as is a null one.
void FreeNode(TControl3D* node) {
  if (node == nullptr) return;
  if (TControl3D* parent = node->Parent()) parent->DeleteObject(node);
}

}  // namespace

TDummy& BuildClusterContainer(TCluster& group, TControl3D& parent) {
  TDummy* container = parent.AddObject(std::make_unique<TDummy>());
  container->SetHitTest(true);
  container->SetTagObject(&group);
  group.GraphicalObject = container;
  // The container is placed at once, so it never shows at the origin before the first draw.
  PlaceClusterContainer(group);
  return *container;
}

TModel3D* BuildClusterCabinetObject(TCabinet& cabinet, std::size_t place, TCluster& group,
                                    const TModel3D& modelTemplate) {
  // No container means there is nowhere to hang the cabinet, so nothing is built and the cabinet
  // stays unlinked.
  if (group.GraphicalObject == nullptr) return nullptr;
  TDummy* dummy = group.GraphicalObject->AddObject(std::make_unique<TDummy>());
  TModel3D* mesh = dummy->AddObject(std::make_unique<TModel3D>());
  cabinet.GraphicalObject = dummy;
  CopyTemplateInto(modelTemplate, *mesh);
  NameGroupMesh(*mesh, group, place);
  mesh->SetHitTest(true);
  mesh->SetAutoCapture(true);
  PlaceClusterCabinet(cabinet);
  return mesh;
}

void PlaceClusterContainer(const TCluster& group) {
  TControl3D* container = group.GraphicalObject;
  if (container == nullptr) return;
  container->SetRotationCenter(group.RotationCenter());
  container->SetPosition(group.Position());
  container->SetRotationAngle({0, 0, 0});
  container->SetRotationAngle(group.RotationAngle());
}

void PlaceClusterCabinet(const TCabinet& cabinet) {
  TControl3D* dummy = cabinet.GraphicalObject;
  if (dummy == nullptr) return;
  dummy->SetPosition(cabinet.Position());
  dummy->SetRotationCenter(cabinet.RotationCenter());
  SetObj3DRotation(cabinet);
}

void ReleaseClusterContainer(TCluster& group) {
  // The cabinets' dummies hang under the container and are freed with it, so their links are
  // cleared first to leave no cabinet pointing at a freed node.
  for (TCabinet* cabinet : group.CabinetList) cabinet->GraphicalObject = nullptr;
  TControl3D* container = group.GraphicalObject;
  group.GraphicalObject = nullptr;
  FreeNode(container);
}

}  // namespace lumira
