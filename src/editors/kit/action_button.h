#pragma once
// A button that stands for a window command under a caption of its own:
// its state and hint follow the command's, and a press runs it.

#include <QAbstractButton>
#include <QAction>

namespace lumira {

// Without a command the button stays disabled.
inline void FollowAction(QAbstractButton& button, QAction* action) {
  if (action == nullptr) {
    button.setEnabled(false);
    return;
  }
  const auto follow = [&button, action] {
    button.setEnabled(action->isEnabled());
    button.setToolTip(action->toolTip());
  };
  follow();
  QObject::connect(action, &QAction::changed, &button, follow);
  QObject::connect(&button, &QAbstractButton::clicked, action, &QAction::trigger);
}

}  // namespace lumira
