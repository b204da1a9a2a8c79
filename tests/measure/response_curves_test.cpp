// The curves of a response: the phase hidden below the threshold, the
// smoothing and weighting of the magnitude, the display grid's read index
// (whatever the grids, never past the response), and the 80 dB window.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "dsp/dsp_space.h"
#include "engine/physical_space.h"
#include "measure/mag_resolution.h"
#include "measure/response_chart_state.h"
#include "measure/response_choices.h"
#include "measure/response_curves.h"
#include "model/acoustic_project.h"
#include "platform/scene3d/control3d.h"

namespace lumira {
namespace {

class ResponseCurvesTest : public ::testing::Test {
protected:
  ResponseCurvesTest() { project.MaxdBSPL = 110; }
  ~ResponseCurvesTest() override { project.FreeClass(); }

  std::size_t N() const { return static_cast<std::size_t>(project.NFrequencyPoints); }
  const std::vector<int>& GraphFreqs() const { return project.DSPSpaceForGraphs->FreqDraw(); }
  // A magnitude that climbs 1/8 dB per point from `start`.
  std::vector<double> Ramp(double start) const {
    std::vector<double> mag(N());
    for (std::size_t i = 0; i < mag.size(); ++i) mag[i] = start + 0.125 * static_cast<double>(i);
    return mag;
  }
  TResponseCurves Draw(const std::vector<double>& mag, const std::vector<double>& phase,
                       const TPhaseHiding& hiding = {}) const {
    return DrawResponse(MicDrawing(project, hiding), mag, phase);
  }

