#pragma once
// Picture decoding (PNG, JPEG and whatever else the platform reads) into a
// TBitmap. The program registers its decoder in the service registry at
// start-up; without one nothing decodes, so the core libraries stay free of
// any image library and tests register a double.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/scene3d/bitmap.h"

namespace lumira {

class IPictureDecoder {
public:
  virtual ~IPictureDecoder() = default;
  // Decodes an encoded picture. False, with `picture` unchanged, when the
  // bytes are not a picture the decoder reads.
  virtual bool Decode(std::span<const uint8_t> bytes, TBitmap& picture) = 0;
};

// Through the registered decoder; false when none is registered, for empty
// bytes, and for bytes that do not decode.
bool DecodePicture(std::span<const uint8_t> bytes, TBitmap& picture);

// What became of a picture file: read, or why not.
enum class TPictureFile : uint8_t { Read, Missing, NotAFile, TooLarge, Unreadable, NotAPicture };

// Largest picture file read (a picture of the largest bitmap, compressed).
inline constexpr int64_t kMaxPictureFileBytes = int64_t{256} << 20;

// Whether the last name of a path may be a symbolic link.
enum class TLinks : uint8_t { Follow, Refuse };

// The bytes of a picture file. Only a regular file of at most
// kMaxPictureFileBytes is read, opened without blocking, so a device, a
// pipe or a folder gives nothing and never holds the program; with
// TLinks::Refuse a link is not followed (NotAFile).
TPictureFile ReadPictureBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                              TLinks links = TLinks::Follow);

// Reads the file as ReadPictureBytes does and decodes it (`picture`
// unchanged unless Read).
TPictureFile ReadPictureFile(const std::filesystem::path& path, TBitmap& picture);
// ReadPictureFile gave Read.
bool LoadPictureFile(const std::filesystem::path& path, TBitmap& picture);

// Why a picture file gave no picture, for the user: "it is not a regular
// file" and the like.
std::string PictureFileProblem(TPictureFile outcome);

}  // namespace lumira
