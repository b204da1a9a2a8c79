// The column terms of map cells: balloon indices and weights identical to
// the per-point formula's, also for directions on index boundaries, and
// the distance terms of the exact distance.

#include <gtest/gtest.h>

#include <algorithm>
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
  // Directions on whole tenths of a degree (where indices change), either
  // side of them just past the margin of the fast angles' test and further
  // off, and on the axes, where the arctangent's quadrants meet.
  for (int t = 0; t <= 1800; ++t) {
    for (double off : {-3e-4, -1.5e-4, -9e-5, 0.0, 9e-5, 1.5e-4, 3e-4}) {
      p.AddDirection(3.7, t / 10.0 + off, (1800 + 2 * t) / 10.0 + off);
    }
  }
  for (int t = 0; t <= 1800; t += 7) {
    for (int u = 1800; u <= 5400; u += 113) p.AddDirection(3.7, t / 10.0, u / 10.0);
  }
  for (double a : {0.0, 1.0, -1.0}) {
    for (double b : {0.0, 1.0, -1.0}) {
      for (double c : {0.0, 1.0, -1.0}) p.Add(a, b, c);
    }
  }
  // Scattered points (a fixed sequence), some inside a metre.
  uint32_t s = 12345;
  const auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return static_cast<double>(s >> 8) / 16777216.0 * 80.0 - 40.0;
  };
  for (int i = 0; i < 20000; ++i) {
    const double scale = i % 10 == 0 ? 0.01 : 1.0;
    const double x = next() * scale, y = next() * scale, z = next() * scale;
    p.Add(x, y, z);
  }
  return p;
}

// Balloon shapes whose resolution divides 180 and that do not, and one
// with fewer measures than its resolution gives (a library file may say
// so), whose mirrored measures are not the plain ones mirrored back.
constexpr TBalloonShape kShapes[] = {{5, 72, 36}, {10, 36, 18}, {7, 52, 26}, {7, 51, 25}, {1, 360, 180}, {5, 12, 36}};

TEST(CellKernel, ColumnTermsGiveThePerPointLookupOfTheLibraryAnglesAndTheExactDistance) {
  const TPoints p = TestPoints();
  const size_t n = p.X.size();
  constexpr int kStride = 8;
  std::vector<int32_t> p11(n), p21(n), p12(n), p22(n);
  std::vector<float> wAz(n), wEl(n), invDist(n), airDist(n), distHi(n), distLo(n);
  std::vector<double> distLess1(n);
  for (const TBalloonShape& shape : kShapes) {
    const float invN = 1.0f / static_cast<float>(10 * shape.Resolution);
    ColumnSourceTerms(p.X.data(), p.Y.data(), p.Z.data(), static_cast<int>(n), shape, kStride, invN,
                      {p11.data(), p21.data(), p12.data(), p22.data(), wAz.data(), wEl.data(), invDist.data(),
                       airDist.data(), distLess1.data(), distHi.data(), distLo.data()});
    int mismatches = 0;
    for (size_t i = 0; i < n; ++i) {
      const double x = p.X[i], y = p.Y[i], z = p.Z[i];
      const TPolarIndices e = GetPolarPointsToInterpolate(SourceAxisAngle(x, y, z), SourceRollAngle(y, z), shape);
      const auto at = [&](int slice, int measure) { return (slice * shape.Measures + measure) * kStride; };
      const bool same = p11[i] == at(e.ElevP1, e.AzimP1E1) && p21[i] == at(e.ElevP1, e.AzimP2E1) &&
                        p12[i] == at(e.ElevP2, e.AzimP1E2) && p22[i] == at(e.ElevP2, e.AzimP2E2) &&
                        wAz[i] == static_cast<float>(e.DecimalPartAz) * invN &&
                        wEl[i] == static_cast<float>(e.DecimalPartElev) * invN;
      if (!same && ++mismatches < 5) {
        ADD_FAILURE() << "resolution " << shape.Resolution << ", point " << x << ", " << y << ", " << z;
      }
      const double d = std::sqrt(x * x + y * y + z * z);
      ASSERT_EQ(distLess1[i], d - 1.0);
      ASSERT_EQ(invDist[i], static_cast<float>(1.0 / std::max(d, 1.0)));
      ASSERT_EQ(airDist[i], static_cast<float>(std::max(d, 1.0)));
      ASSERT_EQ(distHi[i], static_cast<float>(d - 1.0));
      ASSERT_EQ(distLo[i], static_cast<float>(d - 1.0 - static_cast<double>(distHi[i])));
    }
    EXPECT_EQ(mismatches, 0) << "resolution " << shape.Resolution;
  }
}

}  // namespace
}  // namespace lumira
