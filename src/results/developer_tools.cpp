// The developer tab's read-outs and input checks.

#include "results/developer_tools.h"

#include <charconv>
#include <cmath>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/number_text.h"
#include "results/memory_readout.h"
#include "scene/environment.h"

namespace lumira {

namespace {

std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

std::vector<std::string> MappingFlagsLines(TAcousticProject& project) {
  return {"ContinuousRender: " + BoolText(project.ContinuousRender()),
          "EventsEnabled: " + BoolText(project.EventsEnabled()),
          "DontSumAllMaps: " + BoolText(project.DontSumAllMaps),
          "ForceCalculation: " + BoolText(project.ForceCalculation),
          "FAllMapsThread.Active: " + BoolText(!project.AllMapsThread().Stopped())};
}

std::vector<std::string> CalcMemUsedLines(TAcousticProject& project, double pixelToMeters) {
  project.RefreshMemoryStatus();
  return {"Calculo de maps: " + std::to_string(project.CalcMemoryInAllMaps(pixelToMeters)) + " MB",
          "",
          "GetMemoryUsage : " + std::to_string(WorkingSetMB(GetOwnProcessMemoryUsage())) + " MB",
          "PixelToMeters : " + FormatGeneral(pixelToMeters),
          "",
          "Memory install: " + std::to_string(project.MemInstalled),
          "Total Available: " + std::to_string(project.MemAvailable),
          "Available to Use: " + std::to_string(project.MaxMemoryToUse())};
}

std::optional<int> ImageSlotOfFileName(std::string_view fileName, int slotCount) {
  const std::string_view head = fileName.substr(0, 3);
  int slot = 0;
  const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), slot);
  if (error != std::errc() || end != head.data() + head.size()) return std::nullopt;
  if (slot < 0 || slot >= slotCount) return std::nullopt;
  return slot;
}

std::optional<double> CellSizeFromText(std::string_view text) {
  const std::optional<double> size = ParseNumber(text);
  if (!size || !(*size > 0)) return std::nullopt;
  return size;
}

}  // namespace lumira
