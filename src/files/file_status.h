#pragma once
// Outcome of reading or writing one of our files. Codecs never show dialogs
// or throw for bad input: they hand back one of these and the caller shows
// Message() (empty where the user is told nothing, e.g. a foreign file).

#include <cstdint>
#include <string>
#include <string_view>

namespace lumira {

enum class FileStatusCode : uint8_t {
  Ok,
  WrongSignature,   // not one of our files: refused silently
  NewerVersion,     // written by a newer program: refused with a message
  OldFormat,        // older format the caller chose not to read
  CorruptAtOffset,  // truncated or inconsistent content
  IOError,          // the file could not be opened, read, written or replaced
  InvalidData,      // a record that cannot be expressed in the file layout
};

class FileStatus {
public:
  FileStatus() = default;  // Ok

  static FileStatus Ok() { return {}; }
  static FileStatus WrongSignature();
  // WrongSignature said as for a damaged file, for a file the user chose
  // (the signature is its first bytes): not one of `softName`'s files.
  static FileStatus Foreign(std::string_view softName);
  // WrongSignature said in `message`, for a file of the program the user
  // chose where another kind of its files is asked for.
  static FileStatus OtherDocument(std::string message);
  static FileStatus NewerVersion(std::string message);
  static FileStatus OldFormat(std::string message);
  static FileStatus Corrupt(int64_t offset, std::string_view reason = {});
  static FileStatus IOError(std::string_view detail);
  static FileStatus InvalidData(std::string_view reason);

  FileStatusCode Code() const { return code_; }
  bool IsOk() const { return code_ == FileStatusCode::Ok; }
  explicit operator bool() const { return IsOk(); }
  // Byte offset of the failed read (CorruptAtOffset only, else -1).
  int64_t Offset() const { return offset_; }
  const std::string& Message() const { return message_; }
  // What was wrong, without the damaged-file wording (CorruptAtOffset).
  const std::string& Reason() const { return reason_; }

private:
  FileStatus(FileStatusCode code, int64_t offset, std::string message)
      : code_(code), offset_(offset), message_(std::move(message)) {}

  FileStatusCode code_ = FileStatusCode::Ok;
  int64_t offset_ = -1;
  std::string message_;
  std::string reason_;
};

// Text shown when a project file comes from a newer program version.
std::string ProjectNewerVersionMessage(std::string_view softName);

}  // namespace lumira