  TPhysicalSpace space;
  TAcousticProject project{space};
};

TEST_F(ResponseCurvesTest, PhaseIsDrawnOnlyWhereTheLevelExceedsTheMaximumLessTheThreshold) {
  ASSERT_DOUBLE_EQ(ReferenceLevel(project), 110);
  const std::vector<double> mag = Ramp(40);  // 60 dB at point 160
  const std::vector<double> phase(N(), 45.0);
  const TResponseCurves hidden = Draw(mag, phase, {true, 50});
  ASSERT_FALSE(hidden.Phase.empty());
  for (const TCurvePoint& p : hidden.Phase) {
    const auto i = static_cast<std::size_t>(std::find(GraphFreqs().begin(), GraphFreqs().end(), p.X) -
                                            GraphFreqs().begin());
    EXPECT_GT(mag[i], 60.0) << p.X;
  }
  EXPECT_EQ(hidden.Phase.size(), N() - 161);
  EXPECT_EQ(Draw(mag, phase, {false, 50}).Phase.size(), N());
}

TEST_F(ResponseCurvesTest, MagnitudeIsReadOnTheDisplayGridFromTheNearestCalculationPoint) {
  const std::vector<double> mag = Ramp(0);
  project.MicSmoothing = TFreqBands::fbAlluserPoints;
  const TResponseCurves curves = Draw(mag, std::vector<double>(N(), 0));
  const auto& display = project.DSPSpaceMicMagnitude->FreqDraw();
  ASSERT_EQ(curves.Magnitude.size(), display.size());
  for (std::size_t j = 0; j < display.size(); ++j) {
    EXPECT_EQ(curves.Magnitude[j].X, display[j]);
    // The value is that of a calculation point near the display frequency.
    const double k = curves.Magnitude[j].Y / 0.125;
    EXPECT_NEAR(GraphFreqs()[static_cast<std::size_t>(std::lround(k))], display[j], display[j] * 0.02);
  }
}

TEST_F(ResponseCurvesTest, EveryResolutionGivesAReadIndexInsideTheCalculationGrid) {
  for (int item = 0; item < 3; ++item) {
    ASSERT_TRUE(SetMagResolution(project, item));
    const std::vector<int> index = MicMagReadIndex(*project.DSPSpaceMicMagnitude, *project.DSPSpaceForGraphs);
    ASSERT_EQ(index.size(), project.DSPSpaceMicMagnitude->FreqDraw().size());
    for (int k : index) ASSERT_TRUE(k >= 0 && k < project.NFrequencyPoints);
  }
  EXPECT_FALSE(SetMagResolution(project, 3));
  // 1/48 octave on both grids: every point reads itself.
  ASSERT_TRUE(SetMagResolution(project, 0));
  EXPECT_EQ(project.DSPSpaceMicMagnitude->FreqDraw(), GraphFreqs());
}

TEST_F(ResponseCurvesTest, AResponseShorterThanTheGridIsNeverReadPastItsEnd) {
  const std::vector<double> shortMag(N() / 2, 80.0), shortPhase(N() / 3, 10.0);
  const TResponseCurves curves = Draw(shortMag, shortPhase, {false, 50});
  EXPECT_TRUE(curves.Magnitude.empty());
  EXPECT_EQ(curves.Phase.size(), N() / 3);
  EXPECT_TRUE(Draw({}, {}).Phase.empty());
}

TEST_F(ResponseCurvesTest, SmoothingAveragesTheMagnitudeOverItsBandsAndNoneKeepsIt) {
  // A comb: odd points 10 dB above even ones.
  std::vector<double> mag(N());
  for (std::size_t i = 0; i < mag.size(); ++i) mag[i] = 70.0 + (i % 2 == 0 ? 0.0 : 10.0);
  const std::vector<double> phase(N(), 0);
  ASSERT_TRUE(SetMagResolution(project, 0));  // read every calculation point
  project.MicSmoothing = *SmoothingOfItem(0);
  const TResponseCurves raw = Draw(mag, phase);
  for (std::size_t i = 0; i < raw.Magnitude.size(); ++i) ASSERT_EQ(raw.Magnitude[i].Y, mag[i]);
  project.MicSmoothing = *SmoothingOfItem(4);  // "1/3rd Oct"
  const TResponseCurves smooth = Draw(mag, phase);
  // Inside the range, every band mixes both teeth: no point stays at 70 or 80.
  for (std::size_t i = 50; i + 50 < smooth.Magnitude.size(); ++i) {
    ASSERT_GT(smooth.Magnitude[i].Y, 72.0) << i;
    ASSERT_LT(smooth.Magnitude[i].Y, 78.0) << i;
  }
}

TEST_F(ResponseCurvesTest, WeightingIsAddedToMicrophonesWhenChosenAndToOverlaysAlways) {
  ASSERT_TRUE(SetMagResolution(project, 0));
  project.MicSmoothing = TFreqBands::fbAlluserPoints;
  const std::vector<double> flat(N(), 80.0), phase(N(), 0);
  project.SetMicWeightening(TWeightening::AWeigthed);
  const auto& w = project.WeighteningTable;
  const TResponseCurves mic = DrawResponse(MicDrawing(project, {}), flat, phase);
  const TResponseCurves overlay = DrawResponse(OverlayDrawing(project, {}), flat, phase);
  for (std::size_t i = 0; i < N(); i += 17) {
    EXPECT_DOUBLE_EQ(mic.Magnitude[i].Y, 80.0 + w[i]);
    EXPECT_DOUBLE_EQ(overlay.Magnitude[i].Y, 80.0 + w[i]);
  }
  // A-weighting takes about 30 dB off at 50 Hz and nothing at 1 kHz.
  EXPECT_LT(w.front(), -30);
  project.SetMicWeightening(TWeightening::unWeigthed);
  EXPECT_EQ(DrawResponse(MicDrawing(project, {}), flat, phase).Magnitude[100].Y, 80.0);
}

TEST(EightyDbWindowTest, TheTopLiesTenDecibelsAboveTheHighestLevelAndTheBottomEightyBelowIt) {
  const TLevelWindow w = EightyDbWindow(93.5);
  EXPECT_DOUBLE_EQ(w.Maximum, 103.5);
  EXPECT_DOUBLE_EQ(w.Maximum - w.Minimum, 80.0);
}

// The level axis follows the highest active magnitude: a new response, a
// curve switched off or on, and a curve removed move it down as well as
// up; phases and curves without points never count.
TEST(ResponseChartStateTest, TheHighestLevelFollowsTheActiveMagnitudes) {
  TControl3D first, second;
  TResponseChartState state;
  TResponseSeries& a = state.Add(first, TCurveKind::Magnitude, 0, 1, true);
  TResponseSeries& phase = state.Add(first, TCurveKind::Phase, 0, 1, true);
  TResponseSeries& b = state.Add(second, TCurveKind::Magnitude, 0, 1, true);
  EXPECT_EQ(state.HighestLevel(), std::nullopt);
  state.SetPoints(phase, {{100, 170}});
  state.SetPoints(a, {{100, 80}, {200, 95}});
  state.SetPoints(b, {{100, 90}});
  EXPECT_EQ(state.HighestLevel(), 95);
  state.SetPoints(a, {{100, 70}});  // a new response of the highest curve
  EXPECT_EQ(state.HighestLevel(), 90);
  state.SetActive(b, false);
  EXPECT_EQ(state.HighestLevel(), 70);
  state.SetActive(b, true);
  EXPECT_EQ(state.HighestLevel(), 90);
  EXPECT_EQ(state.Find(second, TCurveKind::Magnitude), &b);
  state.Remove(second);
  EXPECT_EQ(state.Find(second, TCurveKind::Magnitude), nullptr);
  EXPECT_EQ(state.HighestLevel(), 70);
  state.Clear();
  EXPECT_EQ(state.HighestLevel(), std::nullopt);
}

// Owners leave one by one or together, in any order: each curve is told
// gone once, and the others keep their drawing order.
TEST(ResponseChartStateTest, CurvesLeaveByOwnerAndTheRestKeepTheirOrder) {
  std::array<TControl3D, 4> owners;
  TResponseChartState state;
  for (TControl3D& owner : owners) {
    state.Add(owner, TCurveKind::Magnitude, 0, 1, true);
    state.Add(owner, TCurveKind::Phase, 0, 1, true);
  }
  std::vector<const TResponseSeries*> told;
  state.SetObserver([&](TChartChange change, const TResponseSeries* series) {
    if (change == TChartChange::SeriesRemoving) told.push_back(series);
  });
  const auto drawn = [&] {
    std::vector<std::pair<const TControl3D*, TCurveKind>> order;
    for (const auto& series : state.Series()) order.emplace_back(series->Owner, series->Kind);
    return order;
  };
  const TResponseSeries* phaseOfThird = state.Find(owners[2], TCurveKind::Phase);
  state.Remove(owners[2]);
  state.Remove(owners[2]);  // gone already: nothing
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1], phaseOfThird);
  const TControl3D* const together[] = {&owners[3], &owners[0]};
  state.Remove(together);
  EXPECT_EQ(told.size(), 6u);
  using K = TCurveKind;
  EXPECT_EQ(drawn(), (std::vector<std::pair<const TControl3D*, TCurveKind>>{{&owners[1], K::Magnitude},
                                                                            {&owners[1], K::Phase}}));
  EXPECT_EQ(state.Find(owners[0], K::Magnitude), nullptr);
  state.Add(owners[0], K::Magnitude, 0, 1, true);
  EXPECT_EQ(drawn().back(), std::make_pair(static_cast<const TControl3D*>(&owners[0]), K::Magnitude));
}

TEST(ResponseChoicesTest, SmoothingAndWeightingItems) {
  EXPECT_EQ(SmoothingOfItem(0), TFreqBands::fbAlluserPoints);
  EXPECT_EQ(SmoothingOfItem(4), TFreqBands::fbOneThirdOctave);
  EXPECT_EQ(SmoothingOfItem(6), TFreqBands::fbTwoOctave);
  EXPECT_EQ(SmoothingOfItem(7), std::nullopt);
  EXPECT_EQ(SmoothingOfItem(-1), std::nullopt);
  EXPECT_EQ(WeightingOfItem(1), TWeightening::AWeigthed);
  EXPECT_EQ(WeightingOfItem(3), std::nullopt);
}

}  // namespace
}  // namespace lumira
