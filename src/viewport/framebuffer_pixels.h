#pragma once
// The pixels of the bound framebuffer as an image.

#include <QImage>

namespace lumira {

// The bound framebuffer's width x height pixels into `image` (RGB32 on
// desktop OpenGL, RGBX8888 on OpenGL ES), top row first as the scene
// renderer draws it; the image's memory is used again when it has the size
// and format (a fresh one costs page faults). Null when it cannot be made.
void ReadFramebuffer(int width, int height, QImage& image);

}  // namespace lumira
