#include "editors/kit/tagged_menu.h"

#include <QCursor>
#include <utility>

namespace lumira {

TTaggedMenu::TTaggedMenu(QWidget* parent) : QMenu(parent) {
  connect(this, &QMenu::aboutToHide, this, [this] {
    if (std::function<void()> closed = std::exchange(closed_, {})) closed();
  });
}

void TTaggedMenu::PopupAtMouse(TObject* object, QWidget* frame, std::function<void()> closed) {
  tagObject_ = object;
  tagFrame_ = frame;
  closed_ = std::move(closed);
  popup(QCursor::pos());
}

void TTaggedMenu::ForgetObject(const TObject* object) {
  if (tagObject_ == object) tagObject_ = nullptr;
}

}  // namespace lumira
