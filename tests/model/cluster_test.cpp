// Clusters: the grid of cabinets, its placements and the release order.

#include "model/cluster.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "cluster_fixture.h"
#include "model/beam_steering.h"

namespace lumira {
namespace {

// Pi / 180, so angles in degrees can be compared with the radians the cabinets report.
constexpr double kDegToRad = 0.017453292519943295;

// Records the grid cell of every cabinet the cluster releases.
class RecordingCluster : public TCluster {
public:
  using TCluster::TCluster;
  // Pairs are (column, row) indices into Cabinets, recorded in the order the cabinets are
  // released.
  std::vector<std::pair<int, int>> Released;

protected:
  // The lookup runs before the base release, so the cabinet can still be found in the grid.
  void ReleaseCabinet(TCabinet* cabinet) override {
    for (size_t i = 0; i < Cabinets.size(); ++i) {
      for (size_t j = 0; j < Cabinets[i].size(); ++j) {
        if (Cabinets[i][j] == cabinet) Released.emplace_back(static_cast<int>(i), static_cast<int>(j));
      }
    }
    TCluster::ReleaseCabinet(cabinet);
  }
};

class ClusterTest : public ClusterFixture {
protected:
  // The project's Clusters owns each cluster, so the fixture's FreeClass releases it at TearDown.
  TCluster* AddCluster(TCabPlacement placement = TCabPlacement::zeaVertical) {
    auto cluster = std::make_unique<TCluster>(space, *project, MakeModel(), placement);
    TCluster* raw = cluster.get();
    project->Clusters.push_back(std::move(cluster));
    return raw;
  }
};

void ExpectPoint(const TPoint3D& actual, double x, double y, double z) {
  EXPECT_NEAR(actual.X, x, 1e-5);
  EXPECT_NEAR(actual.Y, y, 1e-5);
  EXPECT_NEAR(actual.Z, z, 1e-5);
}

// One cabinet sits at grid cell [0][0], which is also first in CabinetList. Its weight equals the
// test model's 12.5 kg.
TEST_F(ClusterTest, NewClusterHoldsOneCabinetAtItsOrigin) {
  TCluster* cluster = AddCluster();
  ASSERT_EQ(cluster->NCabinets(), 1);
  TCabinet* cab = cluster->Cabinets[0][0];
  EXPECT_EQ(cab, cluster->CabinetList[0]);
  EXPECT_EQ(cab->Parent(), cluster);
  EXPECT_EQ(cab->MyCluster, cluster);
  EXPECT_TRUE(cab->Active());
  EXPECT_EQ(cab->ArrayCabinetPosID, 1);
  ExpectPoint(cab->Position(), 0, 0, 0);
  ExpectPoint(cab->RotationAngle(), 0, 0, 0);
  EXPECT_EQ(cluster->Name, "No Name");
  EXPECT_EQ(cluster->ClusterDistribution(), TClusterDistribution::zeaLinear);
  EXPECT_EQ(cluster->ClusterMounting(), TArrayMounting::zeaMatrix);
  EXPECT_FLOAT_EQ(cluster->AngularRadius(), 1.2f);
  EXPECT_EQ(project->TotalCabinets(), 1);
  EXPECT_EQ(project->AllCabinets().size(), 1u);
  EXPECT_FLOAT_EQ(cluster->GetTotalWeight(), 12.5f);
}

TEST_F(ClusterTest, LinearGridIsCentredOnTheOrigin) {
  TCluster* cluster = AddCluster();
  cluster->SetLinearHSpace(0.1f);
  cluster->SetQuantityH(3);
  ASSERT_EQ(cluster->NCabinets(), 3);
  // Placed vertically, columns step by the 0.5 m depth plus the 0.1 m gap, so three centred
  // columns sit at Z = -0.6, 0 and 0.6.
  for (int i = 0; i < 3; ++i) ExpectPoint(cluster->Cabinets[size_t(i)][0]->Position(), 0, 0, -0.6 + 0.6 * i);
  // Two rows 0.3 m high, no gap: Y = -0.15 and 0.15.
  cluster->SetQuantityV(2);
  ASSERT_EQ(cluster->NCabinets(), 6);
  ExpectPoint(cluster->Cabinets[0][0]->Position(), 0, -0.15, -0.6);
  ExpectPoint(cluster->Cabinets[2][1]->Position(), 0, 0.15, 0.6);
  // Placed across its default, the model steps by its depth vertically
  // and by its height horizontally.
  cluster->SetOrientation(TCabPlacement::zeaHorizontal);
  // Horizontally, rows step by the 0.5 m depth, giving Y = -0.25, and columns step by 0.3 m height
  // plus the gap, giving Z = -0.4.
  ExpectPoint(cluster->Cabinets[0][0]->Position(), 0, -0.25, -0.4);
  EXPECT_EQ(cluster->Cabinets[2][1]->PlacementType(), TCabPlacement::zeaVertical);  // set when made
}

// Cabinets sit 10 degrees apart on a 1.2 m circle: cabinet i is at azimuth 10 - 10i degrees and is
// turned the other way about Y (-10, 0, 10).
TEST_F(ClusterTest, AngularPlacementsTurnTheCabinetsOnTheSphere) {
  TCluster* cluster = AddCluster();
  cluster->SetClusterDistribution(TClusterDistribution::zeaAngular);
  cluster->SetQuantityH(3);
  const double r = 1.2;
  for (int i = 0; i < 3; ++i) {
    const double az = (10.0 - 10.0 * i) * kDegToRad;
    const TCabinet* cab = cluster->Cabinets[size_t(i)][0];
    ExpectPoint(cab->Position(), r * std::cos(az), 0, r * std::sin(az));
    ExpectPoint(cab->RotationAngle(), 0, -10.0 + 10.0 * i, 0);
  }
  cluster->SetIsInvDirection(true);
  // Inverting adds -180 to each Y turn: -190, -180, -170.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(cluster->Cabinets[size_t(i)][0]->RotationAngle().Y, -190.0 + 10.0 * i, 1e-4);

  // Mixed: vertical angular, horizontal linear (inverted: Z rotation mirrored).
  cluster->SetQuantityH(1);
  cluster->SetQuantityV(3);
  cluster->SetClusterDistribution(TClusterDistribution::zeaAngVLinH);
  const TCabinet* top = cluster->Cabinets[0][2];
  const double el = 10 * kDegToRad;
  // The top of three rows sits at 10 degrees elevation, below the centre in Y; inverted, it keeps
  // Y -180 and turns 10 degrees about Z.
  ExpectPoint(top->Position(), r * std::cos(el), -r * std::sin(el), 0);
  ExpectPoint(top->RotationAngle(), 0, -180, 10);
  // Horizontal angular, vertical linear: rows 0.3 m apart at azimuth 0.
  cluster->SetClusterDistribution(TClusterDistribution::zeaAngHLinV);
  // Rows are stacked linearly 0.3 m apart, so the top of three sits at Y = 0.3 with no Z turn.
  ExpectPoint(top->Position(), r, 0.3, 0);
  ExpectPoint(top->RotationAngle(), 0, -180, 0);
}

TEST_F(ClusterTest, SettersOnlyReplaceAndRefuseNonFiniteValues) {
  TCluster* cluster = AddCluster();
  cluster->SetLinearHSpace(0.1f);
  cluster->SetQuantityH(3);
  const TPoint3D before = cluster->Cabinets[0][0]->Position();
  cluster->SetSubArrangementType(TSubArrangementType::zeaEndFire);
  cluster->SetIsSubArrangement(true);
  cluster->SetClusterMounting(TArrayMounting::zeaFlown);
  // Sub-arrangement and mounting settings leave cabinet positions untouched.
  ExpectPoint(cluster->Cabinets[0][0]->Position(), before.X, before.Y, before.Z);
  cluster->SetLinearHSpace(std::nanf(""));
  cluster->SetAngularRadius(INFINITY);
  EXPECT_FLOAT_EQ(cluster->LinearHSpace(), 0.1f);
  EXPECT_FLOAT_EQ(cluster->AngularRadius(), 1.2f);
  // NaN, infinity and a negative quantity are each refused, keeping 0.1 m, 1.2 m and three
  // cabinets.
  cluster->SetQuantityH(-1);
  EXPECT_EQ(cluster->NCabinets(), 3);
  cluster->SetIsObjectSelected(true);
  for (const TCabinet* cab : cluster->CabinetList) EXPECT_TRUE(cab->IsObjectSelected());
}

TEST_F(ClusterTest, ShrinkingReleasesTheLastColumnsLastRowFirst) {
  auto owned = std::make_unique<RecordingCluster>(space, *project, MakeModel(), TCabPlacement::zeaVertical);
  RecordingCluster& cluster = *owned;
  project->Clusters.push_back(std::move(owned));
  cluster.SetQuantityH(3);
  cluster.SetQuantityV(2);
  // Going from 3 x 2 to 1 column releases column 2 and then column 1, each from its last row,
  // leaving 2 cabinets.
  cluster.SetQuantityH(1);
  const std::vector<std::pair<int, int>> expected{{2, 1}, {2, 0}, {1, 1}, {1, 0}};
  EXPECT_EQ(cluster.Released, expected);
  EXPECT_EQ(cluster.NCabinets(), 2);
  EXPECT_EQ(cluster.ChildrenCount(), 2u);
  EXPECT_EQ(cluster.Cabinets.size(), 1u);
  EXPECT_EQ(project->AllCabinets().size(), 2u);
}

TEST_F(ClusterTest, TurningTheClusterTurnsItsCabinets) {
  TCluster* cluster = AddCluster();
  cluster->SetQuantityH(2);
  cluster->SetRotationAngle({0, 30, 0});
  for (const TCabinet* cab : cluster->CabinetList) {
    EXPECT_NEAR(cab->AbsoluteRotationRadY(), static_cast<float>(30 * kDegToRad), 1e-6);
  }
  const TPoint3D abs = cluster->Cabinets[1][0]->AbsolutePosition();
  const TPoint3D local = cluster->Cabinets[1][0]->Position();
  // A turn about Y keeps a cabinet's distance from the axis in the X-Z plane.
  EXPECT_NEAR(std::hypot(abs.X, abs.Z), std::hypot(local.X, local.Z), 1e-5);
  EXPECT_GT(std::abs(abs.X), 0.1);  // the cabinet moved with the cluster
}

// A cabinet turned on its own inside a turned cluster or column: the
// cluster's turn, carried through the cabinet's own rotation, is added to
// the cabinet's relative angles, whichever angle was set.
TEST_F(ClusterTest, CabinetTurnedInsideAClusterFollowsTheClusterTurn) {
  // The cluster turns by a = 30 degrees about Y; z and y are the cabinet's own turns.
  const float a = static_cast<float>(30 * kDegToRad);
  const double z = 20 * kDegToRad;
  const double y = 15 * kDegToRad;
  struct TCase {
    const char* name;
    bool column;
    std::function<void(TCabinet&)> turn;
    double x, y, z;  // expected absolute rotation, radians
  } cases[] = {
      // Z first carries the cluster's Y turn into X and Y.
      {"angle Z", false, [](TCabinet& c) { c.SetRotationAngleZ(20); }, -a * std::sin(z), a * std::cos(z), z},
      {"all angles", false, [](TCabinet& c) { c.SetRotationAngle({0, 0, 20}); }, -a * std::sin(z), a * std::cos(z), z},
      {"angle Y", false, [](TCabinet& c) { c.SetRotationAngleY(15); }, 0, y + a, 0},
      {"angle Z in a column", true, [](TCabinet& c) { c.SetRotationAngleZ(20); }, -a * std::sin(z), a * std::cos(z), z},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The column case uses a TBeamContainer with a 2-source model, held in Beams, to show that the
    // same rule holds for that subclass.
    std::unique_ptr<TCluster> owned =
        c.column ? std::make_unique<TBeamContainer>(space, *project, MakeModel(2), TCabPlacement::zeaVertical)
                 : std::make_unique<TCluster>(space, *project, MakeModel(), TCabPlacement::zeaVertical);
    TCluster* cluster = owned.get();
    (c.column ? project->Beams : project->Clusters).push_back(std::move(owned));
    cluster->SetRotationAngle({0, 30, 0});
    TCabinet& cab = *cluster->CabinetList.front();
    c.turn(cab);
    EXPECT_NEAR(cab.AbsoluteRotationRadX(), c.x, 1e-6);
    EXPECT_NEAR(cab.AbsoluteRotationRadY(), c.y, 1e-6);
    EXPECT_NEAR(cab.AbsoluteRotationRadZ(), c.z, 1e-6);
  }
}

}  // namespace
}  // namespace lumira
