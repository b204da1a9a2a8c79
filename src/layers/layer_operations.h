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
// published as Changed); removed objects and layers go through the
// document's removal hook, which purges them from every list and pointer.

#include <functional>
#include <span>
#include <string>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TProjectDocument;
class TZeControl3D;
class TZeLayer;

// The window's services the operations use; empty ones do nothing.
struct TLayerHooks {
  // Removes one object of a deleted layer by its kind (its builder's own
  // removal: the cabinet list, the array tabs...).
  std::function<void(TZeControl3D& object)> RemoveObject;
  std::function<void()> UnSelectAllObjects;
  std::function<void()> UpdateAllSelection;
  // The viewport draws again.
  std::function<void()> Repaint;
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

// The editor of every locked object shows its lock again.
void UpdateLockViews(const TProjectDocument& document);

class TLayerOperations {
public:
  // `defaultColors`: the colours new layers take in turn (the window's ten
  // default layer colours); it must outlive the operations.
  TLayerOperations(TProjectDocument& document, std::span<const TAlphaColor> defaultColors);
  TLayerOperations(const TLayerOperations&) = delete;
  TLayerOperations& operator=(const TLayerOperations&) = delete;

  void SetHooks(TLayerHooks hooks) { FHooks = std::move(hooks); }

  // --- new layers -------------------------------------------------------------
  // Numbered with the count of layers before it, named "Layer " + number,
  // coloured with the next default colour (the global layer took the
  // first at start-up).
  TZeLayer& AddLayer();
  int NewLayerColorID() const { return FNewLayerColorID; }
  // A cleared project: the next layer takes the first colour again.
  void RestartLayerColors() { FNewLayerColorID = 0; }

  // --- objects joining a layer (builders) ------------------------------------
  // The object joins the layer's list, takes its visibility, its own lock
  // `isLocked`, and joins the locked list when the layer is locked.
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

  // --- selection and editors ----------------------------------------------------------
  // Selects every object of the layer (after unselecting all); nothing for
  // an empty layer.
  void SelectLayer(TZeLayer& layer);
  // The editors of the layer's objects show them again.
  void UpdateLayerFrame(const TZeLayer& layer) const;
  void UpdateAllLayerFrames() const;

  // --- the hidden active layer ----------------------------------------------------------
  // Yes at once for a visible active layer, else the question's answer.
  bool CheckIfAddingOnInvisibleLayer() const;
  void ShowIfActiveLayerInvisible() const;

private:
  // What a moved object takes from its new layer besides the layer itself.
  struct TLayerTake {
    bool Visibility = true;
    bool Lock = true;
  };
  void RemoveObjectsOf(TZeLayer& layer);
  void MoveToLayer(TZeControl3D& object, TZeLayer& target, TLayerTake take);
  void Repaint() const;

  TProjectDocument& FDocument;
  std::span<const TAlphaColor> FColors;
  int FNewLayerColorID = 1;
  TLayerHooks FHooks;
};

}  // namespace lumira
