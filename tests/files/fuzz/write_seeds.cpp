// Writes the seed corpus of every fuzz target: <dir>/<target>/seed-<n>
// from the byte fixtures, <dir>/<target>/demo-<n> from the demo library;
// the whole-project opener (open_project) gets the project seeds.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "demo_seeds.h"
#include "fuzz_targets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus-folder>\n", argv[0]);
    return 2;
  }
  std::vector<lumira::demo::DemoFile> library;
  if (const auto status = lumira::demo::BuildDemoLibrary(library); !status) {
    std::fprintf(stderr, "demo library: %s\n", status.Message().c_str());
    return 1;
  }
  for (const auto target : lumira::test::kAllFuzzTargets) {
    const auto dir = std::filesystem::path(argv[1]) / lumira::test::FuzzTargetName(target);
    std::filesystem::create_directories(dir);
    const auto write = [&dir](const char* prefix, const auto& seeds) {
      int n = 0;
      for (const auto& seed : seeds) {
        std::ofstream(dir / (prefix + std::to_string(n++)), std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.data()),
                   static_cast<std::streamsize>(seed.size()));
      }
    };
    write("seed-", lumira::test::FuzzSeeds(target));
    write("demo-", lumira::test::DemoSeeds(target, library));
    // The whole-project opener starts from the project reader's seeds.
    if (target == lumira::test::FuzzTarget::Project) {
      const auto opener = std::filesystem::path(argv[1]) / "open_project";
      std::filesystem::create_directories(opener);
      std::filesystem::copy(dir, opener,
                            std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    }
  }
  return 0;
}
