#pragma once
// The developer tab's read-outs and the checks of its inputs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumira {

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

// A map cell size typed into the developer tab: a positive number of
// metres, else nullopt (a zero or negative size would divide the zones'
// sizes by it).
std::optional<double> CellSizeFromText(std::string_view text);

}  // namespace lumira
