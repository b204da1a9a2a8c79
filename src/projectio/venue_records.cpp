// Venue files.
#include "projectio/venue_records.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/layer_list.h"
#include "engine/physical_space.h"
#include "files/project_file.h"
#include "model/acoustic_project.h"
#include "model/ornament.h"
#include "projectio/layer_records.h"
#include "projectio/saved_pictures.h"
#include "projectio/stored_ranges.h"
#include "projectio/zone_records.h"

namespace lumira {
namespace {

// The layers the venue's objects sit on, each once, in order of first use.
std::vector<const TZeLayer*> UsedLayers(const TAcousticProject& project) {
  std::vector<const TZeLayer*> used;
  const auto use = [&used](const TZeControl3D& object) {
    const TZeLayer* layer = object.MyLayer();
    // An object without a layer adds nothing, and a layer already listed is skipped: zones on A,
    // B, A and then an ornament on C give A, B, C.
    if (layer != nullptr && std::find(used.begin(), used.end(), layer) == used.end()) used.push_back(layer);
  };
  // Zones are visited before ornaments, so the layers of the zones come first; this is the order
  // the stored layer list gets.
  for (const auto& zone : project.MappingZones) use(*zone);
  for (const auto& ornament : project.Ornaments) use(*ornament);
  return used;
}

// Stored layer numbers to the layers made from them; numbers outside the
// table or carried by no stored layer give the global layer.
class TLayerTable {
public:
  // Every slot starts null, so a number never passed to Set falls through to the global layer in
  // At.
  explicit TLayerTable(const TLayerList& layers) : layers_(layers) { table_.fill(nullptr); }
  void Set(int32_t stored, TZeLayer& layer) {
    // Numbers outside 0 to 255 are dropped. When two stored layers carry the same number, the
    // later one wins.
    if (stored >= 0 && stored < static_cast<int32_t>(table_.size())) table_[static_cast<std::size_t>(stored)] = &layer;
  }
  TZeLayer& At(int32_t stored) const {
    const bool inTable = stored >= 0 && stored < static_cast<int32_t>(table_.size());
    TZeLayer* layer = inTable ? table_[static_cast<std::size_t>(stored)] : nullptr;
    // For example, -1, 300, or 7 with no stored layer 7 each give layers_.GlobalLayer().
    return layer != nullptr ? *layer : layers_.GlobalLayer();
  }

private:
  // Held by reference, so the layer list must outlive the table.
  const TLayerList& layers_;
  // One slot for each stored number from 0 to 255.
  std::array<TZeLayer*, 256> table_{};
};

// `stored` is a copy, so clearing IsSelected here (and IsLocked in ImportVenue) leaves the record
// untouched. ZoneSpecFromRecord resolves the layer against the existing list, so it is replaced by
// the layer made for the import. A null zone from the builder is skipped without error. The
// picture is looked up in the folder beside the venue file.
void ImportZone(rPRJMappingZone stored, TZeLayer& layer, const std::filesystem::path& file, int fileMajor,
                const TLayerList& layers, IRecordBuilders& builders) {
  stored.IsSelected = 0;
  TNewZone spec = ZoneSpecFromRecord(stored, layers);
  spec.Layer = &layer;
  TMappingZone* zone = builders.CreateZone(spec);
  if (zone == nullptr) return;
  ApplyZoneRecord(stored, fileMajor, PictureFolderOf(file), *zone);
  // The flag tells the builder whether the file carried a reference line, which holds from major
  // version 4 on.
  builders.ZoneFilled(*zone, FileHasZoneReference(fileMajor));
}

}  // namespace

FileStatus BuildVenueRecord(const TAcousticProject& project, std::string_view softName,
                            const TProgramVersion& version, rVenueFile& record) {
  const std::vector<const TZeLayer*> used = UsedLayers(project);
  // NLayers is an 8-bit field below, so 256 layers would wrap to 0. The check comes before
  // `record` is reset, which leaves it untouched on this failure.
  if (used.size() > 255) return FileStatus::InvalidData("more than 255 layers hold venue objects");
  // Reset so nothing from an earlier use of `record` survives. If FillHeader fails, the record is
  // returned half-filled.
  record = rVenueFile{};
  if (FileStatus header = FillHeader(record.Header, softName, version, kProjectFileMajorVersion, 0); !header) {
    return header;
  }
  rVenueStaticDataFile& s = record.GlobalStaticData;
  const TPhysicalSpace& space = project.PhysicalSpace();
  s.VenueLength.Set(space.VenueLength());
  s.VenueHeightVer.Set(space.VenueHeightVer());
  s.VenueWidthHor.Set(space.VenueWidthHor());
  s.NMappingZones.Set(project.NMappingZones());
  s.NLayers = static_cast<uint8_t>(used.size());
  s.NOrnaments.Set(project.NOrnaments());
  // Zones and ornaments keep project order. ImportVenue resolves each stored LayerID through the
  // NumID of the stored layers.
  record.MappingZones.resize(project.MappingZones.size());
  for (std::size_t i = 0; i < project.MappingZones.size(); ++i) {
    ZoneToProjectRecord(record.MappingZones[i], *project.MappingZones[i]);
  }
  record.Layers.resize(used.size());
  for (std::size_t i = 0; i < used.size(); ++i) LayerToProjectRecord(record.Layers[i], *used[i]);
  record.Ornaments.resize(project.Ornaments.size());
  for (std::size_t i = 0; i < project.Ornaments.size(); ++i) {
    OrnamentToProjectRecord(record.Ornaments[i], *project.Ornaments[i]);
  }
  return FileStatus::Ok();
}

FileStatus ReadVenueToImport(const std::filesystem::path& file, std::string_view softName, rVenueFile& record) {
  return ReadChosenFile(
      file, TDocumentKind::Venue, softName, record,
      [&](rVenueFile& read) { return LoadVenueFile(file, read, softName); }, CheckVenueRecord);
}

FileStatus ExportVenue(const TAcousticProject& project, std::string_view softName, const TProgramVersion& version,
                       const std::filesystem::path& file) {
  rVenueFile record;
  // The record is checked before any file is written, and SaveWithPictures runs the save lambda,
  // which captures this same record.
  if (FileStatus built = BuildVenueRecord(project, softName, version, record); !built) return built;
  if (FileStatus fits = CheckBeforeSaving(record, CheckVenueRecord); !fits) return fits;
  return SaveWithPictures(project, file, record.MappingZones, [&] { return SaveVenueFile(file, record); });
}

int64_t ObjectsImported(const rVenueFile& record) {
  // A file without layers brings its zones plus the one new layer, and no ornaments: 3 zones give
  // 4. Otherwise ObjectsIn does the count.
  return record.Layers.empty() ? 1 + static_cast<int64_t>(record.MappingZones.size()) : ObjectsIn(record);
}

void ImportVenue(const rVenueFile& record, const std::filesystem::path& file, const TLayerList& layers,
                 IRecordBuilders& builders) {
  // The major version decides the texture sides and whether a reference line is read in
  // ApplyZoneRecord.
  const int fileMajor = record.Header.FileMajorVer.Get();
  if (record.Layers.empty()) {
    TZeLayer& layer = builders.AddLayer();
    // For example, a file named hall.venue gives a layer named hall.
    layer.SetName(file.stem().string());
    for (rPRJMappingZone stored : record.MappingZones) {
      // Each zone is a fresh copy, so unlocking it here does not touch the record.
      stored.IsLocked = 0;
      ImportZone(stored, layer, file, fileMajor, layers, builders);
    }
    return;
  }
  // All the layers are created before any object, so every stored number is already in the table
  // when the zones and ornaments look it up.
  TLayerTable table(layers);
  for (const rPRJLayer& stored : record.Layers) {
    TZeLayer& layer = builders.AddLayer();
    layer.SetName(stored.Name.Text());
    layer.Color = stored.Color;
    layer.SetIsLocked(stored.IsLocked != 0);
    layer.SetVisible(stored.Visible != 0);
    layer.Active = stored.Active != 0;
    table.Set(stored.NumID, layer);
  }
  for (const rPRJMappingZone& stored : record.MappingZones) {
    // Zones are made before ornaments, each on the new layer its stored LayerID maps to.
    ImportZone(stored, table.At(stored.LayerID), file, fileMajor, layers, builders);
  }
  for (const rPRJOrnament& stored : record.Ornaments) {
    CreateOrnamentFromRecord(stored, {}, table.At(stored.LayerID), builders);
  }
}

}  // namespace lumira
