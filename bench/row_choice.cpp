/*
 * Reads a bench's row choices from environment variables whose names join the prefix, an
 * underscore and a suffix. Every reading goes through Variable, so an unset variable yields none
 * and each caller picks its own default.
 */
#include "row_choice.h"

#include <cstdlib>
#include <sstream>

namespace lumira::bench {

std::string TRowChoice::Name(std::string_view suffix) const { return prefix_ + "_" + std::string(suffix); }

std::optional<std::string> TRowChoice::Variable(std::string_view suffix) const {
  const char* value = std::getenv(Name(suffix).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool TRowChoice::Chosen(std::string_view kind) const {
  const std::optional<std::string> chosen = Variable("KINDS");
  // Unset, every kind runs. Set, a kind runs when its name appears anywhere in the value: "Figures
  // Zones" runs the kinds named Figures and Zones.
  return !chosen || chosen->find(kind) != std::string::npos;
}

std::vector<int> TRowChoice::Counts() const {
  const std::optional<std::string> listed = Variable("COUNTS");
  if (!listed) return {1000, 10000, kLargest};
  std::vector<int> counts;
  std::istringstream words(*listed);
  // Words are split on whitespace, and "bound" becomes kLargest. Any other word goes through atoi,
  // so a word that is not a number counts as 0.
  for (std::string word; words >> word;) counts.push_back(word == "bound" ? kLargest : std::atoi(word.c_str()));
  return counts;
}

double TRowChoice::Seconds(std::string_view suffix, double otherwise) const {
  const std::optional<std::string> value = Variable(suffix);
  return value ? std::atof(value->c_str()) : otherwise;
}

}  // namespace lumira::bench
