#pragma once
// TSelectionEditing: the commands that edit the selection as a whole:
// copy, paste (the copies then follow the mouse until a release places
// them), delete sparing locked objects, lock and unlock, and duplication
// with offsets or mirrored. Each kind of object is copied and removed by
// its own builder (ISceneBuilders). The flags a bulk edit needs are held by
// guards, so every way out of a command (a copy that cannot be made
// included) puts them back. A lock command is one commit of the objects
// it locks (Changed, Lock for each, the workers paused once), so their
// editors show it, and a change to save when it changed a lock; the
// commands that need a locked object, a copied one or a zone follow the
// locked list, the copy list and the zones themselves. The copy list keeps
// the objects copied, not copies of them: it loses what is removed (a
// delete, a layer deleted, a project cleared), and Paste has nothing to
// paste once it is empty.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/acoustic_project.h"
#include "model/copy_offsets.h"
#include "viewport_tools/command_states.h"
#include "viewport_tools/move_rotate.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/selection.h"

namespace lumira {

// What the builders of the scene's kinds do for these commands.
class ISceneBuilders {
public:
  virtual ~ISceneBuilders() = default;
  // A copy of `source` made by `type` with `offsets` (a paste: zeaPaste,
  // zero offsets), added to the scene but not selected; null when it
  // cannot be made, leaving nothing behind.
  virtual TZeControl3D* Duplicate(TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets) = 0;
  // Removes the object with its 3D objects and editor.
  virtual void Remove(TZeControl3D& object) = 0;
  // Remove single cabinets, or zones, together: one pause of the workers
  // and one refresh of their rows or tabs for them all.
  virtual void RemoveCabinets(std::span<TCabinet* const> cabinets) = 0;
  virtual void RemoveZones(std::span<TMappingZone* const> zones) = 0;
  // Shows a moved and turned object at its new place (its 3D objects).
  virtual void ShowPlaced(TZeControl3D& object) = 0;
};

// What the commands ask of the window.
class IEditingHost {
public:
  virtual ~IEditingHost() = default;
  // A Yes/No question; true on Yes.
  virtual bool Confirm(const std::string& question) = 0;
  // An information with an OK button.
  virtual void Inform(const std::string& message) = 0;
  // False when the user refuses to add to a hidden active layer.
  virtual bool CheckIfAddingOnInvisibleLayer() = 0;
  // The copies of a paste start following the mouse.
  virtual void PasteFollowsMouse() = 0;
  // After a duplication or a deletion: the memory read-out.
  virtual void ShowMemoryInfo() = 0;
};

// "Delete all selected (and not locked) objects? (N)", N the members a
// delete removes.
std::string DeleteQuestion(int removable);
// A delete of a selection that is locked whole removes nothing: it says so.
inline constexpr std::string_view kAllSelectedLockedMessage = "All selected objects are Locked. Cannot be Deleted";

class TSelectionEditing {
public:
  struct TParts {
    TProjectDocument& Document;
    TSelection& Selection;
    TPasteState& Paste;
    ICommandStates& Commands;
    IEditingHost& Host;
    ISceneBuilders& Builders;
  };
  explicit TSelectionEditing(const TParts& parts);
  TSelectionEditing(const TSelectionEditing&) = delete;
  TSelectionEditing& operator=(const TSelectionEditing&) = delete;

  // --- copy, paste, delete ------------------------------------------------------
  void CopyActionExecute();
  bool IsCopied() const { return copied_; }
  // Ignored while a paste runs, and with nothing copied left (false).
  bool PasteActionExecute();
  // In-place copies of `list`, selected; false when a copy could not be
  // made (the ones made stay selected).
  bool CreateDuplicationObjects(const std::vector<TZeControl3D*>& list);
  // True when copies of `list` fit within the project's bound; otherwise
  // the refusal is shown.
  bool RoomForCopies(const std::vector<TZeControl3D*>& list) const;
  bool CreatingDuplication() const { return creating_; }
  // Asks, counting the members it will remove, then deletes; nothing
  // during a paste (Esc drops its copies). A selection locked whole is
  // told so and left as it is.
  void DeleteActionExecute();
  // Deletes the unlocked members without asking: single cabinets first,
  // then the others from the last member to the first, the zones together.
  // With none unlocked, nothing changes (the project is not marked).
  void DeleteSelectedObjects();

  // --- locks -----------------------------------------------------------------------
  void LockSelected();
  void LockAllZones();
  void UnLockSelected();
  void UnLockAll();

  // --- duplication -------------------------------------------------------------
  // Copies of the selection (of the copy list for zeaPaste), kind after
  // kind, which become the selection. Nothing during a paste.
  void DuplicateSelected(TDuplicationType type, const TCopyOffsets& offsets);
  // The selected line arrays mirrored about Y, as they are: no question,
  // no flags, the sources staying selected beside their copies.
  void DuplicateArraySymYBClick();

  // --- move and rotate -----------------------------------------------------------
  // The selection moved and turned as one rigid group (locked members
  // stay), each member shown by its kind.
  void MoveAndRotate(const TRigidOffsets& offsets);

private:
  TZeControl3D* CopyOf(TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets);
  void Enable(std::string_view command, bool enabled) const { commands_.Enable(command, enabled); }
  // LockedListNotify: "Unlock", "Unlock All" and "Select Locked Objects"
  // while something is locked, whatever locked it.
  void LockedListNotify() const;
  // "Paste" while something copied is still in the project.
  void CopyListNotify() const;
  // A lock command that changed a lock is a change to save.
  void ModifiedWhen(bool changed) const;
  // MappingZonesNotify: "Lock All Surfaces" while the project has a zone
  // (`leaving`: a zone about to go, not counted).
  void MappingZonesNotify(const TControl3D* leaving = nullptr) const;

  TProjectDocument& document_;
  TSelection& selection_;
  TPasteState& paste_;
  ICommandStates& commands_;
  IEditingHost& host_;
  ISceneBuilders& builders_;
  TSubscription lockedList_;
  TSubscription copyList_;
  TSubscription zones_;
  bool copied_ = false;
  bool creating_ = false;
};

}  // namespace lumira
