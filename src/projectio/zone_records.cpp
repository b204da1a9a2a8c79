// Listening zones and their records.
#include "projectio/zone_records.h"

#include <array>
#include <tuple>
#include <vector>

#include "document/layer_list.h"
#include "engine/memory_budget.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "projectio/point_records.h"
#include "projectio/record_checks.h"
#include "scene/environment.h"
#include "zones/zone_pictures.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

// These counts are the upper bounds for stored ordinals; a stored value at or above its count
// falls back to a default.
constexpr int kSurfaceTypeCount = 4;
constexpr int kMappingSidesCount = 3;
constexpr int kTextureTypeCount = 3;
constexpr uint32_t kCornerTypeCount = 4;

uint8_t Flag(bool value) { return value ? 1 : 0; }

// For example, stored 2 becomes TCornerType 2, while stored 9 keeps `fallback`.
TCornerType CornerOr(FileCornerType stored, TCornerType fallback) {
  return stored < kCornerTypeCount ? static_cast<TCornerType>(stored) : fallback;
}

// The four corners (cut, radii, kind) of a zone or of a record, in the
// same order, so one loop copies them either way.
template <class Zone>
auto ZoneCorners(Zone& z) {
  // std::tie yields tuples of references, so assigning through std::get writes the zone's or the
  // record's own fields. The order TL, TR, BL, BR must be the same for both types, because the
  // copy loops pair the corners by index.
  return std::array{std::tie(z.CornerTopLeft, z.TLXRadius, z.TLYRadius, z.TLCornerType),
                    std::tie(z.CornerTopRight, z.TRXRadius, z.TRYRadius, z.TRCornerType),
                    std::tie(z.CornerBotLeft, z.BLXRadius, z.BLYRadius, z.BLCornerType),
                    std::tie(z.CornerBotRight, z.BRXRadius, z.BRYRadius, z.BRCornerType)};
}

void FillTexture(rPRJMappingZone& record, const TMappingZone& zone) {
  record.ImageTextureType = static_cast<uint8_t>(zone.ImageTextureType);
  record.ImgTextureOpacity = zone.ImgTextureOpacity;
  record.ImgTextureRot = zone.ImgTextureRot;
  record.ImgTextureColor = zone.ImgTextureColor;
  record.ImageTextureHasTransparecy = Flag(zone.ImageTextureHasTransparecy);
  record.ImgTransparentColor = zone.ImgTransparentColor;
  record.ImgTranspTolerance = zone.ImgTranspTolerance;
  record.ImageTextureLibName.SetText(zone.ImageTextureLibName);
  // Only the bare name is stored; on reading, ApplyTexture joins it to the picture folder.
  record.ImageFileName.SetText(BareFileName(zone.ImageTexturePath));
  const TExtrudedShapeSides sides = zone.TextureSides();
  record.IsTextureSideFront = Flag(sides.Contains(TExtrudedShapeSide::Front));
  record.IsTextureSideShaft = Flag(sides.Contains(TExtrudedShapeSide::Shaft));
  record.IsTextureSideBack = Flag(sides.Contains(TExtrudedShapeSide::Back));
}

void ApplyTexture(const rPRJMappingZone& record, const fs::path& pictureFolder, TMappingZone& zone) {
  zone.ImageTextureType = OrdinalOr(record.ImageTextureType, kTextureTypeCount, TTextureType::zeaColor);
  zone.ImgTextureOpacity = record.ImgTextureOpacity;
  zone.ImgTextureRot = record.ImgTextureRot;
  zone.ImgTextureColor = record.ImgTextureColor;
  zone.ImageTextureHasTransparecy = record.ImageTextureHasTransparecy != 0;
  zone.ImgTransparentColor = record.ImgTransparentColor;
  zone.ImgTranspTolerance = record.ImgTranspTolerance;
  zone.ImageTextureLibName = BareFileName(record.ImageTextureLibName.Text());
  zone.ImageTexturePath = FileInFolder(pictureFolder, record.ImageFileName.Text()).string();
}

