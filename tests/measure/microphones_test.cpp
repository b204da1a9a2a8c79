// Microphones in the window without widgets: the response chart's curves
// of microphones at 2 m and 4 m from the demo library's omnidirectional
// sub, the level axis after a response, preset and spectrum colours,
// invisible microphones, removal (renumbering, the removal hook, a
// microphone removed while its thread computes), and the microphone row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "document/commit.h"
#include "document/layer_list.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "measure/mic_row_presenter.h"
#include "measure_world.h"
#include "model/cabinet.h"
#include "model/source_point.h"
#include "platform/scene3d/material.h"
#include "platform/work_pulse.h"
#include "scene/cone_inv.h"
#include "support/counting_pulse.h"
#include "support/fill_to_bound.h"

namespace lumira::test {
namespace {

// --- responses on the chart ------------------------------------------------------------

TEST_F(MeasureTest, TheLevelFallsSixDecibelsPerDoublingOfTheDistanceFromAnOmniSource) {
  // A project maximum the sub's levels lie far below, less the threshold.
  project->MaxdBSPL = 200;
  TCabinet* sub = DemoSub({0, -1.2f, 0});
  const TPoint3D s = SourceOf(*sub);
  TMicPoint* near = Mic({s.X + 2, s.Y, s.Z});
  TMicPoint* far = Mic({s.X + 4, s.Y, s.Z});
  ASSERT_TRUE(PumpUntil([&] { return Received(*near) && Received(*far); }));
  const std::vector<TCurvePoint>& a = Curve(*near, TCurveKind::Magnitude).Points;
  const std::vector<TCurvePoint>& b = Curve(*far, TCurveKind::Magnitude).Points;
  ASSERT_EQ(a.size(), project->DSPSpaceMicMagnitude->FreqDraw().size());
  ASSERT_EQ(a.size(), b.size());
  int inBand = 0;
  for (std::size_t j = 0; j < a.size(); ++j) {
    if (a[j].X < 40 || a[j].X > 100) continue;
    ++inBand;
    EXPECT_EQ(a[j].X, b[j].X);
    EXPECT_NEAR(a[j].Y - b[j].Y, 20 * std::log10(2.0), 0.01) << a[j].X << " Hz";
    // The sub's sensitivity at rated power, 2 m away: well above 100 dB.
    EXPECT_GT(a[j].Y, 100) << a[j].X << " Hz";
  }
  EXPECT_GE(inBand, 6);
  // Far below the project's maximum less the threshold the phase is hidden;
  // without hiding it is drawn on the calculation grid.
  EXPECT_TRUE(Curve(*near, TCurveKind::Phase).Points.empty());
  measureHost.hiding = {false, 50};
  view.ReceiveMic(*near);
  EXPECT_EQ(Curve(*near, TCurveKind::Phase).Points.size(), static_cast<std::size_t>(project->NFrequencyPoints));
}

TEST_F(MeasureTest, AfterAResponseTheLevelAxisSpansEightyDecibelsTenAboveTheHighestCurve) {
  TCabinet* sub = DemoSub({0, -1.2f, 0});
  TMicPoint* mic = Mic({SourceOf(*sub).X + 3, -1.2f, 0});
  ASSERT_TRUE(PumpUntil([&] { return Received(*mic); }));
  const std::optional<TLevelWindow> axis = view.Chart().LevelAxis();
  ASSERT_TRUE(axis.has_value());
  const double highest = *view.Chart().HighestLevel();
  EXPECT_DOUBLE_EQ(axis->Maximum, highest + 10);
  EXPECT_DOUBLE_EQ(axis->Maximum - axis->Minimum, 80);
}

TEST_F(MeasureTest, ANewMicrophoneHasFlatCurvesOnTheCalculationGridInItsColour) {
  TMicPoint* mic = Mic({1, -1, 1});
  const TResponseSeries& magnitude = Curve(*mic, TCurveKind::Magnitude);
  const TResponseSeries& phase = Curve(*mic, TCurveKind::Phase);
  EXPECT_EQ(magnitude.Points.size(), static_cast<std::size_t>(project->NFrequencyPoints));
  EXPECT_EQ(magnitude.Points.front(), (TCurvePoint{20, 0}));
  EXPECT_EQ(magnitude.Color, micColors[0]);
  EXPECT_EQ(magnitude.PenWidth, kMicMagnitudePen);
  EXPECT_EQ(phase.PenWidth, kMicPhasePen);
  EXPECT_EQ(phase.Color, (micColors[0] & 0x00FFFFFFu) | 0x80000000u);
  EXPECT_TRUE(magnitude.Active && phase.Active);
}

// --- colours and visibility ----------------------------------------------------------------

TEST_F(MeasureTest, ElevenMicrophonesWithPresetColoursReuseTheFirstColourForTheEleventh) {
  std::vector<TMicPoint*> made;
  for (int i = 0; i < 11; ++i) made.push_back(Mic({static_cast<float>(i), -1, 0}));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(made[static_cast<std::size_t>(i)]->Color, micColors[static_cast<std::size_t>(i)]);
  EXPECT_EQ(made[10]->Color, micColors[0]);
}

TEST_F(MeasureTest, AnInvisibleMicrophoneShowsNeitherCurveNorMarkerButStillCalculates) {
  TMicPoint* mic = Mic({1, -1, 1}, false);
  EXPECT_FALSE(Curve(*mic, TCurveKind::Magnitude).Active);
  EXPECT_FALSE(Curve(*mic, TCurveKind::Phase).Active);
  ASSERT_NE(mic->GraphicalObject, nullptr);
  EXPECT_FALSE(mic->GraphicalObject->Visible());
  EXPECT_TRUE(mic->MicThread().HasWorker());
}

TEST_F(MeasureTest, ThePhaseOfANewMicrophoneStaysInactiveWithoutShowPhase) {
  view.SetShowPhase(false);
  TMicPoint* mic = Mic({1, -1, 1});
  EXPECT_TRUE(Curve(*mic, TCurveKind::Magnitude).Active);
  EXPECT_FALSE(Curve(*mic, TCurveKind::Phase).Active);
}

TEST_F(MeasureTest, OneMicrophoneInTheSpectrumIsRedEverywhere) {
  TMicPoint* mic = Mic({1, -1, 1});
  mics.AssignLumiraColorsInMics(0.5);
  EXPECT_EQ(mic->Color, 0xFFFF0000u);
  EXPECT_EQ(Curve(*mic, TCurveKind::Magnitude).Color, 0xFFFF0000u);
  EXPECT_EQ(Curve(*mic, TCurveKind::Phase).Color, 0x80FF0000u);
  EXPECT_EQ(mics.Row(*mic)->State()["ColorRect"].Color, 0xFFFF0000u);
  auto* cone = static_cast<TConeInv*>(mic->GraphicalObject);
  const auto* material = static_cast<const TLightMaterialSource*>(cone->MaterialSource());
  EXPECT_EQ(material->Diffuse(), 0xFFFF0000u);
  EXPECT_EQ(material->Specular(), 0xFFFFFFFFu);
  EXPECT_EQ(material->Shininess(), 18);
  EXPECT_TRUE(project->IsProjectModified());
}

// --- removing ----------------------------------------------------------------------------------

TEST_F(MeasureTest, RemovingTheSecondOfThreeMicrophonesRenumbersTheRest) {
  TMicPoint* a = Mic({0, -1, 0});
  TMicPoint* b = Mic({1, -1, 0});
  TMicPoint* c = Mic({2, -1, 0});
  mics.RemoveMic(b);
  ASSERT_EQ(project->NMics(), 2);
  EXPECT_EQ(a->IDnumber, 0);
  EXPECT_EQ(c->IDnumber, 1);
  EXPECT_EQ(mics.Row(*a)->State().Text("NMicLabel"), "1");
  EXPECT_EQ(mics.Row(*c)->State().Text("NMicLabel"), "2");
  EXPECT_EQ(view.Chart().Series().size(), 4u);
  EXPECT_EQ(sceneRoot.ChildrenCount(), 2u);
}

TEST_F(MeasureTest, AMicrophoneRemovedByTheProjectLosesItsMarkerRowAndCurvesAfterItsThreadEnded) {
  TCabinet* sub = DemoSub({0, -1.2f, 0});
  const TPoint3D s = SourceOf(*sub);
  bool threadEnded = false;
  const TSubscription removing = document.SubscribeRemoving([&](const TObjectRef& object) {
    if (auto* mic = dynamic_cast<TMicPoint*>(object.Control())) threadEnded = !mic->MicThread().HasWorker();
  });
  TMicPoint* mic = Mic({s.X + 2, s.Y, s.Z});
  ASSERT_TRUE(project->RemoveMic(mic));
  EXPECT_TRUE(threadEnded);
  EXPECT_TRUE(view.Chart().Series().empty());
  EXPECT_EQ(sceneRoot.ChildrenCount(), 0u);
  EXPECT_TRUE(mics.Rows().empty());
}

// Run under ASan and TSan: a microphone removed while its thread computes,
// at varied moments of its run, with its results still queued or not.
TEST_F(MeasureTest, MicrophonesRemovedWhileTheirThreadsComputeLeaveNothingBehind) {
  TCabinet* sub = DemoSub({0, -1.2f, 0});
  for (int i = 0; i < 12; ++i) DemoSub({static_cast<float>(i) * 0.5f, -1.2f, 2});
  const TPoint3D s = SourceOf(*sub);
  for (int round = 0; round < 24; ++round) {
    TMicPoint* mic = Mic({s.X + 2 + round * 0.1f, s.Y, s.Z});
    TMicPoint* other = Mic({s.X - 2, s.Y, s.Z + round * 0.1f});
    std::this_thread::sleep_for(std::chrono::microseconds(round * 150));
    if (round % 3 == 0) ui.ProcessMessages();
    mics.RemoveMic(mic);
    if (round % 2 == 0) mics.RemoveMic(other);
  }
  // A removal holds the project's events off for a moment, and a run that
  // meets that gives up: the survivors are asked again.
  project->ReCalculateAllMics();
  ASSERT_TRUE(PumpUntil([&] {
    return std::all_of(project->Mics.begin(), project->Mics.end(), [&](const auto& m) { return Received(*m); });
  }));
  EXPECT_EQ(project->NMics(), 12);
  EXPECT_EQ(view.Chart().Series().size(), 24u);
  EXPECT_EQ(mics.Rows().size(), 12u);
}

// A pulse that counts its beats.
// Microphones removed together (a clear of the project, the ticked rows):
// no announcement of one finds another still computing or still on the
// chart, so nothing drawn meanwhile shows the chart half emptied, and the
// work's pulse beats as the curves go; the rest are renumbered and the view
// repainted once.
TEST_F(MeasureTest, MicrophonesRemovedTogetherAllEndAndLeaveTheChartBeforeAnyIsAnnounced) {
  TCabinet* sub = DemoSub({0, -1.2f, 0});
  const TPoint3D s = SourceOf(*sub);
  std::vector<TMicPoint*> made;
  for (int i = 0; i < 5; ++i) made.push_back(Mic({s.X + 2 + static_cast<float>(i), s.Y, s.Z}));
  const std::vector<TMicPoint*> leaving{made[1], made[2], made[4]};
  int announced = 0;
  bool ended = true, offChart = true;
  const TSubscription removing = document.SubscribeRemoving([&](const TObjectRef& object) {
    if (dynamic_cast<TMicPoint*>(object.Control()) == nullptr) return;
    ++announced;
    for (TMicPoint* mic : leaving) {
      ended = ended && !mic->MicThread().HasWorker();
      offChart = offChart && view.Chart().Find(*mic, TCurveKind::Magnitude) == nullptr &&
                 view.Chart().Find(*mic, TCurveKind::Phase) == nullptr;
    }
  });
  project->ReCalculateAllMics();
  const int repaints = measureHost.repaints;
  test::TCountingPulse pulse({});
  const TPulseScope beating(project->WorkPulse, pulse);
  // Listed twice, and a pointer of no microphone: each goes once.
  mics.RemoveMics(std::vector<TMicPoint*>{made[1], made[2], nullptr, made[4], made[2]});
  EXPECT_EQ(announced, 3);
  EXPECT_EQ(pulse.Beats().size(), 6u);  // one for each curve let go of
  EXPECT_TRUE(ended);
  EXPECT_TRUE(offChart);
  EXPECT_EQ(measureHost.repaints, repaints + 1);
  ASSERT_EQ(project->NMics(), 2);
  EXPECT_EQ(view.Chart().Series().size(), 4u);
  EXPECT_EQ(rowLists.micRows.size(), 2u);
  EXPECT_EQ(sceneRoot.ChildrenCount(), 2u);
  for (int i : {0, 1}) {
    const TMicPoint& kept = *made[static_cast<std::size_t>(3 * i)];
    EXPECT_EQ(kept.IDnumber, i);
    EXPECT_EQ(mics.Row(kept)->State().Text("NMicLabel"), std::to_string(i + 1));
  }
}

TEST_F(MeasureTest, RemovingTickedMicrophonesAsksOnceAndRemovesThemAll) {
  for (int i = 0; i < 3; ++i) Mic({static_cast<float>(i), -1, 0});
  mics.TickAll(true);
  dialogs.ScriptAnswer(TModalResult::mrNo);
  mics.RemoveTickedMics();
  EXPECT_EQ(project->NMics(), 3);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  mics.RemoveTickedMics();
  EXPECT_EQ(project->NMics(), 0);
  ASSERT_EQ(dialogs.CallCount(), 2u);
  EXPECT_EQ(dialogs.Calls().back().text, kRemoveMicsQuestion);
}

// --- the microphone row ---------------------------------------------------------------------------

// "Dup.": the last microphone again, shifted by the panel's offsets
// (a height offset lifts it), with its delay.
TEST_F(MeasureTest, DuplicatingCopiesTheLastMicrophoneShiftedWithItsDelay) {
  EXPECT_EQ(mics.DupMeasurePoint(1, 0, 0), nullptr);
  EXPECT_EQ(project->NMics(), 0);
  Mic({0, -1, 0});
  TMicPoint* last = Mic({2, -1, 3});
  last->SetMicDelay_ms(4.5f);
  TMicPoint* copy = mics.DupMeasurePoint(1, 2, 0.5);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(project->NMics(), 3);
  EXPECT_EQ(copy->Position(), (TPoint3D{3, -3, 3.5f}));
  EXPECT_FLOAT_EQ(copy->MicDelay_ms(), 4.5f);
  EXPECT_EQ(mics.Row(*copy)->State().Text("MicYBox"), "3.000");
}

// At the bound "Dup." adds nothing and says the count and the bound.
TEST_F(MeasureTest, DuplicatingAtTheBoundIsRefused) {
  Mic({0, -1, 0});
  test::FillToBound(document);
  EXPECT_EQ(mics.DupMeasurePoint(1, 0, 0), nullptr);
  EXPECT_EQ(project->NMics(), 1);
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text, "12001 objects are more than the 12000 a project may hold");
}

TEST_F(MeasureTest, TheRowShowsTheHeightUnderZAndATypedHeightMovesTheMarker) {
  TMicPoint* mic = Mic({1, -2, 4});
  TMicRowPresenter& row = *mics.Row(*mic);
  EXPECT_EQ(row.State().Text("MicXBox"), "1.000");
  EXPECT_EQ(row.State().Text("MicZBox"), "4.000");
  EXPECT_EQ(row.State().Text("MicYBox"), "2.000");
  const float markerY = mic->GraphicalObject->Position().Y;
  row.TextEdited("MicYBox", "3");
  row.FocusLeft("MicYBox");
  EXPECT_FLOAT_EQ(mic->Position().Y, -3);
  EXPECT_FLOAT_EQ(mic->GraphicalObject->Position().Y, markerY - 1);
  EXPECT_FLOAT_EQ(mic->GraphicalObject->Position().Y, -3 - 0.25f);
  EXPECT_EQ(host.renderCalls, 0);
}

// The row and the marker follow the microphone whoever moves it (a drag
// in the scene, an arrow key): leaving a row's box then keeps the move.
TEST_F(MeasureTest, AMoveMadeOutsideTheRowShowsInItAndMovesTheMarker) {
  TMicPoint* mic = Mic({1, -2, 4});
  TMicRowPresenter& row = *mics.Row(*mic);
  const TPoint3D marker = mic->GraphicalObject->Position();
  lumira::Commit(document, mic, FieldBit::Position, [&] { mic->SetPosition({3, -2, 4}); });
  EXPECT_EQ(row.State().Text("MicXBox"), "3.000");
  EXPECT_FLOAT_EQ(mic->GraphicalObject->Position().X, marker.X + 2);
  row.FocusLeft("MicXBox");
  EXPECT_FLOAT_EQ(mic->Position().X, 3);
}

TEST_F(MeasureTest, LeavingAnUnchangedFieldChangesNothing) {
  TMicPoint* mic = Mic({1, -2, 4});
  int changes = 0;
  const TSubscription heard = document.Subscribe([&](const TChange& c) { changes += c.Kind == TChangeKind::Changed; });
  mics.Row(*mic)->FocusLeft("MicYBox");
  EXPECT_EQ(changes, 0);
}

TEST_F(MeasureTest, UpInTheDelayFieldAddsOneMillisecondAndAppliesIt) {
  TMicPoint* mic = Mic({1, -2, 4});
  TMicRowPresenter& row = *mics.Row(*mic);
  row.TextEdited("MicDistanceBox", "1.500");
  row.KeyDown("MicDistanceBox", TFieldKey::Up);
  EXPECT_EQ(row.State().Text("MicDistanceBox"), "2.500");
  EXPECT_FLOAT_EQ(mic->MicDelay_ms(), 2.5f);
  row.TextEdited("MicXBox", "7000");
  row.FocusLeft("MicXBox");
  EXPECT_EQ(row.State().Text("MicXBox"), "5000.000");
}

TEST_F(MeasureTest, SwitchingAMicrophoneOffHidesItsCurvesAndMarker) {
  TMicPoint* mic = Mic({1, -2, 4});
  TMicRowPresenter& row = *mics.Row(*mic);
  row.Clicked("ActiveCheckBox", false);
  EXPECT_FALSE(mic->Visible);
  EXPECT_FALSE(mic->GraphicalObject->Visible());
  EXPECT_FALSE(Curve(*mic, TCurveKind::Magnitude).Active);
  EXPECT_FALSE(Curve(*mic, TCurveKind::Phase).Active);
  view.SetShowPhase(false);
  row.Clicked("ActiveCheckBox", true);
  EXPECT_TRUE(Curve(*mic, TCurveKind::Magnitude).Active);
  EXPECT_FALSE(Curve(*mic, TCurveKind::Phase).Active);
  EXPECT_TRUE(mic->GraphicalObject->Visible());
}

TEST_F(MeasureTest, AColourPickedForAMicrophoneColoursItsCurvesRowAndMarker) {
  TMicPoint* mic = Mic({1, -2, 4});
  const TAlphaColor before = mic->Color;
  measureHost.picked.reset();
  mics.Row(*mic)->Clicked("ColorRect", false);
  EXPECT_EQ(mic->Color, before);
  measureHost.picked = 0xFF00FF00u;
  mics.Row(*mic)->Clicked("ColorRect", false);
  EXPECT_EQ(mic->Color, 0xFF00FF00u);
  EXPECT_EQ(Curve(*mic, TCurveKind::Phase).Color, 0x8000FF00u);
  EXPECT_EQ(mics.Row(*mic)->State()["ColorRect"].Color, 0xFF00FF00u);
}

TEST_F(MeasureTest, TheSelectionBoxColoursTheRowAndTheMarkerSizeFollowsThePanel) {
  TMicPoint* mic = Mic({1, -2, 4});
  TMicRowPresenter& row = *mics.Row(*mic);
  row.Clicked("SelCheckBox", true);
  EXPECT_EQ(row.State()["BackRectangle"].Color, 0xFF87949Fu);
  EXPECT_TRUE(row.Ticked());
  row.Clicked("SelCheckBox", false);
  EXPECT_EQ(row.State()["BackRectangle"].Color, 0xFF454B55u);
  mics.SetMicSize(1.0);
  EXPECT_FLOAT_EQ(mic->GraphicalObject->Height(), 1.0f);
  EXPECT_FLOAT_EQ(mic->GraphicalObject->Position().Y, -2.5f);
}

}  // namespace
}  // namespace lumira::test
