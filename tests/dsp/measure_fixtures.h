/*
 * Helpers write bytes or text under the gtest temporary directory and return the full path. A file
 * of the same name is overwritten.
 */
#pragma once
// The measurement-file images of measure_images.h written to temporary
// files for the importer's tests.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/measure_images.h"

namespace lumira::testing {

inline std::string WriteTempFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const auto path = std::filesystem::path(::testing::TempDir()) / name;
  // The stream is a temporary, so it is closed and flushed at the end of this statement, before
  // the path is returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

inline std::string WriteTempText(const std::string& name, const std::string& text) {
  // The bytes of the text are written unchanged, with no newline translation, since the stream is
  // binary.
  return WriteTempFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace lumira::testing
