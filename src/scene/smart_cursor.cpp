/*
 * Keeps one cursor state for the program: TSmartCursor objects switch the cursor through whatever
 * ICursorService the registry holds, and once InstallCursorService has run that is a
 * TMyCursorService. It routes the program's own cursor numbers to the registered IProgramCursors
 * and forwards the rest to the platform service it took out of the registry. All instances share
 * the function-local module state, so GetCursor reports the last value set through any of them.
 */
#include "scene/smart_cursor.h"

#include "platform/service_registry.h"

namespace lumira {
namespace {

// State of the module, shared by every TMyCursorService. Interface thread
// only.
struct CursorModule {
  TCursor last = crDefault;
  std::shared_ptr<ICursorService> platformService;
  bool installed = false;
};

CursorModule& Module() {
  static CursorModule module;
  return module;
}

// Each call builds a fresh object, and its constructor switches the cursor at once.
ISmartCursorRef MakeSmartCursor(TCursor cursor) {
  return std::make_shared<TSmartCursor>(cursor);
}

}  // namespace

TSmartCursor::TSmartCursor(TCursor ACursor)
    : CursorService_(ServiceRegistry::Current().Get<ICursorService>()) {
  if (!CursorService_) return;
  Cursor_ = CursorService_->GetCursor();
  CursorService_->SetCursor(ACursor);
}

ISmartCursorRef TSmartCursor::HourGlass() { return MakeSmartCursor(crHourGlass); }
ISmartCursorRef TSmartCursor::Move() { return MakeSmartCursor(crSizeAll); }
ISmartCursorRef TSmartCursor::MultiDrag() { return MakeSmartCursor(crMultiDrag); }
ISmartCursorRef TSmartCursor::Forbidden() { return MakeSmartCursor(crNo); }
ISmartCursorRef TSmartCursor::Cross() { return MakeSmartCursor(crCross); }
ISmartCursorRef TSmartCursor::Default() { return MakeSmartCursor(crDefault); }

void TMyCursorService::SetCursor(TCursor ACursor) {
  CursorModule& module = Module();
  // Stored before routing, so GetCursor also reports program cursors; example: cursor 3 shows
  // resource 32800 + 3 - 1 = 32802.
  module.last = ACursor;
  if (ACursor >= kFirstProgramCursor && ACursor <= kLastProgramCursor) {
    const auto cursors = ServiceRegistry::Current().Get<IProgramCursors>();
    if (cursors) {
      cursors->ShowProgramCursor(kFirstCursorResource + ACursor - kFirstProgramCursor);
    }
    return;
  }
  // Without a platform service there is nowhere to show other cursors.
  if (module.platformService) module.platformService->SetCursor(ACursor);
}

TCursor TMyCursorService::GetCursor() { return Module().last; }

void InstallCursorService() {
  CursorModule& module = Module();
  if (module.installed) return;
  ServiceRegistry& registry = ServiceRegistry::Current();
  auto previous = registry.Remove<ICursorService>();
  // Keeping one of our own would make the service forward to itself.
  if (dynamic_cast<TMyCursorService*>(previous.get()) == nullptr) {
    module.platformService = std::move(previous);
  }
  registry.Set<ICursorService>(std::make_shared<TMyCursorService>());
  module.installed = true;
}

void UninstallCursorService() {
  CursorModule& module = Module();
  if (!module.installed) return;
  ServiceRegistry& registry = ServiceRegistry::Current();
  const auto registered = registry.Get<ICursorService>();
  // A service registered after ours is left in place; the kept platform service goes back only
  // while ours is still the registered one.
  if (dynamic_cast<TMyCursorService*>(registered.get()) != nullptr) {
    registry.Set<ICursorService>(module.platformService);
  }
  module.platformService.reset();
  module.installed = false;
  module.last = crDefault;
}

}  // namespace lumira
