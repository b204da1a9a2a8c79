#pragma once
// One way for the whole program to show the mouse cursor.
//
// TSmartCursor objects are short-lived: a caller takes HourGlass() before a
// long operation, keeps the returned reference while working and asks for
// Default() when done. Dropping the reference restores nothing.
//
// TMyCursorService replaces the platform's cursor service at start-up
// (InstallCursorService): values 1..5 show the program's own cursors
// (resources 32800..32804), every other value goes on to the platform's
// service that was registered before.

#include <memory>

#include "platform/cursor_service.h"

namespace lumira {

// Holding a reference keeps its TSmartCursor alive; no operations.
class ISmartCursor {
public:
  virtual ~ISmartCursor() = default;
};

using ISmartCursorRef = std::shared_ptr<ISmartCursor>;

class TSmartCursor final : public ISmartCursor {
public:
  // Shows ACursor through the registered cursor service, remembering what
  // was showing. Without a registered service nothing changes.
  explicit TSmartCursor(TCursor ACursor);
  ~TSmartCursor() override = default;
  TSmartCursor(const TSmartCursor&) = delete;
  TSmartCursor& operator=(const TSmartCursor&) = delete;

  static ISmartCursorRef HourGlass();
  static ISmartCursorRef Move();
  static ISmartCursorRef MultiDrag();
  static ISmartCursorRef Forbidden();
  static ISmartCursorRef Cross();
  static ISmartCursorRef Default();

  // The cursor that showed when this object was made (never restored).
  TCursor Cursor() const { return Cursor_; }
  bool HasCursorService() const { return CursorService_ != nullptr; }

private:
  std::shared_ptr<ICursorService> CursorService_;
  TCursor Cursor_ = crDefault;
};

// First and last of the program's own cursor numbers, and the resource
// number of the first.
inline constexpr TCursor kFirstProgramCursor = 1;
inline constexpr TCursor kLastProgramCursor = 5;
inline constexpr int kFirstCursorResource = 32800;

class TMyCursorService final : public ICursorService {
public:
  void SetCursor(TCursor ACursor) override;
  // The last value set through any instance; 0 before the first.
  TCursor GetCursor() override;
};

// Module start: takes the registered platform cursor service out of the
// registry, keeps it, and registers a TMyCursorService in its place (the
// registry holds the only reference). Calling it again changes nothing, so
// the service can never end up forwarding to itself.
void InstallCursorService();
// Module end: releases the kept platform service. When our service is
// still the registered one, the kept service is put back first.
void UninstallCursorService();

}  // namespace lumira