TExtrudedShapeSides StoredTextureSides(const rPRJMappingZone& record, int fileMajorVer) {
  // Files before major version 3 have no side flags, so their texture goes on the front only. From
  // version 3 on, three zero flags give an empty set.
  if (fileMajorVer < 3) return {TExtrudedShapeSide::Front};
  TExtrudedShapeSides sides;
  if (record.IsTextureSideFront) sides = sides.With(TExtrudedShapeSide::Front);
  if (record.IsTextureSideShaft) sides = sides.With(TExtrudedShapeSide::Shaft);
  if (record.IsTextureSideBack) sides = sides.With(TExtrudedShapeSide::Back);
  return sides;
}

}  // namespace

void ZoneToProjectRecord(rPRJMappingZone& record, const TMappingZone& zone) {
  // The record is reset so that the polygon vector appended to below starts empty and any field
  // not set here is zero.
  record = rPRJMappingZone{};
  record.ZoneName.SetText(zone.Name);
  record.Position = ToRecordPoint({static_cast<float>(zone.XBegin()), static_cast<float>(zone.YBegin()),
                                   static_cast<float>(zone.ZBegin())});
  record.Rotation = ToRecordPoint(zone.RotationAngle());
  record.RotCenter = ToRecordPoint(zone.RotationCenter());
  record.Width = zone.Width();
  record.Depth = zone.Depth();
  record.Height = zone.Height();
  record.Active = Flag(zone.Active());
  record.IsSelected = Flag(zone.IsObjectSelected());
  record.IsLocked = Flag(zone.IsLocked());
  record.ZoneType = static_cast<uint8_t>(zone.SurfaceType);
  record.MappingSides = static_cast<uint8_t>(zone.MappingSides());
  const auto from = ZoneCorners(zone);
  const auto to = ZoneCorners(record);
  for (std::size_t i = 0; i < from.size(); ++i) {
    // Each corner's cut becomes 0 or 1, its radii are copied, and its kind is cast to the file's
    // type.
    std::get<0>(to[i]) = Flag(std::get<0>(from[i]));
    std::get<1>(to[i]) = std::get<1>(from[i]);
    std::get<2>(to[i]) = std::get<2>(from[i]);
    std::get<3>(to[i]) = static_cast<FileCornerType>(std::get<3>(from[i]));
  }
  record.ListenLevel = zone.ListenLevel();
  record.TrapezWidth1 = zone.TrapezWidth1();
  record.TrapezWidth2 = zone.TrapezWidth2();
  record.TrapezHeight = zone.TrapezHeight();
  FillTexture(record, zone);
  // On reading, ZoneSpecFromRecord resolves this number through LayerAtOrGlobal.
  record.LayerID = zone.LayerNumber();
  // The count is stored beside the points. ZoneSpecFromRecord rebuilds the points from the
  // PolygonPoints vector, not from this count.
  record.NPolygonPoints = zone.NPolygonPoints();
  for (const TPoint3D& p : zone.PolygonPoints) record.PolygonPoints.push_back(ToRecordPoint(p));
  record.RefBeginPointX = zone.RefBeginPoint.X;
  record.RefBeginPointY = zone.RefBeginPoint.Y;
  record.RefEndPointX = zone.RefEndPoint.X;
  record.RefEndPointY = zone.RefEndPoint.Y;
  record.RefLength = zone.RefLength;
}

// Only what the builder needs to create the zone goes in here; ApplyZoneRecord sets the rest after
// creation.
TNewZone ZoneSpecFromRecord(const rPRJMappingZone& record, const TLayerList& layers) {
  TNewZone spec;
  spec.Name = record.ZoneName.Text();
  spec.Position = FromRecordPoint(record.Position);
  spec.Rotation = FromRecordPoint(record.Rotation);
  spec.Width = record.Width;
  spec.Depth = record.Depth;
  spec.Height = record.Height;
  spec.IsSelected = record.IsSelected != 0;
  // A stored kind of 4 or more becomes a rectangle.
  spec.Type = OrdinalOr(record.ZoneType, kSurfaceTypeCount, TSurfaceType::zeaRectangle);
  spec.IsActive = record.Active != 0;
  spec.IsLocked = record.IsLocked != 0;
  // The layer is resolved against the existing list; ImportZone overrides it with the newly made
  // layer.
  spec.Layer = &LayerAtOrGlobal(layers, record.LayerID);
  for (const Point3DArray& p : record.PolygonPoints) spec.Points.push_back(FromRecordPoint(p));
  return spec;
}

