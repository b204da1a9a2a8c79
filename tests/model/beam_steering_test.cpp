// Beam-steering columns: the per-source design of a beam, the share of the
// column's sources among its beams and the FIR responses in the sources.

#include "model/beam_steering.h"

#include <cmath>
#include <vector>

#include "cluster_fixture.h"
#include "dsp/dsp_space.h"
#include "engine/beam_timing.h"
#include "platform/parallel.h"

namespace lumira {
namespace {

constexpr double kSamplePath48k = 343.0 / 48000.0;  // metres per sample

TEST(BeamDesign, SteeringAndCurvatureDelays) {
  // 8 sources 0.1 m apart, steered 30 degrees: -8.08 samples per source.
  const TBeamDesign steer = DesignBeam(8, 0.1, 30, 0, 1.0 / 48000, 343);
  EXPECT_EQ(steer.Delay, (std::vector<long>{0, -8, -16, -24, -32, -40, -48, -57}));
  // Opened 10 degrees: Q = 2, so only sources 0, 1, 6 and 7 are delayed
  // (1.224 samples per step: 2.45 -> 2 and 1.22 -> 1).
  const TBeamDesign open = DesignBeam(8, 0.1, 0, 10, 1.0 / 48000, 343);
  EXPECT_EQ(open.Delay, (std::vector<long>{2, 1, 0, 0, 0, 0, 1, 2}));
  EXPECT_EQ(open.CutHz, (std::vector<int>{12000, 24000, 24000, 24000, 24000, 24000, 24000, 12000}));
  EXPECT_EQ(open.GainDB, (std::vector<double>{2.25, 0.75, -0.75, -0.75, -0.75, -0.75, 0.75, 2.25}));
  // Below 0.1 degree there is no lobe shaping.
  const TBeamDesign almostFlat = DesignBeam(8, 0.1, 0, 0.05f, 1.0 / 48000, 343);
  EXPECT_EQ(almostFlat.CutHz, std::vector<int>(8, 24000));
  EXPECT_EQ(almostFlat.GainDB, std::vector<double>(8, 0.0));
  EXPECT_NEAR(kSamplePath48k, 0.0071458, 1e-6);
}

TEST(BeamDesign, DegenerateInputsGiveFiniteDesigns) {
  struct Case {
    double separation;
    float angle, curvature;
  };
  for (const Case c : {Case{0, 30, 10}, Case{-0.1, 0, 20}, Case{0.1, 90, 0}, Case{0.1, -90, 179.99f}}) {
    const TBeamDesign d = DesignBeam(12, c.separation, c.angle, c.curvature, 1.0 / 48000, 343);
    for (size_t i = 0; i < 12; ++i) {
      EXPECT_LE(std::labs(d.Delay[i]), kMaxBeamDelaySamples);
      EXPECT_TRUE(std::isfinite(d.GainDB[i]));
      EXPECT_GT(d.CutHz[i], 0);
      if (!(c.separation > 0)) {
        EXPECT_EQ(d.CutHz[i], 24000);
        EXPECT_EQ(d.GainDB[i], 0.0);
      }
    }
  }
  EXPECT_TRUE(DesignBeam(0, 0.1, 0, 0, 1.0 / 48000, 343).Delay.empty());
}

class BeamSteeringTest : public ClusterFixture {
protected:
  TBeamContainer* AddColumn(int sourcesPerCabinet, int cabinets) {
    return AddColumnOf(MakeModel(sourcesPerCabinet), cabinets);
  }
  TBeamContainer* AddColumnOf(std::shared_ptr<TCabModel> model, int cabinets) {
    auto column = std::make_unique<TBeamContainer>(space, *project, std::move(model), TCabPlacement::zeaVertical);
    TBeamContainer* raw = column.get();
    project->Beams.push_back(std::move(column));
    raw->SetQuantityV(cabinets);
    return raw;
  }

  // A column of three 8-source cabinets with two beams, the first steered,
  // opened and lobe-shaped, the second steered down.
  TBeamContainer* AddShapedColumn() {
    TBeamContainer* column = AddColumn(8, 3);
    for (int b = 0; b < 2; ++b) EXPECT_NE(column->AddSingleBeam(), nullptr);
    column->SingleBeams[0]->SetAngle(20);
    column->SingleBeams[0]->SetCurvatureAngle(10);
    column->SingleBeams[0]->SetLobesOptimize(true);
    column->SingleBeams[1]->SetAngle(-15);
    return column;
  }

