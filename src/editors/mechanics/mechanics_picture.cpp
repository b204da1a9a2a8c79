#include "editors/mechanics/mechanics_picture.h"

#include "arrays/mechanics_text.h"
#include "editors/mechanics/mechanics_scene.h"
#include "mainwindow/viewport/offscreen_renderer.h"
#include "model/cab_array.h"
#include "platform/scene3d/dummy.h"

namespace lumira {

QImage RenderMechanicsPicture(TCabArray& array, const TModelLibrary& library, TMaterialSource* material,
                              float venueHeight, QSize size, std::string_view lengthUnit, std::string_view massUnit) {
  array.RecalcMechanics();
  TDummy root;
  TMechanicsScene scene(root, library, material, venueHeight);
  scene.ShowArray(array, MechanicsText(array, lengthUnit, massUnit), array.MechanicalData.NMotors < 2);
  TOffscreenRenderer renderer;
  return renderer.Render(scene.Root(), scene.Camera(), size.width(), size.height(), kMechanicsBackground);
}

}  // namespace lumira
