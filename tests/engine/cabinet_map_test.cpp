// The physics of one cabinet's map against values computed here, and the
// production map against the plain reference formula.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

#include "engine/cabinet_map.h"
#include "engine/column_band.h"
#include "engine/physical_space.h"
#include "model/beam_steering.h"
#include "platform/parallel.h"
#include "project_fixture.h"
#include "reference_map.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

class CabinetMapTest : public ProjectFixture {
protected:
  // Distance from the source to cell (x, y) of an unrotated zone, in the
  // engine's frame: x grows with the width, the depth runs from ZBegin
  // towards -Z about the middle row, heights count upward.
  double Distance(const TMappingZone& zone, const TPoint3D& src, int x, int y) const {
    const double cell = space.PixelToMeters();
    const double cx = zone.XBegin() + (x + 0.5) * cell;
    const double dz = (y - zone.DepthPixels() / 2.0 + 0.5) * cell - zone.ZBegin() + src.Z;
    const double dx = cx - src.X;
    const double dy = -(zone.YBegin() + kListenHeight) - src.Y;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }

  // Computes and sums the one omni cabinet `cab` at `src`; every summed
  // cell must follow the inverse distance law (flat inside 1 m). Returns
  // the cells inside 1 m.
  int RenderOmniAndCheck(TCabinet& cab, const TMappingZone& zone, const TPoint3D& src) {
    EXPECT_TRUE(cab.GetMap3D(-1, -1));
    cab.StoreMapState(TCalcState::zeaCalculated);
    EXPECT_EQ(project->SumAllCabinetsInProject3D(-1), TSumOutcome::Summed);
    EXPECT_EQ(zone.MapState(), TCalcState::zeaIsSumed);
    int near = 0;
    for (int x = 0; x < zone.WidthPixels(); ++x) {
      for (int y = 0; y < zone.DepthPixels(); ++y) {
        const double d = Distance(zone, src, x, y);
        near += d < 1 ? 1 : 0;
        const double expected = -20 * std::log10(std::max(d, 1.0));
        if (std::abs(zone.MapSum->Real(0, x, y) - expected) > 1e-4) {
          ADD_FAILURE() << x << "," << y << " d=" << d << ": " << zone.MapSum->Real(0, x, y) << " not " << expected;
          return near;
        }
      }
    }
    return near;
  }
};

TEST_F(CabinetMapTest, OmniLevelFallsWithDistanceAndIsFlatInsideOneMetre) {
  project->SetRenderQuality(TRenderQuality::zeaLow);  // 0.5 m cells
  TMappingZone* zone = AddZone(20, 10);
  const TPoint3D src{3.2f, -kListenHeight, 1.1f};
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), src);
  EXPECT_GT(RenderOmniAndCheck(*cab, *zone, src), 0);  // the flat region inside 1 m was exercised
}

// A change of resolution on the interface thread only records the maps'
// sizes; the threads that fill them size them (the cabinet's map before it
// is computed, the summed map before the sum), finer or coarser.
TEST_F(CabinetMapTest, AResolutionChangeOnlyRecordsSizesAndTheMapsAreSizedWhereTheyAreFilled) {
  project->SetRenderQuality(TRenderQuality::zeaLow);  // 0.5 m cells
  TMappingZone* zone = AddZone(20, 10);
  const TPoint3D src{3.2f, -kListenHeight, 1.1f};
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), src);
  RenderOmniAndCheck(*cab, *zone, src);
  for (const auto& [quality, width] : {std::pair{TRenderQuality::zeaMedium, 100}, {TRenderQuality::zeaVeryLow, 20}}) {
    project->SetRenderQuality(quality);
    const TZoneData& sum = *zone->MapSum;
    const TZoneData& map = *cab->MapData[0];
    ASSERT_EQ(zone->WidthPixels(), width);
    EXPECT_EQ(sum.WidthPixels(), width);
    EXPECT_EQ(map.WidthPixels(), width);
    EXPECT_FALSE(sum.HasStorage());
    EXPECT_FALSE(map.HasStorage());
    RenderOmniAndCheck(*cab, *zone, src);
    EXPECT_TRUE(sum.HasStorage());
    EXPECT_EQ(sum.NFreqs(), 1);  // the sum fills the first plane alone
    EXPECT_TRUE(map.HasStorage());
  }
}

