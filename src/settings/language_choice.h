#pragma once
// The language setting: the codes the program carries and the user's own
// language from the locale. Choosing a language is stored but translates
// nothing yet.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lumira {

// The entries of the language box, in order.
inline constexpr std::array<std::string_view, 3> kLanguageCodes = {"en", "es", "cn"};

// Index of `code` in kLanguageCodes (exact match), or nullopt: the box then
// shows no selection.
std::optional<int> LanguageIndex(std::string_view code);

// Two-letter language of a POSIX locale name such as "de_DE.UTF-8" or
// "es"; "C", "POSIX", an empty name or one without a two-letter language
// gives "en".
std::string LanguageFromLocaleName(std::string_view localeName);

// The user's language from LC_ALL, LC_MESSAGES or LANG (the first set),
// "en" when none gives one.
std::string GetOSLangID();

}  // namespace lumira
