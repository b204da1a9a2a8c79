#pragma once
// A finished PDF given a new document information dictionary (title,
// author, subject, creator, producer, creation date) by an incremental
// update: the dictionary as a new object, a cross-reference section for it
// and a trailer that names it and points back at the file's own section.
// The file's bytes stay as they were; readers take the last trailer.
// The PDF writer of this Qt version puts only the title, the creator and
// the producer into the dictionary, while readers show the dictionary as
// the document's properties.

#include <cstdint>
#include <string>
#include <string_view>

namespace lumira {

struct TPdfInfo {
  std::string Title;
  std::string Author;
  std::string Subject;
  std::string Creator;
  std::string Producer;
  std::string CreationDate;  // "D:YYYYMMDDHHmmSSZ"
};

// The bytes to append to a PDF of `fileSize` bytes whose last bytes are
// `tail` (at least its trailer, startxref and end marker); empty when the
// tail ends in no classic trailer that can be extended.
std::string PdfInfoUpdate(std::string_view tail, std::uint64_t fileSize, const TPdfInfo& info);

}  // namespace lumira
