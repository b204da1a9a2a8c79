// Microphones: the response at a point against the free-field formula, the
// arrival delay against the plain impulse transform, and the microphone
// threads with their events through the interface queue.

#include <gtest/gtest.h>

#include "owning_group.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "dsp/dsp_space.h"
#include "dsp/impulse_transform.h"
#include "engine/mic_point.h"
#include "engine/physical_space.h"
#include "model/beam_steering.h"
#include "model/auto_color.h"
#include "model/user_preset.h"
#include "platform/logger.h"
#include "platform/parallel.h"
#include "platform/worker_pool.h"
#include "project_fixture.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

// Every expected phase starts from this value and loses the wavenumber times the distance beyond 1
// m; at d = 1 m the expected phase is just 0.5 rad, about 28.65 degrees.
constexpr double kOmniPhase = 0.5;  // radians, the omni test balloon's phase
// Used only for the microphone-delay check: a 1 ms delay adds 2 pi f 0.001 radians, so at 1 kHz
// that is 2 pi radians, a full turn that Wrap180 folds back to 0.
constexpr double kTwoPiF = 6.2831855f;
// The balloon's frequency weights are single precision: levels agree to
// about 1e-7 dB and phases to about 1e-6 degrees.
constexpr double kDbTol = 1e-6;
constexpr double kDegTol = 1e-5;

// Folds any angle into (-180, 180] so that two phases a whole number of turns apart compare as
// equal. std::remainder can return exactly -180, which is moved to +180; for example 540 gives
// -180 and then 180, and 190 gives -170.
double Wrap180(double deg) {
  double r = std::remainder(deg, 360.0);
  if (r <= -180) r += 360;
  return r;
}

// Fixture on top of ProjectFixture, which supplies space, project, ui, AddCabinet and AddZone. It
// adds one omni cabinet model per test and helpers that rebuild, in metres and in double
// precision, the geometry the engine uses.
class MicTest : public ProjectFixture {
protected:
  // The base SetUp runs first so that `space` exists before the test model is built on it.
  void SetUp() override {
    ProjectFixture::SetUp();
    omni = MakeTestModel(space, TTestBalloon::Omni);
  }

  // Converts the absolute pixel coordinates of source i to metres with the space's scale, flipping
  // the sign of Y. For example, a Y of 100 pixels at 0.01 m per pixel becomes -1 m. The index is
  // not checked here.
  TPoint3D SourceAt(const TCabinet& cab, int i = 0) const {
    const TSourcePoint& s = *cab.SourcePoints[static_cast<size_t>(i)];
    const double px = space.PixelToMeters();
    return {static_cast<float>(s.XpixAbs * px), static_cast<float>(-s.YpixAbs * px),
            static_cast<float>(s.ZpixAbs * px)};
  }
  // Works in double on the float coordinates, so the reference distance adds no single-precision
  // rounding of its own.
  static double Distance(const TPoint3D& a, const TPoint3D& b) {
    return std::sqrt(std::pow(double(a.X) - b.X, 2) + std::pow(double(a.Y) - b.Y, 2) +
                     std::pow(double(a.Z) - b.Z, 2));
  }
  // The j-th frequency of the project's graph grid; the response vectors are indexed the same way.
  double Freq(size_t j) const { return project->DSPSpaceForGraphs->FreqDraw()[j]; }
  // Wavenumber in radians per metre at frequency j. The frequency is cut to an int first, so
  // 1000.7 Hz is looked up as 1000 Hz.
  double K(size_t j) const { return space.RecalcFreqConstants(static_cast<int>(Freq(j))).RadiansPerMeter; }

  // Unlike WaitForQueued, this delivers the interface messages while it waits, so the OnReceiveMic
  // handlers run on this thread.
  template <typename F>
  bool PumpUntil(F done) { return test::PumpUntil(ui, done); }
  // Waits, without delivering anything, until `n` calls are queued.
  bool WaitForQueued(size_t n) {
    return test::WaitUntil([&] { return ui.Queue().PendingCount() >= n; });
  }
  // Stops the microphone's thread and waits for it first, then delivers the messages it queued.
  // Done in the other order, a result posted after the message pass could reach a later assertion.
  void WaitQuiet(TMicPoint& mic) {
    mic.MicThread().StopAndWait();
    ui.ProcessMessages();
  }

  // Shared by the cabinets of a test. It is built afresh in each SetUp, so no test sees another's
  // changes.
  std::shared_ptr<TCabModel> omni;
};

// --- Response ---------------------------------------------------------------

TEST_F(MicTest, SingleSourceInComplexModeFollowsTheFreeFieldLaw) {
  // One omni source in complex mode: the level must fall as 20 log10(1/d). At d = 2 m that is
  // about -6.02 dB.
  TCabinet* cab = AddCabinet(omni, {0, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({6, -1.8f, 3}, 0, false, 0);
  std::vector<double> mag, ph;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, mag, ph));
  ASSERT_EQ(mag.size(), static_cast<size_t>(project->NFrequencyPoints));
  const double d = Distance(SourceAt(*cab), mic->Position());
  // Checks every seventh frequency, which keeps the run short while still spanning the grid.
  for (size_t j = 0; j < mag.size(); j += 7) {
    SCOPED_TRACE(Freq(j));
    EXPECT_NEAR(mag[j], 20 * std::log10(1 / d), kDbTol);
    // Expected phase in degrees: the balloon's phase less the propagation phase, which counts only
    // the distance beyond 1 m.
    const double expected = (kOmniPhase - (d - 1) * K(j)) * 180 / M_PI;
    // Compared after folding the difference, so a difference of whole turns still counts as
    // agreement.
    EXPECT_NEAR(Wrap180(ph[j] - expected), 0, kDegTol);
  }
}

