#pragma once
// Names of downloaded files and of files taken into the library: the file
// name an address ends with, the test that a name from the network is a
// bare file name, and the library folder a file goes to by the ending of
// its name (case-sensitive, first match decides).

#include <optional>
#include <string>
#include <string_view>

namespace lumira {

// The text after the last "/" of `url`; empty when it holds no "/" or ends
// with one.
std::string ExtractFileNameURL(std::string_view url);

// A name that can only name a file inside the folder it is joined to: not
// empty, not "." or "..", no "/", "\", ":" and no control character.
bool IsBareFileName(std::string_view name);

enum class TLibraryFolderKind : unsigned char { Cabinets, Riggings, SoundSystems, Ornaments, Textures };

// The library folder a file of this name goes to: ".cabinet", ".rigging",
// ".system", ".ornament", and the pictures ".png", ".PNG", ".jpeg",
// ".JPEG", ".jpg", ".JPG" (textures). nullopt for any other ending.
std::optional<TLibraryFolderKind> LibraryFolderOf(std::string_view fileName);

// A bare file name with an ending the library takes.
bool IsLibraryFileName(std::string_view name);

}  // namespace lumira
