/*
 * Keeps a listening zone's geometry, cell grid, level maps and textures in step with the project
 * that computes and sums the cabinets' maps. Setters for size, position, rotation and listening
 * height work out the grid from the physical space's PixelToMeters cell, plus the listen point and
 * PosBeginPx. They then clear the map and mark every cabinet's map of the zone for recalculation.
 * Steps that change data a calculation thread reads run under a TCalcPause on the project.
 * SetMapState filters out repeated or disallowed states before it starts project work, while
 * StoreMapState only stores the atomic state. CheckMemoryOnChangeZone coarsens the cell for every
 * zone when a larger grid would exceed the memory budget.
 */
#include "model/mapping_zone.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "engine/memory_budget.h"
#include "platform/dialogs.h"
#include "platform/logger.h"
#include "platform/scene3d/matrix3d.h"
#include "platform/angles.h"

namespace lumira {

namespace {

// Truncates CellsAlong's result to a whole cell count.
int RoundCells(double metres, double cell) { return static_cast<int>(CellsAlong(metres, cell)); }

}  // namespace

// A new zone is neither to be summed nor cleared: the project's passes over
// every zone are made again.
TMappingZone::TMappingZone(TPhysicalSpace& physicalSpace, TAcousticProject& project, TSurfaceType zoneType)
    : SurfaceType(zoneType), FPhysicalSpace(physicalSpace), FMyAcousticProject(project) {
  project.ZonesToSum().Left();
  project.ZonesCleared().Left();
}

void TMappingZone::StoreMapState(TCalcState value) {
  // The release store pairs with the acquire load in MapState, so a reader that sees the new state
  // also sees the writes made before it.
  FMapState.store(value, std::memory_order_release);
  if (value != TCalcState::zeaNeedsSum) FMyAcousticProject.ZonesToSum().Left();
}

void TMappingZone::MapShown() {
  // Resetting the flag lets the next ClearMap really repaint the bitmap.
  FMapCleared = false;
  FMyAcousticProject.ZonesCleared().Left();
}

TMappingZone* TMappingZone::Create(TPhysicalSpace& physicalSpace, TAcousticProject& project,
                                   const std::string& name, const TPoint3D& position3D,
                                   const TPoint3D& rotation3D, double width, double depth, double height,
                                   TSurfaceType zoneType) {
  // Rendering stays off while the zone is built, so the setters' SetMapState calls return early;
  // it is restored before the final SetDepth, whose grid resize then sets the map state.
  const bool allowRendering = project.AllowRendering;
  project.AllowRendering = false;
  auto owned = std::make_unique<TMappingZone>(physicalSpace, project, zoneType);
  TMappingZone* zone = owned.get();
  {
    // The pause covers the list insertion and the per-cabinet map allocation, which the
    // calculation side reads.
    TCalcPause pause(project);
    project.MappingZones.push_back(std::move(owned));
    // The zone was just appended, so its index is the last position in the list.
    zone->ZoneIndexID = project.NMappingZones() - 1;
    zone->Name = name;
    (void)zone->MapBMP.SetSize(1, 1);
    project.MapsToMake()->AddZone();
    for (TCabinet* cab : project.AllCabinets()) project.AddZoneMaps(*cab);
    zone->MapSum = std::make_unique<TZoneData>(1, 1, 1, zone->ZoneIndexID, zone->IsUnmapped());
  }
  zone->SetRotationAngle(rotation3D);
  zone->SetListenLevel(1.7f);
  // Picture zones have no pressure map, so nothing is invalidated for them.
  if (zoneType != TSurfaceType::zeaPicture) zone->NeedsCalcAllCabsInZone();
  zone->FActive = true;
  zone->FXBegin = position3D.X;
  zone->FZBegin = position3D.Z;
  zone->SetYBegin(position3D.Y);
  zone->CalcPosBeginPx();
  zone->SetWidth(static_cast<float>(width));
  zone->SetHeight(static_cast<float>(height));
  // Trace: FTrapezWidth1 is still 0, so width2 = 1e-5 is larger and sets the depth to 1e-5; width1
  // = 1e-5 is then not larger than width2, so the depth is not set again.
  zone->SetTrapezWidth2(1e-5);
  zone->SetTrapezWidth1(1e-5);
  zone->FTrapezHeight = 0;
  project.AllowRendering = allowRendering;
  // Setting the depth runs SetDepthPixels, which resizes the maps through SetWidthPixels now that
  // rendering is allowed again.
  zone->SetDepth(static_cast<float>(depth));
  return zone;
}

// Only the summed map is released here.
void TMappingZone::FreeClass() { MapSum.reset(); }

void TMappingZone::MarkModified() { FMyAcousticProject.SetIsProjectModified(true); }

void TMappingZone::SizeOwnMaps() {
  TCalcPause pause(FMyAcousticProject);  // the sum thread reads the size left to it
  (void)MapBMP.SetSize(FWidthPixels, FDepthPixels);
  // The announcement comes after the bitmap is resized and before the summed map is given its
  // size.
  FMyAcousticProject.AnnounceMapsToMake(static_cast<size_t>(ZoneIndexID));
  // The sum fills the first band frequency's plane alone.
  if (!IsUnmapped()) {
    // A mapped zone only records its new size; the summing thread reallocates it.
    MapSum->ResizeLater(1, FWidthPixels, FDepthPixels);
  } else if (!MapSum->SetZoneLength(1, FWidthPixels, FDepthPixels)) {
    Logger::Log("MappingZone: the summed map of zone " + std::to_string(ZoneIndexID) + " could not be sized");
  }
}

void TMappingZone::SizeMaps(bool notify) {
  // An unmapped zone always gets a 1 x 1 grid whatever was asked; its state becomes calculated
  // because there is nothing to compute.
  if (IsUnmapped()) {
    FWidthPixels = 1;
    FDepthPixels = 1;
    SizeOwnMaps();
    if (!notify) return;
    FMyAcousticProject.SetZoneMapLengthToAllCabs(ZoneIndexID);
    SetMapState(TCalcState::zeaCalculated);
    return;
  }
  SizeOwnMaps();
  SetTextureSize();
  if (!notify) return;
  FMyAcousticProject.SetZoneMapLengthToAllCabs(ZoneIndexID);
  NeedsCalcAllCabsInZone();
  SetMapState(TCalcState::zeaNeedsCalculate);
}

void TMappingZone::ResizeMaps() {
  TCalcPause pause(FMyAcousticProject);
  SizeMaps(true);
}

void TMappingZone::SetGridPixels(int width, int depth) {
  // Unchanged sizes return before pausing the calculation; with events disabled the new sizes are
  // stored without resizing any map.
  if (width == FWidthPixels && depth == FDepthPixels) return;
  TCalcPause pause(FMyAcousticProject);
  FWidthPixels = width;
  FDepthPixels = depth;
  if (FMyAcousticProject.EventsEnabled()) ResizeMaps();
}

void TMappingZone::SetWidthPixels(int value) {
  if (value == FWidthPixels) return;
  TCalcPause pause(FMyAcousticProject);
  FWidthPixels = value;
  SizeMaps(FMyAcousticProject.EventsEnabled());
}

void TMappingZone::SetDepthPixels(int value) {
  if (value == FDepthPixels) return;
  TCalcPause pause(FMyAcousticProject);
  const int width = FWidthPixels;
  FDepthPixels = value;
  // The width setter does the shared work; force it to run.
  FWidthPixels = width - 1;
  SetWidthPixels(width);
}

void TMappingZone::SetWidth(float value) {
  // An exact float comparison: only an identical value skips the update.
  if (value == Width()) return;
  MarkModified();
  MapShown();
  // The base setter runs first so that Width() already holds the new value for the polygon and
  // cell count.
  TZeControl3D::SetWidth(value);
  if (SurfaceType == TSurfaceType::zeaPolygon) ResizePolygonX(Width());
  SetWidthPixels(RoundCells(Width(), FPhysicalSpace.PixelToMeters()));
  // Example: FXBegin 2 and width 10 give position 7 and rotation centre -5, the same X that
  // UpdatePosition computes as FXBegin - RotationCenter().X.
  SetPositionX(Width() / 2 + static_cast<float>(FXBegin));
  SetRotationCenterX(-Width() / 2);
}

void TMappingZone::SetDepth(float value) {
  if (value == Depth()) return;
  MarkModified();
  MapShown();
  TZeControl3D::SetDepth(value);
  if (SurfaceType == TSurfaceType::zeaPolygon) ResizePolygonY(Depth());
  SetDepthPixels(RoundCells(Depth(), FPhysicalSpace.PixelToMeters()));
  SetPositionZ(static_cast<float>(FZBegin));
  SetRotationCenterY(0);
}

void TMappingZone::SetHeight(float value) {
  // No early return here: every call invalidates non-picture maps, because the listen point can
  // depend on the height.
  TZeControl3D::SetHeight(value);
  MarkModified();
  SetRotationCenterZ(-Height() / 2);
  CalcListenPoint();
  if (SurfaceType != TSurfaceType::zeaPicture) {
    NeedsCalcAllCabsInZone();
    SetMapState(TCalcState::zeaNeedsCalculate);
  }
}

void TMappingZone::SetDimensions(float theWidth, float theDepth) {
  TCalcPause pause(FMyAcousticProject);
  // WriteWidth and WriteDepth set the sizes without the SetWidth and SetDepth side effects.
  WriteWidth(theWidth);
  WriteDepth(theDepth);
  // A trapezium whose widths are both near zero takes defaults from the depth; depth 8 gives
  // widths 4 and 8.
  if (SurfaceType == TSurfaceType::zeaTrapezium && FTrapezWidth1 < 1e-4 && FTrapezWidth2 < 1e-4) {
    FTrapezWidth1 = theDepth * 0.5;
    FTrapezWidth2 = theDepth;
  }
  const double cell = FPhysicalSpace.PixelToMeters();
  // SetGridPixels resizes the maps only when project events are enabled.
  SetGridPixels(RoundCells(theWidth, cell), RoundCells(theDepth, cell));
  SetPositionX(theWidth / 2 + static_cast<float>(FXBegin));
  SetRotationCenterX(-theWidth / 2);
  SetPositionZ(static_cast<float>(FZBegin));
  SetRotationCenterY(0);
}

void TMappingZone::SetTrapezWidth1(double value) {
  if (value == FTrapezWidth1) return;
  FTrapezWidth1 = value;
  // The depth follows the larger width: with width2 at 6, setting width1 to 9 sets depth 9, while
  // setting it to 4 leaves the depth alone.
  if (value > FTrapezWidth2) SetDepth(static_cast<float>(value));
}

void TMappingZone::SetTrapezWidth2(double value) {
  if (value == FTrapezWidth2) return;
  FTrapezWidth2 = value;
  if (value > FTrapezWidth1) SetDepth(static_cast<float>(value));
}

void TMappingZone::ResizePolygon(double newSize, bool alongX) {
  if (PolygonPoints.empty()) return;
  // The sentinels are replaced by the first vertex's coordinate.
  double lo = 999999999999.0, hi = -999999999999.0;
  for (const auto& p : PolygonPoints) {
    const double v = alongX ? p.X : p.Y;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  const double extent = hi - lo;
  if (extent == 0) return;  // all vertices on one line: nothing to rescale
  for (auto& p : PolygonPoints) {
    float& v = alongX ? p.X : p.Y;
    const double r = (v - lo) / extent;
    // The lowest vertex stays put and the highest ends at lo + newSize; vertices at 2, 4 and 6
    // resized to 8 become 2, 6 and 10.
    v = static_cast<float>(v + (newSize - extent) * r);
  }
}

void TMappingZone::ResizePolygonX(double newWidth) { ResizePolygon(newWidth, true); }
void TMappingZone::ResizePolygonY(double newDepth) { ResizePolygon(newDepth, false); }

void TMappingZone::CalcPosBeginPx() {
  TCalcPause pause(FMyAcousticProject);
  const double cell = FPhysicalSpace.PixelToMeters();
  // Begin point plus listen offset in cells; with a 0.5 m cell, X begin 3 and offset 0 give 6.
  PosBeginPx = {static_cast<float>((FXBegin + FListenPointAbs.X) / cell),
                static_cast<float>((FYBegin + FListenPointAbs.Y) / cell),
                static_cast<float>((FZBegin + FListenPointAbs.Z) / cell)};
}

void TMappingZone::SetXBegin(double value) {
  // Exact comparison; SetXYZBegin instead tolerates 1e-4 on every axis.
  if (value == FXBegin) return;
  FXBegin = value;
  CalcPosBeginPx();
  UpdatePosition();
}

void TMappingZone::SetYBegin(double value) {
  if (value == FYBegin) return;
  FYBegin = value;
  CalcPosBeginPx();
  UpdatePosition();
}

void TMappingZone::SetZBegin(double value) {
  if (value == FZBegin) return;
  FZBegin = value;
  CalcPosBeginPx();
  UpdatePosition();
}

void TMappingZone::SetXYZBegin(const TPoint3D& value) {
  if (std::abs(value.X - FXBegin) <= 1e-4 && std::abs(value.Y - FYBegin) <= 1e-4 &&
      std::abs(value.Z - FZBegin) <= 1e-4) {
    return;
  }
  // FXYZBegin is stored only by this setter; the single-axis setters leave it unchanged.
  FXYZBegin = value;
  FXBegin = value.X;
  FYBegin = value.Y;
  FZBegin = value.Z;
  CalcPosBeginPx();
  UpdatePosition();
}

void TMappingZone::UpdatePosition() {
  MarkModified();
  // Z subtracts RotationCenter().Y, which SetDepth and SetDimensions set to 0.
  SetPosition({static_cast<float>(FXBegin) - RotationCenter().X, static_cast<float>(FYBegin),
               static_cast<float>(FZBegin) - RotationCenter().Y});
  if (SurfaceType != TSurfaceType::zeaPicture) {
    NeedsCalcAllCabsInZone();
    SetMapState(TCalcState::zeaNeedsCalculate);
  }
}

void TMappingZone::CalcListenPoint() {
  const TPoint3D a = RotationAngle();
  const auto rx = TMatrix3D::CreateRotationX(static_cast<float>(-a.X * kDegToRad));
  const auto ry = TMatrix3D::CreateRotationY(static_cast<float>(-a.Y * kDegToRad));
  const auto rz = TMatrix3D::CreateRotationZ(static_cast<float>(a.Z * kDegToRad));
  // The order in which the engine turns the zone's plane, so that the
  // listening offset runs along the surface's normal whatever the turns; a
  // zone growing upward listens above its thickness.
  const TMatrix3D m = rz * rx * ry;
  // The offset starts straight up from the plane and is turned with the zone.
  const TPoint3D v{0, FListenLevel + (FMyAcousticProject.ZonasCrecenParriba ? Height() : 0.0f), 0};
  {
    TCalcPause pause(FMyAcousticProject);
    // The absolute listen point is read by the calculation, hence the pause.
    FListenPointAbs = v * m;
  }
  // PosBeginPx depends on the listen point, so it is recomputed after it.
  CalcPosBeginPx();
}

void TMappingZone::SetListenLevel(float value) {
  if (value == FListenLevel) return;
  if (ImageTexture != nullptr) {
    // Crossing 0.05 upward moves the picture off the map onto the top floor; crossing downward
    // puts it back over the map.
    if (FListenLevel < 0.05f && value >= 0.05f) {
      MapShown();
      FisTextureOverSPL = false;
      FisTextureOnTopFloor = true;
    } else if (FListenLevel >= 0.05f && value < 0.05f) {
      MapShown();
      FisTextureOverSPL = true;
      FisTextureOnTopFloor = false;
    }
  } else {
    FisTextureOverSPL = false;
    FisTextureOnTopFloor = false;
  }
  FListenLevel = value;
  // A cleared map keeps its textures as they are.
  if (!FMapCleared) SetTextureSize();
  CalcListenPoint();
  // UpdatePosition also marks the zone's maps for recalculation.
  UpdatePosition();
}

void TMappingZone::GeometryChanged(bool alsoPicture) {
  CalcListenPoint();
  MarkModified();
  // Only a Y rotation (alsoPicture) also recomputes picture zones.
  if (FMyAcousticProject.EventsEnabled() && (alsoPicture || SurfaceType != TSurfaceType::zeaPicture)) {
    NeedsCalcAllCabsInZone();
    SetMapState(TCalcState::zeaNeedsCalculate);
  }
}

void TMappingZone::RotationChanged() {
  TZeControl3D::RotationChanged();
  GeometryChanged(false);
}
void TMappingZone::RotateXChanged() {
  TZeControl3D::RotateXChanged();
  GeometryChanged(false);
}
void TMappingZone::RotateYChanged() {
  TZeControl3D::RotateYChanged();
  GeometryChanged(true);
}
void TMappingZone::RotateZChanged() {
  TZeControl3D::RotateZChanged();
  GeometryChanged(false);
}

void TMappingZone::SetMappingSides(TMappingSides value) {
  if (value == MappingSides()) return;
  TCalcPause pause(FMyAcousticProject);
  if (value != TMappingSides::zeaNoSPLMap && SurfaceType != TSurfaceType::zeaPicture) {
    // When the project is already checking memory, this zone skips a nested check.
    const bool lowered = FMyAcousticProject.IsCheckingMemory()
                             ? false
                             : CheckMemoryOnChangeZone(Width(), Depth());
    const double cell = FPhysicalSpace.PixelToMeters();
    // Each side keeps at least one cell.
    FDepthPixels = std::max(RoundCells(Depth(), cell), 1);
    FWidthPixels = std::max(RoundCells(Width(), cell), 1);
    FMappingSides = value;
    SizeOwnMaps();
    MapShown();
    // With events disabled, the sizes are stored but the cabinets' maps and the state are not
    // touched.
    if (!FMyAcousticProject.EventsEnabled()) return;
    FMyAcousticProject.SetZoneMapLengthToAllCabs(ZoneIndexID);
    // A lowered resolution changed the cell for every zone, so all zones are recalculated.
    if (lowered) {
      for (const auto& zone : FMyAcousticProject.MappingZones) {
        zone->NeedsCalcAllCabsInZone();
        zone->SetMapState(TCalcState::zeaNeedsCalculate);
      }
    } else {
      NeedsCalcAllCabsInZone();
      SetMapState(TCalcState::zeaNeedsCalculate);
    }
    if (ImageTexture != nullptr) SetTextureSize();
    return;
  }
  // Without a map the grid falls to one cell, and the cabinets' map lengths follow even with
  // events disabled.
  FWidthPixels = 1;
  FDepthPixels = 1;
  FMappingSides = value;
  SizeOwnMaps();
  FMyAcousticProject.SetZoneMapLengthToAllCabs(ZoneIndexID);
  if (ImageTexture != nullptr) SetTextureSize();
}

void TMappingZone::SetMapState(TCalcState value) {
  TAcousticProject& p = FMyAcousticProject;
  // The same state again first: every cabinet that moves marks every zone,
  // and counting the project's cabinets walks all its groups.
  if (value == MapState() && !p.ForceCalculation) return;
  // With no cabinets, events off or rendering off, the state is not even stored.
  if (!p.EventsEnabled() || p.TotalCabinets() == 0 || !p.AllowRendering) return;
  StoreMapState(value);
  // Without continuous rendering or forced calculation, the state is only stored.
  if (!p.ContinuousRender() && !p.ForceCalculation) return;
  if (value == TCalcState::zeaNeedsCalculate) {
    p.SetAllCabsNeedsCalculateMapsInZone(ZoneIndexID);
  } else if (value == TCalcState::zeaNeedsSum) {
    // A zone needing a sum marks the whole project for calculation and starts the maps thread.
    p.AllMapsState = TCalcState::zeaNeedsCalculate;
    p.ExecuteAllMapsThread();
  }
}

void TMappingZone::NeedsCalcAllCabsInZone() {
  MarkModified();
  // An unmapped zone only marks the project modified.
  if (IsUnmapped()) return;
  ClearMap();
  FMyAcousticProject.InvalidateZoneMaps(ZoneIndexID);
}

void TMappingZone::ClearMap() {
  // Repeated calls are cheap: an already cleared or empty map is left as it is.
  if (FMapCleared || MapBMP.IsEmpty()) return;
  MapBMP.Clear(kZoneBackgroundColor);
  TCalcState expected = TCalcState::zeaIsSumed;
  // The compare-exchange demotes only a summed state to calculated, so a state written by a worker
  // in the meantime is kept.
  FMapState.compare_exchange_strong(expected, TCalcState::zeaCalculated);
  ApplyTexture();
  FMapCleared = true;
}

void TMappingZone::CheckIsTextureOverSplOrFloor() {
  // With a picture, the top floor always shows it; the picture also lies over the map when the
  // listen level is below 0.05.
  FisTextureOnTopFloor = ImageTexture != nullptr;
  FisTextureOverSPL = ImageTexture != nullptr && FListenLevel < 0.05f;
}

namespace {

// The size that keeps the picture's longer side and the map's proportions
// (a = map height / width): wider pictures keep their width.
std::pair<int, int> PictureSizeAtMapRatio(const TBitmap& picture, double a) {
  const int w = picture.Width(), h = picture.Height();
  // Example: a 1000 x 500 picture gives 1000 x 500 with a = 0.5 (1000 * 0.5) and also with a = 2
  // (1000 / 2).
  if (w > h) return {w, static_cast<int>(a <= 1 ? w * a : w / a)};
  return {static_cast<int>(a <= 1 ? h * a : h / a), h};
}

// Sizes a texture, taking three quarters of each side again while the
// memory for it cannot be had.
void SizeTexture(TBitmap& texture, int w, int h) {
  // Example: 1000 x 800 failing becomes 750 x 600, then 562 x 450; it stops on success or when a
  // side reaches 1.
  while (!texture.SetSize(w, h) && w > 1 && h > 1) {
    w = static_cast<int>(w * 0.75);
    h = static_cast<int>(h * 0.75);
  }
}

}  // namespace

void TMappingZone::SetTextureSize() {
  CheckIsTextureOverSplOrFloor();
  // A square or zero-width map uses ratio 1, which avoids dividing by zero.
  const double a = MapBMP.Width() == MapBMP.Height() || MapBMP.Width() == 0
                       ? 1.0
                       : static_cast<double>(MapBMP.Height()) / MapBMP.Width();
  std::pair<int, int> mapSize{MapBMP.Width(), MapBMP.Height()};
  // The areas are compared in 64 bits; a picture larger than the map makes the map texture
  // picture-sized.
  if (FisTextureOverSPL &&
      static_cast<int64_t>(ImageTexture->Width()) * ImageTexture->Height() >
          static_cast<int64_t>(MapBMP.Width()) * MapBMP.Height()) {
    mapSize = PictureSizeAtMapRatio(*ImageTexture, a);
  }
  SizeTexture(MapMaterial.TextureForWrite(), mapSize.first, mapSize.second);
  // Without a picture on the floor, the floor texture shrinks to one pixel.
  std::pair<int, int> floorSize{1, 1};
  if (FisTextureOnTopFloor) floorSize = PictureSizeAtMapRatio(*ImageTexture, a);
  SizeTexture(TopFloorMaterial.TextureForWrite(), floorSize.first, floorSize.second);
}

void TMappingZone::ApplyTexture() {
  MarkModified();
  CheckIsTextureOverSplOrFloor();
  const bool mapped = !IsUnmapped();
  TBitmap& mapTexture = MapMaterial.TextureForWrite();
  if (FisTextureOverSPL) {
    // If BeginScene fails, nothing is drawn and the texture keeps its old content.
    if (mapTexture.BeginScene()) {
      if (mapped) mapTexture.DrawStretched(MapBMP, 1.0f);
      else mapTexture.Clear(ImgTextureColor);
      mapTexture.DrawStretched(*ImageTexture, static_cast<float>(ImgTextureOpacity));
      mapTexture.EndScene();
    }
  } else if (mapped) {
    // Without a picture over it, the map bitmap itself becomes the texture.
    MapMaterial.SetTexture(MapBMP);
  } else if (mapTexture.BeginScene()) {
    mapTexture.Clear(ImgTextureColor);
    mapTexture.EndScene();
  }
  TBitmap& floor = TopFloorMaterial.TextureForWrite();
  if (floor.BeginScene()) {
    floor.Clear(ImgTextureColor);
    if (FisTextureOnTopFloor) floor.DrawStretched(*ImageTexture, static_cast<float>(ImgTextureOpacity));
    floor.EndScene();
  }
}

void TMappingZone::SetTextureSides(TExtrudedShapeSides value) {
  if (value == FTextureSides) return;
  FTextureSides = value;
  ApplyTexture();
}

void TMappingZone::ClearCADImage() {
  MarkModified();
  if (ImageTexture == nullptr) return;
  // The project is marked modified even when there is no picture to clear.
  ImageTexture->Clear(0x00FFFFFFu);
  ApplyTexture();
}

void TMappingZone::SetActive(bool value) {
  if (value == Active()) return;
  {
    TCalcPause pause(FMyAcousticProject);
    FActive = value;
  }
  MarkModified();
  const TCalcState s = MapState();
  // A re-sum happens only for a zone already calculated or summed, with cabinets present and
  // continuous rendering on; the running sum is stopped first.
  if (FMyAcousticProject.TotalCabinets() > 0 &&
      (s == TCalcState::zeaCalculated || s == TCalcState::zeaIsSumed) && FMyAcousticProject.ContinuousRender()) {
    FMyAcousticProject.StopSumThreadAndWait();
    FMyAcousticProject.SumAllCabinetsInProject3D(ZoneIndexID);
  }
}

bool TMappingZone::CheckMemoryOnChangeZone(float widthIncrement, float depthIncrement) {
  TAcousticProject& p = FMyAcousticProject;
  // Returns false without checking while events are off or zone checks are held.
  if (!p.EventsEnabled() || p.FAddedZonesChecksHeld > 0) return false;
  p.FIsCheckingMemory = true;
  p.RefreshMemoryStatus();
  double cell = FPhysicalSpace.PixelToMeters();
  const int64_t before = p.CalcMemoryInAllMaps(cell);
  const auto cells = [&](double c) {
    const int64_t dW = RoundCells(widthIncrement, c), dD = RoundCells(depthIncrement, c);
    // The cells added by growing: with a 100 x 50 grid grown by 10 and 4 cells, 10*50 + 4*100 +
    // 10*4 = 940.
    return dW * FDepthPixels + dD * FWidthPixels + dW * dD;
  };
  int64_t added = p.CalcMemoryIncrementAllMaps(cells(cell));
  // Within budget, the flag is cleared and nothing changes.
  if (added <= p.MaxMemoryToUse()) {
    p.FIsCheckingMemory = false;
    return false;
  }
  p.ClearMapsLength();
  // Coarsening goes on only while the cell is at most 1 m.
  bool canCoarsen = cell <= 1.0;
  const double before0 = cell;
  while (canCoarsen && added > p.MaxMemoryToUse()) {
    cell = NextCoarserCell(cell);
    canCoarsen = cell <= 1.0;
    // The cost at the coarser cell, minus the memory that coarsening saves on the existing maps.
    added = p.CalcMemoryIncrementAllMaps(cells(cell)) - (before - p.CalcMemoryInAllMaps(cell));
  }
  // Only a cell that actually grew lowers the resolution; the warning says
  // so only then.
  const bool lowered = cell != before0;
  if (lowered) ShowMemoryWarning();
  FPhysicalSpace.StorePixelToMeters(cell);
  // Every zone is given a grid again at the new cell, and its maps and begin point are recomputed.
  for (const auto& zone : p.MappingZones) {
    zone->SetDimensions(zone->Width(), zone->Depth());
    if (p.EventsEnabled()) zone->ResizeMaps();
    zone->CalcPosBeginPx();
  }
  p.AdoptCellSize(cell);
  p.ReCalculateAllZonesNow();
  p.FIsCheckingMemory = false;
  return lowered;
}

}  // namespace lumira