// Two equal sources at equal distances in the magnitude (energy) sum: the expected level is the
// doubled amplitude less exactly 3 dB. At d = 5 m that is 20 log10(0.4) - 3, about -10.96 dB.
TEST_F(MicTest, TwoIdenticalSourcesInMagnitudeModeAddTheirLevelsLessThreeDecibels) {
  project->SetPressureSumType(TPressureSumType::zeaEnergySum);
  // Confirms that the sum type really left complex mode before anything is measured.
  ASSERT_FALSE(project->IsComplexSum());
  TCabinet* a = AddCabinet(omni, {-4, -1.8f, 0});
  TCabinet* b = AddCabinet(omni, {4, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({0, -1.8f, 3}, 0, false, 0);
  const double d = Distance(SourceAt(*a), mic->Position());
  // The placement at x = -4 and x = +4 mirrors the two cabinets about the microphone at x = 0, so
  // both terms of the sum are equal.
  ASSERT_NEAR(d, Distance(SourceAt(*b), mic->Position()), 1e-6);
  std::vector<double> mag, ph;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, mag, ph));
  for (size_t j = 0; j < mag.size(); ++j) {
    ASSERT_NEAR(mag[j], 20 * std::log10(2 / d) - 3, kDbTol) << Freq(j);
    // In magnitude mode the reported phase is exactly zero, not merely near it.
    ASSERT_EQ(ph[j], 0.0);
  }
}

// The expectations read the flat preset as an amplitude gain of 2 and a phase of 0.3 rad at every
// frequency. The same position is then measured with microphone delays of 0 and 1 ms.
TEST_F(MicTest, PresetAndDelayEnterTheSourcePhase) {
  auto model = MakeTestModel(space, TTestBalloon::Omni);
  test_models::AddFlatPreset(*model, 2.0, 0.3);
  TCabinet* cab = AddCabinet(model, {0, -1.8f, 0});
  ASSERT_NE(cab->InternalDSPPreset(), nullptr);
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 0}, 0, false, 0);
  const double d = Distance(SourceAt(*cab), mic->Position());
  std::vector<double> mag0, ph0, mag1, ph1;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, mag0, ph0));
  // The first argument is the microphone delay in ms. It must shift only the phase; the levels
  // must agree to within 1e-9 dB.
  ASSERT_TRUE(mic->GetMicMeassureMagPh(1.0, mag1, ph1));
  for (size_t j = 0; j < mag0.size(); j += 5) {
    SCOPED_TRACE(Freq(j));
    EXPECT_NEAR(mag0[j], 20 * std::log10(2 / d), kDbTol);
    EXPECT_NEAR(mag1[j], mag0[j], 1e-9);
    const double expected = (kOmniPhase + 0.3 - (d - 1) * K(j)) * 180 / M_PI;
    EXPECT_NEAR(Wrap180(ph0[j] - expected), 0, kDegTol);
    // A 1 ms microphone delay adds 2 pi f 0.001 radians.
    EXPECT_NEAR(Wrap180(ph1[j] - ph0[j] - kTwoPiF * Freq(j) * 0.001 * 180 / M_PI), 0, kDegTol);
  }
}

// The beam multiplies each source by its FIR response, here 0.5 in amplitude and 0.2 rad. Its
// latency of 10.5 samples lags the phase by 2 pi f 10.5 / fs; at 1 kHz and fs = 48000 that is
// about 1.37 rad.
TEST_F(MicTest, ABeamCabinetAppliesItsSourcesBeamResponseAndTheBeamLatency) {
  TCabinet* cab = AddCabinet(omni, {0, -1.8f, 0});
  TSingleBeam beam(space, *project);
  beam.BeamFIRSampleLatency = 10.5;
  // The list holds a pointer to the local `beam`, so it must be emptied before the beam leaves
  // scope.
  cab->SingleBeamList.push_back(&beam);
  // The response arrays are sized to the real-frequency count of whichever grid the cabinet uses:
  // its own DSPSpace if it has one, otherwise the model's.
  const TDSPSpace& grid = cab->DSPSpace != nullptr ? *cab->DSPSpace : omni->DSPSpace();
  const double fs = project->DSPSpaceForGraphs->iSampleRate();
  TSourcePoint& sp = *cab->SourcePoints[0];
  sp.BeamFIRResponseMg.assign(static_cast<size_t>(grid.NRealFreqPoints()), 0.5);
  sp.BeamFIRResponsePh.assign(static_cast<size_t>(grid.NRealFreqPoints()), 0.2);
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 1}, 0, false, 0);
  const double d = Distance(SourceAt(*cab), mic->Position());
  std::vector<double> mag, ph;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, mag, ph));
  for (size_t j = 0; j < mag.size(); j += 11) {
    SCOPED_TRACE(Freq(j));
    EXPECT_NEAR(mag[j], 20 * std::log10(0.5 / d), kDbTol);
    const double latency = 6.28318530717959 * Freq(j) * 10.5 / fs;
    EXPECT_NEAR(Wrap180(ph[j] - (kOmniPhase + 0.2 - latency - (d - 1) * K(j)) * 180 / M_PI), 0, kDegTol);
  }
  // Emptied before `beam` is destroyed, so the cabinet keeps no pointer to it.
  cab->SingleBeamList.clear();
}

