#pragma once
// A small scene of the looks a project's first frames draw with: a level
// map on its zone (opaque or see-through), a zone's faces and its picture,
// a cabinet, a textured object, an edge; each at its depth layer, with textures of
// the sides such pictures have. A software rasterizer compiles a shader
// variant the first time a look is drawn, which costs a frame's time on
// the interface thread; drawn once off screen ahead of the user's first
// render, the looks are ready. One look is shown per step, so that no step
// holds the thread long.

#include <memory>
#include <vector>

#include "platform/scene3d/control3d.h"
#include "platform/scene3d/dummy.h"
#include "platform/scene3d/material.h"

namespace lumira {

class TCamera;

class TWarmUpScene {
public:
  TWarmUpScene();
  TWarmUpScene(const TWarmUpScene&) = delete;
  TWarmUpScene& operator=(const TWarmUpScene&) = delete;

  int Steps() const { return static_cast<int>(looks_.size()); }
  // The scene with only the look of `step` shown.
  TControl3D& Root(int step);
  const TCamera& Camera() const { return *camera_; }

private:
  // Declared first, so that they outlive the meshes linked to them.
  std::vector<std::unique_ptr<TMaterialSource>> materials_;
  std::unique_ptr<TDummy> root_;
  TCamera* camera_ = nullptr;
  std::vector<TControl3D*> looks_;
};

}  // namespace lumira
