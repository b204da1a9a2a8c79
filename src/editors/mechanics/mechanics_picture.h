#pragma once
// The Mechanical Info picture drawn at a given size into an image, off
// screen: the scene as the window shows it (the array's copy with its
// numbers, labels and markers before the metre grid). The report draws its
// line arrays' mechanics with it.

#include <QImage>
#include <QSize>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TMechanicsScene;

inline constexpr TAlphaColor kMechanicsBackground = 0xFFF0F0F0u;

// A null image when the size is out of range or OpenGL is not available.
QImage RenderMechanicsPicture(TMechanicsScene& scene, QSize size);

}  // namespace lumira
