#pragma once
// The picture of a library ornament in the picker: a copy of its template
// with the ornament's material, fitted into a 50 x 13 x 13 box, drawn off
// screen from slightly above, lit from the eye, on white.

#include <QImage>

namespace lumira {

class TMaterialSource;
class TModel3D;
class TOffscreenRenderer;

// A null image when no OpenGL context can be had.
QImage OrnamentThumbnail(const TModel3D& ornamentTemplate, TMaterialSource* material, TOffscreenRenderer& renderer,
                         int side);

}  // namespace lumira
