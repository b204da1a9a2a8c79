/*
 * Maps language codes to positions in the language box and turns the POSIX locale environment
 * variables into a lowercase two-letter language, with "en" as the fallback.
 */
#include "settings/language_choice.h"

#include <cstdlib>

namespace lumira {

std::optional<int> LanguageIndex(std::string_view code) {
  for (size_t i = 0; i < kLanguageCodes.size(); ++i) {
    if (kLanguageCodes[i] == code) return static_cast<int>(i);
  }
  return std::nullopt;
}

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string LanguageFromLocaleName(std::string_view localeName) {
  // With no separator, find_first_of gives npos and substr keeps the whole name, so "es" stays
  // "es" and "de_DE.UTF-8" gives "de".
  const size_t end = localeName.find_first_of("_.@");
  const std::string_view language = localeName.substr(0, end);
  if (language.size() != 2 || !IsAsciiLetter(language[0]) || !IsAsciiLetter(language[1])) {
    return "en";
  }
  std::string code(language);
  for (char& c : code) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return code;
}

std::string GetOSLangID() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return LanguageFromLocaleName(value);
  }
  return "en";
}

}  // namespace lumira
