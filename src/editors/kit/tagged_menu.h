#pragma once
// A pop-up menu opened at the mouse position for what it acts on. Opened
// for a model object, the document keeps the object as the tag of that
// pop-up (its removal hook clears it); opened for an editor frame, the
// menu keeps the frame (cleared when the frame goes). A tag stays until the
// next opening, since the menu's commands run after the menu has closed.

#include <QMenu>
#include <QPointer>
#include <functional>

#include "document/project_document.h"

namespace lumira {

class TTaggedMenu : public QMenu {
  Q_OBJECT

public:
  explicit TTaggedMenu(QWidget* parent = nullptr);

  // `closed` runs when the menu hides.
  void PopupAtMouse(TProjectDocument& document, TPopupTag popup, const TObjectRef& object,
                    std::function<void()> closed = {});
  void PopupAtMouse(QWidget* frame, std::function<void()> closed = {});

  QWidget* TagFrame() const { return tagFrame_.data(); }

private:
  void Open(std::function<void()> closed);

  QPointer<QWidget> tagFrame_;
  std::function<void()> closed_;
};

}  // namespace lumira
