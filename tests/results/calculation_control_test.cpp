/*
 * Exercises TCalculationControl, which runs the render button, the band and centre-frequency boxes
 * and the render options, against the ResultsFixture's document and space with a recording host.
 * Tests start a render with RenderBClick, pump until the button shows kCalculatedImage, and then
 * check the button, the project flags and the setting bits published for the document. Where
 * painting matters, a TResultsPresenter is hooked to the project's OnReceiveAllMaps so that
 * finished maps reach it and the zone bitmaps can be compared. The control and the
 * published-settings recorder are built after the fixture's SetUp and released before its
 * TearDown.
 */
#include "results/calculation_control.h"

#include <gtest/gtest.h>

#include "settings/settings_store.h"
#include "results/results_fakes.h"
#include "results/results_fixture.h"
#include "results/results_listener.h"
#include "results/results_presenter.h"
#include "results/zone_painter.h"

namespace lumira {
namespace {

class CalculationControl : public ResultsFixture {
protected:
  // The control gets no settings store (nullptr), so settings writes are only checked in the test
  // that builds its own control with a TSettingsStore.
  void SetUp() override {
    ResultsFixture::SetUp();
    control = std::make_unique<TCalculationControl>(*document, space, nullptr, host);
    published = std::make_unique<TPublishedSettings>(*document);
  }
  // Both objects hold the fixture's document, so they are released before
  // ResultsFixture::TearDown, in the reverse order of creation.
  void TearDown() override {
    published.reset();
    control.reset();
    ResultsFixture::TearDown();
  }
  // The centre-frequency box's entry of the selected point.
  std::string CentreText() const {
    // at() throws when SelectedFreqPoint is outside the entries, so a bad selection fails the test
    // instead of reading past the list.
    return control->CentreFrequencyEntries().at(static_cast<size_t>(space.SelectedFreqPoint));
  }

