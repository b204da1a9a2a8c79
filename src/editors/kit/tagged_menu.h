#pragma once
// A pop-up menu opened at the mouse position for an object: the model
// object or the editor frame it was opened on stays its tag until the next
// opening, so the menu's commands (which run after the menu has closed)
// know what they act on. Before the model frees an object, the removal
// hook makes every menu forget it.

#include <QMenu>
#include <QPointer>
#include <functional>

namespace lumira {

class TObject;

class TTaggedMenu : public QMenu {
  Q_OBJECT

public:
  explicit TTaggedMenu(QWidget* parent = nullptr);

  // Opens at the mouse position, tagged with `object` and `frame` (either
  // may be null); `closed` runs when the menu hides.
  void PopupAtMouse(TObject* object, QWidget* frame = nullptr, std::function<void()> closed = {});

  TObject* TagObject() const { return tagObject_; }
  QWidget* TagFrame() const { return tagFrame_.data(); }
  // The object is being freed: the menu no longer holds it.
  void ForgetObject(const TObject* object);

private:
  TObject* tagObject_ = nullptr;
  QPointer<QWidget> tagFrame_;
  std::function<void()> closed_;
};

}  // namespace lumira