void ApplyZoneRecord(const rPRJMappingZone& record, int fileMajorVer, const fs::path& pictureFolder,
                     TMappingZone& zone) {
  // A stored value of 3 or more becomes zeaSPLOneSide.
  zone.SetMappingSides(OrdinalOr(record.MappingSides, kMappingSidesCount, TMappingSides::zeaSPLOneSide));
  zone.SetTextureSides(StoredTextureSides(record, fileMajorVer));
  const auto from = ZoneCorners(record);
  const auto to = ZoneCorners(zone);
  for (std::size_t i = 0; i < from.size(); ++i) {
    std::get<0>(to[i]) = std::get<0>(from[i]) != 0;
    std::get<1>(to[i]) = std::get<1>(from[i]);
    std::get<2>(to[i]) = std::get<2>(from[i]);
    // The zone's current kind is the fallback, so an out-of-range stored kind leaves the corner as
    // the builder made it.
    std::get<3>(to[i]) = CornerOr(std::get<3>(from[i]), std::get<3>(to[i]));
  }
  zone.SetListenLevel(static_cast<float>(record.ListenLevel));
  // Only trapezium zones take the trapezium sizes; other kinds ignore the stored values.
  if (zone.SurfaceType == TSurfaceType::zeaTrapezium) {
    zone.SetTrapezWidth1(record.TrapezWidth1);
    zone.SetTrapezWidth2(record.TrapezWidth2);
    zone.SetTrapezHeight(record.TrapezHeight);
  }
  ApplyTexture(record, pictureFolder, zone);
  zone.SetActive(record.Active != 0);
  zone.SetIsLocked(record.IsLocked != 0);
  // Selection follows the record, so a zone from ImportVenue, whose IsSelected was cleared, ends
  // up unselected.
  zone.SetIsObjectSelected(record.IsSelected != 0);
  // Older files leave the zone's reference line as built.
  if (FileHasZoneReference(fileMajorVer)) {
    zone.RefBeginPoint = {record.RefBeginPointX, record.RefBeginPointY};
    zone.RefEndPoint = {record.RefEndPointX, record.RefEndPointY};
    zone.RefLength = record.RefLength;
  }
}

void FitCellToZonesToRead(const std::vector<rPRJMappingZone>& zones, TAcousticProject& project) {
  constexpr double kBytesPerCell = 16;  // the summed map and the colour bitmap, as CalcMemoryInSumMaps counts
  project.RefreshMemoryStatus();
  // The estimate for a given cell size is each zone's cells along its width times its cells along
  // its depth, times 16 bytes, plus the project's summed-map memory at that size. If CellsAlong
  // gives 200 and 100 for a zone, that zone adds 20000 cells, or 320000 bytes.
  const auto need = [&](double cell) {
    double bytes = 0;
    for (const rPRJMappingZone& zone : zones) {
      bytes += static_cast<double>(CellsAlong(zone.Width, cell)) * CellsAlong(zone.Depth, cell) * kBytesPerCell;
    }
    return BytesToMB(bytes) + project.CalcMemoryInSumMaps(cell);
  };
  const double start = project.PhysicalSpace().PixelToMeters();
  double cell = start;
  while (need(cell) >= project.MaxMemoryToUse() && cell <= 1.0) cell = NextCoarserCell(cell);
  // An unchanged cell size means no warning and nothing adopted.
  if (cell == start) return;
  ShowMemoryWarning();
  project.AdoptCellSize(cell);
}

void SizeMapsOfReadZones(TAcousticProject& project) {
  constexpr double kBytesToMB = 1e-6;
  // The process's memory use in bytes is scaled to megabytes and truncated to an int.
  project.MemInitial = static_cast<int>(static_cast<double>(GetOwnProcessMemoryUsage()) * kBytesToMB);
  project.CheckMemoryOnImportZones(project.PhysicalSpace().PixelToMeters());
  // This runs after the memory check, so each map is shown and then cleared at the grid that check
  // settled.
  for (const auto& zone : project.MappingZones) {
    zone->MapShown();
    zone->ClearMap();
  }
}

fs::path PictureFolderOf(const fs::path& projectFile) {
  // For example, /work/hall.prj gives /work/hall.
  return projectFile.parent_path() / projectFile.stem();
}

}  // namespace lumira
