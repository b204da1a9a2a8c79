/*
 * Splits the update list into lines and turns it into a TUpdateListRead. The first two lines
 * become the offered version and installer name, and ReadRecords turns the rest into model
 * entries, dropping the whole list on any bad record.
 */
#include "update/update_list_reader.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <vector>

#include "dsp/text_lines.h"

namespace lumira {
namespace {

// Only consulted where a record may begin; an empty or ";" line inside a record is taken as that
// record's field.
bool SkippedLine(const std::string& line) { return line.empty() || line.front() == ';'; }

std::optional<uint8_t> ModelVersion(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects a trailing non-digit ("12a") and any value over 255 ("256"), which a uint8_t could not
  // hold.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 255) return std::nullopt;
  return static_cast<uint8_t>(value);
}

// The records from line index `first`; nullopt when one is cut short or
// carries a bad version.
std::optional<TInternetLibFiles> ReadRecords(const std::vector<std::string>& lines, std::size_t first,
                                             std::string_view baseURL) {
  TInternetLibFiles entries;
  for (std::size_t i = first; i < lines.size();) {
    if (SkippedLine(lines[i])) {
      ++i;
      continue;
    }
    if (i + 3 >= lines.size()) return std::nullopt;
    const auto version = ModelVersion(lines[i + 1]);
    if (!version) return std::nullopt;
    rInternetLibFile entry;
    entry.ModelName = lines[i];
    entry.ModelUpdateVersion = *version;
    entry.UpdateLink = std::string(baseURL) + lines[i + 2];
    entry.CompatibleSinceLumiraVer = lines[i + 3];
    entries.push_back(std::move(entry));
    i += 4;
  }
  return entries;
}

}  // namespace

TUpdateListRead ReadUpdateList(std::string_view text, std::string_view baseURL) {
  const std::vector<std::string> lines = SplitTextLines(text);
  TUpdateListRead read;
  if (!lines.empty() && lines.front() == "<HTML>") {
    read.State = TUpdateListState::HtmlPage;
    return read;
  }
  // Exactly two lines give a Read list with no entries.
  if (lines.size() < 2) return read;
  auto entries = ReadRecords(lines, 2, baseURL);
  if (!entries) return read;
  read.State = TUpdateListState::Read;
  read.OfferedVersion = lines[0];
  read.InstallerName = lines[1];
  read.Entries = std::move(*entries);
  return read;
}

}  // namespace lumira
