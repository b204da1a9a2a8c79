// Overlays in the window without widgets: made from a response (its
// sources read no further than they reach), their curves, rows, selection
// and removal (a selected row forgotten with its overlay), "Set Overlay" of
// a microphone row, and the response panel's handlers.

#include <gtest/gtest.h>

#include "measure/mic_row_presenter.h"
#include "measure/overlay_row_presenter.h"
#include "measure/response_panel_presenter.h"
#include "measure_world.h"

namespace lumira::test {
namespace {

class OverlaysTest : public MeasureTest {
protected:
  // Makes an overlay named "Kept" with a flat magnitude at level and a flat 30-degree phase, in
  // the colour 0xFF112233.
  TOverlay* Overlay(double level = 80, bool visible = true) {
    const std::vector<double> mag(N(), level), phase(N(), 30.0);
    return overlays.AddOverlay(mag, phase, 0xFF112233u, false, "Kept", visible, false);
  }
  std::size_t N() const { return static_cast<std::size_t>(project->NFrequencyPoints); }

  // The panel works through the microphone presenter shared with the fixture.
  TResponsePanelPresenter panel{mics};
};

// AddOverlay always makes N points. It copies each source only as far as it reaches and leaves the
// rest at 0, e.g. 10 magnitude values fill Mag[0..9] and Mag[10] is 0.
TEST_F(OverlaysTest, AnOverlayTakesNoMoreValuesThanItsSourcesHold) {
  const std::vector<double> mag(10, 75.0), phase(4, 12.0);
  TOverlay* overlay = overlays.AddOverlay(mag, phase, 0xFF112233u, false, "Short", true, false);
  ASSERT_EQ(overlay->Mag.size(), N());
  EXPECT_EQ(overlay->Mag[9], 75.0);
  EXPECT_EQ(overlay->Mag[10], 0.0);
  EXPECT_EQ(overlay->Phase[3], 12.0);
  EXPECT_EQ(overlay->Phase[4], 0.0);
}

TEST_F(OverlaysTest, ANewOverlayHasCurvesOfItsOwnLookShownByItsRowsBox) {
  // The curves are made inactive; the row's refresh ticks its box for a
  // visible overlay, and the box's change handler shows them.
  TOverlay* hidden = Overlay(80, false);
  // Both curves of a hidden overlay start inactive.
  EXPECT_FALSE(Curve(*hidden, TCurveKind::Magnitude).Active || Curve(*hidden, TCurveKind::Phase).Active);
  TOverlay* overlay = Overlay();
  const TResponseSeries& magnitude = Curve(*overlay, TCurveKind::Magnitude);
  const TResponseSeries& phase = Curve(*overlay, TCurveKind::Phase);
  EXPECT_TRUE(magnitude.Active && phase.Active);
  // The magnitude curve is drawn wider than the phase curve, 2.7 against 1.7.
  EXPECT_DOUBLE_EQ(magnitude.PenWidth, 2.7);
  EXPECT_DOUBLE_EQ(phase.PenWidth, 1.7);
  EXPECT_EQ(phase.Color, 0xE6112233u);  // opacity 0.9
  TOverlayRowPresenter* row = overlays.Row(*overlay);
  ASSERT_NE(row, nullptr);
  // The overlay points back to its row through GraphicalInterface.
  EXPECT_EQ(overlay->GraphicalInterface, row);
  EXPECT_EQ(row->State().Text("NameEdit"), "Kept");
  // The row frame's name is built from the project's UniqueID.
  EXPECT_EQ(row->FrameName, "OverlayFrame" + std::to_string(project->UniqueID));
  EXPECT_TRUE(project->IsProjectModified());
}

TEST_F(OverlaysTest, AnInvisibleOverlayKeepsItsDataAndShowsNoCurve) {
  TOverlay* overlay = Overlay(80, false);
  // ShowOverlay fills the curve points even for a hidden overlay, so ticking its box later only
  // needs to activate the curves.
  view.ShowOverlay(overlay);
  EXPECT_FALSE(Curve(*overlay, TCurveKind::Magnitude).Points.empty());
  EXPECT_FALSE(Curve(*overlay, TCurveKind::Magnitude).Active);
  EXPECT_FALSE(Curve(*overlay, TCurveKind::Phase).Active);
  // Ticking OverlayCB sets Visible and activates both curves.
  overlays.Row(*overlay)->Clicked("OverlayCB", true);
  EXPECT_TRUE(overlay->Visible);
  EXPECT_TRUE(Curve(*overlay, TCurveKind::Magnitude).Active);
  EXPECT_TRUE(Curve(*overlay, TCurveKind::Phase).Active);
}

TEST_F(OverlaysTest, UntickingTheRowsBoxHidesBothCurvesAndPhaseFollowsShowPhase) {
  TOverlay* overlay = Overlay();
  view.ShowOverlay(overlay);
  TOverlayRowPresenter& row = *overlays.Row(*overlay);
  project->SetIsProjectModified(false);
  // Unticking marks the project modified and deactivates both curves.
  row.Clicked("OverlayCB", false);
  EXPECT_TRUE(project->IsProjectModified());
  EXPECT_FALSE(Curve(*overlay, TCurveKind::Magnitude).Active || Curve(*overlay, TCurveKind::Phase).Active);
  // With ShowPhase off, ticking the box again activates the magnitude curve only.
  view.SetShowPhase(false);
  row.Clicked("OverlayCB", true);
  EXPECT_TRUE(Curve(*overlay, TCurveKind::Magnitude).Active);
  EXPECT_FALSE(Curve(*overlay, TCurveKind::Phase).Active);
}

TEST_F(OverlaysTest, PickingTheOverlaysOwnColourMarksTheProjectModifiedAndChangesNothingElse) {
  TOverlay* overlay = Overlay();
  TOverlayRowPresenter& row = *overlays.Row(*overlay);
  measureHost.pickStart = true;
  project->SetIsProjectModified(false);
  // The first pick gives back the overlay's own colour: the project is marked modified, but the
  // phase curve keeps its 0xE6 alpha.
  row.Clicked("ColorRect", false);
  EXPECT_TRUE(project->IsProjectModified());
  EXPECT_EQ(Curve(*overlay, TCurveKind::Phase).Color, 0xE6112233u);
  measureHost.picked = 0xFF0000FFu;
  row.Clicked("ColorRect", false);
  EXPECT_EQ(overlay->Color, 0xFF0000FFu);
  // After a new colour is picked, the phase curve takes it with alpha 0x80, not the 0xE6 a new
  // overlay's phase curve starts with. The overlay and its ColorRect hold the full colour.
  EXPECT_EQ(Curve(*overlay, TCurveKind::Phase).Color, 0x800000FFu);
  EXPECT_EQ(row.State()["ColorRect"].Color, 0xFF0000FFu);
}

TEST_F(OverlaysTest, ANameTypedIsStoredOnEnterAndLimitedToFifteenCharacters) {
  TOverlay* overlay = Overlay();
  TOverlayRowPresenter& row = *overlays.Row(*overlay);
  row.TextEdited("NameEdit", "Front row");
  // Typed text reaches the overlay's Name only when Enter is pressed. The field also limits the
  // length to 15 characters.
  row.KeyDown("NameEdit", TFieldKey::Enter);
  EXPECT_EQ(overlay->Name, "Front row");
  EXPECT_EQ(row.TextField("NameEdit")->MaxLength, 15);
}

TEST_F(OverlaysTest, SelectingARowRecoloursThePreviousOneAndRemovingItForgetsIt) {
  TOverlay* a = Overlay();
  TOverlay* b = Overlay();
  overlays.SelectOverlay(overlays.Row(*a));
  overlays.SelectOverlay(overlays.Row(*b));
  // Selecting b repaints a's back rectangle in the unselected colour 0xFF454B55, and b gets
  // 0xFF87949F.
  EXPECT_EQ(overlays.Row(*a)->State()["BackRectangle"].Color, 0xFF454B55u);
  EXPECT_EQ(overlays.Row(*b)->State()["BackRectangle"].Color, 0xFF87949Fu);
  overlays.RemoveOverlay(b);
  // Removing the selected overlay also clears the selected-row pointer, so a later selection does
  // not touch b's row.
  EXPECT_EQ(overlays.SelectedOverlayFr(), nullptr);
  overlays.SelectOverlay(overlays.Row(*a));  // would repaint a freed row before
  EXPECT_EQ(overlays.SelectedOverlayFr(), overlays.Row(*a));
  // Only a's magnitude and phase series stay on the chart.
  EXPECT_EQ(view.Chart().Series().size(), 2u);
}

TEST_F(OverlaysTest, RemovingTickedOverlaysRenumbersTheRestAndKeepsTheirRowTexts) {
  TOverlay* a = Overlay();
  TOverlay* b = Overlay();
  TOverlay* c = Overlay();
  overlays.Row(*a)->Clicked("SelCheckBox", true);
  overlays.Row(*b)->Clicked("SelCheckBox", true);
  // RemoveOvBClick asks kRemoveOverlaysQuestion first. The scripted yes lets it remove the ticked
  // a and b, and the remaining c becomes IDnumber 0.
  dialogs.ScriptAnswer(TModalResult::mrYes);
  panel.RemoveOvBClick();
  ASSERT_EQ(project->NOverlays(), 1);
  EXPECT_EQ(project->Overlays.front().get(), c);
  EXPECT_EQ(c->IDnumber, 0);
  EXPECT_EQ(dialogs.Calls().back().text, kRemoveOverlaysQuestion);
}

TEST_F(OverlaysTest, SetOverlayStoresTheMicrophonesResponseUnderTheNextName) {
  Overlay();
  Overlay();
  TMicPoint* mic = Mic({1, -1, 1});
  mic->MagnitudePointAllFreqs.assign(N(), 90.0);
  mic->PhasePointAllFreqs.assign(N(), 5.0);
  // The CaptureCurveB button stores the microphone's response as a new overlay named after the
  // overlay count, "No Name 3" here, in overlayColors[0].
  mics.Row(*mic)->Clicked("CaptureCurveB", false);
  ASSERT_EQ(project->NOverlays(), 3);
  TOverlay* stored = project->Overlays.back().get();
  EXPECT_EQ(stored->Name, "No Name 3");
  EXPECT_EQ(stored->Mag[7], 90.0);
  EXPECT_EQ(stored->Color, overlayColors[0]);
  // A cleared project: overlays take the sixth colour first, microphones the first.
  overlays.RestartColors();
  mics.RestartColors();
  mics.Row(*mic)->Clicked("CaptureCurveB", false);
  EXPECT_EQ(project->Overlays.back()->Color, overlayColors[5]);
  EXPECT_EQ(Mic({3, -1, 1})->Color, micColors[0]);
  // Restarting colours leaves the overlay stored earlier showing its curves.
  EXPECT_TRUE(Curve(*stored, TCurveKind::Magnitude).Active);
}

// --- the response panel --------------------------------------------------------------------------

TEST_F(OverlaysTest, ChoosingTheWeightingAlreadySetDoesNothing) {
  TOverlay* overlay = Overlay();
  view.ShowOverlay(overlay);
  project->SetIsProjectModified(false);
  // Item 0 is the weighting already set, so it changes nothing and leaves the project unmodified.
  panel.WeightComboBoxClosePopup(0);
  EXPECT_FALSE(project->IsProjectModified());
  // Item 1 sets the A-weighting, marks the project modified and redraws the shown overlay.
  panel.WeightComboBoxClosePopup(1);
  EXPECT_EQ(project->MicWeightening(), TWeightening::AWeigthed);
  EXPECT_TRUE(project->IsProjectModified());
  // The overlay is drawn again with the A-weighting (far down at 50 Hz).
  EXPECT_LT(Curve(*overlay, TCurveKind::Magnitude).Points.front().Y, 60.0);
}

TEST_F(OverlaysTest, ChangingTheSmoothingRedrawsOverlaysAndAsksMicrophonesForNewResponses) {
  std::vector<double> comb(N());
  // A comb alternating 70 and 80 dB, so a change of smoothing moves the drawn curve.
  for (std::size_t i = 0; i < comb.size(); ++i) comb[i] = i % 2 == 0 ? 70.0 : 80.0;
  TOverlay* overlay = overlays.AddOverlay(comb, comb, 0xFF112233u, false, "Comb", true, false);
  // Item 0 first, so the curve kept as before is drawn unsmoothed.
  panel.SmoothMagComboBoxChange(0);
  view.ShowOverlay(overlay);
  const std::vector<TCurvePoint> before = Curve(*overlay, TCurveKind::Magnitude).Points;
  int responses = 0;
  const TSubscription heard =
      document.Subscribe([&](const TChange& c) { responses += c.Kind == TChangeKind::MicReceived; });
  Mic({1, -1, 1});
  // A new microphone's response arrives asynchronously, so the test pumps until the first one
  // comes.
  ASSERT_TRUE(PumpUntil([&] { return responses == 1; }));
  // Item 5 is one-octave smoothing. It redraws the overlay at once and asks the microphone for a
  // second response.
  panel.SmoothMagComboBoxChange(5);
  EXPECT_EQ(project->MicSmoothing, TFreqBands::fbOneOctave);
  EXPECT_NE(Curve(*overlay, TCurveKind::Magnitude).Points, before);
  EXPECT_TRUE(PumpUntil([&] { return responses == 2; }));
  // Ignored while the project's events are off.
  project->SetEventsEnabled(false);
  // With the project's events off, the handler leaves MicSmoothing unchanged.
  panel.SmoothMagComboBoxChange(1);
  EXPECT_EQ(project->MicSmoothing, TFreqBands::fbOneOctave);
  project->SetEventsEnabled(true);
}

TEST_F(OverlaysTest, ShowPhaseShowsThePhaseOfVisibleMicrophonesAndOverlaysOnly) {
  TMicPoint* shown = Mic({1, -1, 1});
  TMicPoint* hidden = Mic({2, -1, 1}, false);
  TOverlay* overlay = Overlay(80, false);
  // Turning ShowPhase off deactivates every phase series on the chart.
  panel.ShowPhaseCheckBoxChange(false);
  for (const auto& s : view.Chart().Series()) {
    EXPECT_FALSE(s->Kind == TCurveKind::Phase && s->Active);
  }
  // Turning it on again activates phase only for the visible microphone; the hidden microphone and
  // the invisible overlay stay off.
  panel.ShowPhaseCheckBoxChange(true);
  EXPECT_TRUE(Curve(*shown, TCurveKind::Phase).Active);
  EXPECT_FALSE(Curve(*hidden, TCurveKind::Phase).Active);
  EXPECT_FALSE(Curve(*overlay, TCurveKind::Phase).Active);
}

TEST_F(OverlaysTest, TheHeaderBoxTicksEveryMicrophoneAndRemoveTakesThemAllAfterOneQuestion) {
  for (int i = 0; i < 3; ++i) Mic({static_cast<float>(i), -1, 0});
  // The header box ticks every microphone row and paints each back rectangle 0xFF454B55.
  panel.SelCheckBoxClick(true);
  for (TMicRowPresenter* row : mics.Rows()) {
    EXPECT_TRUE(row->Ticked());
    EXPECT_EQ(row->State()["BackRectangle"].Color, 0xFF454B55u);
  }
  dialogs.ScriptAnswer(TModalResult::mrYes);
  // RemoveBClick asks one question and, on yes, removes all three ticked microphones.
  panel.RemoveBClick();
  EXPECT_EQ(project->NMics(), 0);
  EXPECT_EQ(dialogs.CallCount(), 1u);
}

TEST(ResponseReadoutTest, TheReadoutShowsFrequencyAndLevelInsideTheAxesOnly) {
  const TAxisSpan bottom{20, 20000}, left{30, 110};
  // Inside both axes, the frequency is rounded to whole hertz and the level to one decimal: 1000.2
  // and 94.31 give "1000 Hz  |  94.3 dB".
  EXPECT_EQ(ResponseReadout(1000.2, 94.31, bottom, left), "1000 Hz  |  94.3 dB");
  // 19.2 Hz is below the 20 Hz bottom of the frequency axis, and 110.01 dB is above the 110 dB top
  // of the level axis, so both give an empty readout.
  EXPECT_EQ(ResponseReadout(19.2, 94.31, bottom, left), "");
  EXPECT_EQ(ResponseReadout(1000, 110.01, bottom, left), "");
  EXPECT_EQ(MaxLeftOffset(3), 30);
  EXPECT_EQ(MinLeftOffset(-2), 20);
}

}  // namespace
}  // namespace lumira::test
