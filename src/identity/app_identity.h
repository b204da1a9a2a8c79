#pragma once
// The application identity: product names, folder names, extensions,
// update address and the file-dialog filters built from them. The values
// come from section "AppInfo" of the install file "app.dat"; the built-in
// ones hold only while that file is missing.

#include <string>

namespace lumira {

class TMemIniFile;

struct TAppIdentity {
  // Read from "app.dat".
  std::string SoftwareName;
  std::string AppBrand;
  std::string AppCaption;
  std::string BetaTestText;
  std::string WebAddress;
  std::string SupportEmail;
  std::string CopyrightText;
  std::string NewProjectName;
  std::string AppFolder;          // "\Lumira3D": a leading '\' is a separator
  std::string AppProjectsFolder;  // "\Lumira3D Projects"
  std::string UpdateVersionFileName;
  std::string UpdateBaseURL;      // empty: no update check
  std::string ProjectFileExt;

  // Fixed names.
  std::string CabinetsFolder = "\\Cabinets";
  std::string RiggingsFolder = "\\Riggings";
  std::string TexturesFolder = "\\Textures";
  std::string SoundSystemsFolder = "\\SoundSystems";
  std::string OrnamentsFolder = "\\Ornaments";
  std::string TemplatesFolder = "\\Templates";
  std::string VenueFileExt = ".venue";
  std::string OverlayFileExt = ".overlay";

  // File-dialog filters ("text|*.ext|...").
  std::string ProjectFileFilter;
  std::string ProjectFileFilterAll;
  std::string VenueFileFilter;
  std::string OverlayFileFilter = "Overlay File|*.overlay";
  std::string SoundSystemFileFilter = "Sound System File|*.system";
  std::string LibraryFilesFilter;
};

// The identity in force when "app.dat" is missing.
TAppIdentity BuiltInIdentity();

// Reads the thirteen keys of section "AppInfo" (names without regard to
// case); an absent key gives an empty text, except SOFTWARE_NAME
// ("AppName"), NEW_PROJECT_NAME ("NewProject") and PROJECTFILE_EXT
// (".L3DPrj"). BRAND holds Base64 text and is decoded; text that does not
// decode gives an empty brand. The filters are rebuilt from the result.
TAppIdentity ReadApplicationInfo(const TMemIniFile& appInfo);

// Rebuilds the project and venue filters from the names and extensions.
void RebuildFilters(TAppIdentity& identity);

}  // namespace lumira