TEST_F(CabinetMapTest, AirLossAddsAlphaTimesDistancePerBandFrequency) {
  space.SetAirLoss(true);
  project->SetRenderQuality(TRenderQuality::zeaVeryLow);
  TMappingZone* zone = AddZone(40, 6);
  const TPoint3D src{0, -kListenHeight, 0};
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), src);
  ASSERT_TRUE(cab->GetMap3D(-1, -1));
  const TZoneData& map = *cab->MapData[0];
  for (int x = 0; x < zone->WidthPixels(); x += 7) {
    const int y = 2;
    const double d = Distance(*zone, src, x, y);
    for (int k = 0; k < project->NFreqsAverage(); ++k) {
      const double alpha = space.CalculateAirLoss(project->FreqsAverage[static_cast<size_t>(k)]);
      const double dm = std::max(d, 1.0);
      const double expected = -20 * std::log10(dm) - alpha * dm;
      const double level = 20 * std::log10(std::abs(std::complex<double>(map.Real(k, x, y), map.Imag(k, x, y))));
      ASSERT_NEAR(level, expected, 1e-4) << "x=" << x << " k=" << k;
    }
  }
}

TEST_F(CabinetMapTest, PhaseFollowsDistanceWithZeroPhaseStart) {
  project->SetZeroPhaseStart(true);
  project->SetRenderQuality(TRenderQuality::zeaLow);
  TMappingZone* zone = AddZone(12, 8);
  const TPoint3D src{-2, -kListenHeight, 0.4f};
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), src);
  ASSERT_TRUE(cab->ZeroPhaseStart);
  ASSERT_TRUE(cab->GetMap3D(-1, -1));
  const TZoneData& map = *cab->MapData[0];
  const double c = space.SpeedOfSound();
  for (int x = 0; x < zone->WidthPixels(); x += 3) {
    for (int y = 0; y < zone->DepthPixels(); y += 5) {
      const double d = Distance(*zone, src, x, y);
      for (int k = 0; k < project->NFreqsAverage(); ++k) {
        const double f = project->FreqsAverage[static_cast<size_t>(k)];
        const double expected = -(d - 1) * 2 * 3.14159265358979 * f / c;
        const double actual = std::arg(std::complex<double>(map.Real(k, x, y), map.Imag(k, x, y)));
        const double diff = std::remainder(actual - expected, 2 * 3.14159265358979);
        ASSERT_NEAR(diff, 0, 2e-3) << "x=" << x << " y=" << y << " f=" << f;
      }
    }
  }
}

TEST_F(CabinetMapTest, ABeamCabinetAppliesItsSourcesBeamResponseAndTheBeamLatency) {
  project->SetRenderQuality(TRenderQuality::zeaLow);
  AddZone(6, 4);
  auto omni = MakeTestModel(space, TTestBalloon::Omni);
  const TPoint3D src{1, -kListenHeight, 0.5f};
  TCabinet* plain = AddCabinet(omni, src);
  TCabinet* beamed = AddCabinet(omni, src);
  TSingleBeam beam(space, *project);
  beam.BeamFIRSampleLatency = 10.5;
  beamed->SingleBeamList.push_back(&beam);
  const TDSPSpace& grid = beamed->DSPSpace != nullptr ? *beamed->DSPSpace : omni->DSPSpace();
  TSourcePoint& sp = *beamed->SourcePoints[0];
  const size_t n = static_cast<size_t>(grid.NRealFreqPoints());
  sp.BeamFIRResponseMg.assign(n, 0.5);
  sp.BeamFIRResponsePh.resize(n);
  for (size_t b = 0; b < n; ++b) sp.BeamFIRResponsePh[b] = 0.001 * static_cast<double>(b);
  ASSERT_TRUE(plain->GetMap3D(-1, 0));
  ASSERT_TRUE(beamed->GetMap3D(-1, 0));
  const TDSPSpace& graphs = *project->DSPSpaceForGraphs;
  const TZoneData& a = *plain->MapData[0];
  const TZoneData& m = *beamed->MapData[0];
  for (int k = 0; k < project->NFreqsAverage(); ++k) {
    // One grid point below the band frequency; the latency's frequency is
    // the graphs' grid frequency at that index.
    const size_t b = static_cast<size_t>(std::max(grid.FreqToPoint(project->FreqsAverage[static_cast<size_t>(k)]) - 1, 0));
    const double turn = sp.BeamFIRResponsePh[b] - 6.28318530717959 * graphs.FreqDraw()[b] * 10.5 / graphs.iSampleRate();
    const std::complex<double> expected = 0.5 * std::polar(1.0, turn);
    for (int x = 0; x < m.WidthPixels(); x += 3) {
      for (int y = 0; y < m.DepthPixels(); y += 2) {
        const std::complex<double> ratio =
            std::complex<double>(m.Real(k, x, y), m.Imag(k, x, y)) / std::complex<double>(a.Real(k, x, y), a.Imag(k, x, y));
        ASSERT_NEAR(std::abs(ratio - expected), 0, 1e-4) << "k=" << k << " x=" << x << " y=" << y;
      }
    }
  }
  beamed->SingleBeamList.clear();
}

