/*
 * Tests for TResultsPresenter. It turns the window's colour-map, step, range and maximum-level
 * inputs into project settings and colour tables. It paints zone pictures off the interface thread
 * and swaps them in when FinishPictures runs the queued work. On the maps' announcement it
 * normalises, paints and counts the zones, then fills the level distribution and memory readout.
 * It also switches between magnitude and phase display. The fixture builds a TCalculationControl
 * and then the presenter on the same document, and tears them down in reverse order.
 */
#include "results/results_presenter.h"

#include <gtest/gtest.h>

#include "results/calculation_control.h"
#include "results/color_maps.h"
#include "results/map_coloring.h"
#include "results/results_fakes.h"
#include "results/results_fixture.h"
#include "results/zone_painter.h"

namespace lumira {
namespace {

class ResultsPresenter : public ResultsFixture {
protected:
  void SetUp() override {
    ResultsFixture::SetUp();
    control = std::make_unique<TCalculationControl>(*document, space, nullptr, host);
    results = std::make_unique<TResultsPresenter>(*document, space, *control, nullptr, display);
    project->MaxdBSPL = 110;
    results->ChangeColorMap("MapLumira");
  }
  // The presenter holds a reference to the control, so it is destroyed first. Both go before the
  // fixture drops the document.
  void TearDown() override {
    results.reset();
    control.reset();
    ResultsFixture::TearDown();
  }
  // Selects the objects as the selection would.
  void Select(const std::vector<TZeControl3D*>& objects) {
    // Clearing first makes the selection exactly the given objects.
    document->SelectedObjList().Clear();
    for (TZeControl3D* object : objects) document->SelectedObjList().Add(object);
  }

