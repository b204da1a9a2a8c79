/*
 * Parses "description|patterns" filter text into TFileFilter pairs and works out the extension a
 * saved name is given. The work is done on string_views into the caller's text, which are copied
 * only into the results.
 */
#include "platform/file_filters.h"

namespace lumira {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    // Empty pieces are kept: "a||b" gives "a", "", "b", and "" gives one empty piece, so
    // description and pattern positions stay paired.
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // For example, "  *.x " gives "*.x"; text that is all spaces returned empty on the line above.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Patterns(std::string_view text) {
  std::vector<std::string> patterns;
  for (std::string_view part : Split(text, ';')) {
    if (!Trimmed(part).empty()) patterns.emplace_back(Trimmed(part));
  }
  return patterns;
}

}  // namespace

std::vector<TFileFilter> ParseFileFilters(std::string_view filterText) {
  const std::vector<std::string_view> parts = Split(filterText, '|');
  std::vector<TFileFilter> filters;
  // The condition i + 1 < size drops a trailing description with no pattern part: "A|*.a|B" gives
  // only A.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    TFileFilter filter{std::string(parts[i]), Patterns(parts[i + 1])};
    if (!filter.Patterns.empty()) filters.push_back(std::move(filter));
  }
  return filters;
}

std::string_view FileExtension(std::string_view fileName) {
  const std::size_t nameStart = fileName.find_last_of("/\\");
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {};
  // A dot inside a folder name is not an extension: "dir.v1/show" gives empty.
  if (nameStart != std::string_view::npos && dot < nameStart) return {};
  return fileName.substr(dot);
}

std::string WithExpectedExtension(std::string_view fileName, std::string_view expected) {
  const std::string_view extension = FileExtension(fileName);
  if (expected.empty() || extension == expected) return std::string(fileName);
  // "show.txt" with ".venue" loses its 4-character ".txt" and becomes "show.venue"; a name with no
  // extension loses nothing.
  std::string result(fileName.substr(0, fileName.size() - extension.size()));
  return result.append(expected);
}

}  // namespace lumira
