// The fast direction of map cells and its column balloon lookup: balloon
// indices identical to the per-point formula's, also for directions on
// index boundaries.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/cell_kernel.h"
#include "engine/engine_constants.h"
#include "engine/source_pressure.h"

namespace lumira {
namespace {

constexpr double kRad = static_cast<double>(kPiSingle) / 180.0;  // the engine's own degree

// The map's coordinates are floats.
struct TPoints {
  std::vector<float> X, Y, Z;
  void Add(double x, double y, double z) {
    X.push_back(static_cast<float>(x));
    Y.push_back(static_cast<float>(y));
    Z.push_back(static_cast<float>(z));
  }
  // The point at distance r whose angle off the axis is az and whose roll
  // is roll (degrees of the engine).
  void AddDirection(double r, double azDeg, double rollDeg) {
    const double az = azDeg * kRad, phi = 2 * static_cast<double>(kPiSingle) - rollDeg * kRad;
    const double rho = r * std::sin(az);
    Add(r * std::cos(az), rho * std::sin(phi), -rho * std::cos(phi));
  }
};

TPoints TestPoints() {
  TPoints p;
  // Directions on whole tenths of a degree (where indices change) and on
  // the axes, where the arctangent's quadrants meet.
  for (int t = 0; t <= 1800; t += 7) {
    for (int u = 1800; u <= 5400; u += 113) p.AddDirection(3.7, t / 10.0, u / 10.0);
  }
  for (double a : {0.0, 1.0, -1.0}) {
    for (double b : {0.0, 1.0, -1.0}) {
      for (double c : {0.0, 1.0, -1.0}) p.Add(a, b, c);
    }
  }
  // Scattered points (a fixed sequence).
  uint32_t s = 12345;
  const auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return static_cast<double>(s >> 8) / 16777216.0 * 80.0 - 40.0;
  };
  for (int i = 0; i < 20000; ++i) {
    const double x = next(), y = next(), z = next();
    p.Add(x, y, z);
  }
  return p;
}

TEST(CellKernel, FastAnglesGiveTheExactBalloonIndicesAndDistance) {
  const TPoints p = TestPoints();
  const int n = static_cast<int>(p.X.size());
  std::vector<double> dist(p.X.size()), azim(p.X.size()), roll(p.X.size());
  SourceAnglesForIndices(p.X.data(), p.Y.data(), p.Z.data(), n, dist.data(), azim.data(), roll.data());
  const TBalloonShape shapes[] = {{5, 72, 36}, {10, 36, 18}, {7, 52, 26}};
  int mismatches = 0;
  for (size_t i = 0; i < p.X.size(); ++i) {
    const double x = p.X[i], y = p.Y[i], z = p.Z[i];
    EXPECT_EQ(dist[i], std::sqrt(x * x + y * y + z * z));
    const double exactAz = SourceAxisAngle(x, y, z), exactRoll = SourceRollAngle(y, z);
    EXPECT_NEAR(azim[i], exactAz, 1e-6);
    EXPECT_NEAR(roll[i], exactRoll, 1e-6);
    for (const TBalloonShape& shape : shapes) {
      const TPolarIndices a = GetPolarPointsToInterpolate(azim[i], roll[i], shape);
      const TPolarIndices e = GetPolarPointsToInterpolate(exactAz, exactRoll, shape);
      const bool same = a.AzimP1E1 == e.AzimP1E1 && a.AzimP2E1 == e.AzimP2E1 && a.AzimP1E2 == e.AzimP1E2 &&
                        a.AzimP2E2 == e.AzimP2E2 && a.DecimalPartAz == e.DecimalPartAz &&
                        a.DecimalPartElev == e.DecimalPartElev && a.ElevP1 == e.ElevP1 && a.ElevP2 == e.ElevP2;
      if (!same && ++mismatches < 5) ADD_FAILURE() << "point " << x << ", " << y << ", " << z;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(CellKernel, ColumnLookupGivesThePerPointIndices) {
  // Angles over the whole range the directions take, on and beside every
  // tenth of a degree, for resolutions that divide 180 and that do not.
  std::vector<double> azim, roll;
  for (int t = 0; t <= 1800; ++t) {
    for (double off : {-1e-9, 0.0, 1e-9}) {
      azim.push_back((t / 10.0) * kRad + off);
      roll.push_back((1800 + 2 * t) / 10.0 * kRad + off);
    }
  }
  azim.push_back(static_cast<double>(kPiSingle));
  roll.push_back(3 * static_cast<double>(kPiSingle));
  const int n = static_cast<int>(azim.size());
  struct TShape {
    int Resolution, Measures, Slices;
  };
  for (const TShape sh :
       {TShape{5, 72, 36}, TShape{10, 36, 18}, TShape{7, 52, 26}, TShape{7, 51, 25}, TShape{1, 360, 180}}) {
    constexpr int kStride = 8;
    std::vector<int32_t> p11(azim.size()), p21(azim.size()), p12(azim.size()), p22(azim.size());
    std::vector<float> dAz(azim.size()), dEl(azim.size());
    ColumnPolarLookup(azim.data(), roll.data(), n, sh.Resolution, sh.Measures, sh.Slices, kStride,
                      {p11.data(), p21.data(), p12.data(), p22.data(), dAz.data(), dEl.data()});
    const TBalloonShape shape{sh.Resolution, sh.Measures, sh.Slices};
    for (size_t i = 0; i < azim.size(); ++i) {
      const TPolarIndices e = GetPolarPointsToInterpolate(azim[i], roll[i], shape);
      const auto at = [&](int slice, int measure) { return (slice * sh.Measures + measure) * kStride; };
      ASSERT_EQ(p11[i], at(e.ElevP1, e.AzimP1E1)) << sh.Resolution << " " << i;
      ASSERT_EQ(p21[i], at(e.ElevP1, e.AzimP2E1)) << sh.Resolution << " " << i;
      ASSERT_EQ(p12[i], at(e.ElevP2, e.AzimP1E2)) << sh.Resolution << " " << i;
      ASSERT_EQ(p22[i], at(e.ElevP2, e.AzimP2E2)) << sh.Resolution << " " << i;
      ASSERT_EQ(dAz[i], static_cast<float>(e.DecimalPartAz)) << sh.Resolution << " " << i;
      ASSERT_EQ(dEl[i], static_cast<float>(e.DecimalPartElev)) << sh.Resolution << " " << i;
      for (int slice : {e.ElevP1, e.ElevP2}) {
        ASSERT_GE(slice, 0);
        ASSERT_LT(slice, sh.Slices);
      }
    }
  }
}

}  // namespace
}  // namespace lumira
