/*
 * Renders the mechanics scene into an image of the given size. The labels are first fitted to a
 * projection of that size, so they stay inside the image rather than the window.
 */
#include "editors/mechanics/mechanics_picture.h"

#include "editors/mechanics/mechanics_scene.h"
#include "scene/view_projection.h"
#include "viewport/offscreen_renderer.h"

namespace lumira {

QImage RenderMechanicsPicture(TMechanicsScene& scene, QSize size) {
  scene.FitLabels(TViewProjection(scene.Camera(), size.width(), size.height()));
  TOffscreenRenderer renderer;
  return renderer.Render(scene.Root(), scene.Camera(), size.width(), size.height(), kMechanicsBackground);
}

}  // namespace lumira
