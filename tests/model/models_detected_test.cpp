/*
 * Tests two registries of library models: one for cabinet models and one for rig frames. Setting
 * the count to the value it already has keeps every model object. Setting any other count replaces
 * all of them with fresh default models, so old names and data go. A model handed out as a
 * shared_ptr stays alive after the registry drops it. FindModel returns the current model that
 * matches both the model name and the variant name.
 */
#include "model/models_detected.h"

#include <gtest/gtest.h>

#include "engine/physical_space.h"

namespace lumira {
namespace {

// Sets both names because FindModel matches on the pair, not on the model name alone.
void Name(TCabModel& m, const char* model, const char* variant) {
  m.SetModelName(model);
  m.SetVariantName(variant);
}

TEST(ModelsDetected, SameCountKeepsModelsOtherCountReplacesAll) {
  TPhysicalSpace space;
  TModelsDetected registry(space, nullptr);
  EXPECT_EQ(registry.NModelsDetected(), 0);
  registry.SetNModelsDetected(2);
  ASSERT_EQ(registry.NModelsDetected(), 2);
  Name(*registry.CabModel(0), "K2", "Standard");
  // A raw pointer is enough here; it is only compared for identity after the count is written
  // again.
  const TCabModel* kept = registry.CabModel(0).get();

  registry.SetNModelsDetected(2);
  EXPECT_EQ(registry.CabModel(0).get(), kept);
  EXPECT_EQ(registry.CabModel(0)->ModelName(), "K2");

  // Going from 2 to 3 rebuilds all three models rather than appending one, so model 0 loses its
  // "K2" name. Each fresh model starts with one source point.
  registry.SetNModelsDetected(3);
  ASSERT_EQ(registry.NModelsDetected(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(registry.CabModel(i)->ModelName().empty());
    EXPECT_EQ(registry.CabModel(i)->NSourcePoints(), 1);
  }
  EXPECT_NE(registry.CabModel(0).get(), registry.CabModel(1).get());
  // The accessor checks its index: with three models, index 3 throws instead of reading past the
  // end.
  EXPECT_THROW(registry.CabModel(3), std::out_of_range);
}

// A cabinet keeps its model alive across a rescan of the library and can
// re-link to the new model of the same name.
TEST(ModelsDetected, RebuildNeverLeavesAHolderWithAFreedModel) {
  TPhysicalSpace space;
  TModelsDetected registry(space, nullptr);
  registry.SetNModelsDetected(1);
  // A non-default name and polar value make the old object recognisable after the rescan.
  Name(*registry.CabModel(0), "Arc", "Wide");
  registry.CabModel(0)->SetPolarResolutionDegrees(10);
  registry.CabModel(0)->PolarData.MagnitudePerFreq(0, 2, 3)[4] = 0.5f;
  // This copy plays the cabinet's link; it is taken before the rescan, so it still holds the old
  // object afterwards.
  std::shared_ptr<const TCabModel> cabinetModel = registry.CabModel(0);

  registry.SetNModelsDetected(2);  // rescan: every model replaced
  EXPECT_EQ(cabinetModel->ModelName(), "Arc");
  EXPECT_EQ(cabinetModel->PolarData.MagnitudePerFreq(0, 2, 3)[4], 0.5f);
  // A count of 1 means the registry no longer owns the old model; this pointer is its only owner.
  EXPECT_EQ(cabinetModel.use_count(), 1);

  Name(*registry.CabModel(1), "Arc", "Wide");
  // Model 0 shares the model name but not the variant, so the lookup must skip it and find model
  // 1.
  Name(*registry.CabModel(0), "Arc", "Narrow");
  EXPECT_EQ(registry.FindModel("Arc", "Wide"), registry.CabModel(1));
  EXPECT_EQ(registry.FindModel("Arc", "Focus"), nullptr);
}

TEST(FramesDetected, DefaultFramesAndPickPoints) {
  TPhysicalSpace space;
  TFramesDetected frames(space, nullptr);
  frames.SetNFramesDetected(2);
  ASSERT_EQ(frames.NFramesDetected(), 2);
  TRigFrameModel& frame = *frames.FrameModel(1);
  EXPECT_EQ(frame.NPickPoints(), 0);
  // A fresh frame model starts at update version 1, not 0.
  EXPECT_EQ(frame.ModelUpdateVersion(), 1);
  EXPECT_EQ(frame.RiggingType, TRiggingType::zeaFly);
  EXPECT_EQ(frame.Weight, 0);
  EXPECT_FALSE(frame.IsForTopHatUp);
  EXPECT_FALSE(frame.IsForTopHatDown);
  frame.SetNPickPoints(3);
  frame.PickPoints[2].X = 1.5f;
  // Growing the pick-point count keeps the entries already written: the 1.5 at index 2 survives.
  frame.SetNPickPoints(4);
  EXPECT_EQ(frame.PickPoints[2].X, 1.5f);
  // A negative count is ignored and the count stays 4.
  frame.SetNPickPoints(-1);
  EXPECT_EQ(frame.NPickPoints(), 4);
  frame.SetModelName("Grid");
  // No variant was ever set on the frame, so an empty variant name matches it.
  EXPECT_EQ(frames.FindModel("Grid", ""), frames.FrameModel(1));
}

}  // namespace
}  // namespace lumira
