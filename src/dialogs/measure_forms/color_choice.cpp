/*
 * Runs a modal colour dialog from a start colour while the floating windows are held modal;
 * cancelling gives none.
 */
#include "dialogs/measure_forms/color_choice.h"

#include <QColorDialog>

#include "platform/floating_windows.h"

namespace lumira {

std::optional<TAlphaColor> PickColorModal(QWidget* parent, TFloatingWindows& windows, TAlphaColor start) {
  const TModalScope modal(windows);
  const QColor chosen = QColorDialog::getColor(QColor::fromRgba(start), parent, QStringLiteral("Colour"));
  if (!chosen.isValid()) return std::nullopt;
  // Alpha forced to full.
  return static_cast<TAlphaColor>(chosen.rgba()) | 0xFF000000u;
}

}  // namespace lumira
