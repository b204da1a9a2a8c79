// Replays the fuzz targets in the normal build: every seed, every prefix of
// it, and a fixed set of mutations (flipped bytes, extreme counts, cut and
// repeated pieces). Each must give a clean status or a stable round trip.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "fuzz_targets.h"

namespace lumira::test {
namespace {

std::vector<uint8_t> Mutate(const std::vector<uint8_t>& seed, std::mt19937& random) {
  std::vector<uint8_t> bytes = seed;
  if (bytes.empty()) return bytes;
  const auto at = [&](size_t n) { return static_cast<size_t>(random() % n); };
  switch (random() % 4) {
    case 0:  // flip a few bytes
      for (int i = 0; i < 3; ++i) bytes[at(bytes.size())] ^= static_cast<uint8_t>(1 + random() % 255);
      break;
    case 1: {  // an extreme 32-bit value where a count may sit
      static constexpr int32_t kValues[] = {-1, 0, 1, 255, 256, 65536, 0x7FFFFFFF,
                                            static_cast<int32_t>(0x80000000)};
      const int32_t value = kValues[random() % 8];
      const size_t pos = at(bytes.size());
      for (size_t k = 0; k < 4 && pos + k < bytes.size(); ++k) {
        bytes[pos + k] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * k));
      }
      break;
    }
    case 2:  // cut
      bytes.resize(at(bytes.size()));
      break;
    default: {  // repeat a piece
      const size_t from = at(bytes.size());
      const size_t n = std::min<size_t>(1 + at(64), bytes.size() - from);
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at(bytes.size())),
                   seed.begin() + static_cast<std::ptrdiff_t>(from),
                   seed.begin() + static_cast<std::ptrdiff_t>(from + n));
    }
  }
  return bytes;
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, SeedsPrefixesAndMutationsKeepTheReaderProperties) {
  const FuzzTarget target = GetParam();
  const auto seeds = FuzzSeeds(target);
  ASSERT_FALSE(seeds.empty());
  std::mt19937 random(1234);
  for (const auto& seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(&seed - seeds.data()));
    bool accepted = false;
    ASSERT_EQ(RunFuzzInput(target, seed, &accepted), "") << "seed";
    ASSERT_TRUE(accepted) << "the seed itself must be valid";
    const size_t step = seed.size() > 4000 ? seed.size() / 2000 : 1;
    for (size_t cut = 0; cut < seed.size(); cut += step) {
      const std::vector<uint8_t> prefix(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(cut));
      ASSERT_EQ(RunFuzzInput(target, prefix), "") << "prefix of " << cut;
    }
    for (int i = 0; i < 1500; ++i) {
      const auto bytes = Mutate(seed, random);
      ASSERT_EQ(RunFuzzInput(target, bytes), "") << "mutation " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllReaders, FuzzReplay, ::testing::ValuesIn(kAllFuzzTargets),
                         [](const auto& info) { return std::string(FuzzTargetName(info.param)); });

}  // namespace
}  // namespace lumira::test