  TRecordingCalculationHost host;
  TRecordingResultsDisplay display;
  std::unique_ptr<TCalculationControl> control;
  std::unique_ptr<TResultsPresenter> results;
};

TEST_F(ResultsPresenter, ColourStepsBuildTheTableAndTheBar) {
  // The fixture's table has 300 rows, and the palette bar is one pixel per row.
  EXPECT_EQ(project->MappingColorsRes(), 300);
  EXPECT_EQ(results->PaletteBitmap().Height(), 300);
  // 36 / 3 gives 12 bands of 25 rows, so bar row 26 lies in band 1, which starts at raw row 25.
  results->ColorStepsComboBoxChange(2);  // "3 dB"
  EXPECT_EQ(results->ColorMapStepsdB(), 3);
  EXPECT_EQ(LegendBands(project->MappingColors).size(), 12u);
  EXPECT_EQ(results->PaletteBitmap().Pixel(0, 26), (*ColorMapTable("MapLumira"))[25]);
  // No checked colour map: nothing is rebuilt.
  display.checkedItem = -1;
  results->ColorStepsComboBoxChange(3);
  EXPECT_EQ(LegendBands(project->MappingColors).size(), 12u);
  results->ColorStepsComboBoxChange(-1);
  EXPECT_EQ(results->ColorMapStepsdB(), 6);
}

TEST_F(ResultsPresenter, TypedRangeSnapsAndRebuildsStepsForIt) {
  results->ColorStepsComboBoxChange(2);
  // 20 snaps to 18 (see SnapLevelRange). The value is shown in the box and stored, and 18 / 3
  // leaves 6 bands.
  results->SPLRangeBoxChange(20);
  EXPECT_EQ(display.range, 18);
  EXPECT_EQ(project->RangedBSPL, 18);
  EXPECT_EQ(LegendBands(project->MappingColors).size(), 6u);
  results->SPLRangeBoxChange(22);
  EXPECT_EQ(project->RangedBSPL, 24);
}

TEST_F(ResultsPresenter, MaximumLevelBoxIsRoundedKeptAboveItsMinimumAndIgnoredWithEventsOff) {
  // "103.6" is rounded to 104 and echoed back to the box. "3" is raised to the 6 dB floor, and
  // unparsable text leaves the value unchanged.
  results->MaxdBuEditChange("103.6");
  EXPECT_EQ(project->MaxdBSPL, 104);
  EXPECT_EQ(display.maxText, "104");
  results->MaxdBuEditChange("3");
  EXPECT_EQ(project->MaxdBSPL, 6);
  EXPECT_EQ(display.maxText, "6");
  results->MaxdBuEditChange("abc");
  EXPECT_EQ(project->MaxdBSPL, 6);
  // The normalised minimum stays the box's lower limit.
  results->SetMaxLevelMinimum(80);
  results->MaxdBuEditChange("70");
  EXPECT_EQ(project->MaxdBSPL, 80);
  EXPECT_EQ(display.maxText, "80");
  results->MaxdBuEditChange("95");
  EXPECT_EQ(project->MaxdBSPL, 95);
  results->SetMaxLevelMinimum(6);
  results->MaxdBuEditChange("3");
  EXPECT_EQ(project->MaxdBSPL, 6);
  // While events are off, the edit is ignored entirely.
  project->SetEventsEnabled(false);
  results->MaxdBuEditChange("90");
  EXPECT_EQ(project->MaxdBSPL, 6);
  project->SetEventsEnabled(true);
}

TEST_F(ResultsPresenter, RepaintingLeavesUnsummedZonesAsTheyWere) {
  AddLoudCabinet();
  TMappingZone* summed = SummedZone([](int, int) { return 110.0; });
  TMappingZone* stale = AddZone(2.0, 1.5);
  WriteLevels(*stale, [](int, int) { return 110.0; });
  stale->StoreMapState(TCalcState::zeaNeedsCalculate);
  const std::vector<TAlphaColor> staleBefore = stale->MapBMP.Pixels();
  // Index 1 selects MapFire. The repaint is queued, and FinishPictures swaps in only the summed
  // zone's picture.
  results->ColorMapItemClick(1);  // Fire
  results->FinishPictures();
  EXPECT_EQ(summed->MapBMP.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(stale->MapBMP.Pixels(), staleBefore);
  EXPECT_EQ(results->ColorMapName(), "MapFire");
}

// In normalised mode the zone levels are 90..93 dB under a 93.25 dB maximum, and one zone gives a
// progress maximum of 1.
TEST_F(ResultsPresenter, ReceivedMapsAreNormalisedPaintedAndCounted) {
  AddLoudCabinet();
  TMappingZone* zone = SummedZone([](int x, int) { return 90.0 + x; });
  zone->MaxdBSPL = 93.25;
  project->SetSPLNormalized(true);
  project->MaxdBSPL = 93.25;
  progress.values.clear();
  results->ReceiveAllMaps();
  results->FinishPictures();
  EXPECT_EQ(display.maxText, "93.25");
  EXPECT_TRUE(project->EventsEnabled());
  EXPECT_EQ(progress.max, 1);
  EXPECT_EQ(progress.values.back(), 1);
  EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), "Color Mapping in Zone : 0"), status.texts.end());
  EXPECT_EQ(status.texts.back(), "");
  EXPECT_GE(display.legendDraws, 1);
  // Cell (3,0) is 0.25 dB below the maximum: 0.25 × 300 / 36 = 2.08, which rounds to row 2.
  EXPECT_EQ(zone->MapBMP.Pixel(3, 0), project->MappingColors[2]);  // 93 dB, 0.25 dB down
  EXPECT_EQ(control->Button().ImageIndex, kNeedsCalcImage);  // the project's run was not this one
  const TLevelDistribution& d = results->Distribution();
  EXPECT_TRUE(d.Visible);
  EXPECT_EQ(d.TotalCells, 12);
  // The 12 cells hold 90, 91, 92 and 93 three times each, so the average is 91.5.
  EXPECT_EQ(d.AvText, "Average: 91.5 dB");
  EXPECT_FALSE(results->Memory().RAMLabel.empty());
}

// The pictures are painted off the interface thread; what arrives for a
// render that a newer request superseded, or for a zone removed meanwhile,
// is not swapped in.
TEST_F(ResultsPresenter, PicturesOfASupersededRenderOrARemovedZoneAreDropped) {
  AddLoudCabinet();
  TMappingZone* zone = SummedZone([](int, int) { return 110.0; });
  TMappingZone* removed = AddZone(2.0, 1.5);
  WriteLevels(*removed, [](int, int) { return 110.0; });
  const std::vector<TAlphaColor> before = zone->MapBMP.Pixels();
  // Both zones are queued for painting under the current render, but nothing is swapped in yet.
  ASSERT_TRUE(results->ApplySPLColorMappingInZone(*zone));
  ASSERT_TRUE(results->ApplySPLColorMappingInZone(*removed));
  // Marking the maps as needing calculation supersedes the queued render, and one of the queued
  // zones is then removed.
  project->AllMapsState = TCalcState::zeaNeedsCalculate;
  ASSERT_TRUE(project->RemoveMappingZone(removed));
  results->FinishPictures();
  EXPECT_EQ(zone->MapBMP.Pixels(), before);
  EXPECT_TRUE(zone->IsMapCleared());

  // The same zone asked again for the newest render is painted.
  results->ApplySPLColorMapping();
  results->FinishPictures();
  EXPECT_EQ(zone->MapBMP.Pixel(0, 0), project->MappingColors.front());
  EXPECT_FALSE(zone->IsMapCleared());
}

