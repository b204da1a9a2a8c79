#pragma once
// The program's folders on this system: the per-user data folder (the XDG
// data location plus the identity's folder name) with the library
// sub-folders and "Pref.ini", and the projects folder under the user's
// documents folder.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "identity/app_identity.h"

namespace lumira {

// An identity folder value as a relative path. Both '\' and '/' separate
// names, so a leading "\" is a separator and not part of the name; empty
// and "." names are dropped, and ".." names too so that the value cannot
// leave the folder it is placed under. "\Lumira3D" gives "Lumira3D"; an
// empty value gives an empty path (the base folder itself).
std::filesystem::path FolderFromIdentity(std::string_view value);

// The base folders the program's folders go under.
struct TUserBaseFolders {
  std::filesystem::path dataHome;   // XDG data location
  std::filesystem::path documents;  // the user's documents folder
};

// Environment lookup, replaceable in tests.
using TEnvironment = std::map<std::string, std::string>;
TEnvironment ProcessEnvironment();

// dataHome: XDG_DATA_HOME when absolute, else HOME/.local/share.
// documents: XDG_DOCUMENTS_DIR from the environment or from the user-dirs
// file (XDG_CONFIG_HOME or HOME/.config, "user-dirs.dirs") when absolute
// after "$HOME" is expanded, else HOME/Documents.
TUserBaseFolders FindUserBaseFolders(const TEnvironment& environment);

struct TAppFolders {
  std::filesystem::path AppDataPath;
  std::filesystem::path MyDocsPath;
  std::filesystem::path ProjectFolder;
  std::filesystem::path SettingsFilePath;
  // Cabinets, Riggings, Textures, SoundSystems, Ornaments, Templates.
  std::array<std::filesystem::path, 6> LibraryFolders;

  const std::filesystem::path& CabinetsPath() const { return LibraryFolders[0]; }
  const std::filesystem::path& RiggingsPath() const { return LibraryFolders[1]; }
  const std::filesystem::path& TexturesPath() const { return LibraryFolders[2]; }
  const std::filesystem::path& SoundSystemsPath() const { return LibraryFolders[3]; }
  const std::filesystem::path& OrnamentsPath() const { return LibraryFolders[4]; }
  const std::filesystem::path& TemplatesPath() const { return LibraryFolders[5]; }
};

TAppFolders MakeAppFolders(const TAppIdentity& identity, const TUserBaseFolders& base);

// Creates every folder that is missing. A folder that cannot be created is
// not an error here (later file operations report their own failures);
// the result counts them.
int CreateAppFolders(const TAppFolders& folders);

}  // namespace lumira
