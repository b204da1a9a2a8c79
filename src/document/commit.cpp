/*
 * Implements the commit paths. Each single commit runs its write under a TCalcPause that ends when
 * the write returns, so the workers are running again before the change is published.
 * TCommandCommit instead holds the published changes and keeps one pause for its whole life, and
 * TMoveCommit wraps one of those.
 */
#include "document/commit.h"

#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/scene_kinds.h"

namespace lumira {
namespace {

// Runs `write` with every worker paused; false (nothing written) while the
// application closes.
bool WritePaused(TProjectDocument& document, const std::function<void()>& write) {
  // Checked before any pause is made, so a closing application neither pauses the workers nor runs
  // `write`, and the callers then publish nothing.
  if (document.ClosingApplication()) return false;
  // The pause ends at the closing brace, after `write` returns and before the caller publishes.
  const TCalcPause pause(document.Project());
  write();
  return true;
}

}  // namespace

// `hold_` is taken in the initializer even while closing. Only the pause is left empty then, which
// makes Writes() false.
TCommandCommit::TCommandCommit(TProjectDocument& document) : hold_(document.HoldChanges()) {
  if (document.ClosingApplication()) return;
  pause_.emplace(document.Project());
}

// Members are made in the order after_, hitPointsOff_, command_ and destroyed in reverse. The
// command's pause and hold end first, then CalcHitPointEnabled leaves its held false value, and
// last the project recalculates hit points once.
TMoveCommit::TMoveCommit(TProjectDocument& document)
    : after_{document.Project()}, hitPointsOff_(document.Project().CalcHitPointEnabled, false), command_(document) {}

bool Commit(TProjectDocument& document, const TObjectRef& object, TFieldBits fields,
            const std::function<void()>& write) {
  if (!WritePaused(document, write)) return false;
  // Published after the pause in WritePaused has ended, so listeners hear the change with the
  // workers running.
  document.Publish({TChangeKind::Changed, object, fields});
  return true;
}

bool CommitWithMembers(TProjectDocument& document, TZeControl3D& object, TFieldBits fields,
                       const std::function<void()>& write) {
  if (!WritePaused(document, write)) return false;
  PublishWithMembers(document, object, fields);
  return true;
}

void PublishWithMembers(const TProjectDocument& document, TZeControl3D& object, TFieldBits fields) {
  document.Publish({TChangeKind::Changed, &object, fields});
  // The group is published before its members, and each member gets the same field bits.
  for (TCabinet* member : MemberCabinetsOf(object)) document.Publish({TChangeKind::Changed, member, fields});
}

void PublishAdded(const TProjectDocument& document, const TObjectRef& object) {
  document.Publish({TChangeKind::Added, object});
}

}  // namespace lumira
