/*
 * Applies appearance edits from the zone panel to every selected mapping zone: listening height,
 * mapped sides, texture opacity, textured sides, colour, picture, library texture, rotation and
 * transparent colour. Each setter shows the hour-glass for its whole run and walks SelectedZones.
 * Where it checks, it skips zones that already hold the value, and it wraps each change in Write,
 * which commits it to the document under a field bit. Pictures that must be keyed or turned again
 * are read afresh from their source through Reread. A path that fails to read is reported once,
 * after the loop.
 */
#include "zones/zone_appearance.h"

#include "document/commit.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "identity/app_folders.h"
#include "model/acoustic_project.h"
#include "platform/dialogs.h"
#include "platform/number_text.h"
#include "scene/bitmap_rotation.h"
#include "zones/hour_glass.h"
#include "zones/zone_frame_presenter.h"
#include "zones/zone_pictures.h"
#include "zones/zone_host.h"
#include "zones/zones.h"

namespace lumira {

namespace {

// Values are rounded to four decimals before formatting, so a comparison with typed text ignores
// any finer difference.
std::string Shortest(double value) { return FormatGeneral(RoundToFourDecimals(value)); }

void ReportUnread(const std::filesystem::path& unread) {
  if (!unread.empty()) ShowWarning(PictureNotReadMessage(unread));
}

// The zone's picture dressed again from a fresh copy: picture, key, turn.
void TakePicture(TMappingZone& zone, std::unique_ptr<TBitmap> picture, TKeyOrder order) {
  // The bitmap is replaced first, so that DressPicture keys and turns the new copy with the zone's
  // current settings, in the given order.
  zone.ImageTexture = std::move(picture);
  DressPicture(*zone.ImageTexture, zone, order);
}

}  // namespace

std::vector<TMappingZone*> TZoneAppearance::SelectedZones() const {
  std::vector<TMappingZone*> zones;
  // Works on a snapshot of the selection; objects that are not mapping zones are dropped.
  for (TZeControl3D* object : zones_.Context().Document.SelectedObjList().Snapshot()) {
    if (auto* zone = dynamic_cast<TMappingZone*>(object)) zones.push_back(zone);
  }
  return zones;
}

void TZoneAppearance::Write(TMappingZone& zone, unsigned fields, const std::function<void()>& write) const {
  Commit(zones_.Context().Document, &zone, fields, write);
}

std::unique_ptr<TBitmap> TZoneAppearance::Reread(const TMappingZone& zone, std::filesystem::path& unread) const {
  const std::filesystem::path source = ZonePictureSource(zone, zones_.Context().Host.Folders().TexturesPath());
  // An empty source means there is no file to read again: the result is null and unread is left
  // untouched. A failed read also returns null, but records the path.
  if (source.empty()) return nullptr;
  std::unique_ptr<TBitmap> picture = ReadPicture(source);
  if (picture == nullptr) unread = source;
  return picture;
}

void TZoneAppearance::ShowMemoryInfo() const { zones_.Context().Host.ShowMemoryInfo(); }

// --- listening height and mapping ------------------------------------------------------------

void TZoneAppearance::SetListenLevelOnSelection(const std::string& textValue) {
  // Nothing is done while project events are off.
  if (!zones_.Context().Project.EventsEnabled()) return;
  const THourGlass busy;
  const double level = ParseNumber(textValue).value_or(0.0);
  for (TMappingZone* zone : SelectedZones()) {
    // The text is compared with the two-decimal form, so typing 3 against a stored 3.00 still
    // writes the value.
    if (FormatNumber(zone->ListenLevel(), "0.00") == textValue) continue;
    const auto lift = [&] { zone->SetListenLevel(static_cast<float>(level)); };
    zones_.GeometryEdit([&] { Write(*zone, FieldBit::Acoustics, lift); });
    TZoneFramePresenter* frame = zones_.Frame(*zone);
    // The frame's side mapping is refreshed only for zones with no SPL map.
    if (frame != nullptr && zone->MappingSides() == TMappingSides::zeaNoSPLMap) frame->UpdateSidesMapping();
  }
}

void TZoneAppearance::SetMappingSidesOnSelection(TMappingSides value) {
  TAcousticProject& project = zones_.Context().Project;
  const THourGlass busy;
  for (TMappingZone* zone : SelectedZones()) {
    if (value == zone->MappingSides()) continue;
    // A memory check in progress stops the whole walk before this zone is written, and also skips
    // the render-control and memory-info updates at the end.
    if (project.IsCheckingMemory()) return;
    zones_.GeometryEdit([&] { Write(*zone, FieldBit::Acoustics, [&] { zone->SetMappingSides(value); }); });
    // Turning mapping off clears a stored maximum above 1 dB; with normalised SPL, the shown
    // maximum is then taken again from the project.
    if (value == TMappingSides::zeaNoSPLMap && zone->MaxdBSPL > 1.0) {
      zone->MaxdBSPL = 0;
      if (project.SPLNormalized()) zones_.Host().ShowMaxLevel(project.GetMaxdBSPL());
    }
    if (TZoneFramePresenter* frame = zones_.Frame(*zone)) frame->UpdateSidesMapping();
  }
  zones_.Host().UpdateRenderControls();
  ShowMemoryInfo();
}

// --- texture settings --------------------------------------------------------------------------

void TZoneAppearance::SetOpacityTextureOnSelection(const std::string& textValue) {
  const THourGlass busy;
  const double percent = ParseNumber(textValue).value_or(0.0);
  for (TMappingZone* zone : SelectedZones()) {
    // Opacity is stored as a fraction and compared as a percent, so 0.35 is compared with the text
    // of 35.
    if (textValue == Shortest(zone->ImgTextureOpacity * 100)) continue;
    Write(*zone, FieldBit::Texture, [&] {
      // Unparsable text gives an opacity of 0.
      zone->ImgTextureOpacity = percent * 0.01;
      zone->ApplyTexture();
    });
  }
}

void TZoneAppearance::SetTextureSideOnSelection(bool front, bool shaft, bool back) {
  const THourGlass busy;
  for (TMappingZone* zone : SelectedZones()) {
    Write(*zone, FieldBit::Texture, [&] {
      TExtrudedShapeSides sides;
      // Starts from a default-built set and applies it; each ticked side is then added and the set
      // applied again.
      zone->SetTextureSides(sides);
      if (front) zone->SetTextureSides(sides = sides.With(TExtrudedShapeSide::Front));
      if (shaft) zone->SetTextureSides(sides = sides.With(TExtrudedShapeSide::Shaft));
      if (back) zone->SetTextureSides(sides = sides.With(TExtrudedShapeSide::Back));
      zone->ApplyTexture();
    });
  }
  ShowMemoryInfo();
}

void TZoneAppearance::SetZoneClearTextureOnSelection() {
  const THourGlass busy;
  for (TMappingZone* zone : SelectedZones()) {
    Write(*zone, FieldBit::Texture, [&] {
      zone->ImageTexture.reset();
      zone->ImageTexturePath.clear();
      zone->ImageTextureType = TTextureType::zeaColor;
      // The texture size is set again only after the type has become plain colour.
      zone->SetTextureSize();
      zone->ApplyTexture();
    });
  }
  ShowMemoryInfo();
}

void TZoneAppearance::SetZoneColorOnSelection(TAlphaColor color) {
  const THourGlass busy;
  for (TMappingZone* zone : SelectedZones()) {
    if (color == zone->ImgTextureColor) continue;
    Write(*zone, FieldBit::Color, [&] {
      zone->ImgTextureColor = color;
      zone->ApplyTexture();
    });
  }
}

// --- pictures ------------------------------------------------------------------------------------

void TZoneAppearance::SetZonePictureOnSelection(const std::string& imgPath) {
  const THourGlass busy;
  const std::vector<TMappingZone*> zones = SelectedZones();
  // With nothing selected, no file is read.
  if (zones.empty()) {
    ShowMemoryInfo();
    return;
  }
  // The file is read once, and each zone gets its own copy of it.
  const std::unique_ptr<TBitmap> picture = ReadPicture(imgPath);
  if (picture == nullptr) {
    ReportUnread(imgPath);
    ShowMemoryInfo();
    return;
  }
  for (TMappingZone* zone : zones) {
    if (zone->ImageTexturePath == imgPath) continue;
    Write(*zone, FieldBit::Texture, [&] {
      zone->ImageTexture = std::make_unique<TBitmap>(*picture);
      zone->ImageTexturePath = imgPath;
      zone->ImageTextureType = TTextureType::zeaLoadedImage;
      zone->SetTextureSize();
      // A new picture is keyed before it is turned, while a rotation edit turns a fresh copy first
      // and keys it afterwards.
      DressPicture(*zone->ImageTexture, *zone, TKeyOrder::KeyThenTurn);
      zone->ApplyTexture();
    });
  }
  ShowMemoryInfo();
}

void TZoneAppearance::SetZoneRotateTextureOnSelection(const std::string& textValue) {
  const THourGlass busy;
  const double rotation = ParseNumber(textValue).value_or(0.0);
  std::filesystem::path unread;
  for (TMappingZone* zone : SelectedZones()) {
    if (textValue == Shortest(zone->ImgTextureRot)) continue;
    Write(*zone, FieldBit::Texture, [&] {
      zone->ImgTextureRot = rotation;
      // The angle is stored even without a picture; with one, a fresh copy is read so that turns
      // do not stack on an already turned bitmap.
      if (zone->ImageTexture == nullptr) return;
      // A picture that cannot be read again stays as it shows.
      if (std::unique_ptr<TBitmap> fresh = Reread(*zone, unread)) {
        TakePicture(*zone, std::move(fresh), TKeyOrder::TurnThenKey);
        zone->ApplyTexture();
      }
    });
  }
  ReportUnread(unread);
}

void TZoneAppearance::SetZoneTextureOnSelection(const std::string& imgPath, const std::string& name) {
  const THourGlass busy;
  const std::unique_ptr<TBitmap> texture = ReadPicture(imgPath);
  if (texture == nullptr) {
    ReportUnread(imgPath);
    return;
  }
  for (TMappingZone* zone : SelectedZones()) {
    Write(*zone, FieldBit::Texture, [&] {
      zone->ImageTextureType = TTextureType::zeaLibTexture;
      // Every zone is switched to the library type, but a zone already on this library name keeps
      // its bitmap and is not applied again.
      if (name == zone->ImageTextureLibName) return;
      zone->ImageTexture = std::make_unique<TBitmap>(*texture);
      zone->ImageTextureLibName = name;
      zone->SetTextureSize();
      // A library texture is turned only, never keyed.
      RotateBitmap(*zone->ImageTexture, zone->ImgTextureRot);
      zone->ApplyTexture();
    });
  }
}

void TZoneAppearance::SetZoneTransparentOnSelection(TAlphaColor color, int tolerance, bool clearTransparency) {
  const THourGlass busy;
  std::filesystem::path unread;
  for (TMappingZone* zone : SelectedZones()) {
    // Zones without a picture keep their earlier transparency settings.
    if (zone->ImageTexture == nullptr) continue;
    Write(*zone, FieldBit::Texture, [&] {
      std::unique_ptr<TBitmap> fresh = Reread(*zone, unread);
      // The transparency fields are stored whatever the reread returned.
      zone->ImgTransparentColor = color;
      zone->ImgTranspTolerance = tolerance;
      zone->ImageTextureHasTransparecy = !clearTransparency;
      // A picture that cannot be read again stays as it shows.
      if (fresh == nullptr) return;
      TakePicture(*zone, std::move(fresh), TKeyOrder::KeyThenTurn);
      zone->ApplyTexture();
    });
  }
  ReportUnread(unread);
}

}  // namespace lumira
