#pragma once
// A headless project (no worker threads) and test models for the cluster
// and beam-steering tests.

#include <gtest/gtest.h>

#include <memory>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/headless_ui_queue.h"
#include "test_models.h"

namespace lumira {

class ClusterFixture : public ::testing::Test {
protected:
  void SetUp() override { project->SetContinuousRender(false); }
  void TearDown() override {
    project->FreeClass();
    ui.ProcessMessages();
  }

  // A model 0.5 m deep and 0.3 m high, placed vertically by default, with
  // nSources sources 0.1 m apart.
  std::shared_ptr<TCabModel> MakeModel(int nSources = 1) {
    auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni, 10, nSources);
    model->Depth = 0.5;
    model->Height = 0.3;
    model->Weight = 12.5;
    model->FIRTapsPerSource = 256;
    model->DefaultPlacement = TCabPlacement::zeaVertical;
    return model;
  }

  THeadlessUi ui;
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
};

}  // namespace lumira
