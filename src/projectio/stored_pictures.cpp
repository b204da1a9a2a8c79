// The picture a zone read from a file names.
#include "projectio/stored_pictures.h"

#include <string>

#include "document/commit.h"
#include "document/host_services.h"
#include "identity/app_folders.h"
#include "model/mapping_zone.h"
#include "platform/dialogs.h"
#include "platform/printable_text.h"
#include "zones/zone_pictures.h"
#include "zones/zones.h"

namespace lumira {
namespace {

std::unique_ptr<TBitmap> ReadStoredPicture(TZones& zones, TMappingZone& zone) {
  if (zone.ImageTextureType == TTextureType::zeaColor) return nullptr;
  // A zone that names no picture has none to look for: zones of old venues
  // store an empty name with the picture kind of a loaded one.
  const std::filesystem::path source = ZonePictureSource(zone, zones.Context().Host.Folders().TexturesPath());
  if (source.empty()) return nullptr;
  TPictureFile why = TPictureFile::Missing;
  std::unique_ptr<TBitmap> picture = ReadPicture(source, &why);
  if (picture != nullptr) return picture;
  if (zone.ImageTextureType == TTextureType::zeaLibTexture) {
    zone.ImageTextureLibName.clear();
  } else if (why == TPictureFile::Missing) {
    ShowInformation(kUserImageNotFound + PrintableName(BareFileName(zone.ImageTexturePath)));
  } else {
    ShowInformation(kUserImageNotRead + PrintableName(BareFileName(zone.ImageTexturePath)) + " (" +
                    PictureFileProblem(why) + ")");
  }
  return nullptr;
}

}  // namespace

// The zone's frame and 3D object follow what the record and the picture
// set (published once the load ends).
void LoadStoredPicture(TZones& zones, TMappingZone& zone, bool fileHasReference) {
  std::unique_ptr<TBitmap> picture = ReadStoredPicture(zones, zone);
  Commit(zones.Context().Document, &zone, FieldBit::All, [&] {
    if (picture != nullptr) {
      zone.ImageTexture = std::move(picture);
      DressPicture(*zone.ImageTexture, zone, TKeyOrder::TurnThenKey);
      zone.SetTextureSize();
      if (!fileHasReference) {
        zone.RefBeginPoint = {0, 0};
        zone.RefEndPoint = {static_cast<float>(zone.ImageTexture->Width()), 0};
        zone.RefLength = zone.Width();
      }
    }
    zone.ApplyTexture();
  });
}

}  // namespace lumira
