/*
 * Checks a cabinet model's defaults, the resizing of its polar balloon, its list of polar sets,
 * the clamping of its centre point into the venue with its pixel mirror, and its source templates.
 * Each test builds its own TPhysicalSpace and a TCabModel with a null second argument, so the
 * model stands alone. The resolution, slice and measure setters resize PolarData, which keeps
 * every entry whose indices still fit. Growing or resetting the polar sets rewrites
 * PolarProperties. RefreshModelPixels must follow a change of the space's pixel size before the
 * pixel getters reflect it.
 */
#include "model/cab_model.h"

#include <gtest/gtest.h>

#include "dsp/dsp_space.h"
#include "engine/physical_space.h"

namespace lumira {
namespace {

// A fresh model has one source that belongs to no cabinet and uses the model's own DSP space, plus
// one numbered measure set.
TEST(CabModel, NewModelHasOneSourceOneSetAndAFullBalloon) {
  TPhysicalSpace space;
  TCabModel model(space, nullptr);
  EXPECT_EQ(model.NSourcePoints(), 1);
  ASSERT_EQ(model.SourcePoint.size(), 1u);
  EXPECT_EQ(model.SourcePoint[0]->MyCabinet(), nullptr);
  EXPECT_EQ(model.SourcePoint[0]->DSPSpace(), &model.DSPSpace());

  EXPECT_EQ(model.NPolarSets(), 1);
  ASSERT_EQ(model.PolarProperties.size(), 1u);
  const TPolarProperties& set = *model.PolarProperties[0];
  EXPECT_EQ(set.Name, "Measures Set 1");
  EXPECT_EQ(set.LowFreqCutoff, 20);
  EXPECT_EQ(set.HiFreqCutoff, 20000);
  EXPECT_EQ(set.ID, 0);
  EXPECT_EQ(set.MaxDbuSPL, 122.0f);
  EXPECT_EQ(set.SensitivityOneWOneM, 95.01f);
  EXPECT_EQ(set.PowerMax, 500.0f);
  EXPECT_EQ(set.FFTStartFreq, 20);

  // 1/6-octave grid of the polar data and presets.
  EXPECT_EQ(model.DSPSpace().BandPerOctave(), TFreqBands::fbOneSixOctave);
  EXPECT_EQ(model.DSPSpace().NRealFreqPoints(), 61);
  // At 1 degree the balloon holds 180 elevation slices and 360 azimuth measures.
  EXPECT_EQ(model.PolarResolutionDegrees(), 1);
  EXPECT_EQ(model.NPolarElevSlices(), 180);
  EXPECT_EQ(model.NPolarAzMeasures(), 360);
  EXPECT_EQ(model.PolarData.NSets(), 1);
  EXPECT_EQ(model.PolarData.NSlices(), 180);
  EXPECT_EQ(model.PolarData.NMeasures(), 360);
  EXPECT_EQ(model.PolarData.NFreqs(), 61);
  // Indices 179, 359 and 60 are the last valid slice, measure and frequency, so this reads the far
  // corner of a zero-filled balloon.
  EXPECT_EQ(model.PolarData.MagnitudePerFreq(0, 179, 359)[60], 0.0f);

  EXPECT_EQ(model.DefaultPreset, 1);
  EXPECT_EQ(model.NDSPPresets(), 0);
  EXPECT_EQ(model.RefSetSPL, 1);
  EXPECT_EQ(model.RefSetLatency, 1);
  EXPECT_EQ(model.ModelUpdateVersion(), 1);
  EXPECT_TRUE(model.IsPasive);
  EXPECT_TRUE(model.UseRealPhase);
  EXPECT_FALSE(model.IsWrappedPhase);
  EXPECT_TRUE(model.AllowVertCluster);
  EXPECT_FALSE(model.AllowHorizCluster);
  EXPECT_EQ(model.PolarSourceSymetry, TZePolarSymetry::zeFullSphere);
  EXPECT_EQ(model.BeamProcessType, TBeamProcessType::zeaFIRProcess);
  EXPECT_EQ(model.DefaultPlacement, TCabPlacement::zeaVertical);
  EXPECT_EQ(model.CabinetType, TCabinetType::zeaCabinet);
  EXPECT_EQ(model.MaxDbuGlobal(), 122.0f);
}

TEST(CabModel, ResolutionSetsTruncatedCountsAndKeepsValuesInRange) {
  TPhysicalSpace space;
  TCabModel model(space, nullptr);
  // The entry at (3, 4) fits every resolution tried below; the one at (100, 200) falls outside
  // once slices drop to 36.
  model.PolarData.MagnitudePerFreq(0, 3, 4)[10] = 0.75f;
  model.PolarData.PhasePerFreq(0, 3, 4)[10] = 1.25f;
  model.PolarData.DegAzimuth(0, 3, 4) = 4;
  model.PolarData.MagnitudePerFreq(0, 100, 200)[10] = 0.5f;

  const struct {
    int res;
    int slices;
    int measures;
  } cases[] = {{5, 36, 72}, {7, 25, 51}, {10, 18, 36}};
  for (const auto& c : cases) {
    EXPECT_TRUE(model.SetPolarResolutionDegrees(c.res));
    EXPECT_EQ(model.NPolarElevSlices(), c.slices);
    EXPECT_EQ(model.NPolarAzMeasures(), c.measures);
    EXPECT_EQ(model.PolarData.NSlices(), c.slices);
    EXPECT_EQ(model.PolarData.NMeasures(), c.measures);
  }
  EXPECT_EQ(model.PolarData.MagnitudePerFreq(0, 3, 4)[10], 0.75f);
  EXPECT_EQ(model.PolarData.PhasePerFreq(0, 3, 4)[10], 1.25f);
  EXPECT_EQ(model.PolarData.DegAzimuth(0, 3, 4), 4.0f);
  // Entries that fell out of range are gone when the balloon grows back.
  EXPECT_TRUE(model.SetPolarResolutionDegrees(1));
  EXPECT_EQ(model.PolarData.MagnitudePerFreq(0, 100, 200)[10], 0.0f);
  EXPECT_EQ(model.PolarData.MagnitudePerFreq(0, 3, 4)[10], 0.75f);

  // 0 and the current value change nothing; values leaving no slice are refused.
  EXPECT_TRUE(model.SetPolarResolutionDegrees(0));
  EXPECT_FALSE(model.SetPolarResolutionDegrees(181));
  EXPECT_FALSE(model.SetPolarResolutionDegrees(-5));
  EXPECT_EQ(model.PolarResolutionDegrees(), 1);
  EXPECT_EQ(model.NPolarElevSlices(), 180);

  // Slices and measures on their own.
  EXPECT_TRUE(model.SetNPolarElevSlices(12));
  EXPECT_TRUE(model.SetNPolarAzMeasures(24));
  EXPECT_EQ(model.PolarData.NSlices(), 12);
  EXPECT_EQ(model.PolarData.NMeasures(), 24);
  EXPECT_EQ(model.PolarData.MagnitudePerFreq(0, 3, 4)[10], 0.75f);
  EXPECT_FALSE(model.SetNPolarAzMeasures(-1));
  EXPECT_EQ(model.NPolarAzMeasures(), 24);

  // Out-of-range access is an error, not a wrap.
  EXPECT_THROW(model.PolarData.MagnitudePerFreq(0, 12, 0), std::out_of_range);
  EXPECT_THROW(model.PolarData.DegElevation(1, 0, 0), std::out_of_range);
}

TEST(CabModel, PolarSetsGrowWithNumberedNamesAndShrinkBack) {
  TPhysicalSpace space;
  TCabModel model(space, nullptr);
  model.SetPolarResolutionDegrees(10);
  model.PolarData.MagnitudePerFreq(0, 1, 1)[0] = 0.25f;
  // New sets take IDs 1 and 2 and names counted from 1, while set 0's balloon data survives the
  // growth.
  EXPECT_TRUE(model.SetNPolarSets(3));
  ASSERT_EQ(model.PolarProperties.size(), 3u);
  EXPECT_EQ(model.PolarProperties[1]->ID, 1);
  EXPECT_EQ(model.PolarProperties[2]->ID, 2);
  EXPECT_EQ(model.PolarProperties[1]->Name, "Measures Set 2");
  EXPECT_EQ(model.PolarProperties[2]->Name, "Measures Set 3");
  EXPECT_EQ(model.PolarData.NSets(), 3);
  EXPECT_EQ(model.PolarData.MagnitudePerFreq(0, 1, 1)[0], 0.25f);

  // MaxDbuGlobal takes the largest MaxDbuSPL over the sets: 130 beats the default 122.
  model.PolarProperties[2]->MaxDbuSPL = 130;
  EXPECT_EQ(model.MaxDbuGlobal(), 130.0f);

  // Reset renames the sets and sets every ID to 0.
  model.PolarProperties[1]->Name = "Custom";
  model.PolarProperties[1]->HiFreqCutoff = 16000;
  // Reset restores default names and cutoffs but gives every set ID 0, not its index.
  model.Reset();
  EXPECT_EQ(model.PolarProperties[1]->Name, "Measures Set 2");
  EXPECT_EQ(model.PolarProperties[1]->HiFreqCutoff, 20000);
  EXPECT_EQ(model.PolarProperties[2]->ID, 0);

  EXPECT_TRUE(model.SetNPolarSets(1));
  EXPECT_EQ(model.PolarProperties.size(), 1u);
  EXPECT_EQ(model.PolarData.NSets(), 1);
  // Zero returns true yet keeps one set.
  EXPECT_TRUE(model.SetNPolarSets(0));  // ignored
  EXPECT_EQ(model.NPolarSets(), 1);
}

TEST(CabModel, CentrePointIsClampedIntoTheVenueAndMirroredInPixels) {
  TPhysicalSpace space;  // 50 x 20 x 20 m
  space.SetPixelToMeters(0.2);
  TCabModel model(space, nullptr);
  const struct {
    double in;
    double stored;
  } xs[] = {{60, 49}, {-3, 0}, {12.5, 12.5}};
  for (const auto& c : xs) {
    model.SetXm(c.in);
    EXPECT_EQ(model.Xm(), c.stored);
    EXPECT_DOUBLE_EQ(model.Xp(), c.stored / 0.2);
  }
  model.SetYm(5);
  // (20 - 5) / 0.2 = 75.
  EXPECT_DOUBLE_EQ(model.Yp(), 75);  // counted down from the 20 m top
  model.SetYm(25);
  EXPECT_EQ(model.Ym(), 19);
  // Z is clamped like Y to 19 but is not mirrored: 19 / 0.2 = 95.
  model.SetZm(30);
  EXPECT_EQ(model.Zm(), 19);
  EXPECT_DOUBLE_EQ(model.Zp(), 95);

  // The project's refresh after a cell-size change.
  model.SetYm(5);
  model.SourcePoint[0]->SetXmRel(0.3);
  // After the pixel size becomes 0.1, the refresh gives Xp = 12.5 / 0.1 = 125 and the source's
  // relative XpRel = 0.3 / 0.1 = 3.
  space.SetPixelToMeters(0.1);
  model.RefreshModelPixels();
  EXPECT_DOUBLE_EQ(model.Xp(), 125);
  EXPECT_DOUBLE_EQ(model.Yp(), 50);
  EXPECT_DOUBLE_EQ(model.SourcePoint[0]->XpRel(), 3);
}

TEST(CabModel, SourceTemplatesFollowTheCount) {
  TPhysicalSpace space;
  TCabModel model(space, nullptr);
  model.SetNSourcePoints(3);
  ASSERT_EQ(model.NSourcePoints(), 3);
  const TSourcePoint* first = model.SourcePoint[0].get();
  model.SourcePoint[2]->SetZmRel(0.4);
  // The default space's 0.08 m per pixel divides the relative metres: 0.4 m is 5 pixels.
  EXPECT_DOUBLE_EQ(model.SourcePoint[2]->ZpRel(), 0.4 / 0.08);
  model.SetNSourcePoints(2);
  EXPECT_EQ(model.NSourcePoints(), 2);
  // Shrinking keeps the first template object itself.
  EXPECT_EQ(model.SourcePoint[0].get(), first);
  // Zero is refused, so the count stays at 2.
  model.SetNSourcePoints(0);  // ignored
  EXPECT_EQ(model.NSourcePoints(), 2);
  for (const auto& s : model.SourcePoint) {
    EXPECT_TRUE(s->Active());
    EXPECT_EQ(s->SpeakerInchesSize(), 3);
    EXPECT_EQ(s->PolarID, 0);
  }
  model.SetNOriginCenters(2);
  EXPECT_EQ(model.NOriginCenters(), 2);
  // Added origin centres start with empty names.
  EXPECT_TRUE(model.OriginCenters[1].Name.empty());
}

}  // namespace
}  // namespace lumira
