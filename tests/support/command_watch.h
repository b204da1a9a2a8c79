#pragma once
// What one command on many objects costs the workers and the views: the
// pauses of the workers it took, the refreshes of each object's frame (a
// follower per object, as every row and editor has), whether a frame was
// refreshed while the workers were still paused, and how often a view that
// shows every object at once (a list laid out, the memory read-out) did
// its work. A command on n objects should pause once, refresh the frames
// of the objects it changed once each and no other, and lay out once.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "document/object_follower.h"
#include "document/project_document.h"
#include "model/acoustic_project.h"

namespace lumira::test {

class TCommandWatch {
public:
  // Follows each of `objects` from now on.
  TCommandWatch(TProjectDocument& document, const std::vector<TZeControl3D*>& objects)
      : document_(document),
        pauses_(document.Project().PauseCount()),
        layout_(document, [this] { ++layouts_; }),
        changes_(document.SubscribeKind(TChangeKind::Changed, [this](const TChange&) { layout_.Ask(); })) {
    for (TZeControl3D* object : objects) {
      auto& follower = followers_.emplace_back(
          std::make_unique<TObjectFollower>(document, FieldBit::All, [this, object](TFieldBits) {
            ++refreshes_[object];
            refreshedPaused_ = refreshedPaused_ || document_.Project().IsPaused();
          }));
      follower->Follow(object);
    }
  }

  std::uint64_t Pauses() const { return document_.Project().PauseCount() - pauses_; }
  int Layouts() const { return layouts_; }
  // The refreshes of the object's frame.
  int Refreshes(const TZeControl3D* object) const {
    const auto it = refreshes_.find(object);
    return it == refreshes_.end() ? 0 : it->second;
  }
  bool RefreshedWhilePaused() const { return refreshedPaused_; }

private:
  TProjectDocument& document_;
  std::uint64_t pauses_;
  int layouts_ = 0;
  TOnceWork layout_;
  TSubscription changes_;
  std::vector<std::unique_ptr<TObjectFollower>> followers_;
  std::map<const TZeControl3D*, int> refreshes_;
  bool refreshedPaused_ = false;
};

}  // namespace lumira::test
