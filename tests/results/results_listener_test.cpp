#include "results/results_listener.h"

#include <gtest/gtest.h>

#include "results/calculation_control.h"
#include "results/results_fixture.h"
#include "results/results_presenter.h"

namespace lumira {
namespace {

TEST(ResultsReaction, EachKindOfChangeAsksItsPart) {
  struct TCase {
    TChange Change;
    bool Paint, NeedsCalc, Memory;
  };
  const TCase cases[] = {
      {{TChangeKind::MapsReceived}, true, false, false},
      {{TChangeKind::Added}, false, true, true},
      {{TChangeKind::Removing}, false, true, true},
      {{TChangeKind::Changed, {}, FieldBit::Position}, false, true, true},
      {{TChangeKind::Changed, {}, FieldBit::Acoustics | FieldBit::Name}, false, true, true},
      {{TChangeKind::Changed, {}, FieldBit::Name | FieldBit::Color}, false, false, true},
      {{TChangeKind::ListChanged, {}, ListBit::SelectedObjList}, false, false, false},
      {{TChangeKind::ProjectModified}, false, false, false},
      {{TChangeKind::MicReceived}, false, false, false},
  };
  for (const TCase& c : cases) {
    const TResultsReaction r = ReactionTo(c.Change);
    EXPECT_EQ(r.PaintMaps, c.Paint) << static_cast<int>(c.Change.Kind);
    EXPECT_EQ(r.NeedsCalc, c.NeedsCalc) << static_cast<int>(c.Change.Kind);
    EXPECT_EQ(r.Memory, c.Memory) << static_cast<int>(c.Change.Kind);
  }
}

class ResultsListener : public ResultsFixture {};

TEST_F(ResultsListener, TheResultsFollowTheDocumentsChannel) {
  TProjectDocument document(*project);
  TCalculationControl control(*project, space, nullptr);
  TResultsPresenter results(*project, space, control, nullptr);
  int memoryShown = 0;
  TResultsHooks hooks;
  hooks.MemoryChanged = [&](const TMemoryReadout&) { ++memoryShown; };
  results.SetHooks(std::move(hooks));
  results.ChangeColorMap("MapLumira");
  const TResultsListener listener(document, control, results);

  AddLoudCabinet();
  TMappingZone* zone = SummedZone([](int, int) { return 110.0; });
  project->MaxdBSPL = 110;
  // The project's own callback publishes the maps' arrival.
  ASSERT_TRUE(project->OnReceiveAllMaps);
  project->OnReceiveAllMaps(*project);
  EXPECT_EQ(zone->MapBMP.Pixel(0, 0), 0xFFFF0100u);
  EXPECT_TRUE(results.Distribution().Visible);

  project->AllMapsState = TCalcState::zeaCalculated;
  control.UpdateRenderButton();
  ASSERT_EQ(control.Button().ImageIndex, kCalculatedImage);
  const int before = memoryShown;
  document.Publish({TChangeKind::Changed, {}, FieldBit::Position});
  EXPECT_EQ(control.Button().ImageIndex, kNeedsCalcImage);
  EXPECT_EQ(memoryShown, before + 1);
}

TEST_F(ResultsListener, SelectedZonesAreTheZonesOfTheSelection) {
  TProjectDocument document(*project);
  TMappingZone* a = SmallZone();
  TMappingZone* b = AddZone(2.0, 1.5);
  EXPECT_TRUE(SelectedZones(document).empty());
  document.SelectedObjList().Add(b);
  document.SelectedObjList().Add(a);
  const std::vector<const TMappingZone*> expected = {b, a};
  EXPECT_EQ(SelectedZones(document), expected);
}

}  // namespace
}  // namespace lumira
