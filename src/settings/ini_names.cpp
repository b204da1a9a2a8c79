// Case-blind names of the INI lists.

#include "settings/ini_names.h"

#include "platform/fnv_hash.h"

namespace lumira {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameIniName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

size_t IniNameHash::operator()(std::string_view name) const {
  // Over the lower-case bytes.
  TFnv1a hash;
  for (const char c : name) hash.Mix(static_cast<unsigned char>(LowerAscii(c)));
  return hash.Value();
}

}  // namespace lumira