  static void ExpectSameResponses(const TSingleBeam& got, const TSingleBeam& want) {
    ASSERT_EQ(got.pSourcePoints.size(), want.pSourcePoints.size());
    for (size_t i = 0; i < got.pSourcePoints.size(); ++i) {
      EXPECT_EQ(got.pSourcePoints[i]->BeamFIRResponseMg, want.pSourcePoints[i]->BeamFIRResponseMg) << i;
      EXPECT_EQ(got.pSourcePoints[i]->BeamFIRResponsePh, want.pSourcePoints[i]->BeamFIRResponsePh) << i;
    }
  }
};

TEST_F(BeamSteeringTest, SourcesAreSharedAmongTheBeamsInOrder) {
  TBeamContainer* column = AddColumn(10, 2);
  EXPECT_EQ(column->TotalSources(), 20);
  ASSERT_EQ(column->MaxSingleBeams(), 3);
  for (int b = 0; b < 3; ++b) ASSERT_NE(column->AddSingleBeam(), nullptr);
  EXPECT_EQ(column->AddSingleBeam(), nullptr);
  std::vector<int> counts;
  std::vector<TSourcePoint*> order;
  for (TSingleBeam* beam : column->SingleBeams) {
    counts.push_back(beam->NSources());
    order.insert(order.end(), beam->pSourcePoints.begin(), beam->pSourcePoints.end());
    EXPECT_EQ(beam->NCabinets(), 2);
    EXPECT_EQ(beam->Parent(), column);
    EXPECT_NEAR(beam->SourceSeparation(), 0.1, 1e-12);
  }
  EXPECT_EQ(counts, (std::vector<int>{7, 6, 7}));
  std::vector<TSourcePoint*> expected;
  for (TCabinet* cab : column->CabinetList) {
    for (auto& sp : cab->SourcePoints) expected.push_back(sp.get());
    EXPECT_EQ(cab->SingleBeamList.size(), 3u);
  }
  EXPECT_EQ(order, expected);
  EXPECT_EQ(column->SingleBeams[2]->NumberID, 2);
}

TEST_F(BeamSteeringTest, TwoEightSourceCabinetsAllowTwoBeams) {
  TBeamContainer* column = AddColumn(8, 2);
  EXPECT_NE(column->AddSingleBeam(), nullptr);
  EXPECT_NE(column->AddSingleBeam(), nullptr);
  EXPECT_EQ(column->AddSingleBeam(), nullptr);
  EXPECT_EQ(column->SingleBeams.size(), 2u);
  // One cabinet fewer: both beams keep the remaining one and share its 8.
  column->SetQuantityV(1);
  ASSERT_EQ(column->SingleBeams.size(), 2u);
  EXPECT_EQ(column->SingleBeams[0]->NSources(), 4);
  EXPECT_EQ(column->SingleBeams[1]->NSources(), 4);
  EXPECT_EQ(column->SingleBeams[1]->pSourcePoints[3], column->CabinetList[0]->SourcePoints[7].get());
  // A new cabinet joins every beam.
  column->SetQuantityV(2);
  EXPECT_EQ(column->SingleBeams[0]->NCabinets(), 2);
  EXPECT_EQ(column->SingleBeams[1]->NSources(), 8);
  EXPECT_EQ(column->CabinetList[1]->SingleBeamList.size(), 2u);
}

// Each column's release must not walk the columns destroyed before it
// (the sanitizer builds see such a read).
TEST_F(BeamSteeringTest, TheProjectReleasesSeveralColumns) {
  for (int i = 0; i < 3; ++i) ASSERT_NE(AddColumn(8, 2)->AddSingleBeam(), nullptr);
  project->FreeClass();
  EXPECT_TRUE(project->Beams.empty());
}

TEST_F(BeamSteeringTest, SingleSourceModelsCannotSteer) {
  TBeamContainer* column = AddColumn(1, 12);
  EXPECT_EQ(column->MaxSingleBeams(), 2);
  EXPECT_EQ(column->AddSingleBeam(), nullptr);
  EXPECT_TRUE(column->SingleBeams.empty());
  TSingleBeam loose(space, *project);
  EXPECT_FALSE(loose.AddCabinetToBeam(*column->CabinetList[0]));
  EXPECT_EQ(loose.NCabinets(), 0);
}

TEST_F(BeamSteeringTest, SourceResponsesCarryTheSteeringDelays) {
  TBeamContainer* column = AddColumn(8, 1);
  TSingleBeam* beam = column->AddSingleBeam();
  ASSERT_NE(beam, nullptr);
  ASSERT_EQ(beam->NSources(), 8);
  EXPECT_DOUBLE_EQ(beam->BeamFIRSampleLatency, 127.5);
  // What the microphones take of the column's cabinets.
  const TBeamTiming timing = FirstSingleBeamTiming(*column->CabinetList[0]);
  EXPECT_DOUBLE_EQ(timing.SampleLatency, 127.5);
  EXPECT_DOUBLE_EQ(timing.SecondsPerSample, 1.0 / 48000);
  const TDSPSpace& grid = *beam->DSPSpace;
  const std::vector<int>& f = grid.FreqDraw();
  size_t k1 = 0;
  while (k1 + 1 < f.size() && f[k1] < 1000) ++k1;

  beam->SetAngle(30);
  const TBeamDesign design = DesignBeam(8, 0.1, 30, 0, grid.SecondsPerSample(), space.SpeedOfSound());
  EXPECT_NEAR(beam->pSourcePoints[0]->BeamFIRResponseMg[k1], 1.0, 0.02);
  for (size_t i = 0; i < 8; ++i) {
    const TSourcePoint& sp = *beam->pSourcePoints[i];
    ASSERT_EQ(sp.BeamFIRResponseMg.size(), f.size());
    // The taps are windowed, so delays far from the centre lose level;
    // the phase keeps the delay (the stage's own latency taken out).
    EXPECT_GT(sp.BeamFIRResponseMg[k1], 0.5) << i;
    const double expected = -(f[k1] * 6.28318530717959 / grid.iSampleRate() * design.Delay[i]);
    EXPECT_NEAR(std::remainder(sp.BeamFIRResponsePh[k1] - expected, 6.28318530717959), 0.0, 0.08) << i;
  }
  // The same angle again redesigns nothing.
  beam->pSourcePoints[3]->BeamFIRResponsePh[k1] = 123;
  beam->SetAngle(30);
  EXPECT_EQ(beam->pSourcePoints[3]->BeamFIRResponsePh[k1], 123);
  // Angles at or past 90 degrees are limited; NaN is refused.
  beam->SetAngle(90);
  EXPECT_FLOAT_EQ(beam->Angle(), kMaxBeamSteerDegrees);
  beam->SetAngle(std::nanf(""));
  EXPECT_FLOAT_EQ(beam->Angle(), kMaxBeamSteerDegrees);
  beam->SetCurvatureAngle(-400);
  EXPECT_FLOAT_EQ(beam->CurvatureAngle(), -kMaxBeamCurvatureDegrees);
  for (const TSourcePoint* sp : beam->pSourcePoints) {
    for (double v : sp->BeamFIRResponseMg) ASSERT_TRUE(std::isfinite(v));
    for (double v : sp->BeamFIRResponsePh) ASSERT_TRUE(std::isfinite(v));
  }
}

TEST_F(BeamSteeringTest, LobeOptimisationLowPassesAndAttenuatesTheOuterSources) {
  TBeamContainer* column = AddColumn(8, 1);
  TSingleBeam* beam = column->AddSingleBeam();
  ASSERT_NE(beam, nullptr);
  beam->SetCurvatureAngle(10);
  beam->SetLobesOptimize(true);
  const std::vector<int>& f = beam->DSPSpace->FreqDraw();
  size_t kLow = 0;
  while (kLow + 1 < f.size() && f[kLow] < 200) ++kLow;
  size_t kHigh = 0;
  while (kHigh + 1 < f.size() && f[kHigh] < 18000) ++kHigh;
  auto dB = [&](size_t source, size_t k) { return 20 * std::log10(beam->pSourcePoints[source]->BeamFIRResponseMg[k]); };
  // Outer sources: -2.25 dB and a 12 kHz low-pass; inner ones +0.75 dB.
  EXPECT_NEAR(dB(0, kLow), -2.25, 0.2);
  EXPECT_NEAR(dB(7, kLow), -2.25, 0.2);
  EXPECT_NEAR(dB(3, kLow), 0.75, 0.2);
  EXPECT_LT(dB(0, kHigh), dB(3, kHigh) - 6);
  // Curvature below 0.1 degree: nothing shaped, nothing low-passed.
  beam->SetCurvatureAngle(0.05f);
  EXPECT_NEAR(dB(0, kHigh), 0.0, 0.3);
  EXPECT_NEAR(dB(0, kLow), 0.0, 0.2);
}

TEST_F(BeamSteeringTest, DeactivatingABeamSilencesItsSources) {
  TBeamContainer* column = AddColumn(8, 2);
  TSingleBeam* first = column->AddSingleBeam();
  ASSERT_NE(column->AddSingleBeam(), nullptr);
  first->SetActive(false);
  for (const TSourcePoint* sp : first->pSourcePoints) EXPECT_FALSE(sp->Active());
  for (const TSourcePoint* sp : column->SingleBeams[1]->pSourcePoints) EXPECT_TRUE(sp->Active());
  // Emission point: the middle of the first beam's sources (the first
  // cabinet's, 8 sources 0.1 m apart).
  const TSingleBeam* second = column->SingleBeams[1];
  EXPECT_NE(first->EmisionPoint.Y, second->EmisionPoint.Y);
}

// A beam's filters depend on the column's own geometry only: moving or
// turning a column designs nothing, and what it keeps is what a fresh
// design gives; a change the design reads designs that beam again.
TEST_F(BeamSteeringTest, MovedOrTurnedColumnsKeepTheirDesigns) {
  TBeamContainer* column = AddShapedColumn();
  const uint64_t made = BeamDesignsMade();
  column->SetPosition({1, 2, 3});
  column->SetRotationAngle({0, 30, 10});
  column->SetPosition({-4, 2, 0});
  EXPECT_EQ(BeamDesignsMade(), made);

  TBeamContainer* fresh = AddShapedColumn();
  fresh->SetPosition({-4, 2, 0});
  fresh->SetRotationAngle({0, 30, 10});
  for (size_t b = 0; b < 2; ++b) ExpectSameResponses(*column->SingleBeams[b], *fresh->SingleBeams[b]);

  const uint64_t beforeSteer = BeamDesignsMade();
  column->SingleBeams[1]->SetAngle(5);
  EXPECT_EQ(BeamDesignsMade(), beforeSteer + 1);
  fresh->SingleBeams[1]->SetAngle(5);
  ExpectSameResponses(*column->SingleBeams[1], *fresh->SingleBeams[1]);
  // A cabinet more changes every beam's share of the sources.
  column->SetQuantityV(4);
  fresh->SetQuantityV(4);
  for (size_t b = 0; b < 2; ++b) ExpectSameResponses(*column->SingleBeams[b], *fresh->SingleBeams[b]);
  EXPECT_EQ(column->SingleBeams[0]->NSources(), 16);
}

// A copy takes the filters of each beam whose design it shares (a copy
// takes a beam's steering, not its opening) and designs the others once,
// however many beams and cabinets it is built from.
TEST_F(BeamSteeringTest, ACopiedColumnDesignsOnlyWhatItDoesNotShare) {
  TBeamContainer* column = AddShapedColumn();
  const uint64_t made = BeamDesignsMade();
  const TBeamContainer* copy = project->DuplicateBeam(column, {2, 0, 0}, {0, 10, 0}, TDuplicationType::zeaDupOffset);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->SingleBeams.size(), 2u);
  EXPECT_EQ(BeamDesignsMade(), made + 1);
  ExpectSameResponses(*copy->SingleBeams[1], *column->SingleBeams[1]);

