/*
 * A paste holds the document's bulk-edit flags, with events off, in a guard from Begin until End
 * or Cancel. End restores the flags, places the copies and recalculates; Cancel deletes the
 * copies, restores the flags and sums the maps again.
 */
#include "viewport_tools/paste_state.h"

#include "document/project_document.h"
#include "model/acoustic_project.h"

namespace lumira {

TBulkEditFlags CarriedCopiesFlags() {
  TBulkEditFlags held;
  held.EventsEnabled = false;
  return held;
}

void TPasteState::Begin() {
  if (IsPasting()) return;
  // A second Begin during a paste returns above, so guards never stack.
  guard_.emplace(document_, CarriedCopiesFlags());
  duplicationCreated_ = true;
}

void TPasteState::Finish() {
  guard_.reset();  // every flag back as the paste found it
  duplicationCreated_ = false;
}

void TPasteState::End(const std::function<void()>& place) {
  if (!IsPasting()) return;
  // The flags are restored before place runs, so the placing sees them as the paste found them.
  Finish();
  if (place) place();
  RecalcAfterBulkEdit(document_.Project());
}

void TPasteState::Cancel(const std::function<void()>& deleteCopies) {
  if (!IsPasting()) return;
  // The copies are deleted while the paste's flags still hold, before Finish restores them.
  if (deleteCopies) deleteCopies();
  Finish();
  document_.Project().SumAllCalculatedMaps();
}

}  // namespace lumira
