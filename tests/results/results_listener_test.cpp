#include "results/results_listener.h"

#include <gtest/gtest.h>

#include "engine/mic_point.h"
#include "scene/ze_layer.h"
#include "results/calculation_control.h"
#include "results/results_fakes.h"
#include "results/results_fixture.h"
#include "results/results_presenter.h"

namespace lumira {
namespace {

class ResultsReaction : public ResultsFixture {};

TEST_F(ResultsReaction, EachKindOfChangeAsksItsPart) {
  TCabinet* cabinet = AddLoudCabinet();
  TMappingZone* zone = SmallZone();
  TMicPoint& mic = *project->AddMeasurePoint({0, -1, 0}, 0xFFFF0000u, false, 0);
  TZeLayer layer;
  struct TCase {
    TChange Change;
    bool Paint, NeedsCalc, Memory;
  };
  const TCase cases[] = {
      {{TChangeKind::MapsReceived}, true, false, false},
      {{TChangeKind::Added, cabinet}, false, true, true},
      {{TChangeKind::Removing, zone}, false, true, true},
      {{TChangeKind::Changed, cabinet, FieldBit::Position}, false, true, true},
      {{TChangeKind::Changed, zone, FieldBit::Acoustics | FieldBit::Name}, false, true, true},
      {{TChangeKind::Changed, cabinet, FieldBit::Name | FieldBit::Color}, false, false, true},
      // A microphone measures: its changes leave the maps as they are.
      {{TChangeKind::Added, &mic}, false, false, true},
      {{TChangeKind::Changed, &mic, FieldBit::Position}, false, false, true},
      // A layer switched: its sources' own changes ask for the calculation.
      {{TChangeKind::Changed, &layer, FieldBit::Active | FieldBit::Visible}, false, false, true},
      {{TChangeKind::SettingsChanged, {}, SettingBit::Bands}, false, true, true},
      {{TChangeKind::SettingsChanged, {}, SettingBit::Prediction}, false, true, true},
      {{TChangeKind::SettingsChanged, {}, SettingBit::AirLoss | SettingBit::Display | SettingBit::Scale}, false,
       false, false},
      {{TChangeKind::ListChanged, {}, ListBit::SelectedObjList}, false, false, true},
      {{TChangeKind::ListChanged, {}, ListBit::CopyObjList}, false, false, false},
      {{TChangeKind::ProjectModified}, false, false, false},
      {{TChangeKind::MicReceived}, false, false, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    const TResultsReaction r = ReactionTo(c.Change);
    EXPECT_EQ(r.PaintMaps, c.Paint) << i;
    EXPECT_EQ(r.NeedsCalc, c.NeedsCalc) << i;
    EXPECT_EQ(r.Memory, c.Memory) << i;
  }
}

class ResultsListener : public ResultsFixture {};

TEST_F(ResultsListener, TheResultsFollowTheDocumentsChannel) {
  TRecordingCalculationHost host;
  TRecordingResultsDisplay display;
  TCalculationControl control(*document, space, nullptr, host);
  TResultsPresenter results(*document, space, control, nullptr, display);
  results.ChangeColorMap("MapLumira");
  const TResultsListener listener(*document, control, results);

  AddLoudCabinet();
  TMappingZone* zone = SummedZone([](int, int) { return 110.0; });
  project->MaxdBSPL = 110;
  // The project's own callback publishes the maps' arrival.
  ASSERT_TRUE(project->OnReceiveAllMaps);
  project->OnReceiveAllMaps(*project);
  results.FinishPictures();
  EXPECT_EQ(zone->MapBMP.Pixel(0, 0), 0xFFFF0100u);
  EXPECT_TRUE(results.Distribution().Visible);

  project->AllMapsState = TCalcState::zeaCalculated;
  control.UpdateRenderButton();
  ASSERT_EQ(control.Button().ImageIndex, kCalculatedImage);
  const int before = display.memories;
  document->Publish({TChangeKind::Changed, {}, FieldBit::Position});
  EXPECT_EQ(control.Button().ImageIndex, kNeedsCalcImage);
  EXPECT_EQ(display.memories, before + 1);
}

TEST_F(ResultsListener, SelectedZonesAreTheZonesOfTheSelection) {
  TMappingZone* a = SmallZone();
  TMappingZone* b = AddZone(2.0, 1.5);
  EXPECT_TRUE(SelectedZones(*document).empty());
  document->SelectedObjList().Add(b);
  document->SelectedObjList().Add(a);
  const std::vector<const TMappingZone*> expected = {b, a};
  EXPECT_EQ(SelectedZones(*document), expected);
}

}  // namespace
}  // namespace lumira