// With auto-scale, a zone is painted as soon as it is summed with the
// largest maximum of the render so far; the announcement asks again only
// for the zones painted with another maximum than the render's.
TEST_F(ResultsPresenter, ZonesArePaintedAsSummedAndTheAnnouncementRepaintsOnlyOtherMaxima) {
  AddLoudCabinet();
  TMappingZone* quiet = SummedZone([](int, int) { return 100.0; });
  TMappingZone* loud = SummedZone([](int, int) { return 110.0; });
  quiet->MaxdBSPL = 100;
  loud->MaxdBSPL = 110;
  results->AutoScaleCheckBoxChange(true);
  int quietSwaps = 0, loudSwaps = 0;
  const TSubscription a = quiet->MapBMP.Changes().Subscribe([&] { ++quietSwaps; });
  const TSubscription b = loud->MapBMP.Changes().Subscribe([&] { ++loudSwaps; });
  const auto paintedAt = [&](double maxdB) {
    TBitmap expected(quiet->WidthPixels(), quiet->DepthPixels());
    // The expected picture is painted directly into a fresh bitmap at the given maximum with the
    // presenter's range.
    PaintLevelMap(*quiet->MapSum, project->MappingColors, maxdB, results->RangedB(), expected);
    return expected.Pixels();
  };
  IZoneSumListener& sums = *results;
  // Each sum is tagged with this render, which the presenter compares against the render it is
  // painting for.
  const std::uint64_t render = project->AllMapsState.Render();
  // Quiet is summed first, so it is painted at the largest maximum so far, 100. Loud is then
  // painted at 110.
  sums.ZoneSummed(*ZoneSumOf(*project, *quiet, render));
  sums.ZoneSummed(*ZoneSumOf(*project, *loud, render));
  results->FinishPictures();
  EXPECT_EQ(quiet->MapBMP.Pixels(), paintedAt(100));
  EXPECT_EQ(loud->MapBMP.Pixel(0, 0), project->MappingColors.front());
  EXPECT_EQ(quietSwaps, 1);
  EXPECT_EQ(loudSwaps, 1);

  project->MaxdBSPL = project->GetMaxdBSPL();  // as the announcement sets it
  // Only quiet was painted at a maximum other than the render's 110, so only quiet is repainted
  // and swapped a second time.
  results->ReceiveAllMaps();
  results->FinishPictures();
  EXPECT_EQ(quiet->MapBMP.Pixels(), paintedAt(110));
  EXPECT_EQ(quietSwaps, 2);
  EXPECT_EQ(loudSwaps, 1);
  // Everything else the announcement does, still done.
  EXPECT_EQ(display.maxText, "110");
  // The progress bar ends at 2, one step per zone.
  EXPECT_EQ(progress.values.back(), 2);
  EXPECT_EQ(status.texts.back(), "");
  EXPECT_TRUE(results->Distribution().Visible);

  // A sum of an older render than the one asked for is not painted.
  sums.ZoneSummed(*ZoneSumOf(*project, *loud, render - 1));
  results->FinishPictures();
  EXPECT_EQ(loudSwaps, 1);
}

// The announcement leaves the figures to a queued call of their own (a
// frame read back meanwhile is shown first); a render requested before that
// call runs shows its own figures when it is announced, not these.
TEST_F(ResultsPresenter, AnnouncedFiguresFollowInTheirOwnCallUnlessANewerRenderBegan) {
  AddLoudCabinet();
  TMappingZone* zone = SummedZone([](int, int) { return 100.0; });
  results->ReceiveAllMaps();
  // The announcement leaves the figures hidden until the queued call runs inside FinishPictures.
  EXPECT_FALSE(results->Distribution().Visible);
  results->FinishPictures();
  EXPECT_EQ(results->Distribution().TotalCells, 12);
  EXPECT_EQ(results->Distribution().AvText, "Average: 100.0 dB");
  EXPECT_FALSE(results->Memory().RAMLabel.empty());

  WriteLevels(*zone, [](int, int) { return 80.0; });
  results->ReceiveAllMaps();
  // The new render begins before the queued figures run, so the 80 dB figures are dropped and the
  // 100 dB average remains.
  project->AllMapsState = TCalcState::zeaNeedsCalculate;
  results->FinishPictures();
  EXPECT_EQ(results->Distribution().AvText, "Average: 100.0 dB");
}

