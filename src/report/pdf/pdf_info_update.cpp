/*
 * Builds the bytes of a PDF incremental update from the end of a finished file. LastTrailer takes
 * the object count, root reference, optional ID and cross-reference offset from the last trailer.
 * PdfInfoUpdate then writes one new info object numbered with that count, a one-entry
 * cross-reference section, and a trailer that points back through /Prev. Every offset is fileSize
 * plus the length of the update built so far.
 */
#include "report/pdf/pdf_info_update.h"

#include <QString>

#include <cstdio>
#include <optional>
#include <regex>

namespace lumira {
namespace {

// A text string of any characters: UTF-16BE with its byte order mark, in hex.
std::string TextString(const std::string& utf8) {
  // Each UTF-16 code unit becomes four uppercase hex digits after the FEFF mark; a surrogate pair
  // is written as its two units.
  std::string hex = "<FEFF";
  char digits[5];
  for (const char16_t unit : QString::fromStdString(utf8).toStdU16String()) {
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
    hex += digits;
  }
  return hex + ">";
}

// What the update takes from the file's last trailer.
struct TTrailer {
  std::uint64_t Size = 0;     // objects so far: the new one gets this number
  std::string Root;           // "n g R"
  std::string Id;             // "[<...> <...>]", or empty
  std::uint64_t Previous = 0;  // where the file's cross-reference section starts
};

std::optional<std::string> Match(const std::string& text, const std::regex& pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, pattern)) return std::nullopt;
  return m[1].str();
}

std::optional<TTrailer> LastTrailer(std::string_view tail) {
  const std::string text(tail);
  // The last occurrence is the one readers follow; a tail without the word gives no update.
  const auto at = text.rfind("trailer");
  if (at == std::string::npos) return std::nullopt;
  const std::string trailer = text.substr(at);
  static const std::regex size(R"(/Size\s+(\d{1,15})\b)");
  static const std::regex root(R"(/Root\s+(\d{1,15}\s+\d{1,5}\s+R))");
  static const std::regex id(R"(/ID\s*(\[[^\]]*\]))");
  // Anchored at the end, so only a tail that ends in startxref and %%EOF, followed by whitespace
  // at most, is accepted.
  static const std::regex start(R"(startxref\s+(\d{1,15})\s+%%EOF\s*$)");
  const auto s = Match(trailer, size);
  const auto r = Match(trailer, root);
  const auto p = Match(trailer, start);
  if (!s || !r || !p) return std::nullopt;
  return TTrailer{std::stoull(*s), *r, Match(trailer, id).value_or(""), std::stoull(*p)};
}

std::string InfoObject(std::uint64_t number, const TPdfInfo& info) {
  return std::to_string(number) + " 0 obj\n<<\n/Title " + TextString(info.Title) + "\n/Author " +
         TextString(info.Author) + "\n/Subject " + TextString(info.Subject) + "\n/Creator " +
         TextString(info.Creator) + "\n/Producer " + TextString(info.Producer) + "\n/CreationDate (" +
         info.CreationDate + ")\n>>\nendobj\n";
}

// One cross-reference entry: exactly twenty bytes.
std::string XrefEntry(std::uint64_t offset) {
  char entry[21];
  // Ten offset digits, a space, generation 00000, a space, n, a space and a newline make the
  // twenty bytes an entry must have.
  std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
  return entry;
}

}  // namespace

std::string PdfInfoUpdate(std::string_view tail, std::uint64_t fileSize, const TPdfInfo& info) {
  const std::optional<TTrailer> last = LastTrailer(tail);
  if (!last) return {};
  const std::uint64_t number = last->Size;
  std::string update = "\n";
  // The leading newline keeps the update apart from the old %%EOF, and its length is counted: with
  // fileSize 1000 the object starts at byte 1001.
  const std::uint64_t objectAt = fileSize + update.size();
  update += InfoObject(number, info);
  const std::uint64_t xrefAt = fileSize + update.size();
  // Example: with /Size 12 the info object is 12 0, the section header is "12 1" and the new
  // trailer's /Size is 13.
  update += "xref\n" + std::to_string(number) + " 1\n" + XrefEntry(objectAt);
  update += "trailer\n<<\n/Size " + std::to_string(number + 1) + "\n/Root " + last->Root + "\n/Info " +
            std::to_string(number) + " 0 R\n";
  if (!last->Id.empty()) update += "/ID " + last->Id + "\n";
  update += "/Prev " + std::to_string(last->Previous) + "\n>>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
  return update;
}

}  // namespace lumira
