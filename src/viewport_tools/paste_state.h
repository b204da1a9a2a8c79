#pragma once
// TPasteState: a paste following the mouse, from the paste until its move
// ends. The bulk-edit flags (no sums, no microphones, no hit points, no
// rendering, editors deaf) are held by a guard the whole time, so every
// way out puts all of them back: the release that places the copies, or
// Esc, which drops them.

#include <functional>
#include <optional>

#include "document/bulk_edit_guard.h"

namespace lumira {

class TProjectDocument;

// The flags held while copies follow the mouse (a paste, an Alt-drag):
// those of a bulk edit, with the project's events off.
TBulkEditFlags CarriedCopiesFlags();

class TPasteState {
public:
  explicit TPasteState(TProjectDocument& document) : document_(document) {}

  void Begin();
  bool IsPasting() const { return guard_.has_value(); }
  bool DuplicationCreated() const { return duplicationCreated_; }
  // The move ended on a release: the flags back, the copies placed by
  // `place` (if any), then the hit points, the maps and the microphones.
  void End(const std::function<void()>& place = {});
  // Esc: the copies (the selection) dropped by `deleteCopies`, every flag
  // back, and the maps calculated so far summed again.
  void Cancel(const std::function<void()>& deleteCopies);

private:
  void Finish();

  TProjectDocument& document_;
  std::optional<TBulkEditGuard> guard_;
  bool duplicationCreated_ = false;
};

}  // namespace lumira
