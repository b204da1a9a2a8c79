#pragma once
// A project without running workers, with cabinet and frame models built
// in code for the line-array tests.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "platform/headless_ui_queue.h"
#include "test_models.h"

namespace lumira {

class LineArrayFixture : public ::testing::Test {
protected:
  void SetUp() override { project->SetContinuousRender(false); }

  // An omnidirectional cabinet model whose anchor points are all zero.
  std::shared_ptr<TCabModel> CabModel(double weight = 0) {
    auto m = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni);
    m->Weight = weight;
    return m;
  }

  // A frame model with pick points along X at the given positions.
  std::shared_ptr<TRigFrameModel> FrameModel(const std::vector<float>& pickX = {}, double weight = 0,
                                             double maxSupport = 1000) {
    auto m = std::make_shared<TRigFrameModel>(space, project.get());
    for (float x : pickX) m->PickPoints.push_back({x, 0, 0});
    m->Weight = weight;
    m->MaxSupportWeight = maxSupport;
    return m;
  }

  // A new array entered in the project's list (the project keeps it).
  TCabArray& NewArray() {
    auto owned = std::make_unique<TCabArray>(space, project.get());
    TCabArray& a = *owned;
    project->CabArrays.push_back(std::move(owned));
    return a;
  }

  THeadlessUi ui;
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
};

// Scene points compare within single precision.
inline void ExpectPoint(const TPoint3D& actual, const TPoint3D& expected, float tol = 1e-5f) {
  EXPECT_NEAR(actual.X, expected.X, tol);
  EXPECT_NEAR(actual.Y, expected.Y, tol);
  EXPECT_NEAR(actual.Z, expected.Z, tol);
}

}  // namespace lumira
