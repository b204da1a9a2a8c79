// The picture a zone read from a file names.
#include "projectio/stored_pictures.h"

#include <string>

#include "document/host_services.h"
#include "identity/app_folders.h"
#include "model/mapping_zone.h"
#include "platform/dialogs.h"
#include "zones/zone_frame_presenter.h"
#include "zones/zone_pictures.h"
#include "zones/zones.h"

namespace lumira {
namespace {

std::unique_ptr<TBitmap> ReadStoredPicture(TZones& zones, TMappingZone& zone) {
  if (zone.ImageTextureType == TTextureType::zeaColor) return nullptr;
  std::unique_ptr<TBitmap> picture =
      ReadPicture(ZonePictureSource(zone, zones.Context().Host.Folders().TexturesPath()));
  if (picture != nullptr) return picture;
  if (zone.ImageTextureType == TTextureType::zeaLibTexture) {
    zone.ImageTextureLibName.clear();
  } else {
    ShowInformation(kUserImageNotFound + BareFileName(zone.ImageTexturePath));
  }
  return nullptr;
}

}  // namespace

void LoadStoredPicture(TZones& zones, TMappingZone& zone, bool fileHasReference) {
  TZoneFramePresenter* frame = zones.Frame(zone);
  if (std::unique_ptr<TBitmap> picture = ReadStoredPicture(zones, zone)) {
    zone.ImageTexture = std::move(picture);
    DressPicture(*zone.ImageTexture, zone, TKeyOrder::TurnThenKey);
    zone.SetTextureSize();
    zone.ApplyTexture();
    if (frame != nullptr) frame->UpdateTextureSidesFloor();
    if (!fileHasReference) {
      zone.RefBeginPoint = {0, 0};
      zone.RefEndPoint = {static_cast<float>(zone.ImageTexture->Width()), 0};
      zone.RefLength = zone.Width();
    }
  }
  if (frame != nullptr) {
    frame->UpdateZoneValues();
    frame->UpdateLockUnlock();
  }
}

}  // namespace lumira
