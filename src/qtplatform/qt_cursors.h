#pragma once
// Cursors on QCursor. The platform's cursor numbers map onto Qt's cursor
// shapes; the program's own cursors (resources 32800 to 32804) are the
// project's pictures. A cursor is shown on the cursor widget when one is
// set (the viewport: it and the input planes share one cursor), otherwise
// for the whole application; the hour-glass is always application-wide,
// since it stands for the whole program being busy.

#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/cursor_service.h"

namespace lumira {

// Where cursors are shown; shared by the two services below.
class TQtCursorSurface {
public:
  void SetWidget(QWidget* widget) { widget_ = widget; }
  QWidget* Widget() const { return widget_.data(); }
  // Shows `cursor`; nullopt goes back to the default arrow.
  void Show(const std::optional<QCursor>& cursor, bool applicationWide);

private:
  void SetOverride(const std::optional<QCursor>& cursor);
  QPointer<QWidget> widget_;
};

// The platform's cursor numbers on Qt's shapes.
class TQtCursorService final : public ICursorService {
public:
  explicit TQtCursorService(std::shared_ptr<TQtCursorSurface> surface) : surface_(std::move(surface)) {}
  void SetCursor(TCursor cursor) override;
  TCursor GetCursor() override { return current_; }

private:
  std::shared_ptr<TQtCursorSurface> surface_;
  TCursor current_ = crDefault;
};

// The program's own cursor pictures.
class TQtProgramCursors final : public IProgramCursors {
public:
  explicit TQtProgramCursors(std::shared_ptr<TQtCursorSurface> surface) : surface_(std::move(surface)) {}
  void ShowProgramCursor(int resourceId) override;

private:
  std::shared_ptr<TQtCursorSurface> surface_;
};

// Qt's shape for a platform cursor number (arrow for numbers it lacks).
Qt::CursorShape ShapeOfCursor(TCursor cursor);
// The picture of a program cursor resource; nullopt for an unknown number.
std::optional<QCursor> ProgramCursor(int resourceId);

}  // namespace lumira
