#pragma once
// The one way interface code changes the model: a commit pauses the
// calculation workers, writes through the model's setters and publishes
// the change to every listener. Nothing is written while the application
// closes.

#include <functional>

#include "document/change.h"

namespace lumira {

class TProjectDocument;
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

// Publishes {Changed, object, fields}, and the same for each member cabinet
// of a group: for a change written meanwhile by the caller.
void PublishWithMembers(const TProjectDocument& document, TZeControl3D& object, TFieldBits fields);

// Publishes that an object joined the project (its builder has linked it).
void PublishAdded(const TProjectDocument& document, const TObjectRef& object);

}  // namespace lumira
