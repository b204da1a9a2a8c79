// TModel3D: sub-meshes with their materials placed by the wrap mode, the
// model hit through its meshes, and the deep copy that leaves the template
// untouched.

#include <gtest/gtest.h>

#include "platform/scene3d/dummy.h"
#include "platform/scene3d/material.h"
#include "scene/model3d.h"

namespace lumira {
namespace {

// A triangle in the plane Z = z spanning (x0..x1, y0..y1).
TMeshData Triangle(float x0, float x1, float y0, float y1, float z) {
  TMeshData data;
  EXPECT_TRUE(data.SetVertexCount(3));
  EXPECT_TRUE(data.SetIndexCount(3));
  data.SetPosition(0, {x0, y0, z});
  data.SetPosition(1, {x1, y0, z});
  data.SetPosition(2, {x0, y1, z});
  for (uint32_t i = 0; i < 3; ++i) data.SetIndex(i, i);
  return data;
}

class Model3D : public ::testing::Test {
protected:
  Model3D() {
    model.AddMesh(Triangle(0, 2, 0, 1, 0), &red);
    model.AddMesh(Triangle(0, 2, 0, 1, 4), &blue);  // depth 4 overall
  }
  TLightMaterialSource red, blue;
  TModel3D model;
};

TEST_F(Model3D, SubMeshesKeepTheirMaterialsAndTakeNoHits) {
  ASSERT_EQ(model.MeshCount(), 2u);
  EXPECT_EQ(model.Mesh(0)->MaterialSource(), &red);
  EXPECT_EQ(model.Mesh(1)->MaterialSource(), &blue);
  EXPECT_FALSE(model.Mesh(0)->HitTest());
  EXPECT_EQ(model.Mesh(2), nullptr);
  model.SetMaterialOfMeshes(&blue);
  EXPECT_EQ(model.Mesh(0)->MaterialSource(), &blue);
}

TEST_F(Model3D, StretchFillsTheBoxAndFitKeepsProportions) {
  model.SetWidth(4);
  model.SetHeight(4);
  model.SetDepth(2);
  TBoundingBox box = model.LocalBounds();
  EXPECT_FLOAT_EQ(box.Min.X, -2.0f);
  EXPECT_FLOAT_EQ(box.Max.Y, 2.0f);
  EXPECT_FLOAT_EQ(box.Max.Z, 1.0f);
  model.SetWrapMode(TMeshWrapMode::Fit);  // data 2 x 1 x 4 in 4 x 4 x 2: scale 0.5
  box = model.LocalBounds();
  EXPECT_FLOAT_EQ(box.Width(), 1.0f);
  EXPECT_FLOAT_EQ(box.Height(), 0.5f);
  EXPECT_FLOAT_EQ(box.Depth(), 2.0f);
  model.SetWrapMode(TMeshWrapMode::Original);
  box = model.LocalBounds();
  EXPECT_FLOAT_EQ(box.Min.X, 0.0f);
  EXPECT_FLOAT_EQ(box.Max.Z, 4.0f);
}

TEST_F(Model3D, TheModelIsHitThroughItsMeshes) {
  TDummy root;
  model.SetWidth(2);
  model.SetHeight(1);
  model.SetDepth(4);
  auto owned = std::make_unique<TModel3D>();
  CopyMeshCollection(model, *owned);
  owned->SetWidth(2);
  owned->SetHeight(1);
  owned->SetDepth(4);
  TModel3D* placed = root.AddObject(std::move(owned));
  TPoint3D hit;
  // Straight down the Z axis through the near triangle (at Z = -2).
  EXPECT_EQ(PickObject(root, {-0.5f, -0.25f, -10.0f}, {0, 0, 1}, &hit), placed);
  EXPECT_NEAR(hit.Z, -2.0f, 1e-5f);
  EXPECT_EQ(PickObject(root, {0.9f, 0.45f, -10.0f}, {0, 0, 1}), nullptr);  // outside the triangle
}

TEST_F(Model3D, CopyIsDeepAndLeavesTheTemplateUntouched) {
  TModel3D copy;
  copy.AddMesh(Triangle(0, 1, 0, 1, 0));  // replaced by the copy
  CopyMeshCollection(model, copy);
  ASSERT_EQ(copy.MeshCount(), 2u);
  EXPECT_NE(copy.Mesh(0), model.Mesh(0));
  EXPECT_EQ(copy.Mesh(1)->MaterialSource(), &blue);
  EXPECT_EQ(copy.Mesh(1)->Data().Vertices()[0], model.Mesh(1)->Data().Vertices()[0]);
  copy.Mesh(0)->Data().SetPosition(0, {9, 9, 9});
  copy.ClearMeshes();
  EXPECT_EQ(model.MeshCount(), 2u);
  EXPECT_EQ(model.Mesh(0)->Data().Vertex(0).Position, TPoint3D(0, 0, 0));
}

}  // namespace
}  // namespace lumira
