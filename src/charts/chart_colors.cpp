/*
 * Turns program ARGB colours into QColor and scales alpha by a transparency percentage: alpha 200
 * at 25 % gives (200 x 75 + 50) / 100 = 150.
 */
#include "charts/chart_colors.h"

#include <algorithm>

namespace lumira {

QColor ToQColor(TAlphaColor color) {
  return QColor(RedOf(color), GreenOf(color), BlueOf(color), AlphaOf(color));
}

QColor WithTransparency(TAlphaColor color, int transparencyPercent) {
  QColor result = ToQColor(color);
  const int opaquePercent = 100 - std::clamp(transparencyPercent, 0, 100);
  result.setAlpha((AlphaOf(color) * opaquePercent + 50) / 100);
  return result;
}

}  // namespace lumira
