/*
 * Works out where the application keeps its data, documents and library folders on a POSIX
 * desktop, and creates them. It follows XDG environment variables and falls back to folders under
 * the home folder. ProcessEnvironment copies the environment into the name-to-value table that
 * FindUserBaseFolders reads. MakeAppFolders joins the identity's folder names onto those bases.
 * CreateAppFolders then makes the folders and counts the ones that could not be made.
 */
#include "identity/app_folders.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

extern char** environ;

namespace lumira {

namespace fs = std::filesystem;

fs::path FolderFromIdentity(std::string_view value) {
  fs::path result;
  // Splits on both slash kinds and drops empty, '.' and '..' parts, so the result is always
  // relative: "/a/../b\c" becomes a/b/c.
  while (!value.empty()) {
    const size_t end = value.find_first_of("\\/");
    const std::string_view name = value.substr(0, end);
    value.remove_prefix(end == std::string_view::npos ? value.size() : end + 1);
    if (name.empty() || name == "." || name == "..") continue;
    result /= std::string(name);
  }
  return result;
}

TEnvironment ProcessEnvironment() {
  TEnvironment environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    // Splitting at the first '=' keeps any later ones in the value: "A=b=c" gives A and "b=c".
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) continue;
    environment.emplace(std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)));
  }
  return environment;
}

namespace {

std::string Lookup(const TEnvironment& environment, const std::string& name) {
  const auto found = environment.find(name);
  return found != environment.end() ? found->second : std::string();
}

fs::path HomeFolder(const TEnvironment& environment) {
  const std::string home = Lookup(environment, "HOME");
  // An empty HOME counts as unset. The password database comes next, and last the temporary
  // folder, whose lookup throws if it fails.
  if (!home.empty()) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
    return entry->pw_dir;
  }
  return fs::temp_directory_path();
}

// "$HOME/Documents" or "/abs/path", quotes removed; empty when the value is
// not an absolute folder.
fs::path ExpandUserDir(std::string value, const fs::path& home) {
  // Quotes are stripped only when they enclose the whole value. With home /home/u, "$HOME/Docs" in
  // quotes gives /home/u/Docs.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  constexpr std::string_view kHome = "$HOME";
  if (value.starts_with(kHome)) {
    value = home.string() + value.substr(kHome.size());
  }
  const fs::path path(value);
  // A relative result comes back empty, which sends each caller on to its next fallback.
  return path.is_absolute() ? path : fs::path();
}

fs::path DocumentsFromUserDirs(const TEnvironment& environment, const fs::path& home) {
  fs::path config(Lookup(environment, "XDG_CONFIG_HOME"));
  // XDG_CONFIG_HOME counts only when it is absolute. A missing file makes getline fail at once, so
  // the function returns empty.
  if (!config.is_absolute()) config = home / ".config";
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    // The first matching line wins. A line with leading spaces, or one commented out, never
    // matches.
    if (line.starts_with(kKey)) return ExpandUserDir(line.substr(kKey.size()), home);
  }
  return {};
}

}  // namespace

TUserBaseFolders FindUserBaseFolders(const TEnvironment& environment) {
  const fs::path home = HomeFolder(environment);
  TUserBaseFolders base;
  base.dataHome = Lookup(environment, "XDG_DATA_HOME");
  if (!base.dataHome.is_absolute()) base.dataHome = home / ".local" / "share";
  // Documents come from the variable, then from the user-dirs file, then from home/Documents. Each
  // later source is used only when the earlier ones gave nothing.
  base.documents = ExpandUserDir(Lookup(environment, "XDG_DOCUMENTS_DIR"), home);
  if (base.documents.empty()) base.documents = DocumentsFromUserDirs(environment, home);
  if (base.documents.empty()) base.documents = home / "Documents";
  return base;
}

TAppFolders MakeAppFolders(const TAppIdentity& id, const TUserBaseFolders& base) {
  TAppFolders folders;
  folders.AppDataPath = base.dataHome / FolderFromIdentity(id.AppFolder);
  folders.MyDocsPath = base.documents;
  folders.ProjectFolder = base.documents / FolderFromIdentity(id.AppProjectsFolder);
  folders.SettingsFilePath = folders.AppDataPath / "Pref.ini";
  const std::array<const std::string*, 6> names = {
      &id.CabinetsFolder, &id.RiggingsFolder,  &id.TexturesFolder,
      &id.SoundSystemsFolder, &id.OrnamentsFolder, &id.TemplatesFolder};
  // LibraryFolders[i] follows the order of names, so the index tells which library a folder holds.
  for (size_t i = 0; i < names.size(); ++i) {
    folders.LibraryFolders[i] = folders.AppDataPath / FolderFromIdentity(*names[i]);
  }
  return folders;
}

int CreateAppFolders(const TAppFolders& folders) {
  int failures = 0;
  const auto create = [&](const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // An existing folder is not an error, and the is_directory test also counts a path that exists
    // as a plain file. A return of zero means every folder is in place.
    if (error || !fs::is_directory(path, error)) ++failures;
  };
  create(folders.AppDataPath);
  create(folders.ProjectFolder);
  for (const fs::path& path : folders.LibraryFolders) create(path);
  return failures;
}

}  // namespace lumira
