#pragma once
// TSelectionDrag: the selection following the mouse. A Shift-drag carries
// the selected objects along the ray; an Alt-drag first makes in-place
// copies of the selection and carries those; a paste carries its copies
// from the paste until the release. Only the 3D objects move while the
// mouse does (objects locked by their own lock or their layer's stay);
// the release writes the new places into the model, rounded as the
// editors show them (the millimetre, the centimetre for ornaments).
//
// A zone's 3D object stands at its begin point in scene axes (height as
// -Y), so every kind is carried the same way and a zone's begin point is
// read back from its 3D object by one rule, whichever move placed it.
//
// An Alt-drag holds the bulk-edit flags from its first move to its end,
// as a paste does; every end of either puts them back.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "document/bulk_edit_guard.h"
#include "document/project_document.h"
#include "platform/cursor_service.h"
#include "platform/scene3d/mouse_dispatch.h"

namespace lumira {

class TPasteState;
class TSelection;

struct TDragHooks {
  // The current view's per-axis factor of every mouse-driven move.
  std::function<TPoint3D()> MoveMask;
  // In-place copies of `list`, which become the selection.
  std::function<void(const std::vector<TZeControl3D*>& list)> CreateDuplicationObjects;
  // True while copies are being made: the mouse is not followed.
  std::function<bool()> CreatingDuplication;
  // The viewport's and the input planes' cursor.
  std::function<void(TCursor)> SetViewCursors;
  std::function<void()> ShowIfActiveLayerInvisible;
  // The object's editor shows its new place.
  std::function<void(TZeControl3D&)> Placed;
  std::function<void()> Repaint;
  // A carried move ended: the selection, render controls and memory shown.
  std::function<void()> MoveEnded;
};

// The value an editor field keeps of `value` with `pattern` ("0.000",
// "0.00"): formatted as the field shows it and read back.
double AsShown(double value, const char* pattern);

class TSelectionDrag {
public:
  TSelectionDrag(TProjectDocument& document, TSelection& selection, TPasteState& paste);
  TSelectionDrag(const TSelectionDrag&) = delete;
  TSelectionDrag& operator=(const TSelectionDrag&) = delete;

  void SetHooks(TDragHooks hooks) { hooks_ = std::move(hooks); }

  // Records where each selected object stands against the ray (locked
  // ones too).
  void BeginDragSelection(const TSceneRay& ray);
  // Moves the 3D object of every selected, unlocked object with the ray.
  void DragSelection(const TSceneRay& ray);
  // Records the offsets for a ray from the camera (absolute place) to the
  // centre of the selection's box.
  void AimRayAtSelection(const TPoint3D& camera);
  // After a paste: the copies jump under the mouse's last known ray.
  void MoveUnderMouse(const TPoint3D& camera);
  // Every move over an object: with Alt and the left button held, the
  // first move away from `pressedAt` copies the selection in place; the
  // copies then follow the ray.
  void AltDragDuplicate(TShiftState shift, const TPointF& at, const TPointF& pressedAt, const TSceneRay& ray);
  // Every move while a paste runs: its copies follow the ray.
  void TrackPastePosition(const TSceneRay& ray);
  // With `commit`, the selection's 3D places written into the model.
  void SyncSelectionFrames(bool commit);
  // Every release: an Alt-drag duplication or a paste is committed and
  // ended, with every flag back, the hit points, maps and microphones
  // recalculated. Nothing after a plain drag (its release committed it).
  void EndMoveSelection();

  bool IsAltDuplication() const { return altDuplication_; }
  bool DuplicationCreated() const { return duplicationCreated_; }

private:
  TPoint3D MoveMask() const;
  void CommitPlace(TZeControl3D& object);

  TProjectDocument& document_;
  TSelection& selection_;
  TPasteState& paste_;
  TDragHooks hooks_;
  TSubscription removals_;
  std::vector<std::pair<TZeControl3D*, TPoint3D>> offsets_;
  std::optional<TSceneRay> lastMove_;
  std::optional<TBulkEditGuard> altHeld_;
  bool altDuplication_ = false;
  bool duplicationCreated_ = false;
};

}  // namespace lumira