// With zero phase start, the summed phase loses the balloon's 0.5 rad, but the single-source
// response still carries it.
TEST_F(MicTest, ZeroPhaseStartLeavesTheSpeakerPhaseOutOfTheSumOnly) {
  TCabinet* cab = AddCabinet(omni, {0, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  project->SetZeroPhaseStart(true);
  const double d = Distance(SourceAt(*cab), mic->Position());
  std::vector<double> mag, ph;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, mag, ph));
  const size_t n = mag.size();
  std::vector<double> smg(n), sph(n);
  // The per-source response comes back in linear amplitude and radians: the check below wraps it
  // modulo 2 pi and compares its magnitude with 1/d itself.
  mic->GetSourceResponseAtpoint(*cab, 0, smg, sph, 0, 0);
  for (size_t j = 0; j < n; j += 9) {
    SCOPED_TRACE(Freq(j));
    EXPECT_NEAR(Wrap180(ph[j] - (-(d - 1) * K(j)) * 180 / M_PI), 0, kDegTol);
    EXPECT_NEAR(std::remainder(sph[j] - (kOmniPhase - (d - 1) * K(j)), 2 * M_PI), 0, kDegTol);
    // The tolerance is relative to 1/d, at 1e-7 of it.
    EXPECT_NEAR(smg[j], 1 / d, 1e-7 / d);
  }
}

// A group that is inactive must leave the sum unchanged even when its own cabinet is active. The
// group's cabinet sits exactly where `alone` does, so the group alone must later reproduce the
// single response.
TEST_F(MicTest, InactiveGroupsAndCabinetsContributeNothing) {
  TCabinet* alone = AddCabinet(omni, {0, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 0}, 0, false, 0);
  std::vector<double> single, ph;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, single, ph));

  auto group = std::make_unique<test_models::TOwningGroup>();
  group->Add(std::make_unique<TCabinet>(space, omni, project.get(), TPoint3D{0, -1.8f, 0}, TPoint3D{0, 0, 0}, false,
                                        omni->DefaultPlacement, project->BypassProcess.get(), 1))
      ->SetActive(true);
  group->Active = false;
  {
    // The pause holds the microphone workers while CabArrays grows, for the same reason the flag
    // change below is paused.
    TCalcPause pause(*project);
    project->CabArrays.push_back(std::move(group));
  }
  std::vector<double> withGroup;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, withGroup, ph));
  EXPECT_EQ(withGroup, single);

  alone->SetActive(false);
  std::vector<double> none;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, none, ph));
  EXPECT_LT(none[10], -150);  // silence where no source reaches the microphone
  // An empty sum is reported as a finite floor, not as minus infinity.
  EXPECT_TRUE(std::isfinite(none[10]));

  {
    TCalcPause pause(*project);  // the microphone's thread reads the flag
    project->CabArrays.back()->Active = true;
  }
  std::vector<double> groupOnly;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, groupOnly, ph));
  // Allowed to differ only by rounding (1e-9 dB), because the group's cabinet stands at the same
  // place and with the same settings as `alone`.
  for (size_t j = 0; j < single.size(); ++j) ASSERT_NEAR(groupOnly[j], single[j], 1e-9);
}

// The computation is refused both when DontCalcMICS is set and when events are off. In either case
// the output vectors keep their old contents, even sizes that do not match the frequency grid.
TEST_F(MicTest, ARefusedComputationLeavesTheArraysAlone) {
  AddCabinet(omni, {0, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 0}, 0, false, 0);
  std::vector<double> mag{1, 2}, ph{3};
  project->DontCalcMICS = true;
  EXPECT_FALSE(mic->GetMicMeassureMagPh(0, mag, ph));
  project->DontCalcMICS = false;
  project->SetEventsEnabled(false);
  EXPECT_FALSE(mic->GetMicMeassureMagPh(0, mag, ph));
  EXPECT_EQ(mag, (std::vector<double>{1, 2}));
  EXPECT_EQ(ph, (std::vector<double>{3}));
  project->SetEventsEnabled(true);
}

// A stop asked while the sum is under way is seen before the next cabinet
// is added, whether the cabinets stand alone or hang in a group (a cluster
// of thousands is one group): the computation gives up and stores nothing.
TEST_F(MicTest, AStopAskedMidSumIsSeenBeforeTheNextCabinet) {
  // Four cabinets stand alone and four more, at the same places, hang in one active group, so each
  // sum passes the hook eight times.
  constexpr int kCabinets = 4;  // alone, then as many in a line array
  auto group = std::make_unique<test_models::TOwningGroup>();
  for (int i = 0; i < kCabinets; ++i) {
    const TPoint3D at{static_cast<float>(i), -1.8f, 0};
    AddCabinet(omni, at);
    group->Add(std::make_unique<TCabinet>(space, omni, project.get(), at, TPoint3D{0, 0, 0}, false,
                                          omni->DefaultPlacement, project->BypassProcess.get(), 1))
        ->SetActive(true);
  }
  group->Active = true;
  project->CabArrays.push_back(std::move(group));
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  // A stop at 2 lands among the standalone cabinets; a stop at 6 lands on the second cabinet of
  // the group.
  for (const int stopAt : {2, kCabinets + 2}) {
    SCOPED_TRACE(stopAt);
    int reached = 0;
    project->TestHooks.InMicSum = [&](const TMicPoint& sender) {
      EXPECT_EQ(&sender, mic);
      // The stop is requested from inside the sum, on the computing thread, at the moment the hook
      // is reached for the stopAt-th time.
      if (++reached == stopAt) mic->InterruptRequested = true;
    };
    std::vector<double> mag{1}, ph{2};
    EXPECT_FALSE(mic->GetMicMeassureMagPh(0, mag, ph));
    // A count of exactly stopAt shows that no further cabinet was entered once the flag was set.
    EXPECT_EQ(reached, stopAt);
    EXPECT_EQ(mag, std::vector<double>{1});
    // Cleared by hand, so the next round and the final full run start with no stop requested.
    mic->InterruptRequested = false;
  }
  // With the hook removed, the last call runs to the end and returns its response.
  project->TestHooks.InMicSum = nullptr;
  std::vector<double> mag, ph;
  EXPECT_TRUE(mic->GetMicMeassureMagPh(0, mag, ph));
}

