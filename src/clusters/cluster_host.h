#pragma once
// What the window's clusters and beam-steering columns (their builders,
// editors and removals) ask of the main window: IGroupTabs, one per tab
// control their editors live in (the clusters' shared with the line
// arrays, the columns' own), and IClusterHost for the rest: the
// selection, the mouse on their meshes, the single cabinets an exploded
// cluster becomes, the library picker and the editors' menus.

#include "viewport_tools/object_mouse.h"

namespace lumira {

class TCabinet;
class TCluster;
class TClusterEditor;
class TControl3D;
class TObject;
class TObjectRef;
struct TNewCabinet;

class IGroupTabs {
public:
  virtual ~IGroupTabs() = default;
  // Makes the group's tab with its editor, makes it the active tab, stores
  // the tab's index in the group's Tag and returns the editor's presenter
  // (the tab keeps the editor).
  virtual TClusterEditor& AddEditor(TCluster& group) = 0;
  // The tab whose tag object is the group goes, with its editor, once the
  // event under way has ended.
  virtual void ReleaseEditor(TCluster& group) = 0;
  // Every tab's text and its object's Tag follow the tab order.
  virtual void SortTabs() = 0;
  // The active tab's tag object, or null.
  virtual TObject* ActiveTabObject() const = 0;
};

class IClusterHost {
public:
  virtual ~IClusterHost() = default;

  // --- selection -------------------------------------------------------------------
  virtual void UnSelectAllObjects() = 0;
  // The editors follow the selection (after a removal from an editor).
  virtual void ShowSelectionForEdition() = 0;

  // --- scene -------------------------------------------------------------------------
  // The window's mouse handlers of `kind` on a cabinet's mesh.
  virtual void BindMesh(TControl3D& mesh, TMouseKind kind) = 0;
  virtual void Repaint() = 0;
  // A project is being opened (its builders run).
  virtual bool IsOpeningProject() const = 0;

  // --- single cabinets ------------------------------------------------------------------
  // A single cabinet made for an exploded cluster (null: none made).
  virtual TCabinet* CreateCabinet(const TNewCabinet& spec) = 0;
  // The single cabinets' list lays its rows out again.
  virtual void ArrangeCabinetFrames() = 0;

  // --- the library picker --------------------------------------------------------------
  // Ends a placement tool under way (before the picker shows).
  virtual void EndPlacement() = 0;
  // The picker for a beam-steering model: its registry index, or -1 for
  // none.
  virtual int PickBeamSteeringModel() = 0;
  // The viewport's mouse goes back to its default action.
  virtual void DefaultMouseAction() = 0;

  // --- the editors' menus at the mouse ------------------------------------------------------
  // The model menu and "Change to Layer", opened for a group.
  virtual void PopupModels(const TObjectRef& object) = 0;
  virtual void PopupChangeLayer(const TObjectRef& object) = 0;
};

}  // namespace lumira