TEST_F(ResultsPresenter, DistributionCountsTheSelectedZonesOnly) {
  AddLoudCabinet();
  TMappingZone* a = SummedZone([](int, int) { return 100.0; });
  TMappingZone* b = AddZone(2.0, 1.5);
  WriteLevels(*b, [](int, int) { return 80.0; });
  results->ShowDistribution();
  // With nothing selected, both summed zones are counted: 2 × 12 = 24 cells.
  EXPECT_EQ(results->Distribution().TotalCells, 24);
  Select({b});
  results->ShowDistribution();
  EXPECT_EQ(results->Distribution().TotalCells, 12);
  EXPECT_EQ(results->Distribution().AvText, "Average: 80.0 dB");
  // Once neither zone is summed and nothing is selected, there is nothing to count, and the
  // distribution is hidden with empty texts.
  a->StoreMapState(TCalcState::zeaNeedsCalculate);
  b->StoreMapState(TCalcState::zeaNeedsCalculate);
  Select({});
  results->ShowDistribution();
  EXPECT_FALSE(results->Distribution().Visible);
  EXPECT_TRUE(results->Distribution().AvText.empty());
}

TEST_F(ResultsPresenter, DistributionStepBoxSetsTheStepAndMarksTheProject) {
  project->SetIsProjectModified(false);
  const TPublishedSettings published(*document);
  // A step item sets the step, marks the project modified and publishes a single SettingsChanged
  // with the Display bit. Empty text changes nothing and publishes nothing.
  results->DistributionComboBoxChange("6 dB");
  EXPECT_EQ(results->DistributionStepsdB(), 6);
  EXPECT_TRUE(project->IsProjectModified());
  EXPECT_EQ(published.fields, std::vector<TFieldBits>{SettingBit::Display});
  results->DistributionComboBoxChange("");
  EXPECT_EQ(results->DistributionStepsdB(), 6);
  EXPECT_EQ(published.fields.size(), 1u);
}

TEST_F(ResultsPresenter, PhaseDisplaySwitchesTheMapAndBack) {
  // Phase display switches to MapAltern and back to Lumira on ShowMagnitude. Events are enabled
  // again once the switch is done.
  results->ShowPhase();
  EXPECT_TRUE(project->OnlyPhase());
  EXPECT_EQ(results->ColorMapName(), "MapAltern");
  EXPECT_TRUE(project->EventsEnabled());
  results->ShowMagnitude();
  EXPECT_FALSE(project->OnlyPhase());
  EXPECT_EQ(results->ColorMapName(), "MapLumira");
}

TEST_F(ResultsPresenter, PhaseMapsArriveOnTheFirstZoneAndEndTheRun) {
  results->ShowPhase();
  AddLoudCabinet();
  TMappingZone* zone = SummedZone([](int, int) { return 100.0; });
  // The imaginary parts are negative for x < 2, so those cells take the last colour and the rest
  // take the first.
  for (int x = 0; x < zone->WidthPixels(); ++x) zone->MapSum->Imag(0, x, 0) = x < 2 ? -1.0f : 1.0f;
  project->AllMapsState = TCalcState::zeaCalculated;
  // Setting the state alone does not update the button. The phase announcement itself must mark
  // the run as finished.
  ASSERT_EQ(control->Button().ImageIndex, kNeedsCalcImage);
  results->ReceiveAllMaps();
  results->FinishPictures();
  EXPECT_EQ(zone->MapBMP.Pixel(0, 0), project->MappingColors.back());
  EXPECT_EQ(zone->MapBMP.Pixel(3, 0), project->MappingColors.front());
  // The button shows the run's end after a phase map too.
  EXPECT_EQ(control->Button().ImageIndex, kCalculatedImage);
}

TEST_F(ResultsPresenter, LoadedScaleIsKeptWithinTheRangeBox) {
  // A stored range of 0 is clamped up to 6 and 1e12 down to 54. Each is shown in the range box,
  // and the maximum-level box is refilled with 110.
  project->RangedBSPL = 0;
  results->LevelScaleLoaded();
  EXPECT_EQ(project->RangedBSPL, 6);
  EXPECT_EQ(display.range, 6);
  project->RangedBSPL = 1e12;
  results->LevelScaleLoaded();
  EXPECT_EQ(project->RangedBSPL, 54);
  EXPECT_EQ(display.maxText, "110");
}

TEST_F(ResultsPresenter, ClearingMappingColoursResetsEveryZone) {
  AddLoudCabinet();
  TMappingZone* zone = SummedZone([](int, int) { return 100.0; });
  results->ApplySPLColorMapping();
  results->FinishPictures();
  ASSERT_FALSE(zone->IsMapCleared());
  // Clearing resets each zone to the background colour and drops its summed map, so HasSummedMap
  // turns false.
  results->ClearMappingColors();
  EXPECT_TRUE(zone->IsMapCleared());
  EXPECT_EQ(zone->MapBMP.Pixel(0, 0), kZoneBackgroundColor);
  EXPECT_FALSE(HasSummedMap(*zone));
}

}  // namespace
}  // namespace lumira
