// lumira_demo_library <folder>: writes the demo library under <folder>
// (Cabinets, Riggings, Textures, SoundSystems, Ornaments, Templates).
// With --missing-only, files that already exist are left untouched (the
// user may have changed them); the rest are added.

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "demo_library.h"
#include "files/file_io.h"

namespace {

int Fail(const std::string& text) {
  std::fprintf(stderr, "lumira_demo_library: %s\n", text.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool missingOnly = false;
  const char* root = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--missing-only") {
      missingOnly = true;
    } else if (root == nullptr && !arg.starts_with("-")) {
      root = argv[i];
    } else {
      root = nullptr;
      break;
    }
  }
  if (root == nullptr) {
    std::fprintf(stderr, "usage: %s [--missing-only] <folder>\n", argv[0]);
    return 2;
  }
  std::vector<lumira::demo::DemoFile> files;
  if (const auto s = lumira::demo::BuildDemoLibrary(files); !s) return Fail(s.Message());
  int added = 0;
  for (const auto& f : files) {
    const auto folder = std::filesystem::path(root) / f.Folder;
    const auto path = folder / f.Name;
    std::error_code ec;
    if (missingOnly && std::filesystem::exists(path, ec)) continue;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(folder.string() + ": " + ec.message());
    if (const auto s = lumira::SaveFileAtomically(path, f.Bytes); !s) {
      return Fail(path.string() + ": " + s.Message());
    }
    ++added;
  }
  std::printf("Demo library: %d of %zu files written to %s\n", added, files.size(), root);
  return 0;
}