TEST_F(CabinetMapTest, OneOctaveAtOneKilohertzUsesSevenBandFrequencies) {
  EXPECT_EQ(project->FreqsAverage, (std::vector<int>{710, 800, 900, 1000, 1125, 1250, 1400}));
}

struct TReferenceCase {
  const char* name;
  TTestBalloon balloon;
  int resolution;
  TPoint3D zoneRotation;
  TPoint3D cabRotation;
  bool airLoss;
  bool withPreset;
  int freq = 1000;
  TPoint3D zoneBegin{-3, 0, 2};
  TMappingBands band = TMappingBands::mbOneOctave;
  bool axisPhase = false;  // the speaker's on-axis phase everywhere
  double depth = 9;        // metres, 0.5 m cells
};

// Chooses one version of the band loop for its lifetime.
class TKernelLevelScope {
public:
  explicit TKernelLevelScope(TKernelLevel level) : was_(ColumnBandLevel()) { SetColumnBandLevel(level); }
  ~TKernelLevelScope() { SetColumnBandLevel(was_); }
  TKernelLevelScope(const TKernelLevelScope&) = delete;
  TKernelLevelScope& operator=(const TKernelLevelScope&) = delete;

private:
  TKernelLevel was_;
};

// Every cell of the map within 1e-3 dB and 1e-4 rad of the reference.
void ExpectMatchesReference(const TZoneData& map, const TReferenceMap& ref) {
  ASSERT_EQ(map.WidthPixels(), ref.W);
  ASSERT_EQ(map.DepthPixels(), ref.D);
  for (int k = 0; k < ref.NFreqs; ++k) {
    for (int x = 0; x < ref.W; ++x) {
      for (int y = 0; y < ref.D; ++y) {
        const std::complex<double> a(map.Real(k, x, y), map.Imag(k, x, y));
        const std::complex<double> b(ref.Re[ref.Index(k, x, y)], ref.Im[ref.Index(k, x, y)]);
        ASSERT_NEAR(20 * std::log10(std::abs(a)), 20 * std::log10(std::abs(b)), 1e-3) << k << " " << x << " " << y;
        ASSERT_NEAR(std::remainder(std::arg(a) - std::arg(b), 2 * 3.14159265358979), 0, 1e-4)
            << k << " " << x << " " << y;
      }
    }
  }
}

class CabinetMapReferenceTest : public CabinetMapTest, public ::testing::WithParamInterface<TReferenceCase> {};

