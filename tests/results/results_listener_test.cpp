/*
 * Tests for how the results side follows the document's change channel. ReactionTo maps each
 * TChange to three flags: repaint the maps, mark the calculation as needed, and refresh the memory
 * readout. TResultsListener wires those reactions to a TCalculationControl and a
 * TResultsPresenter. Another test shows that the render button updates at once without running the
 * interface queue, so queued changes are heard afterwards in order. SelectedZones returns the
 * zones in the document's selection.
 */
#include "results/results_listener.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/mic_point.h"
#include "platform/ui_queue.h"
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
  // Paint, NeedsCalc and Memory are the expected values of the three flags for Change.
  struct TCase {
    TChange Change;
    bool Paint, NeedsCalc, Memory;
  };
  // Only MapsReceived repaints. Geometry and acoustic changes, additions, removals and the Bands
  // and Prediction settings ask for a calculation. Changes to names and colours, microphones,
  // layers and the selection refresh only the memory readout. The remaining settings and lists,
  // ProjectModified and MicReceived do nothing.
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
    // The case index is streamed so that a failure names its row in the table.
    EXPECT_EQ(r.PaintMaps, c.Paint) << i;
    EXPECT_EQ(r.NeedsCalc, c.NeedsCalc) << i;
    EXPECT_EQ(r.Memory, c.Memory) << i;
  }
}

class ResultsListener : public ResultsFixture {
protected:
  // The results parts of the window, on the document's channel.
  struct TResultsParts {
    // Members are built in declaration order: host, display, control, results, listener. Each
    // member receives references only to members built before it, so reordering the declarations
    // would pass unconstructed objects.
    explicit TResultsParts(ResultsListener& test)
        : control(*test.document, test.space, nullptr, host),
          results(*test.document, test.space, control, nullptr, display),
          listener(*test.document, control, results) {
      // Lumira is chosen so that the pixel checked below matches that table's colour at the
      // maximum level.
      results.ChangeColorMap("MapLumira");
    }
    TRecordingCalculationHost host;
    TRecordingResultsDisplay display;
    TCalculationControl control;
    TResultsPresenter results;
    TResultsListener listener;
  };
};

TEST_F(ResultsListener, TheResultsFollowTheDocumentsChannel) {
  TResultsParts parts(*this);
  TCalculationControl& control = parts.control;
  AddLoudCabinet();
  TMappingZone* zone = SummedZone([](int, int) { return 110.0; });
  project->MaxdBSPL = 110;
  // The project's own callback publishes the maps' arrival.
  ASSERT_TRUE(project->OnReceiveAllMaps);
  // Calling the callback directly publishes the maps' arrival. The listener then repaints the zone
  // and fills the distribution.
  project->OnReceiveAllMaps(*project);
  EXPECT_EQ(zone->MapBMP.Pixel(0, 0), 0xFFFF0100u);
  EXPECT_TRUE(parts.results.Distribution().Visible);

  // The button first shows calculated, so the next change has a visible transition to
  // needs-calculation.
  project->AllMapsState = TCalcState::zeaCalculated;
  control.UpdateRenderButton();
  ASSERT_EQ(control.Button().ImageIndex, kCalculatedImage);
  const int before = parts.display.memories;
  // A position change asks for a calculation and refreshes the memory readout exactly once.
  document->Publish({TChangeKind::Changed, {}, FieldBit::Position});
  EXPECT_EQ(control.Button().ImageIndex, kNeedsCalcImage);
  EXPECT_EQ(parts.display.memories, before + 1);
}

// The render button answers a change without running the interface queue:
// a queued call (a worker's report, the user's next key) that changes the
// model again runs after the change, so that every listener hears the
// changes in the order they were made; the button still shows at once.
TEST_F(ResultsListener, AQueuedChangeIsHeardAfterTheChangeThatMarksTheButton) {
  TResultsParts parts(*this);
  project->AllMapsState = TCalcState::zeaCalculated;
  parts.control.UpdateRenderButton();
  std::vector<TFieldBits> heard;
  // This subscription is added after the parts, and it records only Changed kinds.
  const TSubscription later = document->Subscribe([&](const TChange& change) {
    if (change.Kind == TChangeKind::Changed) heard.push_back(change.Fields);
  });
  const int paints = parts.host.paints;
  UiQueue().Queue([this] { document->Publish({TChangeKind::Changed, {}, FieldBit::Name}); });
  // Publishing does not drain the queue, so only Position is heard here, while the button has
  // already repainted.
  document->Publish({TChangeKind::Changed, {}, FieldBit::Position});
  EXPECT_EQ(parts.control.Button().ImageIndex, kNeedsCalcImage);
  EXPECT_GT(parts.host.paints, paints);
  EXPECT_EQ(heard, std::vector<TFieldBits>{FieldBit::Position});
  // Processing the queue publishes the queued Name change, which then arrives after Position.
  ui.ProcessMessages();
  EXPECT_EQ(heard, (std::vector<TFieldBits>{FieldBit::Position, FieldBit::Name}));
}

TEST_F(ResultsListener, SelectedZonesAreTheZonesOfTheSelection) {
  TMappingZone* a = SmallZone();
  TMappingZone* b = AddZone(2.0, 1.5);
  EXPECT_TRUE(SelectedZones(*document).empty());
  document->SelectedObjList().Add(b);
  document->SelectedObjList().Add(a);
  const std::vector<const TMappingZone*> expected = {b, a};
  // The zones come back in selection order (b, then a), not in the order they were created.
  EXPECT_EQ(SelectedZones(*document), expected);
}

}  // namespace
}  // namespace lumira
