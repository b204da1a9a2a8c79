/*
 * Opens the menu at the cursor after recording what it acts on: either in the document as a
 * pop-up's tag, or as a frame the menu keeps. A one-shot callback runs when the menu hides.
 */
#include "editors/kit/tagged_menu.h"

#include <QCursor>
#include <utility>

namespace lumira {

TTaggedMenu::TTaggedMenu(QWidget* parent) : QMenu(parent) {
  connect(this, &QMenu::aboutToHide, this, [this] {
    // std::exchange empties closed_ before the call. A callback that reopens the menu with a new
    // callback therefore keeps that new one, and each callback runs at most once.
    if (std::function<void()> closed = std::exchange(closed_, {})) closed();
  });
}

void TTaggedMenu::PopupAtMouse(TProjectDocument& document, TPopupTag popup, const TObjectRef& object,
                               std::function<void()> closed) {
  document.SetPopupTagObject(popup, object);
  Open(std::move(closed));
}

void TTaggedMenu::PopupAtMouse(QWidget* frame, std::function<void()> closed) {
  tagFrame_ = frame;
  Open(std::move(closed));
}

void TTaggedMenu::Open(std::function<void()> closed) {
  closed_ = std::move(closed);
  popup(QCursor::pos());
}

}  // namespace lumira