// Every version of the band loop the processor runs, each within 1e-3 dB
// and 1e-4 rad of the reference in every cell.
TEST_P(CabinetMapReferenceTest, ProductionMatchesTheReferenceFormula) {
  const TReferenceCase& tc = GetParam();
  space.SetAirLoss(tc.airLoss);
  project->SetRenderQuality(TRenderQuality::zeaLow);
  project->SetMappingBandsType(tc.band);
  project->ForceUseAxisPhase = tc.axisPhase;
  project->SetFreqToEvaluate(tc.freq);
  AddZone(15, tc.depth, tc.zoneBegin, tc.zoneRotation);
  auto model = MakeTestModel(space, tc.balloon, tc.resolution, 3);
  if (tc.withPreset) test_models::AddFlatPreset(*model, 0.8, 0.3);
  TCabinet* cab = AddCabinet(model, {1.5f, -4.0f, -1.0f}, tc.cabRotation);
  const TReferenceMap ref = ReferenceGetMap3D(*project, *cab, 0);
  const TZoneData& map = cab->ZoneMap(0);
  for (const TKernelLevel level : SupportedKernelLevels()) {
    SCOPED_TRACE(KernelLevelName(level));
    const TKernelLevelScope scope(level);
    cab->MapData[0]->Invalidate();
    ASSERT_TRUE(cab->GetMap3D(-1, 0));
    ExpectMatchesReference(map, ref);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Balloons, CabinetMapReferenceTest,
    ::testing::Values(
        TReferenceCase{"omni", TTestBalloon::Omni, 10, {0, 0, 0}, {0, 0, 0}, false, false},
        TReferenceCase{"directional", TTestBalloon::Directional, 5, {10, 0, 0}, {0, 25, -15}, true, false},
        TReferenceCase{"roll", TTestBalloon::RollDependent, 10, {0, 30, 0}, {40, -20, 10}, true, true},
        TReferenceCase{"phase", TTestBalloon::PhaseAcrossZero, 5, {-10, 0, 5}, {0, 180, 0}, false, true},
        TReferenceCase{"odd resolution", TTestBalloon::RollDependent, 7, {0, 0, 0}, {200, 10, 0}, false, false},
        TReferenceCase{"axis phase", TTestBalloon::PhaseAcrossZero, 5, {-10, 0, 5}, {0, 180, 0}, false, true, 1000,
                       {-3, 0, 2}, TMappingBands::mbOneOctave, true},
        // Columns of three cells: fewer than a group of them.
        TReferenceCase{"three cells deep", TTestBalloon::RollDependent, 10, {0, 30, 0}, {40, -20, 10}, true, true,
                       1000, {-3, 0, 2}, TMappingBands::mbOneOctave, false, 1.5},
        // 13 band frequencies: more than one block of them.
        TReferenceCase{"two octaves", TTestBalloon::Directional, 5, {10, 0, 0}, {0, 25, -15}, true, true, 1000,
                       {-3, 0, 2}, TMappingBands::mbTwoOctave},
        // Thousands of turns of phase from the distance: where single
        // precision is weakest (3 band frequencies, and 7 up to 20 kHz).
        TReferenceCase{"20 kHz at 100 m", TTestBalloon::RollDependent, 5, {0, 0, 0}, {0, 0, 0}, true, true, 20000,
                       {-3, 0, 100}},
        TReferenceCase{"two octaves to 20 kHz at 100 m", TTestBalloon::Directional, 5, {0, 0, 0}, {0, 0, 0}, true,
                       false, 20000, {-3, 0, 100}, TMappingBands::mbTwoOctave}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n) c = c == ' ' ? '_' : c;
      return n;
    });

// Zones of different sizes share one pass over the columns, and the
// cabinets of one model share the balloon at the band frequencies: each
// zone still gets its own map, and new band frequencies a new balloon.
// The same whether the pass spreads its columns on the pool (few map runs
// open) or runs them on its own thread (a run open per pool thread).
TEST_F(CabinetMapTest, ZonesOfOnePassAndCabinetsOfOneModelGetTheirOwnMaps) {
  project->SetRenderQuality(TRenderQuality::zeaLow);
  AddZone(15, 9, {-3, 0, 2});
  AddZone(6, 4, {2, 1, -6}, {10, 30, 0});
  auto model = MakeTestModel(space, TTestBalloon::RollDependent, 10, 3);
  TCabinet* first = AddCabinet(model, {1.5f, -4.0f, -1.0f}, {40, -20, 10});
  TCabinet* second = AddCabinet(model, {-2.0f, -3.0f, 1.0f}, {0, 25, -15});
  for (const int openRuns : {0, ParallelThreadCount()}) {
    std::vector<std::unique_ptr<TOpenMapRun>> open;
    for (int i = 0; i < openRuns; ++i) open.push_back(std::make_unique<TOpenMapRun>());
    for (const int freq : {1000, 4000}) {
      SCOPED_TRACE(::testing::Message() << freq << " Hz, " << openRuns << " runs open");
      project->SetFreqToEvaluate(freq);
      for (TCabinet* cab : {first, second}) {
        cab->MapData.Invalidate(-1);
        ASSERT_TRUE(cab->GetMap3D(-1, -1));
        for (int z = 0; z < 2; ++z) {
          ExpectMatchesReference(*cab->MapData[static_cast<size_t>(z)], ReferenceGetMap3D(*project, *cab, z));
        }
      }
    }
  }
}

}  // namespace
}  // namespace lumira
