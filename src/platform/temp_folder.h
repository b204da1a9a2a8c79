#pragma once
// Temporary folders: the platform's own (TMPDIR on POSIX systems, /tmp
// without it) and private folders made inside it for one use each, which
// only this user can read or write and which are removed with what they
// hold when their owner goes (unless kept, as for a program that is still
// to run from there).

#include <filesystem>
#include <optional>
#include <string_view>

namespace lumira {

// The platform's temporary folder; never empty.
std::filesystem::path PlatformTempFolder();

class TPrivateTempFolder {
public:
  // A fresh folder "<prefix>XXXXXX" in the platform's temporary folder,
  // mode 0700; nullopt when it cannot be made.
  static std::optional<TPrivateTempFolder> Create(std::string_view prefix);

  TPrivateTempFolder(TPrivateTempFolder&& other) noexcept;
  TPrivateTempFolder& operator=(TPrivateTempFolder&& other) noexcept;
  TPrivateTempFolder(const TPrivateTempFolder&) = delete;
  TPrivateTempFolder& operator=(const TPrivateTempFolder&) = delete;
  ~TPrivateTempFolder();

  const std::filesystem::path& Path() const { return path_; }
  // The folder stays on disk after this object goes.
  void Keep() { keep_ = true; }

private:
  explicit TPrivateTempFolder(std::filesystem::path path) : path_(std::move(path)) {}
  void Remove() noexcept;

  std::filesystem::path path_;
  bool keep_ = false;
};

}  // namespace lumira
