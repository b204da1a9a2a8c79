// The developer tab's read-outs and input checks.

#include "results/developer_tools.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/number_text.h"
#include "platform/picture_decoder.h"
#include "scene/graphics_helpers.h"
#include "results/memory_readout.h"
#include "scene/environment.h"

namespace lumira {

namespace {

// Values are shown as the words "True" and "False".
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
  // The refresh comes before the lines are built, so MemInstalled and MemAvailable hold fresh
  // values.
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
  // A name shorter than three characters gives a shorter head; "012icon.png" reads as 12, while
  // "7.png" fails because parsing stops at the dot before the end of the head, and "-12" parses
  // but is rejected as negative.
  const std::string_view head = fileName.substr(0, 3);
  int slot = 0;
  const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), slot);
  if (error != std::errc() || end != head.data() + head.size()) return std::nullopt;
  if (slot < 0 || slot >= slotCount) return std::nullopt;
  return slot;
}

int LoadImageListFromFiles(IImageList& list, int itemCount, const std::vector<std::string>& files) {
  int replaced = 0;
  for (const std::string& file : files) {
    // Only the file name is read for the slot, so the directories in the path have no effect.
    const std::optional<int> slot = ImageSlotOfFileName(std::filesystem::path(file).filename().string(), itemCount);
    TBitmap picture;
    if (!slot || !LoadPictureFile(file, picture)) continue;
    // A file counts as replaced only when SetImageListBitmap returns the slot it was given.
    if (SetImageListBitmap(list, *slot, picture) == *slot) ++replaced;
  }
  return replaced;
}

std::optional<uint32_t> LightColorFromText(std::string_view text) {
  // At most one leading '$' is removed, so "$FF00FF00" gives 0xFF00FF00.
  if (!text.empty() && text.front() == '$') text.remove_prefix(1);
  uint32_t color = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), color, 16);
  // Text that is empty, has characters that are not hex digits, or holds a value too large for 32
  // bits gives nullopt.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return color;
}

std::vector<std::string> AngleOfViewLines(double angleOfView, double cameraZ, double rotationX) {
  return {"Angle Of View : " + FormatGeneral(angleOfView), "Camera Z : " + FormatGeneral(cameraZ),
          "RotationAngle X : " + FormatGeneral(rotationX)};
}

std::vector<std::string> LightRotationLines(double x, double y, double z) {
  return {"RotationAngle.X : " + FormatGeneral(x), "RotationAngle.Y : " + FormatGeneral(y),
          "RotationAngle.Z : " + FormatGeneral(z)};
}

std::optional<double> CellSizeFromText(std::string_view text) {
  const std::optional<double> size = ParseNumber(text);
  // The negated comparison also rejects NaN, as well as zero and negative values.
  if (!size || !(*size > 0)) return std::nullopt;
  return size;
}

}  // namespace lumira
