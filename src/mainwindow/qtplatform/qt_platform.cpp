/*
 * Installs the Qt versions of the platform services for as long as one TQtPlatform lives. The
 * platform owns the UI queue and the cursor surface. The nested Installed struct registers the
 * queue as both UI queue and message pump, then the dialogs, the logger sink, and the cursor,
 * mouse and text services, and undoes them in reverse when it is destroyed.
 */
#include "mainwindow/qtplatform/qt_platform.h"

#include "mainwindow/qtplatform/qt_dialogs.h"
#include "mainwindow/qtplatform/qt_logger_sink.h"
#include "mainwindow/qtplatform/qt_mouse_service.h"
#include "mainwindow/viewport/qt_text_rasterizer.h"
#include "platform/service_registry.h"
#include "scene/smart_cursor.h"

namespace lumira {

// The scoped installations, undone in reverse order of declaration.
struct TQtPlatform::Installed {
  Installed(TQtUiQueue& queue, const std::shared_ptr<TQtCursorSurface>& surface)
      : queueScope(UiQueueSlot(), queue),
        pumpScope(MessagePumpSlot(), queue),
        dialogsScope(dialogs),
        previousSink(Logger::SetSink(QtLoggerSink())),
        platformCursors(std::make_shared<TQtCursorService>(surface)),
        programCursors(std::make_shared<TQtProgramCursors>(surface)),
        mouse(std::make_shared<TQtMouseService>()),
        text(std::make_shared<TQtTextRasterizer>()) {
    // The program's cursor service takes the platform one's place.
    InstallCursorService();
  }
  ~Installed() {
    // The program's cursor service comes off first, mirroring the constructor, where it went on
    // last.
    UninstallCursorService();
    // Puts back whatever sink was active before the constructor's SetSink.
    Logger::SetSink(previousSink);
  }

  TScopedService<TUiQueue> queueScope;
  TScopedService<TMessagePump> pumpScope;
  // Declared before dialogsScope, because that scope is built from it and members are built in
  // declaration order.
  TQtDialogService dialogs;
  TScopedDialogs dialogsScope;
  Logger::Sink previousSink;
  ScopedService<ICursorService> platformCursors;
  ScopedService<IProgramCursors> programCursors;
  ScopedService<IMouseService> mouse;
  ScopedService<ITextRasterizer> text;
};

// installed_ takes *queue_ and cursorSurface_, so both must exist before it.
TQtPlatform::TQtPlatform()
    : queue_(std::make_unique<TQtUiQueue>()),
      cursorSurface_(std::make_shared<TQtCursorSurface>()),
      installed_(std::make_unique<Installed>(*queue_, cursorSurface_)) {}

// Reset explicitly so every service is uninstalled while the queue and the cursor surface it
// points to still exist.
TQtPlatform::~TQtPlatform() { installed_.reset(); }

std::unique_ptr<TQtPlatform> InstallQtPlatform() { return std::make_unique<TQtPlatform>(); }

}  // namespace lumira
