// Every map of a fixed scene, bit for bit: the arena rendered through the
// cabinets' threads and the sum thread, hashed, against the hashes these
// maps have always had. Faster roads to the same maps (reused storage,
// other threads) must not change a bit of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "arena.h"
#include "engine/column_band.h"
#include "project_fixture.h"

namespace lumira {
namespace {

// FNV-1a over the bit patterns of every value.
class TMapHash {
public:
  void Add(const TMapValues& values) {
    for (const float v : values) {
      std::uint32_t bits = 0;
      static_assert(sizeof bits == sizeof v);
      __builtin_memcpy(&bits, &v, sizeof bits);
      for (int i = 0; i < 4; ++i) {
        hash_ ^= (bits >> (8 * i)) & 0xffu;
        hash_ *= 0x100000001b3ull;
      }
    }
  }
  void Add(const TZoneData& map) {
    Add(map.MapRealFreq);
    Add(map.MapImagFreq);
  }
  std::uint64_t Value() const { return hash_; }

private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
  return text;
}

class MapHashTest : public ProjectFixture {
protected:
  // Every cabinet's map of every zone, in list order, then the zones' sums.
  std::uint64_t HashAllMaps() const {
    TMapHash hash;
    for (const TCabinet* cab : project->AllCabinets()) {
      for (size_t z = 0; z < cab->MapData.size(); ++z) hash.Add(*cab->MapData[z]);
    }
    for (const auto& zone : project->MappingZones) hash.Add(*zone->MapSum);
    return hash.Value();
  }

  // Makes `change` and pumps until the render it starts is announced.
  void Render(const std::function<void()>& change) {
    const int before = events;
    change();
    ASSERT_TRUE(PumpUntil([&] { return events > before; }));
  }

  int events = 0;
};

// The hashes at 0.5 m and 0.2 m cells, for each version of the band loop
// (the plain one rounds differently). Each quality is rendered twice, the
// second time into storage the other one left.
TEST_F(MapHashTest, ArenaMapsAreTheSameBitForBitWhateverStorageTheyReuse) {
  struct TExpected {
    TKernelLevel Level;
    std::uint64_t Low, Medium;
  };
  const TExpected expected[] = {
      {TKernelLevel::Plain, 0xecd3f99352cfd9d3, 0x3c87147ab3a8ff39},
      {TKernelLevel::Avx2, 0x32b32c13f0123937, 0xa5e3fe7692a31651},
      {TKernelLevel::Avx512, 0x32b32c13f0123937, 0xa5e3fe7692a31651},
  };
  const TKernelLevel kept = ColumnBandLevel();
  BuildArena(space, *project, TRenderQuality::zeaLow);
  project->OnReceiveAllMaps = [this](TAcousticProject&) { ++events; };
  // Sums the cabinets as they are (not computed yet).
  Render([&] { project->SetContinuousRender(true); });
  const std::vector<TKernelLevel> supported = SupportedKernelLevels();
  for (const TExpected& e : expected) {
    if (std::find(supported.begin(), supported.end(), e.Level) == supported.end()) continue;
    SetColumnBandLevel(e.Level);
    const char* level = KernelLevelName(e.Level);
    Render([&] { project->ReCalculateZones(-1); });
    EXPECT_EQ(Hex(HashAllMaps()), Hex(e.Low)) << level << ", 0.5 m";
    for (int pass = 0; pass < 2; ++pass) {
      Render([&] { project->SetRenderQuality(TRenderQuality::zeaMedium); });
      EXPECT_EQ(Hex(HashAllMaps()), Hex(e.Medium)) << level << ", 0.2 m, pass " << pass;
      Render([&] { project->SetRenderQuality(TRenderQuality::zeaLow); });
      EXPECT_EQ(Hex(HashAllMaps()), Hex(e.Low)) << level << ", 0.5 m, pass " << pass;
    }
  }
  SetColumnBandLevel(kept);
}

}  // namespace
}  // namespace lumira
