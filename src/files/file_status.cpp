/*
 * Builds each kind of FileStatus from a code, an offset and the text shown to the user. The offset
 * is -1 everywhere except Corrupt, which stores the given offset, and Foreign, which stores 0.
 * Foreign borrows Corrupt's damaged-file wording but keeps the WrongSignature code.
 */
#include "files/file_status.h"

namespace lumira {

FileStatus FileStatus::WrongSignature() {
  return {FileStatusCode::WrongSignature, -1, {}};
}

FileStatus FileStatus::Foreign(std::string_view softName) {
  // Only the message is carried over, so the result reports offset 0 and an empty Reason().
  const FileStatus damaged = Corrupt(0, "it does not carry the signature of " + std::string(softName) + " files");
  return {FileStatusCode::WrongSignature, 0, damaged.Message()};
}

FileStatus FileStatus::OtherDocument(std::string message) {
  return {FileStatusCode::WrongSignature, -1, std::move(message)};
}

FileStatus FileStatus::NewerVersion(std::string message) {
  return {FileStatusCode::NewerVersion, -1, std::move(message)};
}

FileStatus FileStatus::OldFormat(std::string message) {
  return {FileStatusCode::OldFormat, -1, std::move(message)};
}

FileStatus FileStatus::Corrupt(int64_t offset, std::string_view reason) {
  // Corrupt(12, "bad count") gives "The file is damaged or incomplete (at byte 12): bad count."
  // and an empty reason gives "...(at byte 12).".
  std::string text = "The file is damaged or incomplete (at byte " +
                     std::to_string(offset) + ")";
  if (!reason.empty()) {
    text += ": ";
    text += reason;
  }
  FileStatus status{FileStatusCode::CorruptAtOffset, offset, text + "."};
  // Reason() keeps the bare reason, without the wording around it.
  status.reason_ = reason;
  return status;
}

FileStatus FileStatus::IOError(std::string_view detail) {
  return {FileStatusCode::IOError, -1,
          "The file could not be accessed: " + std::string(detail)};
}

FileStatus FileStatus::InvalidData(std::string_view reason) {
  return {FileStatusCode::InvalidData, -1,
          "The data cannot be saved: " + std::string(reason)};
}

std::string ProjectNewerVersionMessage(std::string_view softName) {
  return "The project was made with higher version of " +
         std::string(softName) + " and cannot be opened.\r\n\r\n" +
         "Update the application to the latest version";
}

}  // namespace lumira
