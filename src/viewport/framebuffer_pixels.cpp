#include "viewport/framebuffer_pixels.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

namespace lumira {

// Desktop OpenGL hands the pixels over in the order of an RGB32 image (the
// renderer keeps alpha opaque), so reading is a copy.
void ReadFramebuffer(int width, int height, QImage& image) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  const bool bgra = !context->isOpenGLES();
  const QImage::Format format = bgra ? QImage::Format_RGB32 : QImage::Format_RGBX8888;
  if (image.size() != QSize(width, height) || image.format() != format) image = QImage(width, height, format);
  if (image.isNull()) return;
  QOpenGLFunctions* gl = context->functions();
  gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl->glReadPixels(0, 0, width, height, bgra ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
}

}  // namespace lumira