// --- Arrival delay ------------------------------------------------------------

TEST_F(MicTest, CaptureDelayIsZeroWithoutAnActiveSource) {
  // The delay is exactly 0.0 both with no cabinet at all and with only an inactive one.
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 0}, 0, false, 0);
  EXPECT_EQ(mic->CaptureDelay_ms(0, 1024, 256, 48000), 0.0);
  AddCabinet(omni, {0, -1.8f, 0})->SetActive(false);
  EXPECT_EQ(mic->CaptureDelay_ms(0, 1024, 256, 48000), 0.0);
}

// For each cabinet, the delay-shifted response is turned into an impulse by both the fast and the
// direct transform, which must agree to 1e-9 relative. The cabinet with the larger peak sets the
// expected delay, dc / c in ms; with dc = 4 m and c = 343 m/s that is about 11.66 ms.
TEST_F(MicTest, CaptureDelayPicksTheStrongestArrivalAsThePlainTransformDoes) {
  TCabinet* near = AddCabinet(omni, {3, -1.8f, 0});
  TCabinet* far = AddCabinet(omni, {-9, -1.8f, 0});
  far->ExternalDSPProcess()->Delay->Setms(0);  // the bypass process, no delay
  TMicPoint* mic = project->AddMeasurePoint({6, -1.8f, 1}, 0, false, 0);
  const double c = space.SpeedOfSound();
  const size_t n = static_cast<size_t>(project->NFrequencyPoints);
  double bestPeak = 0, expected = 0;
  for (TCabinet* cab : {near, far}) {
    const double dc = Distance(SourceAt(*cab), mic->Position()) - 1;
    std::vector<double> mg(n), ph(n);
    // dc, the distance beyond 1 m, is passed in so that the source response already holds its
    // arrival time.
    mic->GetSourceResponseAtpoint(*cab, 0, mg, ph, dc, 0);
    const double fast = FreqResponseToImpulse(mg, ph, *project->DSPSpaceForGraphs, 0, 1024, 256, 48000);
    const double direct =
        FreqResponseToImpulseDirect(mg, ph, *project->DSPSpaceForGraphs, 0, 1024, 256, 48000, false);
    ASSERT_GT(direct, 0);
    EXPECT_NEAR(fast, direct, 1e-9 * direct);
    if (direct > bestPeak) {
      bestPeak = direct;
      expected = dc / c * 1000;
    }
  }
  const double delay = mic->CaptureDelay_ms(0, 1024, 256, 48000);
  EXPECT_NEAR(delay, expected, 1e-9 * std::fabs(expected));
  // Taking the sources at their cabinets, the near cabinet is about 3.2 m from the microphone and
  // the far one about 15 m, so the near cabinet must win.
  EXPECT_NEAR(delay, (Distance(SourceAt(*near), mic->Position()) - 1) / c * 1000, 1e-9);
}

