/*
 * Makes a uniquely named folder under the system temp directory when constructed and removes it
 * with all its contents when destroyed. Tests build paths in it with operator/, write byte files
 * with Write, list names with Entries and read files back with ReadAll. Names join the process id
 * with a process-wide atomic counter, so instances and concurrent test processes get distinct
 * folders. Copying is deleted so only one object ever removes the folder.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace lumira::test {

class TempDir {
public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("lumira_files_" + std::to_string(::getpid()) + "_" +
             std::to_string(counter++));
    // A folder left behind under the same name is emptied first, so each test starts with an empty
    // folder.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  std::filesystem::path Write(const std::string& name,
                              const std::vector<uint8_t>& bytes) const {
    const auto file = path_ / name;
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // path is returned; write failures are not reported.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

private:
  std::filesystem::path path_;
};

inline std::vector<uint8_t> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace lumira::test
