#pragma once
// The developer tab's read-outs and the checks of its inputs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumira {

class IImageList;
class TAcousticProject;

// "Get Mapping Flags": one line per calculation flag of the project.
std::vector<std::string> MappingFlagsLines(TAcousticProject& project);

// "Calc Mem Used": the maps' memory at the current cell size, the
// program's working set, the cell size and the machine's memory (read
// afresh into the project first).
std::vector<std::string> CalcMemUsedLines(TAcousticProject& project, double pixelToMeters);

// The image-list slot a picture file replaces: its name's first three
// characters read as a whole number. nullopt when they are not one, or
// when the number is negative or not below `slotCount`.
std::optional<int> ImageSlotOfFileName(std::string_view fileName, int slotCount);

// "Load Icons": every picture file whose name starts with a slot number
// below the list's item count replaces that item's picture; a file that
// does not load, or whose name does not start with one, is skipped.
// Returns how many items were replaced.
int LoadImageListFromFiles(IImageList& list, int itemCount, const std::vector<std::string>& files);

// The colour typed into the light tuning box: hexadecimal ARGB (with or
// without a leading "$"), else nullopt.
std::optional<uint32_t> LightColorFromText(std::string_view text);

// The camera read-out after an angle-of-view change.
std::vector<std::string> AngleOfViewLines(double angleOfView, double cameraZ, double rotationX);
// The tuned light's rotation about X, Y and Z.
std::vector<std::string> LightRotationLines(double x, double y, double z);

// A map cell size typed into the developer tab: a positive number of
// metres, else nullopt (a zero or negative size would divide the zones'
// sizes by it).
std::optional<double> CellSizeFromText(std::string_view text);

}  // namespace lumira
