/*
 * Turns overlays into the fixed-size records of the overlay file and back into value lists.
 * BuildOverlayFile checks the overlay count, then fills the header through FillDocumentHeader,
 * then one record per overlay through OverlayToProjectRecord. It returns a message as soon as any
 * step refuses; an empty text means the file is complete. StoredCurve is the reading side and
 * gives every stored value of a curve.
 */
#include "measure/overlay_records.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "identity/app_version.h"
#include "model/overlay.h"
#include "platform/printable_text.h"

namespace lumira {

namespace {

// A version part as a file byte (a part that is not a whole number counts
// as 0, as in the version's numbers); false outside 0..255.
bool VersionByte(const std::string& text, uint8_t& byte) {
  // For example, "12" gives 12; "12b" and "" count as 0; "300" and "-1" parse but fall outside a
  // byte and are refused.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) value = 0;
  if (value < 0 || value > 255) return false;
  byte = static_cast<uint8_t>(value);
  return true;
}

}  // namespace

bool OverlayToProjectRecord(const TOverlay& overlay, rPRJOverlay& record) {
  const std::size_t n = std::max(overlay.Mag.size(), overlay.Phase.size());
  // This is checked before the record is reset, so a refused overlay leaves the record as it was.
  // For example, 1001 magnitude values pass, while 1002 are refused even when phase holds fewer.
  if (n > kOverlayPoints) return false;
  record = rPRJOverlay{};
  record.IDnumber = overlay.IDnumber;
  record.Name.SetText(overlay.Name);
  record.Visible = overlay.Visible ? 1 : 0;
  record.IsSelected = 0;
  record.Color = overlay.Color;
  // The stored count is the magnitude curve's length only; slots past the copied values keep the
  // zeros of the reset record.
  record.NPointsSaved = static_cast<int32_t>(overlay.Mag.size());
  for (std::size_t i = 0; i < overlay.Mag.size(); ++i) record.MagData[i].Set(overlay.Mag[i]);
  for (std::size_t i = 0; i < overlay.Phase.size(); ++i) record.PhaseData[i].Set(overlay.Phase[i]);
  return true;
}

std::vector<double> StoredCurve(const std::array<LeDouble, kOverlayPoints>& stored) {
  std::vector<double> values(stored.size());
  // Every slot is read, whatever the record's saved count.
  for (std::size_t i = 0; i < stored.size(); ++i) values[i] = stored[i].Get();
  return values;
}

bool FillDocumentHeader(rPRJHeaderFile& header, std::string_view softwareName, int fileMajor, int fileMinor,
                        const TAppVersion& version) {
  std::array<uint8_t, 4> bytes{};
  const std::array<const std::string*, 4> parts = {&version.AppMajorVersion, &version.AppMinorVersion,
                                                   &version.AppReleaseVersion, &version.AppBuildVersion};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // All four parts are checked before the header is reset, so a refused version leaves the
    // header untouched.
    if (!VersionByte(*parts[i], bytes[i])) return false;
  }
  header = rPRJHeaderFile{};
  header.SoftType.SetText(softwareName);
  header.FileMajorVer.Set(fileMajor);
  header.FileMinorVer.Set(fileMinor);
  header.MajorVersion = bytes[0];
  header.MinorVersion = bytes[1];
  header.ReleaseVersion = bytes[2];
  header.BuildVersion = bytes[3];
  return true;
}

std::string BuildOverlayFile(std::span<TOverlay* const> overlays, std::string_view softwareName,
                             const TAppVersion& version, rOverlayFile& file) {
  // Checked first so the count byte written below cannot wrap: 255 overlays fit, and 256 are
  // refused before the file is reset.
  if (overlays.size() > static_cast<std::size_t>(kMaxOverlaysInFile)) return TooManyOverlaysMessage(overlays.size());
  file = rOverlayFile{};
  if (!FillDocumentHeader(file.Header, softwareName, kOverlayFileMajorVer, kOverlayFileMinorVer, version)) {
    return std::string(kVersionOutOfRangeMessage);
  }
  file.Overlays.resize(overlays.size());
  for (std::size_t i = 0; i < overlays.size(); ++i) {
    if (!OverlayToProjectRecord(*overlays[i], file.Overlays[i])) return TooManyPointsMessage(*overlays[i]);
  }
  file.NOverlays = static_cast<uint8_t>(overlays.size());
  file.NewDataSize = 0;
  return {};
}

std::string TooManyOverlaysMessage(std::size_t count) {
  return "An overlay file holds at most " + std::to_string(kMaxOverlaysInFile) + " overlays, and " +
         std::to_string(count) + " are ticked. Nothing was saved.";
}

std::string TooManyPointsMessage(const TOverlay& overlay) {
  return "The overlay " + QuotedName(overlay.Name) + " has more than " + std::to_string(kOverlayPoints) +
         " points and cannot be saved. Nothing was saved.";
}

}  // namespace lumira
