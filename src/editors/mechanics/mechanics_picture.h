#pragma once
// The Mechanical Info picture of a line array drawn at a given size into an
// image, off screen: what the window shows when it opens (the array's
// copy with its numbers, labels and markers before the metre grid). The
// report draws its line arrays' mechanics with it.

#include <QImage>
#include <QSize>
#include <string_view>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TCabArray;
class TMaterialSource;
class TModelLibrary;

inline constexpr TAlphaColor kMechanicsBackground = 0xFFF0F0F0u;

// The array's mechanics are computed first. A null image when the size is
// out of range or OpenGL is not available.
QImage RenderMechanicsPicture(TCabArray& array, const TModelLibrary& library, TMaterialSource* material,
                              float venueHeight, QSize size, std::string_view lengthUnit = "m",
                              std::string_view massUnit = "kg");

}  // namespace lumira