  // Counts presses, button changes and hides, and its initiating flag lets a test act as if
  // start-up were still running.
  TRecordingCalculationHost host;
  std::unique_ptr<TCalculationControl> control;
  std::unique_ptr<TPublishedSettings> published;
};

// Without a cabinet the click returns false both before and after a zone is added, and it leaves
// the host, the force flag and the needs-calc image untouched.
TEST_F(CalculationControl, RenderWithoutAZoneOrACabinetDoesNothing) {
  EXPECT_FALSE(control->RenderBClick());
  AddZone(2, 2);
  EXPECT_FALSE(control->RenderBClick());
  EXPECT_EQ(host.pressed, 0);
  EXPECT_EQ(host.buttonChanges, 0);
  EXPECT_FALSE(project->ForceCalculation);
  EXPECT_EQ(control->Button().ImageIndex, kNeedsCalcImage);
}

TEST_F(CalculationControl, RenderWithoutAZoneDoesNothing) {
  AddLoudCabinet();
  EXPECT_FALSE(control->RenderBClick());
  EXPECT_EQ(host.pressed, 0);
  EXPECT_FALSE(project->ForceCalculation);
}

// While the host is initiating, the press is shown once but no run starts, so RenderBClick returns
// false.
TEST_F(CalculationControl, RenderDuringStartUpOnlyShowsTheButtonPressed) {
  AddLoudCabinet();
  AddZone(2, 2);
  host.initiating = true;
  EXPECT_FALSE(control->RenderBClick());
  EXPECT_EQ(host.pressed, 1);
  EXPECT_FALSE(control->IsRunning());
}

// DisableOnChange is set beforehand to show that starting a render clears it; the OnReceiveAllMaps
// hook carries the finished maps into the presenter.
TEST_F(CalculationControl, RenderRunsUntilTheMapsArriveThenTurnsGreen) {
  AddLoudCabinet();
  TMappingZone* zone = AddZone(4, 4);
  TRecordingResultsDisplay display;
  TResultsPresenter results(*document, space, *control, nullptr, display);
  results.ChangeColorMap("MapLumira");
  project->OnReceiveAllMaps = [&results](TAcousticProject&) { results.ReceiveAllMaps(); };
  document->SetDisableOnChange(true);
  ASSERT_TRUE(control->RenderBClick());
  EXPECT_FALSE(document->DisableOnChange());  // a render start lets the change handlers act
  EXPECT_EQ(host.pressed, 1);
  EXPECT_TRUE(control->IsRunning());
  EXPECT_EQ(control->Button().Label, "Rendering...");
  EXPECT_EQ(control->Button().ImageIndex, kNoImage);
  // ASSERT ends the test if the calculated image never appears while pumping.
  ASSERT_TRUE(PumpUntil([&] { return control->Button().ImageIndex == kCalculatedImage; }));
  EXPECT_FALSE(control->IsRunning());
  EXPECT_EQ(control->Button().Style, "CornerButtonRenderGreenStyle");
  EXPECT_FALSE(project->ForceCalculation);
  // The zone is painted from its sum through the colour table.
  results.FinishPictures();
  EXPECT_EQ(zone->MapState(), TCalcState::zeaIsSumed);
  // The expected bitmap is painted independently by PaintLevelMap from the zone's sum over a 36 dB
  // range, then compared pixel by pixel with what FinishPictures drew.
  TBitmap expected(zone->MapBMP.Width(), zone->MapBMP.Height());
  ASSERT_TRUE(PaintLevelMap(*zone->MapSum, project->MappingColors, project->MaxdBSPL, 36, expected));
  EXPECT_EQ(zone->MapBMP.Pixels(), expected.Pixels());
  // A nonzero corner pixel and a maximum above 30 dB show that the loud cabinet produced levels
  // and not an empty map.
  EXPECT_NE(zone->MapBMP.Pixel(0, 0), 0u);
  EXPECT_GT(project->MaxdBSPL, 30);
  EXPECT_TRUE(results.Distribution().Visible);
  // The hook captures the local presenter by reference, so it is cleared before the presenter goes
  // out of scope.
  project->OnReceiveAllMaps = nullptr;
}

TEST_F(CalculationControl, AnAbortedRunLeavesTexturesAndRecalculatesAllZonesNextTime) {
  AddLoudCabinet();
  TMappingZone* zone = AddZone(4, 4);
  TRecordingResultsDisplay display;
  TResultsPresenter results(*document, space, *control, nullptr, display);
  results.ChangeColorMap("MapLumira");
  project->OnReceiveAllMaps = [&results](TAcousticProject&) { results.ReceiveAllMaps(); };
  // Copy of the untouched texture, compared after the abort and again after the second, completed
  // run.
  const std::vector<TAlphaColor> before = zone->MapBMP.Pixels();
  ASSERT_TRUE(control->RenderBClick());
  // Aborting right after the start sets the project's AbortCalculation, ends the run and returns
  // the button to the needs-calc image.
  control->AbortCalculation();
  EXPECT_TRUE(project->AbortCalculation);
  EXPECT_FALSE(control->IsRunning());
  EXPECT_EQ(control->Button().ImageIndex, kNeedsCalcImage);
  // Whatever still arrives is ignored.
  results.ReceiveAllMaps();
  results.FinishPictures();
  EXPECT_EQ(zone->MapBMP.Pixels(), before);
  // A second click clears AbortCalculation and recalculates every zone, so this time the texture
  // does change.
  ASSERT_TRUE(control->RenderBClick());
  EXPECT_FALSE(project->AbortCalculation);
  ASSERT_TRUE(PumpUntil([&] { return control->Button().ImageIndex == kCalculatedImage; }));
  results.FinishPictures();
  EXPECT_NE(zone->MapBMP.Pixels(), before);
  project->OnReceiveAllMaps = nullptr;
}

// From the calculated state, two needs-calc calls reset the progress to 0 with "progressbarstyle"
// only once, and the button turns red.
TEST_F(CalculationControl, NeedsCalcResetsTheProgressOnlyOnce) {
  project->AllMapsState = TCalcState::zeaCalculated;
  control->UpdateRenderButton();
  ASSERT_EQ(control->Button().ImageIndex, kCalculatedImage);
  progress.values.clear();
  control->RenderButtonNeedsCalc();
  control->RenderButtonNeedsCalc();
  EXPECT_EQ(progress.values, std::vector<int>{0});
  EXPECT_EQ(progress.styles, std::vector<std::string>{"progressbarstyle"});
  EXPECT_EQ(control->Button().Style, "CornerButtonRenderRedStyle");
}

// 31 Hz is not among the 49 two-octave entries, so the switch falls back to 1000 Hz, marks the
// project modified and publishes only the Bands bit.
TEST_F(CalculationControl, OneOctaveAt31HzToTwoOctavesSelects1000Hz) {
  control->FreqBandsComboChange(static_cast<int>(TMappingBands::mbOneOctave));
  const auto at31 = std::find(space.FreqsNormalized.begin(), space.FreqsNormalized.end(), 31);
  ASSERT_NE(at31, space.FreqsNormalized.end());
  control->FreqsComboChange(static_cast<int>(at31 - space.FreqsNormalized.begin()));
  ASSERT_EQ(project->FreqToEvaluate(), 31);
  published->fields.clear();
  control->FreqBandsComboChange(static_cast<int>(TMappingBands::mbTwoOctave));
  EXPECT_EQ(CentreText(), "1000 Hz");
  EXPECT_EQ(project->FreqToEvaluate(), 1000);
  EXPECT_EQ(control->CentreFrequencyEntries().size(), 49u);
  EXPECT_TRUE(project->IsProjectModified());
  // The boxes learn the new band and frequency from the channel.
  EXPECT_EQ(published->fields, std::vector<TFieldBits>{SettingBit::Bands});
}

TEST_F(CalculationControl, FullBandListsOneEntryAndLeavesItFor1000Hz) {
  control->FreqBandsComboChange(static_cast<int>(TMappingBands::mbTwoOctave));
  control->FreqsComboChange(0);  // 40 Hz
  // The full band offers the single entry at point 0; leaving it for one octave selects 1000 Hz
  // whatever was chosen before.
  control->FreqBandsComboChange(static_cast<int>(TMappingBands::mbFullBand));
  EXPECT_EQ(control->CentreFrequencyEntries(), std::vector<std::string>{"20-20Khz"});
  EXPECT_EQ(space.SelectedFreqPoint, 0);
  control->FreqBandsComboChange(static_cast<int>(TMappingBands::mbOneOctave));
  EXPECT_EQ(CentreText(), "1000 Hz");
}

// Centre-box indexes -1 and one past the list, and band index -1, are ignored: frequency, selected
// point and published bits all stay as they were.
TEST_F(CalculationControl, ACentreBoxIndexOutsideTheListChangesNothing) {
  control->FreqBandsComboChange(static_cast<int>(TMappingBands::mbOneOctave));
  const int freq = project->FreqToEvaluate();
  const int point = space.SelectedFreqPoint;
  published->fields.clear();
  control->FreqsComboChange(-1);
  control->FreqsComboChange(static_cast<int>(space.FreqsNormalized.size()));
  control->FreqBandsComboChange(-1);
  EXPECT_EQ(project->FreqToEvaluate(), freq);
  EXPECT_EQ(space.SelectedFreqPoint, point);
  EXPECT_TRUE(published->fields.empty());
}

// One-sixth octave lists one "N Hz" entry per normalized frequency and still starts at 1000 Hz.
TEST_F(CalculationControl, AStoredOneSixthOctaveListsItsOwnFrequencies) {
  control->FreqBandsComboChange(static_cast<int>(TMappingBands::mbOneSixOctave));
  const std::vector<std::string> texts = control->CentreFrequencyEntries();
  EXPECT_EQ(texts.size(), space.FreqsNormalized.size());
  EXPECT_EQ(texts.front(), std::to_string(space.FreqsNormalized.front()) + " Hz");
  EXPECT_EQ(CentreText(), "1000 Hz");
}

// A settings store in a per-process temporary folder lets the test read back what is written to
// Pref.ini.
TEST_F(CalculationControl, ResolutionItemsAndContinuousRenderWriteTheirSettings) {
  const auto folder = std::filesystem::temp_directory_path() / ("lumira-results-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  TSettingsStore settings;
  settings.Open(folder / "Pref.ini");
  TCalculationControl withSettings(*document, space, &settings, host);

  // Item 3 selects zeaHigh, is stored as 3 under Options/RenderQuality and publishes the
  // Prediction bit, while the button stays on needs-calc and no run starts.
  withSettings.RenderItemClick(3);
  EXPECT_EQ(project->RenderQuality(), TRenderQuality::zeaHigh);
  EXPECT_EQ(settings.Ini()->ReadInteger("Options", "RenderQuality", -1), 3);
  EXPECT_EQ(published->fields, std::vector<TFieldBits>{SettingBit::Prediction});
  EXPECT_EQ(withSettings.Button().ImageIndex, kNeedsCalcImage);
  EXPECT_FALSE(withSettings.IsRunning());
  // Item 7 is not taken: the quality stays zeaHigh.
  withSettings.RenderItemClick(7);
  EXPECT_EQ(project->RenderQuality(), TRenderQuality::zeaHigh);

  // Turning continuous render on stores true in the settings and counts one hide on the host, yet
  // the project's ContinuousRender stays false.
  withSettings.ContinuousRenderItemClick(true);
  EXPECT_FALSE(project->ContinuousRender());
  EXPECT_EQ(host.hidden, 1);
  EXPECT_TRUE(settings.Ini()->ReadBool("Options", "ContinuousRender", false));

  // The band box index is also written as the default band under Options/DefaultFreqBands.
  withSettings.FreqBandsComboChange(3);
  EXPECT_EQ(settings.Ini()->ReadInteger("Options", "DefaultFreqBands", -1), 3);
  std::filesystem::remove_all(folder);
}

// With a listener attached, switching air absorption on publishes only the AirLoss bit and leaves
// the button on the calculated image.
TEST_F(CalculationControl, AirAbsorptionIsPublishedAndMarksNoCalculation) {
  project->AllMapsState = TCalcState::zeaCalculated;
  control->UpdateRenderButton();
  TRecordingResultsDisplay display;
  TResultsPresenter results(*document, space, *control, nullptr, display);
  const TResultsListener listener(*document, *control, results);
  control->AirAbsoptionItemClick(true);
  EXPECT_TRUE(space.AirLoss());
  EXPECT_EQ(published->fields, std::vector<TFieldBits>{SettingBit::AirLoss});
  EXPECT_EQ(control->Button().ImageIndex, kCalculatedImage);
}

}  // namespace
}  // namespace lumira
