/*
 * Turns stored file names into paths inside a chosen folder, decodes a picture file into a bitmap,
 * picks the file a zone's picture is read again from, and keys and turns a decoded picture.
 * ZonePictureSource chooses the path by the zone's texture type, using FileInFolder for library
 * textures. ReadPicture's result is what DressPicture then changes in place.
 */
#include "zones/zone_pictures.h"

#include "model/mapping_zone.h"
#include "platform/picture_decoder.h"
#include "scene/bitmap_rotation.h"
#include "scene/graphics_helpers.h"

namespace lumira {

std::string BareFileName(std::string_view stored) {
  // Both separators count, so "a\b/c.png" gives "c.png"; without a separator the whole stored name
  // is kept.
  const std::size_t cut = stored.find_last_of("/\\");
  const std::string_view name = cut == std::string_view::npos ? stored : stored.substr(cut + 1);
  if (name.empty() || name == "." || name == "..") return {};
  return std::string(name);
}

std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view stored) {
  const std::string name = BareFileName(stored);
  if (name.empty()) return {};
  return folder / std::filesystem::path(name);
}

std::unique_ptr<TBitmap> ReadPicture(const std::filesystem::path& path, TPictureFile* why) {
  auto picture = std::make_unique<TBitmap>();
  TPictureFile read = path.empty() ? TPictureFile::Missing : ReadPictureFile(path, *picture);
  // A read that reports success but leaves an empty bitmap is treated as NotAPicture, so callers
  // never get an empty picture.
  if (read == TPictureFile::Read && picture->IsEmpty()) read = TPictureFile::NotAPicture;
  // `why` is written on success too, then holding Read.
  if (why != nullptr) *why = read;
  if (read != TPictureFile::Read) return nullptr;
  return picture;
}

std::filesystem::path ZonePictureSource(const TMappingZone& zone, const std::filesystem::path& texturesFolder) {
  switch (zone.ImageTextureType) {
    case TTextureType::zeaLoadedImage:
      // A loaded picture's path is used as stored, not reduced to a bare name.
      return std::filesystem::path(zone.ImageTexturePath);
    case TTextureType::zeaLibTexture:
      return FileInFolder(texturesFolder, zone.ImageTextureLibName);
    case TTextureType::zeaColor:
      break;
  }
  return {};
}

void DressPicture(TBitmap& picture, const TMappingZone& zone, TKeyOrder order) {
  // Keying is skipped for a zone without transparency; only the turn then runs.
  const auto key = [&] {
    if (zone.ImageTextureHasTransparecy) MakeColorTransparent(picture, zone.ImgTransparentColor, zone.ImgTranspTolerance);
  };
  if (order == TKeyOrder::KeyThenTurn) key();
  RotateBitmap(picture, zone.ImgTextureRot);
  if (order == TKeyOrder::TurnThenKey) key();
}

std::string PictureNotReadMessage(const std::filesystem::path& path) {
  return "The picture could not be read: " + path.string();
}

}  // namespace lumira
