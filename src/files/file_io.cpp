#include "files/file_io.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace lumira {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string Describe(const std::filesystem::path& path, std::string_view what) {
  return std::string(what) + " \"" + path.string() + "\"";
}

// Opens a new, exclusive temporary file beside the target.
FilePtr CreateTemporary(const std::filesystem::path& target,
                        std::filesystem::path& tempPath) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    tempPath = target;
    tempPath += "." + std::to_string(random() % 1000000000ULL) + ".tmp";
    // "x": fail rather than reuse a file that already exists.
    FilePtr file(std::fopen(tempPath.string().c_str(), "wbx"));
    if (file) return file;
  }
  return nullptr;
}

// Longer chains of symbolic links are taken for a loop.
constexpr int kMaxLinkHops = 40;

// The file a save replaces: a symbolic link is followed (through chains;
// a relative link from the link's folder) so the link stays and its target
// gets the new contents. Empty for a loop or an unreadable link.
std::filesystem::path FileBehindLinks(std::filesystem::path path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const std::filesystem::path to = std::filesystem::read_symlink(path, error);
    if (error) return {};
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return {};
}

#if defined(__unix__) || defined(__APPLE__)
// A write beyond the file-size limit raises SIGXFSZ, which ends the process
// and leaves the temporary file; ignored, the write fails with an error the
// save handles. Done once, before the first save.
void IgnoreFileSizeSignal() {
  static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)ignored;
}

// The new file takes the permissions of the one it replaces.
bool KeepPermissions(std::FILE* file, const std::filesystem::path& replaced) {
  struct stat old {};
  if (::stat(replaced.c_str(), &old) != 0) return true;  // nothing replaced
  return ::fchmod(::fileno(file), old.st_mode & 07777) == 0;
}
#else
void IgnoreFileSizeSignal() {}
bool KeepPermissions(std::FILE*, const std::filesystem::path&) { return true; }
#endif

// A file no one may write (mode 444), or this process may not, is kept as
// an editor keeps it.
bool IsReadOnly(const std::filesystem::path& path) {
  using std::filesystem::perms;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return false;  // nothing to replace
  if ((status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none) {
    return true;
  }
#if defined(__unix__) || defined(__APPLE__)
  return ::access(path.c_str(), W_OK) != 0;
#else
  return false;
#endif
}

bool FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#if defined(__unix__) || defined(__APPLE__)
  if (::fsync(::fileno(file)) != 0) return false;
#endif
  return true;
}

}  // namespace

FileStatus ReadFileBytes(const std::filesystem::path& path,
                         std::vector<uint8_t>& bytes, int64_t maxBytes) {
  bytes.clear();
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return FileStatus::IOError(Describe(path, "cannot open"));
  if (static_cast<uintmax_t>(maxBytes) < size) {
    return FileStatus::IOError(Describe(path, "is too large:"));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileStatus::IOError(Describe(path, "cannot open"));
  bytes.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()),
          static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    bytes.clear();
    return FileStatus::IOError(Describe(path, "cannot read"));
  }
  return FileStatus::Ok();
}

FileStatus ReadFilePrefix(const std::filesystem::path& path, int64_t count,
                          std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || count < 0) {
    return FileStatus::IOError(Describe(path, "cannot open"));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileStatus::IOError(Describe(path, "cannot open"));
  bytes.resize(static_cast<size_t>(count));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  if (in.bad()) {
    bytes.clear();
    return FileStatus::IOError(Describe(path, "cannot read"));
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  return FileStatus::Ok();
}

FileStatus SaveFileAtomically(const std::filesystem::path& link,
                              std::span<const uint8_t> bytes) {
  IgnoreFileSizeSignal();
  const std::filesystem::path path = FileBehindLinks(link);
  if (path.empty()) return FileStatus::IOError(Describe(link, "cannot follow the links of"));
  if (IsReadOnly(path)) return FileStatus::IOError(Describe(path, "cannot replace the read-only file"));
  std::filesystem::path tempPath;
  FilePtr file = CreateTemporary(path, tempPath);
  if (!file) return FileStatus::IOError(Describe(path, "cannot create a file beside"));

  const bool written =
      KeepPermissions(file.get(), path) &&
      std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
      FlushToDisk(file.get());
  const bool closed = std::fclose(file.release()) == 0;
  std::error_code error;
  if (written && closed) {
    std::filesystem::rename(tempPath, path, error);
    if (!error) return FileStatus::Ok();
  }
  std::filesystem::remove(tempPath, error);
  return FileStatus::IOError(Describe(path, "cannot write"));
}

}  // namespace lumira
