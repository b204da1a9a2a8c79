/*
 * Builds up and tears down the Qt platform. The TQtPlatform constructor starts the session-bus
 * thread and makes the UI queue and the cursor surface. It then creates Installed, whose members
 * each install one service for as long as they live. TCursorChain keeps the program's cursor
 * service in front of the Qt cursor service. When TQtPlatform is destroyed, Installed goes first,
 * so every service is uninstalled while the queue, the surface and the floating windows it refers
 * to still exist.
 */
#include "qtplatform/qt_platform.h"

#include "qtplatform/qt_dialogs.h"
#include "qtplatform/qt_file_dialogs.h"
#include "qtplatform/qt_http_client.h"
#include "qtplatform/qt_logger_sink.h"
#include "qtplatform/qt_mouse_service.h"
#include "qtplatform/qt_picture_decoder.h"
#include "qtplatform/session_bus.h"
#include "viewport/qt_text_rasterizer.h"
#include "platform/service_registry.h"
#include "scene/smart_cursor.h"

#include <optional>

namespace lumira {
namespace {

bool ProgramCursorServiceInstalled() {
  return dynamic_cast<TMyCursorService*>(ServiceRegistry::Current().Get<ICursorService>().get()) != nullptr;
}

// Puts the program's cursor service in front of the Qt one for the scope.
// When the program's service was installed before (with no platform
// service behind it), it is taken down first and put back afterwards.
class TCursorChain {
public:
  // wasInstalled_ is read once, before the body changes what is installed, so the destructor knows
  // whether to put the program's service back.
  explicit TCursorChain(std::shared_ptr<ICursorService> platform) : wasInstalled_(ProgramCursorServiceInstalled()) {
    if (wasInstalled_) UninstallCursorService();
    platform_.emplace(std::move(platform));
    InstallCursorService();
  }
  ~TCursorChain() {
    // The steps undo the constructor in reverse: the program's service comes off first, then the
    // platform one, and only then is the earlier program service reinstalled.
    UninstallCursorService();
    platform_.reset();
    if (wasInstalled_) InstallCursorService();
  }
  TCursorChain(const TCursorChain&) = delete;
  TCursorChain& operator=(const TCursorChain&) = delete;

private:
  bool wasInstalled_;
  std::optional<ScopedService<ICursorService>> platform_;
};

}  // namespace

// The scoped installations, undone in reverse order of declaration.
struct TQtPlatform::Installed {
  // Each scope member is built after the object it installs, and members are destroyed in reverse,
  // so every service is uninstalled before its object goes.
  Installed(TQtUiQueue& queue, const std::shared_ptr<TQtCursorSurface>& surface, TFloatingWindows& floating)
      : queueScope(UiQueueSlot(), queue),
        pumpScope(MessagePumpSlot(), queue),
        dialogs(floating),
        dialogsScope(dialogs),
        fileDialogs(floating),
        fileDialogsScope(fileDialogs),
        previousSink(Logger::SetSink(QtLoggerSink())),
        platformCursors(std::make_shared<TQtCursorService>(surface)),
        programCursors(std::make_shared<TQtProgramCursors>(surface)),
        mouse(std::make_shared<TQtMouseService>()),
        text(std::make_shared<TQtTextRasterizer>()),
        pictures(std::make_shared<TQtPictureDecoder>()),
        http(std::make_shared<TQtHttpClient>()) {}
  // This body runs before any member is destroyed, so the previous logger sink is back before the
  // other services come off.
  ~Installed() { Logger::SetSink(previousSink); }

  TScopedService<TUiQueue> queueScope;
  TScopedService<TMessagePump> pumpScope;
  TQtDialogService dialogs;
  TScopedDialogs dialogsScope;
  TQtFileDialogService fileDialogs;
  TScopedFileDialogs fileDialogsScope;
  Logger::Sink previousSink;
  TCursorChain platformCursors;
  ScopedService<IProgramCursors> programCursors;
  ScopedService<IMouseService> mouse;
  ScopedService<ITextRasterizer> text;
  ScopedService<IPictureDecoder> pictures;
  ScopedService<IHttpClient> http;
};

// sessionBus_ is the first member, so the bus connection starts before anything else is built;
// floating_ is declared before installed_, so it exists when the dialogs take it.
TQtPlatform::TQtPlatform()
    : sessionBus_(ConnectSessionBusAhead()),
      queue_(std::make_unique<TQtUiQueue>()),
      cursorSurface_(std::make_shared<TQtCursorSurface>()),
      installed_(std::make_unique<Installed>(*queue_, cursorSurface_, floating_)) {}

// The remaining members then go in reverse declaration order, so the session-bus thread, declared
// first, is joined last.
TQtPlatform::~TQtPlatform() { installed_.reset(); }

std::unique_ptr<TQtPlatform> InstallQtPlatform() { return std::make_unique<TQtPlatform>(); }

}  // namespace lumira
