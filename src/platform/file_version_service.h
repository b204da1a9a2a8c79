#pragma once
// The version of the running program's file: four 16-bit numbers, major
// to build. The program's own implementation answers the project version
// it was built with; a double can answer "no version".

#include <cstdint>
#include <optional>

namespace lumira {

struct FileVersion {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::uint16_t release = 0;
  std::uint16_t build = 0;
};

class IFileVersionService {
public:
  virtual ~IFileVersionService() = default;
  // nullopt when the program file carries no version.
  virtual std::optional<FileVersion> ProgramFileVersion() = 0;
};

class BuiltInFileVersionService final : public IFileVersionService {
public:
  std::optional<FileVersion> ProgramFileVersion() override;
};

// Headless double answering a scripted version.
class ScriptedFileVersionService final : public IFileVersionService {
public:
  std::optional<FileVersion> version;
  int calls = 0;
  std::optional<FileVersion> ProgramFileVersion() override {
    ++calls;
    return version;
  }
};

}  // namespace lumira
