#pragma once
// What a file dialog offers and expects: the filter list, written the way
// the program keeps it ("Venue File|*.venue|All|*.*": description, then
// patterns separated by ';'), and the expected extension a saved name is
// given.

#include <string>
#include <string_view>
#include <vector>

namespace lumira {

struct TFileFilter {
  std::string Description;            // "Venue File"
  std::vector<std::string> Patterns;  // {"*.venue"}
};

// Pairs of description and patterns; a description without patterns is
// dropped. Spaces around the parts are kept in descriptions and trimmed
// from patterns.
std::vector<TFileFilter> ParseFileFilters(std::string_view filterText);

// The extension of the last path element, with its dot (".L3DPrj"), or
// empty when it has none.
std::string_view FileExtension(std::string_view fileName);

// The name a save dialog's choice is stored under: no extension gets
// `expected` appended; another extension (compared exactly) is replaced by
// it; an empty `expected` keeps the name as typed.
std::string WithExpectedExtension(std::string_view fileName, std::string_view expected);

}  // namespace lumira
