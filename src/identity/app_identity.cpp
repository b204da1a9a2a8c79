/*
 * Builds the program's identity either from fixed values or from the "AppInfo" section of the
 * parsed install file, and derives the file-dialog filters from its names and extensions.
 * ReadApplicationInfo fills each read field, decodes the Base64 brand, and ends with
 * RebuildFilters so the project and venue filters match the name and extension it read;
 * BuiltInIdentity sets its filters directly instead. Both paths use the same fixed library filter
 * text.
 */
#include "identity/app_identity.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "files/base64_loader.h"
#include "settings/ini_file.h"

namespace lumira {
namespace {

constexpr std::string_view kSection = "AppInfo";
constexpr std::string_view kLibraryFilter =
    "All Types |*.cabinet;*.rigging;*.ornament;*.system;*.png;*.jpeg;*.jpg|"
    "Cabinet Model|*.cabinet|Rigging Model|*.rigging|Ornament Model|*.ornament|"
    "Sound System|*.system|PNG Texture|*.png|JPEG Texture|*.jpeg|JPG Texture|*.jpg|All|*.*";

// Text that does not decode gives an empty brand, never part of one; the decoded bytes become the
// string as they are, with no check of their encoding.
std::string DecodeBrand(std::string_view text) {
  std::vector<uint8_t> bytes;
  if (!DecodeBase64Text(text, bytes)) return {};
  return {bytes.begin(), bytes.end()};
}

}  // namespace

void RebuildFilters(TAppIdentity& id) {
  // Example: SoftwareName "Lumira3D" and ProjectFileExt ".L3DPrj" give "Lumira3D Project
  // File|*.L3DPrj", and ProjectFileFilterAll appends "|All|*.*" to that.
  id.ProjectFileFilter = id.SoftwareName + " Project File|*" + id.ProjectFileExt;
  id.VenueFileFilter = "Venue File|*" + id.VenueFileExt;
  id.ProjectFileFilterAll = id.ProjectFileFilter + "|All|*.*";
  // The overlay and sound-system filters are fixed in the struct and are not rebuilt here.
  id.LibraryFilesFilter = std::string(kLibraryFilter);
}

TAppIdentity BuiltInIdentity() {
  TAppIdentity id;
  id.SoftwareName = "Lumira3D";
  id.AppBrand = "Lumira Audio Lab";
  id.AppCaption = "Lumira 3D";
  id.BetaTestText = "[Beta-Test version]";
  id.WebAddress = "https://lumira3d.example.org/";
  id.SupportEmail = "support@lumira3d.example.org";
  id.CopyrightText = "2026 Lumira Audio Lab";
  id.NewProjectName = "NewProject";
  id.AppFolder = "\\Lumira3D";
  id.AppProjectsFolder = "\\Lumira3D Projects";
  id.UpdateVersionFileName = "Lumira3DupdateVersion.txt";
  // No update server of our own yet: an empty address switches the check off.
  id.UpdateBaseURL = "";
  id.ProjectFileExt = ".L3DPrj";
  // The built-in project filters keep the caption's spelling.
  id.ProjectFileFilter = "Lumira 3D Project File|*.L3DPrj";
  id.ProjectFileFilterAll = "Lumira 3D Project File|*.L3DPrj|All|*.*";
  id.VenueFileFilter = "Venue File|*.venue";
  id.LibraryFilesFilter = std::string(kLibraryFilter);
  return id;
}

TAppIdentity ReadApplicationInfo(const TMemIniFile& ini) {
  TAppIdentity id;
  // With the key absent, "AppName" also ends up in the project filter, since RebuildFilters builds
  // it from SoftwareName.
  id.SoftwareName = ini.ReadString(kSection, "SOFTWARE_NAME", "AppName");
  id.AppBrand = DecodeBrand(ini.ReadString(kSection, "BRAND", ""));
  id.AppCaption = ini.ReadString(kSection, "APP_CAPTION", "");
  id.BetaTestText = ini.ReadString(kSection, "BETATEST", "");
  id.WebAddress = ini.ReadString(kSection, "WEB", "");
  id.SupportEmail = ini.ReadString(kSection, "EMAIL", "");
  id.CopyrightText = ini.ReadString(kSection, "COPYRIGHT", "");
  id.NewProjectName = ini.ReadString(kSection, "NEW_PROJECT_NAME", "NewProject");
  id.AppFolder = ini.ReadString(kSection, "APP_FOLDER", "");
  id.AppProjectsFolder = ini.ReadString(kSection, "APPPRJ_FOLDER", "");
  id.UpdateVersionFileName = ini.ReadString(kSection, "NAME_FILEVERSION", "");
  id.UpdateBaseURL = ini.ReadString(kSection, "URL_DESCARGA", "");
  id.ProjectFileExt = ini.ReadString(kSection, "PROJECTFILE_EXT", ".L3DPrj");
  // Must run after every field is read, because the filters are built from SoftwareName,
  // ProjectFileExt and VenueFileExt.
  RebuildFilters(id);
  return id;
}

}  // namespace lumira
