// Every project of the fuzz corpus rebuilt (sources, zones, microphones
// and overlays): a file the reader accepts, whatever numbers it holds,
// builds only what the project can hold (no crash, no index outside a
// list); a refused one leaves a status.
#include <gtest/gtest.h>

#include <filesystem>

#include "measure_world.h"
#include "projectio/project_opener.h"
#include "sources/cabinet_world.h"
#include "zones/zones_world.h"

namespace lumira {
namespace {

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(LUMIRA_FUZZ_CORPUS_DIR "/project")) {
    if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path());
  }
  return files;
}

TEST(ProjectCorpus, EveryFileIsRebuiltOrRefusedWithAStatus) {
  const auto files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  int rebuilt = 0;
  for (const auto& file : files) {
    rProjectFile record;
    const FileStatus read = LoadProjectFile(file, record, "Lumira3D");
    if (!read) {
      EXPECT_NE(read.Code(), FileStatusCode::Ok) << file;
      continue;
    }
    ++rebuilt;
    TCabinetWorld sources;
    TWindowSettings window;
    TOpenHooks hooks;
    hooks.CreateCabinet = [&](const TNewCabinet& spec) { return sources.cabinets.CreateCabinet(spec); };
    hooks.Groups.Lookup = &sources.lookup;
    RebuildProject(record, file, *sources.project, sources.document.Layers(), window, hooks);
    EXPECT_EQ(sources.project->NDSPProcess(), static_cast<int>(record.DSPProcess.size())) << file;
    EXPECT_TRUE(sources.document.Layers().Contains(&sources.document.Layers().SelectedLayer()));

    test::TZonesWorld venue;
    TOpenHooks zoneHooks;
    zoneHooks.CreateZone = [&](const TNewZone& spec) { return venue.zones.CreateMappingZone(spec); };
    RebuildProject(record, file, *venue.project, venue.document.Layers(), window, zoneHooks);
    EXPECT_EQ(venue.project->NMappingZones(), static_cast<int>(record.MappingZones.size())) << file;
    for (const auto& zone : venue.project->MappingZones) {
      EXPECT_TRUE(venue.document.Layers().Contains(zone->MyLayer())) << file;
    }

    test::TMeasureWorld measures;
    TOpenHooks measureHooks;
    measureHooks.CreateMeasurePoint = [&](const TNewMic& spec) { return measures.mics.CreateMeasurePoint(spec); };
    measureHooks.CreateOverlay = [&](const TNewOverlay& spec) {
      return measures.overlays.AddOverlay(spec.Mag, spec.Phase, spec.Color, false, spec.Name, spec.Visible, false);
    };
    RebuildProject(record, file, *measures.project, measures.document.Layers(), window, measureHooks);
    EXPECT_EQ(measures.project->NMics(), static_cast<int>(record.Measures.size())) << file;
    EXPECT_EQ(measures.project->NOverlays(), record.OverlaysSize > 0 ? static_cast<int>(record.Overlays.size()) : 0)
        << file;
  }
  EXPECT_GT(rebuilt, 0);
}

}  // namespace
}  // namespace lumira
