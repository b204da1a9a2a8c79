#pragma once
// The one way interface code changes the model: a commit pauses the
// calculation workers, writes through the model's setters and publishes
// the change to every listener. Nothing is written while the application
// closes.

#include <functional>
#include <optional>

#include "document/change.h"
#include "document/project_document.h"
#include "editing/scoped_value.h"
#include "model/acoustic_project.h"

namespace lumira {

class TZeControl3D;

// Runs `write` with every worker paused, then publishes {Changed, object,
// fields}. False (and nothing written or published) while the application
// closes.
bool Commit(TProjectDocument& document, const TObjectRef& object, TFieldBits fields,
            const std::function<void()>& write);

// Commit of a placed object whose member cabinets (a line array's, a
// cluster's or a column's) change with it: the same fields are published
// for each member too, whose rows show them.
bool CommitWithMembers(TProjectDocument& document, TZeControl3D& object, TFieldBits fields,
                       const std::function<void()>& write);

// Commits `value` through `set` only when `get` reads another value; true
// when it was written.
template <typename T, typename Get, typename Set>
bool CommitValue(TProjectDocument& document, const TObjectRef& object, TFieldBits fields, const T& value, Get get,
                 Set set) {
  if (get() == value) return false;
  return Commit(document, object, fields, [&] { set(value); });
}

// One command on many objects (a lock, a move, a layer change of the whole
// selection) committed as one change of the project: the commits made
// while it lives share one pause of the workers, and their changes are
// held. When it ends the workers go on, then every changed object's views
// hear it once (each list laid out once, the memory read once), as a
// single commit would have them. What every source asks of the whole
// project when it moves or switches (the microphones recalculated) waits
// for the pause's end, and is done once then. Nothing is paused while the
// application closes (the commits inside write nothing then).
//
//   const TCommandCommit command(document);
//   for (TZeControl3D* member : members) Commit(document, member, FieldBit::Lock, ...);
class TCommandCommit {
public:
  explicit TCommandCommit(TProjectDocument& document);
  TCommandCommit(const TCommandCommit&) = delete;
  TCommandCommit& operator=(const TCommandCommit&) = delete;

  // False while the application closes: the commits inside write nothing.
  bool Writes() const { return pause_.has_value(); }

private:
  // Made first and let go last: the views hear the command after the
  // workers are back, as they hear a single commit.
  TProjectDocument::TChangeHold hold_;
  std::optional<TCalcPause> pause_;
};

// A command that moves or turns objects: one commit (TCommandCommit), the
// hit points of the project's sources recomputed once after it, when its
// views have heard it, rather than each time a source moves.
class TMoveCommit {
public:
  explicit TMoveCommit(TProjectDocument& document);
  TMoveCommit(const TMoveCommit&) = delete;
  TMoveCommit& operator=(const TMoveCommit&) = delete;

private:
  struct THitPointsAfter {
    TAcousticProject& Project;
    ~THitPointsAfter() { Project.RecalcHitPoints(); }
  };
  THitPointsAfter after_;
  TScopedValue<bool> hitPointsOff_;
  TCommandCommit command_;
};

// Publishes {Changed, object, fields}, and the same for each member cabinet
// of a group: for a change written meanwhile by the caller.
void PublishWithMembers(const TProjectDocument& document, TZeControl3D& object, TFieldBits fields);

// Publishes that an object joined the project (its builder has linked it).
void PublishAdded(const TProjectDocument& document, const TObjectRef& object);

}  // namespace lumira
