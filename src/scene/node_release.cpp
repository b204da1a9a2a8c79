/*
 * Deletes the node only when it has a parent; the link is null afterwards in every case.
 */
#include "scene/node_release.h"

#include "platform/scene3d/control3d.h"

namespace lumira {

void ReleaseLinkedNode(TControl3D*& link) {
  TControl3D* node = link;
  link = nullptr;
  if (node == nullptr) return;
  if (TControl3D* parent = node->Parent()) parent->DeleteObject(node);
}

}  // namespace lumira
