#pragma once
// A pop-up menu opened at the mouse, carrying the object it was opened for
// (its tag object) until the next opening. Commands of the menu read the
// tag; a holder that frees objects clears it first (ForgetTag).

#include "platform/scene3d/object.h"

class QMenu;

namespace lumira {

class TTaggedPopup {
public:
  explicit TTaggedPopup(QMenu* menu) : menu_(menu) {}

  // Opens the menu at the mouse position with `tag` as its tag object
  // (null for none). Nothing opens without a menu.
  void PopupAtMouse(TObject* tag);
  TObject* TagObject() const { return tag_; }
  void ForgetTag(const TObject* object) {
    if (tag_ == object) tag_ = nullptr;
  }

private:
  QMenu* menu_;
  TObject* tag_ = nullptr;
};

}  // namespace lumira
