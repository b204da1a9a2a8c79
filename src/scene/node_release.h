#pragma once
// Freeing the scene node a model object links to (its GraphicalObject):
// the node goes with its subtree through its parent, and the link is
// cleared first, so nothing reaches the node while it goes.

namespace lumira {

class TControl3D;

void ReleaseLinkedNode(TControl3D*& link);

}  // namespace lumira
