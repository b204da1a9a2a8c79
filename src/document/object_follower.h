#pragma once
// TObjectFollower: how an editor frame, a row or a box follows the object
// it shows on the document's change channel, whatever changed the object
// (an editor, a key, a drag, a paste, a layer command, open, import).
// It hears:
// - the object's own changes (kind Changed) in the fields the frame shows;
// - for an object placed on a layer, its layer's changes: a new name or
//   colour as the object's Layer field, the layer's lock and visibility as
//   its Lock and Visible fields.
// What a frame shows of a lock is the object's own and its layer's, each
// published as that object's or layer's change: a command that locks some
// objects reaches their frames only, not every frame of the project.
// The frame's refresh gets the fields that changed. A change published
// while the refresh runs (a selector re-applying its item) runs the
// refresh once more after it ends, never inside itself. Following another
// object, or none, ends the previous subscription, and so does the
// follower's end with its frame. A frame never frees itself in its refresh.
//
//   TCabinetRowPresenter(...) : FFollower(context.Document, FieldBit::All,
//                                          [this](TFieldBits changed) { Refresh(changed); }) {}
//   void SetAsignedCabinet(TCabinet* cabinet) { FCabinet = cabinet; FFollower.Follow(cabinet); }

#include <functional>

#include "document/change.h"
#include "model/object_ref.h"
#include "platform/scene3d/notifier.h"

namespace lumira {

class TProjectDocument;
class TZeControl3D;

class TObjectFollower {
public:
  using TRefresh = std::function<void(TFieldBits changed)>;

  // `fields`: the object's fields the frame shows (the layer's changes
  // come as Layer, Lock and Visible, within them).
  TObjectFollower(TProjectDocument& document, TFieldBits fields, TRefresh refresh);
  TObjectFollower(const TObjectFollower&) = delete;
  TObjectFollower& operator=(const TObjectFollower&) = delete;

  // Follows `object` from now on; an empty one: nothing.
  void Follow(const TObjectRef& object);
  const TObjectRef& Object() const { return FObject; }

private:
  TFieldBits Heard(const TChange& change) const;
  void Refresh(TFieldBits changed);

  TProjectDocument& FDocument;
  TFieldBits FFields;
  TRefresh FRefresh;
  TObjectRef FObject;
  const TZeControl3D* FPlaced = nullptr;  // the object, when placed on a layer
  TSubscription FSubscription;            // the object's changes and its layer's
  bool FRefreshing = false;
  TFieldBits FPending = FieldBit::None;
};

}  // namespace lumira
