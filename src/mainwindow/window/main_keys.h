#pragma once
// TMainKeys: the main window's own key events. An application-wide filter
// sees every key the platform delivers to the window (at the window's
// QWindow, before the focus widget gets it), whichever control has the
// focus, and never takes it from that control. Each key
// runs the window's key commands (FormKeyDown, FormKeyUp).

#include <QObject>

#include "viewport_tools/key_commands.h"

class QKeyEvent;
class QWidget;

namespace lumira {

// What the keys do in the window.
class IMainKeyCommands {
public:
  virtual ~IMainKeyCommands() = default;
  // "Delete", when the command is enabled.
  virtual void Delete() = 0;
  virtual void Render() = 0;
  // An arrow key: moves the selection in a 2D view, else nudges the view.
  virtual void Arrow(int key) = 0;
  virtual void ZoomToObject() = 0;
  virtual void FocusViewport() = 0;
  // Esc: the placement, a paste, a calculation and the ruler end.
  virtual void Cancel() = 0;
  virtual void SetCursors(const TKeyCursors& cursors) = 0;
  // Shift or Ctrl released: the cursors back to the default.
  virtual void ModifierReleased() = 0;
};

class TMainKeys : public QObject {
public:
  // Listens to the application's keys for `window` (which must outlive
  // this object, as must `commands`).
  TMainKeys(QWidget& window, IMainKeyCommands& commands);
  ~TMainKeys() override;

  void FormKeyDown(const TKeyDown& key);
  void FormKeyUp(int key);

  // The platform's virtual key of a Qt key (0 for keys the window ignores).
  static int VirtualKey(int qtKey);
  // An edit box or a number box: the keys typed there stay there.
  static bool IsTextField(const QWidget* control);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget& window_;
  IMainKeyCommands& commands_;
};

}  // namespace lumira
