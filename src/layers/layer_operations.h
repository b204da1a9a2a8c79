#pragma once
// TLayerOperations: what the main window does with layers, without any
// widget: new layers with their numbers, names and default colours, the
// active layer, objects joining a layer, deleting a layer with its
// objects, moving objects between layers, selecting a layer's objects,
// refreshing the editors of a layer's objects, and the questions asked
// before adding into a hidden active layer. The layer panel, its frames
// and the layer menus are the window's; they call these.
//
// Objects change through the document's commit path (each moved object is
// published as Changed, with the cabinets of a group, so their editors
// follow); removed objects and layers go through the document's removal
// hook, which purges them from every list and pointer.

#include <span>
#include <string>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TProjectDocument;
class TZeControl3D;
class TZeLayer;

// What the operations ask of the window.
class ILayerHost {
public:
  virtual ~ILayerHost() = default;
  // Removes one object of a deleted layer by its kind (its builder's own
  // removal: the cabinet list, the array tabs...).
  virtual void RemoveSceneObject(TZeControl3D& object) = 0;
  // The selection becomes `objects`, in their order, as one change.
  virtual void SelectOnly(std::span<TZeControl3D* const> objects) = 0;
  // The viewport draws again.
  virtual void Repaint() = 0;
};

// The exact texts of the operations' messages.
inline constexpr std::string_view kLayerLockedMessage = "Layer is Locked. Cannot be Deleted";
inline constexpr std::string_view kInvisibleLayerQuestion =
    "Active Layer is not visible.\n\nDo you want to continue adding this?";
inline constexpr std::string_view kInvisibleLayerInformation =
    "The active layer is not visible, remember that the created objects will not be displayed.";
inline constexpr std::string_view kNotMovedSuffix = " objects are found in a locked layer and cannot be moved";
inline constexpr std::string_view kAllLockedMessage =
    "All selected objects are found in a locked layer and cannot be moved";

// "Delete Layer n (name)?" and its variant for a layer with locked objects.
std::string DeleteLayerQuestion(const TZeLayer& layer, bool hasLockedObjects);

class TLayerOperations {
public:
  // `defaultColors`: the colours new layers take in turn (the window's ten
  // default layer colours); it must outlive the operations.
  TLayerOperations(TProjectDocument& document, std::span<const TAlphaColor> defaultColors, ILayerHost& host);
  TLayerOperations(const TLayerOperations&) = delete;
  TLayerOperations& operator=(const TLayerOperations&) = delete;

  // --- new layers -------------------------------------------------------------
  // Numbered with the count of layers before it, named "Layer " + number,
  // coloured with the next default colour (the global layer took the
  // first at start-up).
  TZeLayer& AddLayer();
  int NewLayerColorID() const { return FNewLayerColorID; }
  // A cleared project: the next layer takes the first colour again.
  void RestartLayerColors() { FNewLayerColorID = 0; }

  // --- objects joining a layer (builders) ------------------------------------
  // The object joins the layer's list, takes its visibility and its own
  // lock `isLocked`, and joins the locked list when it is locked by itself
  // or by the layer: every builder (an open, an import, a paste, a new
  // object) lists what it makes locked, so that the unlock commands reach
  // it. The lock must be set here, before the object's editor is made.
  void JoinLayer(TZeControl3D& object, TZeLayer& layer, bool isLocked) const;

  // --- deleting ------------------------------------------------------------------
  // Asks first; removes the layer's objects that are not locked and the
  // layer itself; locked objects stay, moved to the global layer. The
  // active layer becomes the global layer and the layers are renumbered.
  // False when nothing was deleted (the global layer, a locked layer, an
  // answer other than Yes).
  bool RemoveLayer(TZeLayer& layer);

  // --- moving objects ----------------------------------------------------------------
  // Moves the selected objects whose layer is not locked into `target`;
  // returns how many stayed behind (after telling how many).
  int MoveSelectionToLayer(TZeLayer& target);
  // Every selected object lies in a locked layer (false for none selected).
  bool AllSelectedInLockedLayers() const;
  // Moves one object, whatever the locks; a cluster or column keeps its own
  // visibility and lock and passes only its layer to its cabinets.
  void ChangeToLayer(TZeControl3D& object, TZeLayer& target);

  // --- selection ------------------------------------------------------------------------
  // Selects every object of the layer (after unselecting all); nothing for
  // an empty layer.
  void SelectLayer(TZeLayer& layer);

  // --- the hidden active layer ----------------------------------------------------------
  // Yes at once for a visible active layer, else the question's answer.
  bool CheckIfAddingOnInvisibleLayer() const;
  void ShowIfActiveLayerInvisible() const;

private:
  // What a moved object takes from its new layer besides the layer itself.
  struct TLayerTake {
    bool Visibility = true;
    bool Lock = true;
    bool Listed = true;  // the object is still on its old layer's list
  };
  void RemoveObjectsOf(TZeLayer& layer);
  void MoveToLayer(TZeControl3D& object, TZeLayer& target, TLayerTake take);
  // The objects moved as one commit (the workers paused once, the views
  // told once).
  void MoveAllToLayer(std::span<TZeControl3D* const> objects, TZeLayer& target, TLayerTake take);

  TProjectDocument& FDocument;
  std::span<const TAlphaColor> FColors;
  ILayerHost& FHost;
  int FNewLayerColorID = 1;
};

}  // namespace lumira