// Preset latency counts the converter's 48 samples plus the EQ's 96: 144 samples at the preset
// grid's sample period. At 48 kHz that adds 3 ms to the acoustic delay.
TEST_F(MicTest, CaptureDelayAddsTheInternalPresetLatency) {
  auto model = MakeTestModel(space, TTestBalloon::Omni);
  model->ADDASampleLatency = 48;
  auto preset = test_models::AddFlatPreset(*model, 1.0, 0.0);
  preset->EQTransferFunction[0]->DelaySamples = 96;
  TCabinet* cab = AddCabinet(model, {0, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({4, -1.8f, 0}, 0, false, 0);
  const double sps = cab->InternalDSPPreset()->EQTransferFunction[0]->DSPSpace()->SecondsPerSample();
  const double expected =
      (Distance(SourceAt(*cab), mic->Position()) - 1) / space.SpeedOfSound() * 1000 + 144 * sps * 1000;
  EXPECT_NEAR(mic->CaptureDelay_ms(0, 1024, 256, 48000), expected, 1e-9 * expected);
}

// Only the first beam's latency is added: 255.5 samples at 96 kHz, about 2.661 ms. The second
// beam's 1000 samples must be ignored.
TEST_F(MicTest, CaptureDelayAddsTheLatencyOfTheFirstBeam) {
  TCabinet* cab = AddCabinet(omni, {0, -1.8f, 0});
  TDSPSpace grid96k;
  grid96k.SetSampleRate(TSampleRate::sr96k);
  TSingleBeam first(space, *project), second(space, *project);
  first.BeamFIRSampleLatency = 255.5;
  first.DSPSpace = &grid96k;
  second.BeamFIRSampleLatency = 1000;
  second.DSPSpace = &grid96k;
  cab->SingleBeamList = {&first, &second};
  TMicPoint* mic = project->AddMeasurePoint({4, -1.8f, 0}, 0, false, 0);
  const double expected =
      (Distance(SourceAt(*cab), mic->Position()) - 1) / space.SpeedOfSound() * 1000 + 255.5 / 96000 * 1000;
  EXPECT_NEAR(mic->CaptureDelay_ms(0, 1024, 256, 48000), expected, 1e-9 * expected);
  // Emptied while `first`, `second` and `grid96k` are still alive, since the cabinet points at
  // them.
  cab->SingleBeamList.clear();
}

// --- Object and thread ----------------------------------------------------------

TEST_F(MicTest, CreationNumbersNamesAndColours) {
  // IDs and names count up from 0 in order of creation. A colour given at creation is kept, while
  // the second microphone, given colour 0, must come out fully opaque with a generated colour.
  TMicPoint* first = project->AddMeasurePoint({1, 2, 3}, 0xFF123456u, false, 2.5f);
  TMicPoint* second = project->AddMeasurePoint({0, 0, 0}, 0, true, 0);
  EXPECT_EQ(first->IDnumber, 0);
  EXPECT_EQ(first->Name, "Mic0");
  EXPECT_EQ(second->Name, "Mic1");
  EXPECT_EQ(first->Color, 0xFF123456u);
  EXPECT_FLOAT_EQ(first->MicDelay_ms(), 2.5f);
  EXPECT_EQ(first->Position(), (TPoint3D{1, 2, 3}));
  EXPECT_EQ(first->MicState(), TCalcState::zeaNeedsCalculate);
  EXPECT_TRUE(first->Visible);
  // Adding a microphone marks the project as modified.
  EXPECT_TRUE(project->IsProjectModified());
  // Fully saturated, lightness 0.7: the largest channel is 255 and the
  // smallest 2 * 0.7 * 255 - 255 = 102.
  const int r = RedOf(second->Color), g = GreenOf(second->Color), b = BlueOf(second->Color);
  EXPECT_EQ(std::max({r, g, b}), 255);
  EXPECT_EQ(std::min({r, g, b}), 102);
  EXPECT_EQ(AlphaOf(second->Color), 255);
}

// Hue, saturation and lightness all lie in [0, 1]. For example, lightness 0.7 at full saturation
// gives FF6666 (0x66 is 102), lightness 0.4 on cyan gives 0xCC (204, which is 0.8 * 255), and zero
// saturation gives grey at 0.4 * 255 = 102.
TEST(AutoColorTest, HueSaturationLightnessGiveTheExpectedChannels) {
  struct Case {
    double h, s, l;
    TAlphaColor rgb;
  } cases[] = {
      {0.0, 1.0, 0.5, 0xFFFF0000u},      {1.0 / 3, 1.0, 0.5, 0xFF00FF00u}, {2.0 / 3, 1.0, 0.5, 0xFF0000FFu},
      {0.0, 1.0, 0.7, 0xFFFF6666u},      {0.5, 1.0, 0.4, 0xFF00CCCCu},     {0.25, 0.0, 0.4, 0xFF666666u},
  };
  for (const Case& c : cases) EXPECT_EQ(HSLtoRGB(c.h, c.s, c.l), c.rgb) << c.h << " " << c.s << " " << c.l;
}

// The reference is computed directly first. Setting the state to NeedsCalculate starts the thread,
// and its result reaches OnReceiveMic only through the interface queue, which PumpUntil drains.
TEST_F(MicTest, TheThreadComputesAndTheInterfaceReceivesTheResponse) {
  AddCabinet(omni, {0, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  std::vector<double> expected, ph;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, expected, ph));
  int received = 0;
  mic->OnReceiveMic = [&](TMicPoint& sender) {
    EXPECT_EQ(&sender, mic);
    ++received;
  };
  mic->SetMicState(TCalcState::zeaNeedsCalculate);
  ASSERT_TRUE(PumpUntil([&] { return received > 0; }));
  WaitQuiet(*mic);
  EXPECT_EQ(received, 1);
  // The thread's stored vectors must equal the direct computation exactly.
  EXPECT_EQ(mic->MicState(), TCalcState::zeaCalculated);
  EXPECT_EQ(mic->MagnitudePointAllFreqs, expected);
  EXPECT_EQ(mic->PhasePointAllFreqs, ph);

  // Calculated: nothing starts again unless the calculation is forced.
  LogCapture log;
  // Already calculated: the call starts nothing, so no event arrives even after the queue is
  // drained.
  mic->ExecuteMicThread();
  ui.ProcessMessages();
  EXPECT_EQ(received, 1);
  // Forcing overrides the calculated state, so the same call now runs again and logs its
  // microphone number, 0.
  project->ForceCalculation = true;
  mic->ExecuteMicThread();
  ASSERT_TRUE(PumpUntil([&] { return received == 2; }));
  project->ForceCalculation = false;
  WaitQuiet(*mic);
  EXPECT_TRUE(log.Contains("AcousticProject.ExecuteMeasThread, MIC:0"));
}

// The render asked for goes first: a microphone asked for during its pass
// waits for a thread until the pass ends, then computes.
TEST_F(MicTest, AMicrophoneAskedForDuringARenderComputesAfterIt) {
  // BeforeSummations blocks the render's pass until `release` is set or the maps thread stops. The
  // flags are atomic because the render thread reads and writes them.
  AddCabinet(omni, {0, -1.8f, 0});
  AddZone(2, 2);
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  int received = 0;
  std::atomic<bool> inPass{false}, release{false};
  mic->OnReceiveMic = [&](TMicPoint&) { ++received; };
  project->TestHooks.BeforeSummations = [&] {
    inPass = true;
    while (!release && !project->AllMapsThread().Stopped()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  project->ForceCalculation = true;
  project->SetAllCabsNeedsCalculateMapsInZone(-1);
  ASSERT_TRUE(PumpUntil([&] { return inPass.load(); }));
  WaitQuiet(*mic);  // a run asked for before the pass goes on
  // Events from the run started before the pass are discarded, so only the new request is counted.
  received = 0;
  mic->SetMicState(TCalcState::zeaNeedsCalculate);
  // Long enough for the microphone's run, were it given a thread.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  PumpUntil([&] { return received > 0 || std::chrono::steady_clock::now() > until; });
  // No result within the window, and the state is not Calculated: the request waited for the
  // render.
  EXPECT_EQ(received, 0);
  EXPECT_NE(mic->MicState(), TCalcState::zeaCalculated);
  release = true;
  ASSERT_TRUE(PumpUntil([&] { return received > 0; }));
  EXPECT_EQ(mic->MicState(), TCalcState::zeaCalculated);
  // The hook captures locals of this test, so it is removed only after the maps thread has stopped
  // and can no longer call it.
  ASSERT_TRUE(PumpUntil([&] { return project->AllMapsThread().Stopped(); }));
  project->TestHooks.BeforeSummations = nullptr;
  project->ForceCalculation = false;
  WaitQuiet(*mic);
}

// The first run publishes once before the move checks begin.
TEST_F(MicTest, ATinyMoveChangesNothingAndARealMovePublishesOnlyTheNewResponse) {
  AddCabinet(omni, {0, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  int received = 0;
  mic->OnReceiveMic = [&](TMicPoint&) { ++received; };
  mic->SetMicState(TCalcState::zeaNeedsCalculate);
  ASSERT_TRUE(PumpUntil([&] { return received == 1; }));
  WaitQuiet(*mic);

  // A move of about 5e-5 m per axis is ignored outright: the stored position stays exactly as it
  // was, the state stays Calculated and no worker is running.
  mic->SetPosition({5.00005f, -1.79995f, 2.00005f});
  EXPECT_EQ(mic->MicState(), TCalcState::zeaCalculated);
  EXPECT_FALSE(mic->MicThread().HasWorker() && !mic->MicThread().Stopped());
  EXPECT_EQ(mic->Position(), (TPoint3D{5, -1.8f, 2}));

  // Move, let that result wait in the queue, move again: the waiting
  // result is stale and is dropped, only the last position is published.
  mic->SetPosition({8, -1.8f, 2});
  // The new result waits in the queue undelivered, so the second move must make it stale.
  ASSERT_TRUE(WaitForQueued(1));
  mic->SetPosition({3, -1.8f, 0});
  // Two events in all: the first run and the last position. The queued result for x = 8 is never
  // delivered.
  ASSERT_TRUE(PumpUntil([&] { return received == 2; }));
  WaitQuiet(*mic);
  EXPECT_EQ(received, 2);
  std::vector<double> expected, ph;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, expected, ph));
  // What was published is the response at the last position.
  EXPECT_EQ(mic->MagnitudePointAllFreqs, expected);
}

// The position changes right after the request, before any result can be delivered. Only one event
// arrives, and it carries the response at the new position.
TEST_F(MicTest, MovingWhileAComputationRunsPublishesOnlyTheNewPosition) {
  AddCabinet(omni, {0, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  int received = 0;
  mic->OnReceiveMic = [&](TMicPoint&) { ++received; };
  mic->SetMicState(TCalcState::zeaNeedsCalculate);
  mic->SetPosition({2, -1.8f, 7});
  ASSERT_TRUE(PumpUntil([&] { return received > 0; }));
  WaitQuiet(*mic);
  EXPECT_EQ(received, 1);
  EXPECT_EQ(mic->MicState(), TCalcState::zeaCalculated);
  std::vector<double> expected, ph;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, expected, ph));
  EXPECT_EQ(mic->MagnitudePointAllFreqs, expected);
}

// With computation refused, the thread retries until it gives up after twenty-one attempts, which
// the log line records. The state stays Calculating and nothing is published or stored.
TEST_F(MicTest, AMicrophoneThatIsRefusedGivesUpAfterTwentyOneAttempts) {
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  int received = 0;
  mic->OnReceiveMic = [&](TMicPoint&) { ++received; };
  LogCapture log;
  project->DontCalcMICS = true;
  mic->SetMicState(TCalcState::zeaNeedsCalculate);
  ASSERT_TRUE(PumpUntil([&] { return log.Contains("Se quedo en GetMic repeat 21"); }));
  WaitQuiet(*mic);
  EXPECT_EQ(mic->MicState(), TCalcState::zeaCalculating);
  EXPECT_EQ(received, 0);
  EXPECT_TRUE(mic->MagnitudePointAllFreqs.empty());
  project->DontCalcMICS = false;
}

// With events off, a state assignment is not stored (the state stays NeedsCalculate) and
// recalculating all microphones starts no worker.
TEST_F(MicTest, WithEventsOffStatesAreNotStoredAndNothingStarts) {
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  project->SetEventsEnabled(false);
  mic->SetMicState(TCalcState::zeaCalculated);
  EXPECT_EQ(mic->MicState(), TCalcState::zeaNeedsCalculate);
  project->ReCalculateAllMics();
  EXPECT_FALSE(mic->MicThread().HasWorker());
  project->SetEventsEnabled(true);
}

// Both results are queued but not yet delivered when `gone` is removed. Removing it again returns
// false, events are enabled again after the removal, and only the kept microphone's event is
// delivered.
TEST_F(MicTest, RemovingAMicrophoneJoinsItsThreadAndDropsItsQueuedResult) {
  AddCabinet(omni, {0, -1.8f, 0});
  TMicPoint* keep = project->AddMeasurePoint({4, -1.8f, 2}, 0, false, 0);
  TMicPoint* gone = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  int keptEvents = 0, goneEvents = 0;
  keep->OnReceiveMic = [&](TMicPoint&) { ++keptEvents; };
  gone->OnReceiveMic = [&](TMicPoint&) { ++goneEvents; };
  project->ReCalculateAllMics();
  ASSERT_TRUE(WaitForQueued(2));
  ASSERT_TRUE(project->RemoveMic(gone));
  EXPECT_FALSE(project->RemoveMic(gone));
  EXPECT_EQ(project->NMics(), 1);
  EXPECT_TRUE(project->EventsEnabled());
  ASSERT_TRUE(PumpUntil([&] { return keptEvents == 1; }));
  WaitQuiet(*keep);
  EXPECT_EQ(goneEvents, 0);
}

// A microphone that has published stops itself and then runs its stop
// handler, which reads the microphone (its number): a pause waits for that
// handler too, and does not start the finished microphone again.
TEST_F(MicTest, APauseWaitsForAMicrophoneStillEndingItsRunAndLeavesItStopped) {
  AddCabinet(omni, {0, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  std::atomic<int> stops{0};
  std::atomic<bool> left{false};
  mic->MicThread().SetOnStopped([&](TThreadComponent&) {
    ++stops;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    left = true;
  });
  mic->SetMicState(TCalcState::zeaNeedsCalculate);
  ASSERT_TRUE(PumpUntil([&] { return stops > 0; }));
  {
    const TCalcPause pause(*project);
    EXPECT_TRUE(left);
    // The number is changed while the pause holds, after the stop handler that reads it has
    // returned.
    mic->IDnumber = 7;
  }
  // Not started again: it stays stopped and ends no further run.
  EXPECT_TRUE(mic->MicThread().Stopped());
  WaitQuiet(*mic);
  // One stop only: the end of the pause did not start a second run.
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(mic->MicState(), TCalcState::zeaCalculated);
}

// The threads of the process, as the system counts them.
long ProcessThreads() {
  std::ifstream status("/proc/self/status");
  std::string word;
  long threads = -1;
  while (status >> word) {
    if (word == "Threads:") status >> threads;
  }
  return threads;
}

// Many microphones computing at once hold no more threads than the
// processors, and each still receives its own response once.
TEST_F(MicTest, ManyMicrophonesShareAFewThreadsAndEachReceivesItsResponse) {
  // With 8 processors, for example, 48 microphones compete for the pool's threads.
  const int processors = ParallelThreadCount();
  const int count = 4 * processors + 16;
  std::vector<int> received(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    TMicPoint* mic = project->AddMeasurePoint({static_cast<float>(i), -1.8f, 2}, 0, false, 0);
    mic->OnReceiveMic = [&received, i](TMicPoint&) { ++received[static_cast<std::size_t>(i)]; };
  }
  const long before = ProcessThreads();
  long most = before;
  project->ReCalculateAllMics();
  ASSERT_TRUE(PumpUntil([&] {
    most = std::max(most, ProcessThreads());
    return std::ranges::all_of(received, [](int n) { return n > 0; });
  }));
  for (const auto& mic : project->Mics) WaitQuiet(*mic);
  // The peak is sampled on each pump, and its growth over the starting count must stay within the
  // processor count.
  EXPECT_LE(most - before, processors);
  // Every entry equal to 1 means each microphone received exactly one event.
  EXPECT_EQ(std::ranges::count(received, 1), count);
}

// Stopping many microphones asks every one before waiting for any: each
// computation is held in its sum until all of them have been asked (a guard
// limit only keeps a failure from hanging), so one stop after another would
// never see that moment.
TEST_F(MicTest, StoppingManyMicrophonesAsksEveryOneBeforeWaitingForAny) {
  // One microphone per pool thread, so every microphone is running and held at the same time.
  const int threads = ParallelThreadCount();
  if (threads < 2) GTEST_SKIP() << "needs two microphones computing at once";
  AddCabinet(omni, {0, -1.8f, 0});
  for (const bool pause : {true, false}) {
    SCOPED_TRACE(pause ? "pause" : "recalculation");
    std::vector<TMicPoint*> mics;
    for (int i = 0; i < threads; ++i) {
      mics.push_back(project->AddMeasurePoint({static_cast<float>(i + 2), -1.8f, 2}, 0, false, 0));
    }
    const auto allAsked = [&] {
      return std::ranges::all_of(mics, [](const TMicPoint* m) { return m->InterruptRequested.load(); });
    };
    std::atomic<int> held{0};
    std::atomic<bool> sawAllAsked{false};
    // Each running sum counts itself and waits up to 10 s until every microphone has its stop
    // requested. Once that moment has been seen, the hook returns at once, so the runs after the
    // stop are not held.
    project->TestHooks.InMicSum = [&](const TMicPoint&) {
      if (sawAllAsked) return;
      ++held;
      if (test::WaitUntil([&] { return sawAllAsked || allAsked(); }, std::chrono::seconds(10))) sawAllAsked = true;
    };
    for (TMicPoint* mic : mics) mic->SetMicState(TCalcState::zeaNeedsCalculate);
    test::WaitUntil([&] { return held >= threads; });
    // Exactly one hold per microphone, so no microphone was waiting for a thread.
    ASSERT_EQ(held, threads);
    if (pause) {
      // The pause begins and ends at once; only its stopping of the microphones matters here.
      const TCalcPause hold(*project);
    } else {
      project->ReCalculateAllMics();
    }
    EXPECT_TRUE(sawAllAsked);
    for (TMicPoint* mic : mics) WaitQuiet(*mic);
    // The requests have been cleared, and the microphones are removed, so the second round starts
    // with a fresh set.
    for (TMicPoint* mic : mics) {
      EXPECT_FALSE(mic->InterruptRequested);
      ASSERT_TRUE(project->RemoveMic(mic));
    }
    project->TestHooks.InMicSum = nullptr;
  }
}

// A command that touches every cabinet (a render, a move of them all under
// one pause) asks each microphone once, not once for every cabinet: each
// request stops the microphone and asks the pool for a thread again. The
// pool stays closed, so the counts are the requests' alone.
TEST_F(MicTest, ACommandOnEveryCabinetAsksEachMicrophoneOnce) {
  // Asked once per cabinet, 12 cabinets by 20 microphones would give 240 requests; the expectation
  // is 20.
  constexpr int kCabinets = 12, kMics = 20;
  AddZone(2, 2);
  std::vector<TCabinet*> cabinets;
  for (int i = 0; i < kCabinets; ++i) cabinets.push_back(AddCabinet(omni, {static_cast<float>(i), -1.8f, 0}));
  for (int i = 0; i < kMics; ++i) project->AddMeasurePoint({static_cast<float>(i), -1.8f, 3}, 0, false, 0);
  const std::function<void()> render = [&] {
    project->ForceCalculation = true;
    project->SetAllCabsNeedsCalculateMapsInZone(-1);
    project->ForceCalculation = false;
  };
  const std::function<void()> moveAll = [&] {
    const TCalcPause pause(*project);
    for (TCabinet* cab : cabinets) cab->SetPosition(cab->Position() + TPoint3D{0, 0, 1});
  };
  // Counts the log lines of ExecuteMeasThread, one for each request made to a microphone.
  const auto asked = [](const LogCapture& log) {
    return std::ranges::count_if(
        log.Lines(), [](const std::string& line) { return line.find("ExecuteMeasThread") != std::string::npos; });
  };
  TWorkerPool& pool = MicThreadPool();
  for (const auto& command : {render, moveAll}) {
    // The pool stays closed for the whole command, so nothing posted runs and every microphone
    // keeps the NeedsCalculate state. It reopens at the end of each iteration.
    const TWorkerPool::TClosed closed(pool);
    const std::uint64_t posts = pool.Posts();
    const LogCapture log;
    command();
    EXPECT_EQ(pool.Posts() - posts, static_cast<std::uint64_t>(kMics));
    EXPECT_EQ(asked(log), kMics);
    for (const auto& mic : project->Mics) EXPECT_EQ(mic->MicState(), TCalcState::zeaNeedsCalculate);
  }
}

// Only the microphones running on the pool's threads are stopped by a
// pause and asked again after it; the many waiting for a thread are left
// waiting, and the pool's threads are woken once at its end.
TEST_F(MicTest, APauseStopsOnlyTheRunningMicrophonesAndWakesThePoolOnce) {
  // 200 microphones beyond the pool's size: one per thread runs and is held, and the rest wait in
  // the pool's queue.
  constexpr int kWaiting = 200;
  TWorkerPool& pool = MicThreadPool();
  const int threads = pool.Size();
  AddCabinet(omni, {0, -1.8f, 0});
  std::size_t received = 0;
  for (int i = 0; i < threads + kWaiting; ++i) {
    // Positions repeat every 50 microphones, which is harmless since only the event counts are
    // checked.
    project->AddMeasurePoint({static_cast<float>(i % 50), -1.8f, 2}, 0, false, 0)->OnReceiveMic = [&](TMicPoint&) {
      ++received;
    };
  }
  std::atomic<int> held{0};
  std::atomic<bool> paused{false};
  // Each running microphone is held in its sum until the pause asks it to
  // stop (a guard limit only keeps a failure from hanging).
  project->TestHooks.InMicSum = [&](const TMicPoint& mic) {
    // After the pause the hook returns at once, so the restarted and the queued microphones all
    // finish.
    if (paused) return;
    ++held;
    test::WaitUntil([&mic] { return mic.InterruptRequested.load(); });
  };
  project->ReCalculateAllMics();
  test::WaitUntil([&] { return held >= threads && pool.Queued() >= kWaiting; });
  ASSERT_EQ(held, threads);
  ASSERT_EQ(pool.Queued(), kWaiting);
  const std::uint64_t posts = pool.Posts(), wakes = pool.Wakes();
  {
    const TCalcPause pause(*project);
    paused = true;
    EXPECT_EQ(pool.Queued(), kWaiting);
  }
  // Only the running microphones are posted again, one per pool thread, and the queue of 200 is
  // left untouched.
  EXPECT_EQ(pool.Posts() - posts, static_cast<std::uint64_t>(threads));
  EXPECT_LE(pool.Wakes() - wakes, 1u);
  // Each still receives its response, once.
  ASSERT_TRUE(PumpUntil([&] { return received >= project->Mics.size(); }));
  for (const auto& mic : project->Mics) WaitQuiet(*mic);
  EXPECT_EQ(received, project->Mics.size());
  project->TestHooks.InMicSum = nullptr;
}

TEST_F(MicTest, ModelChangesPauseTheMicrophonesAndTheyComputeAgain) {
  // ReCalculateAllMics starts a run before the cabinet moves; the move pauses that run and starts
  // it again.
  TCabinet* cab = AddCabinet(omni, {0, -1.8f, 0});
  TMicPoint* mic = project->AddMeasurePoint({5, -1.8f, 2}, 0, false, 0);
  int received = 0;
  mic->OnReceiveMic = [&](TMicPoint&) { ++received; };
  project->ReCalculateAllMics();
  // Moving the cabinet pauses the workers, moves it, and recalculates every
  // microphone; the last published response is the one for the new place.
  cab->SetPosition({-3, -1.8f, 0});
  // Waits for both an event and the Calculated state, then checks that what was stored is the
  // response for the cabinet's new place.
  ASSERT_TRUE(PumpUntil([&] { return received >= 1 && mic->MicState() == TCalcState::zeaCalculated; }));
  WaitQuiet(*mic);
  std::vector<double> expected, ph;
  ASSERT_TRUE(mic->GetMicMeassureMagPh(0, expected, ph));
  EXPECT_EQ(mic->MagnitudePointAllFreqs, expected);
}

}  // namespace
}  // namespace lumira