  column->SingleBeams[0]->SetCurvatureAngle(0);
  column->SingleBeams[0]->SetLobesOptimize(false);
  ExpectSameResponses(*copy->SingleBeams[0], *column->SingleBeams[0]);
  // Steered again, a copy's beam designs its own; the source keeps its.
  const auto lastPhase = [](const TBeamContainer& c) {
    return c.SingleBeams[1]->pSourcePoints.back()->BeamFIRResponsePh;
  };
  const std::vector<double> kept = lastPhase(*column);
  copy->SingleBeams[1]->SetAngle(40);
  EXPECT_EQ(lastPhase(*column), kept);
  EXPECT_NE(lastPhase(*copy), kept);
}

// A column built whole like another of the project (as an open reads
// columns) takes that column's filters and designs nothing.
TEST_F(BeamSteeringTest, AColumnBuiltLikeAnotherTakesItsFilters) {
  const TBeamContainer* column = AddShapedColumn();
  const uint64_t made = BeamDesignsMade();
  TBeamContainer* alike = AddColumnOf(column->Model(), 3);
  {
    const TBeamDesignsHeld held(*alike);
    for (const TSingleBeam* from : column->SingleBeams) {
      TSingleBeam* beam = alike->AddSingleBeam();
      ASSERT_NE(beam, nullptr);
      beam->SetAngle(from->Angle());
      beam->SetCurvatureAngle(from->CurvatureAngle());
      beam->SetLobesOptimize(from->LobesOptimize());
    }
  }
  EXPECT_EQ(BeamDesignsMade(), made);
  for (size_t b = 0; b < 2; ++b) ExpectSameResponses(*alike->SingleBeams[b], *column->SingleBeams[b]);
}

// Each source's stage is designed from a reset, so the sources' share among
// threads (each thread with a stage of its own) designs what one stage
// designing them in turn does.
TEST_F(BeamSteeringTest, DesignsSharedAmongThreadsEqualThoseOfOneStage) {
  const auto shaped = [this] {
    TBeamContainer* column = AddColumn(8, 6);
    TSingleBeam* beam = column->AddSingleBeam();
    beam->SetAngle(25);
    beam->SetCurvatureAngle(30);
    beam->SetLobesOptimize(true);
    return beam;
  };
  SetParallelLoopsEnabled(false);
  const TSingleBeam* alone = shaped();
  SetParallelLoopsEnabled(true);
  const TSingleBeam* shared = shaped();
  ASSERT_EQ(alone->NSources(), 48);
  ExpectSameResponses(*shared, *alone);
}

}  // namespace
}  // namespace lumira
