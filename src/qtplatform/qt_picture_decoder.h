#pragma once
// The picture decoder on Qt's image readers (PNG, JPEG and the other
// formats of the Qt installation).

#include "platform/picture_decoder.h"

namespace lumira {

class TQtPictureDecoder final : public IPictureDecoder {
public:
  bool Decode(std::span<const uint8_t> bytes, TBitmap& picture) override;
};

}  // namespace lumira
