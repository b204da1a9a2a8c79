// Every project of the fuzz corpora opened as the window opens it (sources,
// zones with their maps sized, microphones and overlays): a file the
// checks accept builds only what the project can hold (no crash, no index
// outside a list); a refused one says why.
#include <gtest/gtest.h>

#include <filesystem>

#include "open_project_target.h"
#include "temp_dir.h"

namespace lumira::test {
namespace {

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* target : {"project", "open_project"}) {
    const std::filesystem::path folder = std::filesystem::path(LUMIRA_FUZZ_CORPUS_DIR) / target;
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path());
    }
  }
  return files;
}

TEST(ProjectCorpus, EveryFileOpensOrIsRefusedWithAMessage) {
  const auto files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) EXPECT_EQ(OpenProjectBytes(ReadAll(file)), "") << file;
}

}  // namespace
}  // namespace lumira::test
