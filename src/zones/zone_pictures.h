#pragma once
// Where a zone's picture comes from and how it is read and dressed. File
// names stored in projects are outside input: only their last name is
// used, inside the folder the program puts it in. Pictures are read for
// reading only and decoded whole into memory before any zone takes them,
// so a file that cannot be read or decoded changes nothing.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/picture_decoder.h"
#include "platform/scene3d/bitmap.h"

namespace lumira {

class TMappingZone;

// The last name of a stored file name, after any '/' or '\'; empty when
// that is empty, "." or "..".
std::string BareFileName(std::string_view stored);
// The file of that bare name in `folder`; empty without a bare name.
std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view stored);

// The decoded picture; null when the file cannot be read or decoded, and
// then `why` (when given) says what went wrong.
std::unique_ptr<TBitmap> ReadPicture(const std::filesystem::path& path, TPictureFile* why = nullptr);

// The file a zone's picture is read again from: its picture file, or its
// library texture in `texturesFolder`; empty for a colour zone.
std::filesystem::path ZonePictureSource(const TMappingZone& zone, const std::filesystem::path& texturesFolder);

// A picture set from a file is keyed first and turned second; a picture
// turned again is turned first and keyed second.
enum class TKeyOrder : uint8_t { KeyThenTurn, TurnThenKey };
// The zone's transparent colour keyed out (when it has one) and the
// picture turned by the zone's texture rotation, in `order`.
void DressPicture(TBitmap& picture, const TMappingZone& zone, TKeyOrder order);

// The message of a picture that could not be read.
std::string PictureNotReadMessage(const std::filesystem::path& path);

}  // namespace lumira
