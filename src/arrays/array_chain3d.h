#pragma once
// The 3D objects of a line array. They mirror the array's chain in the
// model node for node: a container dummy standing for the array (its
// position and its X and Y turns), and for every element of the chain a
// joint dummy (the element's direction joint: its Y turn) holding the
// element's mesh (a copy of its model's library template, placed and
// turned as the element; a spacer's mesh stays empty). Each joint hangs
// from the mesh of the element before it, the first from the container,
// so the whole chain moves with the container and every joint adds its
// element's own turn.
//
// The window's array links them: the array's GraphicalObject is the
// container and each element's GraphicalObject its mesh. Each mesh names
// the array, a cabinet's mesh also the cabinet's place among the array's
// cabinets (model/group_mesh.h). Pictures of an array (the wizard's
// preview, the mechanics window) build the same chain without linking it.

#include <cstddef>
#include <vector>

namespace lumira {

class TCabArray;
class TControl3D;
class TDummy;
class TMaterialSource;
class TModel3D;
class TModelLibrary;

struct TArrayChain3D {
  TDummy* Container = nullptr;
  // The mesh of ArrayList entry j + 1 at j.
  std::vector<TModel3D*> Meshes;
};

// The link of a chain element (cabinet, rigging frame, spacer or joint) to
// its 3D object; null for anything else.
TControl3D** Object3DLinkOf(TControl3D& element);

// Builds the chain under `parent` and places it. Each element takes its
// template's width, height and depth; the meshes take `material`.
TArrayChain3D BuildArrayChain3D(TCabArray& array, const TModelLibrary& library, TControl3D& parent,
                                TMaterialSource* material);
// The array's and its elements' links point at the chain.
void LinkArrayChain3D(TCabArray& array, const TArrayChain3D& chain);
// The chain the links name (meshes null where an element has none).
TArrayChain3D LinkedArrayChain3D(const TCabArray& array);

// The container takes the array's position and its X and Y turns.
void PlaceArrayContainer(const TCabArray& array, TControl3D& container);
// Every joint and mesh, from chain entry `from` on (1: all), takes its model
// node's placement.
void PlaceArrayElements(const TCabArray& array, const TArrayChain3D& chain, std::size_t from = 1);

// The mesh of a new last element, hung under the mesh before it (the
// container for the first) and placed; the element takes its template's
// size. Null when there is nothing to hang it from.
TModel3D* AppendElementObject3D(TCabArray& array, const TArrayChain3D& chain, const TModelLibrary& library,
                                TMaterialSource* material);

// Frees the array's 3D objects (the container holds them all) and clears
// the links of the array and of every element.
void ReleaseArrayObject3D(TCabArray& array);
// Frees the 3D objects of chain entry `index` and of every entry after it
// (they hang from it) and clears their links.
void ReleaseElementObjects3D(TCabArray& array, std::size_t index);

}  // namespace lumira
