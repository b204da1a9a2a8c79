#pragma once
// Installs the Qt implementations of every platform service at start-up and
// puts the previous ones back when destroyed: the interface-thread queue
// and message pump, message dialogs and input query, file dialogs (every
// dialog inside a modal scope of the floating windows), the logger's sink,
// the platform cursor service (then wrapped by the program's own cursor
// service), the program's cursor pictures, the mouse position, the text
// pictures of the 3D viewport, the picture decoder and the HTTP client;
// the session bus is connected ahead (see session_bus.h). Create it after
// the QApplication, on the GUI thread, and destroy it before; stop the
// workers that queue calls first.

#include <memory>
#include <thread>

#include "qtplatform/qt_cursors.h"
#include "qtplatform/qt_ui_queue.h"
#include "platform/floating_windows.h"

namespace lumira {

class TQtPlatform {
public:
  TQtPlatform();
  ~TQtPlatform();
  TQtPlatform(const TQtPlatform&) = delete;
  TQtPlatform& operator=(const TQtPlatform&) = delete;

  TQtUiQueue& UiQueue() { return *queue_; }
  // Set the viewport here so that it and its input planes share the cursor.
  TQtCursorSurface& CursorSurface() { return *cursorSurface_; }
  // The floating tool windows; the platform's modal dialogs make them
  // normal windows while they are shown.
  TFloatingWindows& FloatingWindows() { return floating_; }

private:
  struct Installed;
  std::jthread sessionBus_;
  TFloatingWindows floating_;
  std::unique_ptr<TQtUiQueue> queue_;
  std::shared_ptr<TQtCursorSurface> cursorSurface_;
  std::unique_ptr<Installed> installed_;
};

std::unique_ptr<TQtPlatform> InstallQtPlatform();

}  // namespace lumira
