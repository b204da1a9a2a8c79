#pragma once
// Overlays in files: the record of one overlay (shared by projects and
// overlay files) and the overlay file of a list of overlays. The file's
// limits are checked before anything is written: a count byte that
// wrapped or a curve cut short would write a file that reads back as
// something else.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/system_files.h"

namespace lumira {

class TOverlay;
struct TAppVersion;

inline constexpr int kMaxOverlaysInFile = 255;
inline constexpr int kOverlayFileMajorVer = 3;
inline constexpr int kOverlayFileMinorVer = 0;

// IDnumber, name, visibility, IsSelected False, colour, the number of
// points and the values from index 0. False (the record untouched) when
// the overlay holds more values than the record's 1001.
bool OverlayToProjectRecord(const TOverlay& overlay, rPRJOverlay& record);

// The stored values of one curve, all 1001 of them.
std::vector<double> StoredCurve(const std::array<LeDouble, kOverlayPoints>& stored);

// A document header: the software name, the file version and the running
// program's four version numbers. False when a version number lies outside
// 0..255.
bool FillDocumentHeader(rPRJHeaderFile& header, std::string_view softwareName, int fileMajor, int fileMinor,
                        const TAppVersion& version);

// The overlay file of `overlays`, in list order; an empty text, or the
// message saying why the file cannot hold them.
std::string BuildOverlayFile(std::span<TOverlay* const> overlays, std::string_view softwareName,
                             const TAppVersion& version, rOverlayFile& file);

// The messages of a refused export.
std::string TooManyOverlaysMessage(std::size_t count);
std::string TooManyPointsMessage(const TOverlay& overlay);
inline constexpr std::string_view kVersionOutOfRangeMessage =
    "The program's version cannot be written into the file. Nothing was saved.";

}  // namespace lumira
