#pragma once
// TMainKeys: the main window's own key events. An application-wide filter
// sees every key pressed or released while the window is active, whichever
// control has the focus, and never takes it from that control. Each key
// runs the window's key commands (FormKeyDown, FormKeyUp) through the
// hooks, bound by the window as the commands exist.

#include <QObject>
#include <functional>

#include "viewport_tools/key_commands.h"

class QKeyEvent;
class QWidget;

namespace lumira {

struct TMainKeyHooks {
  std::function<void()> Delete;
  std::function<void()> Render;
  // An arrow key: moves the selection in a 2D view, else nudges the view.
  std::function<void(int key)> Arrow;
  std::function<void()> ZoomToObject;
  std::function<void()> FocusViewport;
  std::function<void()> Cancel;
  std::function<void(const TKeyCursors&)> SetCursors;
  // Shift or Ctrl released: the cursors back to the default.
  std::function<void()> ModifierReleased;
};

class TMainKeys : public QObject {
public:
  // Listens to the application's keys for `window` (which must outlive
  // this object).
  explicit TMainKeys(QWidget& window);
  ~TMainKeys() override;

  void SetHooks(TMainKeyHooks hooks) { hooks_ = std::move(hooks); }
  void FormKeyDown(const TKeyDown& key);
  void FormKeyUp(int key);

  // The platform's virtual key of a Qt key (0 for keys the window ignores).
  static int VirtualKey(int qtKey);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // A key event travels up from the focus widget to its parents: it is
  // taken once.
  bool Seen(const QKeyEvent& event);

  QWidget& window_;
  TMainKeyHooks hooks_;
  const QKeyEvent* lastEvent_ = nullptr;
  unsigned long lastTimestamp_ = 0;
  int lastType_ = 0;
};

}  // namespace lumira
