#pragma once
// TSelectionEditing: the commands that edit the selection as a whole:
// copy, paste (the copies then follow the mouse until a release places
// them), delete sparing locked objects, lock and unlock, and duplication
// with offsets or mirrored. Each kind of object is copied and removed by
// its own builder, registered with SetKind; a kind without a builder is
// passed over. The flags a bulk edit needs are held by guards, so every
// way out of a command (a copy that cannot be made included) puts them
// back.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/acoustic_project.h"
#include "model/copy_offsets.h"
#include "viewport_tools/move_rotate.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/selection.h"

namespace lumira {

// What the builder of one kind does for these commands.
struct TKindEditing {
  // A copy of `source` made by `type` with `offsets` (a paste: zeaPaste,
  // zero offsets), added to the scene but not selected; null when it
  // cannot be made, leaving nothing behind.
  std::function<TZeControl3D*(TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets)> Duplicate;
  // Removes the object with its 3D objects and editor.
  std::function<void(TZeControl3D& object)> Remove;
  // Shows a moved and turned object at its new place (its 3D objects);
  // unset: ShowMovedObject.
  std::function<void(TZeControl3D& object)> Placed;
};

struct TEditingView {
  // A Yes/No question; true on Yes.
  std::function<bool(const std::string& question)> Confirm;
  std::function<void(std::string_view command, bool enabled)> Enable;
  // False when the user refuses to add to a hidden active layer.
  std::function<bool()> CheckIfAddingOnInvisibleLayer;
  // The copies of a paste start following the mouse.
  std::function<void()> AimRayAtSelection;
  // After a duplication or a deletion: render controls and memory read-out.
  std::function<void()> ShowMemoryInfo;
};

// "Delete all selected (and not locked) objects? (N)".
std::string DeleteQuestion(int members);

class TSelectionEditing {
public:
  TSelectionEditing(TProjectDocument& document, TSelection& selection, TPasteState& paste);
  TSelectionEditing(const TSelectionEditing&) = delete;
  TSelectionEditing& operator=(const TSelectionEditing&) = delete;

  void SetKind(TSelKind kind, TKindEditing editing) { kinds_[Index(kind)] = std::move(editing); }
  void SetView(TEditingView view) { view_ = std::move(view); }

  // --- copy, paste, delete ------------------------------------------------------
  void CopyActionExecute();
  bool IsCopied() const { return copied_; }
  // Ignored while a paste runs (false).
  bool PasteActionExecute();
  // In-place copies of `list`, selected; false when a copy could not be
  // made (the ones made stay selected).
  bool CreateDuplicationObjects(const std::vector<TZeControl3D*>& list);
  bool CreatingDuplication() const { return creating_; }
  // Asks, then deletes; nothing during a paste (Esc drops its copies).
  void DeleteActionExecute();
  // Deletes the unlocked members without asking: single cabinets first,
  // then the others from the last member to the first.
  void DeleteSelectedObjects();

  // --- locks -----------------------------------------------------------------------
  void LockSelected();
  void LockAllZones();
  void UnLockSelected();
  void UnLockAll();
  // Every locked object's editor shows its lock again.
  void UpdateLockViews();

  // --- duplication -------------------------------------------------------------
  // Copies of the selection (of the copy list for zeaPaste), kind after
  // kind, which become the selection. Nothing during a paste.
  void DuplicateSelected(TDuplicationType type, const TCopyOffsets& offsets);
  // The selected line arrays mirrored about Y, as they are: no question,
  // no flags, the sources staying selected beside their copies.
  void DuplicateArraySymYBClick();

  // --- move and rotate -----------------------------------------------------------
  // The selection moved and turned as one rigid group (locked members
  // stay), each member shown by its kind and its editor refreshed.
  void MoveAndRotate(const TRigidOffsets& offsets);

private:
  static std::size_t Index(TSelKind kind) { return static_cast<std::size_t>(kind); }
  const TKindEditing& Kind(const TZeControl3D& object) const { return kinds_[Index(SelKindOf(object))]; }
  TZeControl3D* CopyOf(TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets);
  void Enable(std::string_view command, bool enabled) const;
  void EnableLockCommands() const;

  TProjectDocument& document_;
  TSelection& selection_;
  TPasteState& paste_;
  TEditingView view_;
  std::array<TKindEditing, 7> kinds_;  // by TSelKind, None last
  bool copied_ = false;
  bool creating_ = false;
};

}  // namespace lumira
