/*
 * Makes zone copies: the zone builder creates a new zone from the source's size, type, outline and
 * place, then `Take` copies over the source's sides, corners or trapezium, listening height,
 * mapping sides and picture inside one published commit. `DuplicateSelectZones` runs this for each
 * zone of a list under a bulk-edit guard and recomputes hit points once after the last copy.
 * `CopyZoneInPlace` makes a single copy at the source's own place. Every copy is selected and
 * appended to the document's selection.
 */
#include "zones/zone_copies.h"

#include "document/bulk_edit_guard.h"
#include "document/commit.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "identity/app_folders.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "scene/bitmap_rotation.h"
#include "scene/ze_extruded_shape3d.h"
#include "zones/hour_glass.h"
#include "zones/zone_corners.h"
#include "zones/zone_host.h"
#include "zones/zone_pictures.h"
#include "zones/zones.h"

namespace lumira {

namespace {

// Corner `to` of the copy takes corner `from` of the source.
void CopyCorner(TMappingZone& copy, const TZoneCorner& to, const TMappingZone& source, const TZoneCorner& from) {
  // The four fields are reached through the member pointers of `kZoneCorners`, so a single routine
  // serves every corner.
  copy.*to.Flag = source.*from.Flag;
  copy.*to.XRadius = source.*from.XRadius;
  copy.*to.YRadius = source.*from.YRadius;
  copy.*to.Type = source.*from.Type;
}

// A mirrored rectangle exchanges its top and bottom corners.
void CopyCorners(TMappingZone& copy, const TMappingZone& source, bool mirrored) {
  for (std::size_t i = 0; i < kZoneCorners.size(); ++i) {
    // With `mirrored`, YPartner flips bit 2: corner 0 (top left) takes corner 2 (bottom left), and
    // corner 3 (bottom right) takes corner 1 (top right).
    CopyCorner(copy, kZoneCorners[i], source, kZoneCorners[mirrored ? YPartner(i) : i]);
  }
}

void CopyPictureSettings(TMappingZone& copy, const TMappingZone& source) {
  copy.ImageTextureType = source.ImageTextureType;
  copy.ImgTextureOpacity = source.ImgTextureOpacity;
  copy.ImgTextureRot = source.ImgTextureRot;
  copy.ImgTextureColor = source.ImgTextureColor;
  copy.ImageTextureHasTransparecy = source.ImageTextureHasTransparecy;
  copy.ImgTransparentColor = source.ImgTransparentColor;
  copy.ImgTranspTolerance = source.ImgTranspTolerance;
  copy.ImageTextureLibName = source.ImageTextureLibName;
  copy.ImageTexturePath = source.ImageTexturePath;
}

// The copy's own picture, read from its source; a source that cannot be
// read leaves the copy the source's picture as it shows. True when the
// picture was read (it is to be dressed).
bool CopyPicture(TMappingZone& copy, const TMappingZone& source, const std::filesystem::path& texturesFolder) {
  // A source without a picture leaves the copy's picture as the builder made it, and nothing is
  // dressed.
  if (source.ImageTexture == nullptr) return false;
  // The settings are copied first, so the source is looked up from the copy's own path and library
  // name.
  std::unique_ptr<TBitmap> picture = ReadPicture(ZonePictureSource(copy, texturesFolder));
  const bool read = picture != nullptr;
  // The fallback is a separate bitmap copied from the source's picture, already turned and keyed
  // as shown. That is why it is not dressed again.
  copy.ImageTexture = read ? std::move(picture) : std::make_unique<TBitmap>(*source.ImageTexture);
  copy.SetTextureSize();
  return read;
}

// Everything of the source the copy takes, in order, and its place.
void Take(TZones& zones, TMappingZone& copy, const TMappingZone& source, bool mirrored, const TCopyPlace& place) {
  copy.SetTextureSides(source.TextureSides());
  if (copy.SurfaceType == TSurfaceType::zeaRectangle) {
    CopyCorners(copy, source, mirrored);
  } else if (copy.SurfaceType == TSurfaceType::zeaTrapezium) {
    copy.SetTrapezWidth1(source.TrapezWidth1());
    copy.SetTrapezWidth2(source.TrapezWidth2());
    copy.SetTrapezHeight(source.TrapezHeight());
  }
  copy.SetListenLevel(source.ListenLevel());
  copy.SetMappingSides(source.MappingSides());
  CopyPictureSettings(copy, source);
  // The picture is read before the place is set. The turn and key are applied only after the copy
  // has its place and rotation.
  const bool dress = CopyPicture(copy, source, zones.Context().Host.Folders().TexturesPath());
  copy.SetXYZBegin(place.Begin);
  copy.SetRotationAngle(place.Rotation);
  if (dress) DressPicture(*copy.ImageTexture, copy, TKeyOrder::TurnThenKey);
  copy.ApplyTexture();
}

// The copy takes the source's; its frame and 3D object follow the
// published change.
void Transfer(TZones& zones, TMappingZone& copy, const TMappingZone& source, bool mirrored, const TCopyPlace& place) {
  // `FieldBit::All` is published once, after all of `Take` has run. The copy's frame and 3D object
  // refresh from the finished copy.
  Commit(zones.Context().Document, &copy, FieldBit::All, [&] { Take(zones, copy, source, mirrored, place); });
}

// A polygon's vertices for its copy: the source's, or mirrored. None for
// a polygon without vertices (nothing to copy).
std::optional<std::vector<TPoint3D>> CopyOutline(const TMappingZone& source, bool mirrored) {
  // Other surface types return an engaged empty list, so they are still copied. Only the null
  // result stops a copy.
  if (source.SurfaceType != TSurfaceType::zeaPolygon) return std::vector<TPoint3D>{};
  // For example, a polygon with 2 vertices returns none, and `MakeCopy` returns null for it.
  if (source.PolygonPoints.size() < 3) return std::nullopt;
  return mirrored ? MirroredPolygon(source.PolygonPoints) : source.PolygonPoints;
}

TMappingZone* MakeCopy(TZones& zones, const TMappingZone& source, const TCopyPlace& place, bool mirrored) {
  std::optional<std::vector<TPoint3D>> outline = CopyOutline(source, mirrored);
  if (!outline) return nullptr;
  TNewZone spec;
  spec.Name = source.Name;
  spec.Position = place.Begin;
  spec.Rotation = place.Rotation;
  spec.Width = source.Width();
  spec.Depth = source.Depth();
  spec.Height = source.Height();
  spec.Type = source.SurfaceType;
  spec.IsActive = source.Active();
  spec.Points = std::move(*outline);
  TMappingZone* copy = zones.CreateMappingZone(spec);
  Transfer(zones, *copy, source, mirrored, place);
  // The flag, the 3D shape and the document's selection list are each marked separately.
  copy->SetIsObjectSelected(true);
  if (TZeExtrudedShape3D* shape = ZoneShape(*copy)) shape->SetIsSelected(true);
  zones.Context().Document.SelectedObjList().Add(copy);
  return copy;
}

}  // namespace

std::vector<TMappingZone*> DuplicateSelectZones(TZones& zones, TDuplicationType type,
                                                const std::vector<TZeControl3D*>& list, const TCopyOffsets& offsets) {
  std::vector<TMappingZone*> copies;
  TAcousticProject& project = zones.Context().Project;
  TBulkEditFlags held = TBulkEditFlags::Nothing();
  held.CalcHitPointEnabled = false;
  held.AllowRendering = false;
  // The guard turns off hit-point calculation and rendering while copies are made. `Restore` turns
  // them back on before the single recalculation below.
  TBulkEditGuard guard(zones.Context().Document, held);
  for (TZeControl3D* object : list) {
    const auto* source = dynamic_cast<const TMappingZone*>(object);
    // Objects in the list that are not zones are skipped.
    if (source == nullptr) continue;
    const THourGlass busy;
    const TCopyPlace place = CopyPlace(type, source->Position(), source->RotationAngle(), source->Width(), offsets);
    TMappingZone* copy = MakeCopy(zones, *source, place, IsMirror(type));
    if (copy == nullptr) continue;
    copies.push_back(copy);
  }
  guard.Restore();
  // When nothing was copied, the function returns before recalculating or repainting.
  if (copies.empty()) return copies;
  project.RecalcHitPoints();
  if (project.ContinuousRender()) {
    project.ForceCalculation = true;
    // The map recalculation is forced for the last copy's zone index only.
    project.SetAllCabsNeedsCalculateMapsInZone(copies.back()->ZoneIndexID);
    project.ForceCalculation = false;
  }
  zones.Repaint();
  return copies;
}

TMappingZone* CopyZoneInPlace(TZones& zones, const TMappingZone& source) {
  // The copy keeps the source's begin point and rotation, with no offset and no mirroring. No
  // bulk-edit guard is taken here.
  return MakeCopy(zones, source, {source.XYZBegin(), source.RotationAngle()}, false);
}

}  // namespace lumira
