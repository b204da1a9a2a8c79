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
// as a paste does; every end of either puts them back. The places are
// written as one commit (Changed, Position for each object, the workers
// paused once), after the flags are back.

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

// What the drag asks of the window and of the duplication.
class IDragHost {
public:
  virtual ~IDragHost() = default;
  // The current view's per-axis factor of every mouse-driven move.
  virtual TPoint3D MoveMask() const = 0;
  // In-place copies of `list`, which become the selection.
  virtual void CreateDuplicationObjects(const std::vector<TZeControl3D*>& list) = 0;
  // True while copies are being made: the mouse is not followed.
  virtual bool CreatingDuplication() const = 0;
  // The viewport's and the input planes' cursor.
  virtual void SetViewCursors(TCursor cursor) = 0;
  // The input planes take presses, or not (off after a paste).
  virtual void SetInputAxesHitTest(bool value) = 0;
  virtual void ShowIfActiveLayerInvisible() = 0;
  virtual void Repaint() = 0;
  // A carried move ended: the render controls and the memory shown.
  virtual void MoveEnded() = 0;
  // The copies of a paste or an Alt-drag put in place by `place`; with
  // thousands of them it takes a while, which the host may show.
  virtual void PlaceCopies(const std::function<void()>& place) { place(); }
};

// The value an editor field keeps of `value` with `pattern` ("0.000",
// "0.00"): formatted as the field shows it and read back.
double AsShown(double value, const char* pattern);

class TSelectionDrag {
public:
  TSelectionDrag(TProjectDocument& document, TSelection& selection, TPasteState& paste);
  TSelectionDrag(const TSelectionDrag&) = delete;
  TSelectionDrag& operator=(const TSelectionDrag&) = delete;

  // The window and the duplication; set before the first move.
  void SetHost(IDragHost& host) { host_ = &host; }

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
  // A paste or an Alt-drag carries copies that no release has placed yet.
  bool Carrying() const;
  bool DuplicationCreated() const { return duplicationCreated_; }

private:
  // The release's work on the carried copies: the flags back, the places
  // written, the hit points, maps and microphones.
  void PlaceCarriedCopies();
  void CommitPlace(TZeControl3D& object);

  TProjectDocument& document_;
  TSelection& selection_;
  TPasteState& paste_;
  IDragHost* host_ = nullptr;
  TSubscription removals_;
  std::vector<std::pair<TZeControl3D*, TPoint3D>> offsets_;
  std::optional<TSceneRay> lastMove_;
  std::optional<TBulkEditGuard> altHeld_;
  bool altDuplication_ = false;
  bool duplicationCreated_ = false;
};

}  // namespace lumira
