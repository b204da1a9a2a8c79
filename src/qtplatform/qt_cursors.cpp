/*
 * Turns the platform's cursor numbers and the five built-in XPM pictures into QCursors, and shows
 * them either on one widget or as the application's override cursor. TQtCursorService and
 * TQtProgramCursors share one TQtCursorSurface, and its Show decides between the widget and the
 * override. The hour-glass always goes application-wide. The program cursors are built lazily from
 * the XPM data on the first request, so the GUI application must exist before one is asked for.
 */
#include "qtplatform/qt_cursors.h"

#include <QGuiApplication>
#include <QPixmap>
#include <array>
#include <sstream>

#include "cursors/cursor_32800.xpm"
#include "cursors/cursor_32801.xpm"
#include "cursors/cursor_32802.xpm"
#include "cursors/cursor_32803.xpm"
#include "cursors/cursor_32804.xpm"

namespace lumira {
namespace {

constexpr int kFirstResource = 32800;
constexpr std::array<const char* const*, 5> kPictures = {cursor_32800, cursor_32801, cursor_32802,
                                                         cursor_32803, cursor_32804};

// The hot spot is the 5th and 6th number of the picture's header line.
QCursor CursorFromXpm(const char* const* xpm) {
  std::istringstream header(xpm[0]);
  // The hot spot starts at -1, so a header with no hot spot leaves both at -1, which QCursor takes
  // as the centre of the pixmap.
  int width = 0, height = 0, colours = 0, chars = 0, hotX = -1, hotY = -1;
  header >> width >> height >> colours >> chars >> hotX >> hotY;
  return QCursor(QPixmap(xpm), hotX, hotY);
}

}  // namespace

void TQtCursorSurface::SetOverride(const std::optional<QCursor>& cursor) {
  if (!cursor) {
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
    return;
  }
  // Replacing the top override instead of pushing keeps repeated calls from growing the stack.
  if (QGuiApplication::overrideCursor() != nullptr)
    QGuiApplication::changeOverrideCursor(*cursor);
  else
    QGuiApplication::setOverrideCursor(*cursor);
}

void TQtCursorSurface::Show(const std::optional<QCursor>& cursor, bool applicationWide) {
  QWidget* widget = widget_.data();
  // The widget is null when none was set or when it has since been destroyed, because QPointer
  // clears itself.
  if (applicationWide || widget == nullptr) {
    SetOverride(cursor);
    return;
  }
  // A widget cursor would stay hidden under a leftover override cursor.
  SetOverride(std::nullopt);
  if (cursor)
    widget->setCursor(*cursor);
  else
    widget->unsetCursor();
}

Qt::CursorShape ShapeOfCursor(TCursor cursor) {
  switch (cursor) {
    case crCross: return Qt::CrossCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

std::optional<QCursor> ProgramCursor(int resourceId) {
  // For example, 32802 gives index 2, while 32799 or 32805 fall outside the five pictures and give
  // nullopt.
  const int index = resourceId - kFirstResource;
  if (index < 0 || index >= static_cast<int>(kPictures.size())) return std::nullopt;
  // Made once, on first use (needs the GUI application).
  static const std::array<QCursor, 5> cursors = [] {
    std::array<QCursor, 5> made;
    for (std::size_t i = 0; i < kPictures.size(); ++i) made[i] = CursorFromXpm(kPictures[i]);
    return made;
  }();
  return cursors[static_cast<std::size_t>(index)];
}

void TQtCursorService::SetCursor(TCursor cursor) {
  current_ = cursor;
  if (cursor == crDefault) {
    surface_->Show(std::nullopt, false);
    return;
  }
  // Only crHourGlass is forced application-wide; every other shape goes on the widget when one is
  // set.
  surface_->Show(QCursor(ShapeOfCursor(cursor)), cursor == crHourGlass);
}

void TQtProgramCursors::ShowProgramCursor(int resourceId) {
  const std::optional<QCursor> cursor = ProgramCursor(resourceId);
  // An unknown resource number leaves the current cursor as it is.
  if (cursor) surface_->Show(cursor, false);
}

}  // namespace lumira
