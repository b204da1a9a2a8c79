#pragma once
// While a whole subtree is placed node by node (a chain of thousands, each
// hanging from the one before), each change would walk every node below it
// (MatrixChanged -> RecalcAbsolute), once per node: quadratic. A hold keeps
// the changes made on this thread to the nodes' own matrices (always
// current: they are computed when read) and lets the subtree's root walk
// its nodes once when the hold ends. Only nodes of the root's subtree may
// change meanwhile, and nothing may read what a node's RecalcAbsolute
// derives (a cabinet's scene place, a source's) before the hold ends.
// The root asks for one repaint at the end in place of every node's.
// Holds nest; a root inside an outer hold's subtree is walked with it.

namespace lumira {

class TControl3D;

class TPlacementHold {
public:
  explicit TPlacementHold(TControl3D& root);
  ~TPlacementHold();
  TPlacementHold(const TPlacementHold&) = delete;
  TPlacementHold& operator=(const TPlacementHold&) = delete;

  // A hold is on: placement changes on this thread walk no subtree.
  static bool Holding();

private:
  TControl3D& root_;
  TPlacementHold* outer_;
};

}  // namespace lumira
