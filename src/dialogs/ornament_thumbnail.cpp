/*
 * Renders a library ornament's thumbnail. A scene under a local root holds a copy of the
 * template's meshes with the given material, fitted to a fixed box, and a camera on a turned
 * pivot. The renderer draws it into a side x side image.
 */
#include "dialogs/ornament_thumbnail.h"

#include <memory>

#include "scene/camera.h"
#include "scene/light.h"
#include "viewport/offscreen_renderer.h"
#include "platform/scene3d/dummy.h"
#include "scene/model3d.h"

namespace lumira {
namespace {

constexpr float kBoxWidth = 50.0f;
constexpr float kBoxHeight = 13.0f;
constexpr float kBoxDepth = 13.0f;
constexpr float kEyeDistance = 75.0f;  // the 50-wide box fills the picture at 45 degrees

}  // namespace

QImage OrnamentThumbnail(const TModel3D& ornamentTemplate, TMaterialSource* material, TOffscreenRenderer& renderer,
                         int side) {
  // The root exists only for this call; the objects added to it are owned through it.
  TDummy root;
  auto* model = root.AddObject(std::make_unique<TModel3D>());
  model->SetWrapMode(TMeshWrapMode::Fit);
  CopyMeshCollection(ornamentTemplate, *model);
  model->SetMaterialOfMeshes(material);
  model->SetWidth(kBoxWidth);
  model->SetHeight(kBoxHeight);
  model->SetDepth(kBoxDepth);
  // Y points down: a negative turn about X looks from above.
  auto* pivot = root.AddObject(std::make_unique<TDummy>());
  // Turning the pivot swings the camera, 75 units out along its Z, around the box at the origin.
  pivot->SetRotationAngle({-20.0f, 25.0f, 0.0f});
  auto* camera = pivot->AddObject(std::make_unique<TCamera>());
  camera->SetPosition({0.0f, 0.0f, -kEyeDistance});
  camera->SetAngleOfView(45.0f);
  // The light is the camera's child, so it shines from the eye.
  camera->AddObject(std::make_unique<TLight>());
  // Drawn square, on opaque white.
  return renderer.Render(root, *camera, side, side, 0xFFFFFFFFu);
}

}  // namespace lumira
