#pragma once
// Picture decoding (PNG, JPEG and whatever else the platform reads) into a
// TBitmap. The program registers its decoder in the service registry at
// start-up; without one nothing decodes, so the core libraries stay free of
// any image library and tests register a double.

#include <cstdint>
#include <filesystem>
#include <span>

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

// Reads the whole file and decodes it; false when it cannot be read or
// decoded (`picture` then unchanged).
bool LoadPictureFile(const std::filesystem::path& path, TBitmap& picture);

}  // namespace lumira
