#pragma once
// ARGB colours of the program as Qt colours, with a series' transparency
// (0 % keeps the colour's own opacity, 100 % makes it invisible).

#include <QColor>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

QColor ToQColor(TAlphaColor color);
QColor WithTransparency(TAlphaColor color, int transparencyPercent);

}  // namespace lumira
