// Writes the seed corpus of every fuzz target: <dir>/<target>/seed-<n>.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz_targets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus-folder>\n", argv[0]);
    return 2;
  }
  for (const auto target : lumira::test::kAllFuzzTargets) {
    const auto dir = std::filesystem::path(argv[1]) / lumira::test::FuzzTargetName(target);
    std::filesystem::create_directories(dir);
    int n = 0;
    for (const auto& seed : lumira::test::FuzzSeeds(target)) {
      std::ofstream(dir / ("seed-" + std::to_string(n++)), std::ios::binary)
          .write(reinterpret_cast<const char*>(seed.data()),
                 static_cast<std::streamsize>(seed.size()));
    }
  }
  return 0;
}
