/*
 * Turns a download address into a file name and checks that a name from the network cannot reach
 * outside the folder it is joined to. It also sorts library files into folders by the ending of
 * their names, scanning the table in order so that the first ending that matches decides.
 */
#include "update/download_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace lumira {

std::string ExtractFileNameURL(std::string_view url) {
  const auto slash = url.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(url.substr(slash + 1));
}

bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // The cast keeps bytes above 0x7F from comparing as negative, so only 0x00 to 0x1F and 0x7F
    // count as control characters.
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

std::optional<TLibraryFolderKind> LibraryFolderOf(std::string_view fileName) {
  using enum TLibraryFolderKind;
  static constexpr std::array<std::pair<std::string_view, TLibraryFolderKind>, 10> kEndings = {{
      {".cabinet", Cabinets},
      {".rigging", Riggings},
      {".system", SoundSystems},
      {".ornament", Ornaments},
      {".png", Textures},
      {".PNG", Textures},
      {".jpeg", Textures},
      {".JPEG", Textures},
      {".jpg", Textures},
      {".JPG", Textures},
  }};
  for (const auto& [ending, kind] : kEndings) {
    if (fileName.ends_with(ending)) return kind;
  }
  return std::nullopt;
}

bool IsLibraryFileName(std::string_view name) { return IsBareFileName(name) && LibraryFolderOf(name).has_value(); }

}  // namespace lumira
