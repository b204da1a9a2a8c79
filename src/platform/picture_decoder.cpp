/*
 * Reads a picture file's bytes and decodes them through whatever IPictureDecoder the service
 * registry holds at the time of the call. ReadPictureBytes opens the file, uses fstat on the open
 * descriptor to check that it is a regular file within kMaxPictureFileBytes, and reads it whole
 * with ReadAll. ReadPictureFile adds decoding, LoadPictureFile reduces the outcome to a bool, and
 * PictureFileProblem turns an outcome into text for the user. TFileHandle closes the descriptor on
 * every return path.
 */
#include "platform/picture_decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/service_registry.h"

namespace lumira {
namespace {

// Owns a descriptor from open(): a negative value (a failed open) is never closed, and copying is
// deleted so the descriptor is closed exactly once.
class TFileHandle {
public:
  explicit TFileHandle(int fd) : fd_(fd) {}
  ~TFileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  int Get() const { return fd_; }

private:
  int fd_;
};

// Fills `bytes` from its start up to its current size; a file that grew is cut at that size, and a
// file that shrank leaves `bytes` shrunk to what was read (100 bytes expected, 60 found: 60 kept).
// An interrupted read is retried.
bool ReadAll(int fd, std::vector<uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // shortened meanwhile: what is there
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return true;
}

}  // namespace

bool DecodePicture(std::span<const uint8_t> bytes, TBitmap& picture) {
  if (bytes.empty()) return false;
  const auto decoder = ServiceRegistry::Current().Get<IPictureDecoder>();
  return decoder != nullptr && decoder->Decode(bytes, picture);
}

TPictureFile ReadPictureBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes, TLinks links) {
  bytes.clear();
  // Non-blocking: opening a pipe without a writer would wait for good.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  // With O_NOFOLLOW, open fails with ELOOP on a link, which the error mapping below reports as
  // NotAFile.
  if (links == TLinks::Refuse) flags |= O_NOFOLLOW;
  const TFileHandle file(::open(path.c_str(), flags));
  if (file.Get() < 0) {
    // ENOTDIR means some part of the path is not a folder, so the file cannot exist there either.
    if (errno == ENOENT || errno == ENOTDIR) return TPictureFile::Missing;
    return errno == ELOOP ? TPictureFile::NotAFile : TPictureFile::Unreadable;
  }
  // Checked on the open descriptor rather than the path, so the file checked is the file read.
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return TPictureFile::Unreadable;
  if (!S_ISREG(status.st_mode)) return TPictureFile::NotAFile;
  if (status.st_size > kMaxPictureFileBytes) return TPictureFile::TooLarge;
  bytes.resize(static_cast<std::size_t>(status.st_size));
  if (!ReadAll(file.Get(), bytes)) {
    bytes.clear();
    return TPictureFile::Unreadable;
  }
  return TPictureFile::Read;
}

TPictureFile ReadPictureFile(const std::filesystem::path& path, TBitmap& picture) {
  std::vector<uint8_t> bytes;
  const TPictureFile read = ReadPictureBytes(path, bytes);
  if (read != TPictureFile::Read) return read;
  return DecodePicture(bytes, picture) ? TPictureFile::Read : TPictureFile::NotAPicture;
}

bool LoadPictureFile(const std::filesystem::path& path, TBitmap& picture) {
  return ReadPictureFile(path, picture) == TPictureFile::Read;
}

std::string PictureFileProblem(TPictureFile outcome) {
  switch (outcome) {
    case TPictureFile::Read: return {};
    case TPictureFile::Missing: return "it does not exist";
    case TPictureFile::NotAFile: return "it is not a regular file";
    // Shifting by 20 gives whole mebibytes: (256 << 20) >> 20 is 256, so the text reads "larger
    // than 256 MB".
    case TPictureFile::TooLarge: return "it is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MB";
    case TPictureFile::Unreadable: return "it cannot be read";
    case TPictureFile::NotAPicture: return "it is not a picture this program reads";
  }
  // Reached only for a value outside the listed enumerators.
  return {};
}

}  // namespace lumira
