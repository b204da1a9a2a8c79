/*
 * Tests the user DSP presets a cabinet model owns, and the presets themselves. AddUserPreset
 * numbers each preset from 1, gives it the model's source-point count and its DSP grid, and logs a
 * banner. Deleting a preset removes it from the list, but a caller's shared_ptr keeps it alive.
 * Each preset holds one transfer function per source point, with responses sized to the grid. When
 * the grid's band setting changes, the model's resize calls bring both the presets and the polar
 * balloon to the new size.
 */
#include "model/user_preset.h"

#include <gtest/gtest.h>

#include "dsp/dsp_space.h"
#include "engine/physical_space.h"
#include "model/cab_model.h"
#include "platform/logger.h"

namespace lumira {
namespace {

TEST(Presets, AddedPresetsAreNumberedNamedAndListed) {
  TPhysicalSpace space;
  TCabModel model(space, nullptr);
  // Source points are set before adding, so both presets are built with 2.
  model.SetNSourcePoints(2);
  LogCapture log;
  auto first = model.AddUserPreset();
  auto second = model.AddUserPreset();
  EXPECT_TRUE(log.Contains(
      "---------------------CabModel.AddUseProcess "
      "------------------------------------------"));
  EXPECT_EQ(first->NumberID, 1);
  EXPECT_EQ(second->NumberID, 2);
  EXPECT_EQ(second->NSourcePoints(), 2);
  EXPECT_EQ(second->DSPSpace(), &model.DSPSpace());
  second->Name = "Long throw";
  // Each entry reads "number : name". An unnamed preset is "No Name" followed by its number.
  EXPECT_EQ(model.GetInternalPresetNames(),
            (std::vector<std::string>{"1 : No Name 1", "2 : Long throw"}));

  // A holder of a deleted preset keeps a valid object.
  model.DeleteUserPreset(first.get());
  EXPECT_EQ(model.NDSPPresets(), 1);
  EXPECT_EQ(first->Name, "No Name 1");
  EXPECT_EQ(model.GetInternalPresetNames(), std::vector<std::string>{"2 : Long throw"});
}

TEST(Presets, TransferFunctionsAreSizedToTheGridAndFollowIt) {
  TDSPSpace grid;
  grid.SetBandPerOctave(TFreqBands::fbOneThirdOctave);
  TUserPreset preset(&grid);
  EXPECT_EQ(preset.NSourcePoints(), 0);
  // With no transfer functions there is no largest offset, so the result is empty.
  EXPECT_FALSE(preset.MaxDbuInAllOffsets().has_value());
  preset.SetNSourcePoints(3);
  ASSERT_EQ(preset.EQTransferFunction.size(), 3u);
  const TTransferFunctionProcess& tf = *preset.EQTransferFunction[0];
  // The one-third-octave grid gives 31 points here, all zero at first.
  EXPECT_EQ(tf.ResponseMg, std::vector<double>(31, 0.0));
  EXPECT_EQ(tf.ResponsePh.size(), 31u);
  EXPECT_EQ(tf.LinReferenceSpl, 1.0);
  EXPECT_FALSE(tf.IsLoaded);

  preset.EQTransferFunction[1]->OffsetSpl = 6;
  preset.EQTransferFunction[2]->MaxSpl = 128;
  // Offsets are 0, 6 and 0, so the largest offset is 6; the largest MaxSpl is 128.
  EXPECT_EQ(preset.MaxDbuInAllOffsets(), 6.0f);
  EXPECT_EQ(preset.MaxDbuAllTransfersF(), 128.0f);

  // Shrinking to one source point keeps the first transfer-function object.
  preset.SetNSourcePoints(1);
  EXPECT_EQ(preset.NSourcePoints(), 1);
  EXPECT_EQ(preset.EQTransferFunction[0].get(), &tf);

  // After a grid rebuild the model resizes every preset's responses.
  TPhysicalSpace space;
  TCabModel model(space, nullptr);
  auto p = model.AddUserPreset();
  p->EQTransferFunction[0]->ResponseMg[5] = 2.0;
  model.DSPSpace().SetBandPerOctave(TFreqBands::fbOneOctave);
  // The band change is followed by this call to resize each preset's responses to the 10
  // one-octave points. The value at index 5 is kept.
  model.GiveLengthToPresetsTransferF();
  EXPECT_EQ(p->EQTransferFunction[0]->ResponseMg.size(), 10u);
  EXPECT_EQ(p->EQTransferFunction[0]->ResponseMg[5], 2.0);
  // ...and the balloon follows the grid too.
  EXPECT_TRUE(model.GiveLengthToPolars());
  EXPECT_EQ(model.PolarData.NFreqs(), 10);
}

}  // namespace
}  // namespace lumira
