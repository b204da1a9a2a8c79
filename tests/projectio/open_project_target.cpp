#include "open_project_target.h"

#include <filesystem>
#include <memory>

#include "document/bulk_edit_guard.h"
#include "engine/physical_space.h"
#include "fake_file_builders.h"
#include "measure_world.h"
#include "platform/memory_service.h"
#include "platform/service_registry.h"
#include "projectio/project_opener.h"
#include "projectio/stored_ranges.h"
#include "projectio/zone_records.h"
#include "sources/cabinet_world.h"
#include "zones/zones_world.h"

namespace lumira::test {
namespace {

constexpr std::string_view kSoft = "Lumira3D";
// Few enough objects that every input builds within the fuzzer's time:
// what it looks for is a fault, not the most an open holds.
constexpr int64_t kFuzzedObjects = 1000;

// A small machine: the memory checks coarsen the maps of large zones, as
// they would there, instead of the run taking all the memory it may.
std::shared_ptr<IMemoryService> SmallMachine() {
  auto memory = std::make_shared<ScriptedMemoryService>();
  memory->system.totalBytes = uint64_t{1} << 30;
  memory->system.availableBytes = uint64_t{256} << 20;
  return memory;
}

// Objects are built with the project's events off, as the window does.
TBulkEditFlags Loading() {
  TBulkEditFlags flags = TBulkEditFlags::Nothing();
  flags.EventsEnabled = false;
  flags.CalcHitPointEnabled = false;
  flags.DontCalcMICS = true;
  return flags;
}

// The record rebuilt into a world's project, with the events off.
template <class World>
void Build(World& world, const rProjectFile& record, TFakeFileBuilders& builders,
           const std::filesystem::path& file = "fuzz.L3DPrj") {
  TWindowSettings window;
  TBulkEditGuard guard(world.document, Loading());
  RebuildProject(record, file, *world.project, world.document.Layers(), window, builders);
}

std::string Sources(const rProjectFile& record) {
  TCabinetWorld world;
  TFakeFileBuilders hooks;
  hooks.cabinets = &world.cabinets;
  hooks.lookup = &world.lookup;
  Build(world, record, hooks);
  if (world.project->NDSPProcess() != static_cast<int>(record.DSPProcess.size())) return "processes lost";
  if (!world.document.Layers().Contains(&world.document.Layers().SelectedLayer())) return "no active layer";
  return {};
}

std::string Zones(const rProjectFile& record) {
  TZonesWorld world;
  TFakeFileBuilders hooks;
  hooks.zones = &world.zones;
  Build(world, record, hooks, world.dir / "fuzz.L3DPrj");
  TAcousticProject& project = *world.project;
  if (project.NMappingZones() != static_cast<int>(record.MappingZones.size())) return "zones lost";
  for (const auto& zone : project.MappingZones) {
    if (!world.document.Layers().Contains(zone->MyLayer())) return "a zone off the layer list";
  }
  if (project.CalcMemoryInAllMaps(project.PhysicalSpace().PixelToMeters()) < 0) return "negative map memory";
  return {};
}

std::string Measures(const rProjectFile& record) {
  TMeasureWorld world;
  TFakeFileBuilders hooks;
  hooks.mics = &world.mics;
  hooks.overlays = &world.overlays;
  Build(world, record, hooks);
  if (world.project->NMics() != static_cast<int>(record.Measures.size())) return "microphones lost";
  const int overlays = record.OverlaysSize > 0 ? static_cast<int>(record.Overlays.size()) : 0;
  if (world.project->NOverlays() != overlays) return "overlays lost";
  return {};
}

}  // namespace

std::string OpenProjectBytes(std::span<const uint8_t> bytes) {
  ScopedService<IMemoryService> memory(SmallMachine());
  rProjectFile record;
  // No file to name for what it is: the bytes are the project's.
  const FileStatus read = ReadChosenFile(
      {}, TDocumentKind::Project, kSoft, record,
      [&](rProjectFile& into) {
        ByteReader in(bytes);
        return DecodeProjectFile(in, into, kSoft);
      },
      [](const rProjectFile& r) { return CheckProjectRecordWithin(r, kFuzzedObjects); });
  if (!read) return read.Message().empty() ? "refused without a message" : "";
  for (const auto& part : {Sources, Zones, Measures}) {
    if (std::string broken = part(record); !broken.empty()) return broken;
  }
  return {};
}

}  // namespace lumira::test
