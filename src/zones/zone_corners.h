#pragma once
// The four corners of a rectangle zone as the zone editor shows them: the
// controls of each corner and the zone fields they edit, in the order
// top left, top right, bottom left, bottom right. The X radii of a side
// share the zone's length (top left with top right, bottom left with
// bottom right), the Y radii its depth (top left with bottom left, top
// right with bottom right).

#include <array>
#include <cstddef>

#include "model/mapping_zone.h"

namespace lumira {

struct TZoneCorner {
  const char* CheckBox;
  const char* TypeBox;
  const char* XEdit;
  const char* YEdit;
  bool TMappingZone::*Flag;
  double TMappingZone::*XRadius;
  double TMappingZone::*YRadius;
  TCornerType TMappingZone::*Type;
};

inline constexpr std::array<TZoneCorner, 4> kZoneCorners = {{
    {"TLCheckBox", "TLCornerTypeCB", "XTLNumberBox", "YTLNumberBox", &TMappingZone::CornerTopLeft,
     &TMappingZone::TLXRadius, &TMappingZone::TLYRadius, &TMappingZone::TLCornerType},
    {"TRCheckBox", "TRCornerTypeCB", "XTRNumberBox", "YTRNumberBox", &TMappingZone::CornerTopRight,
     &TMappingZone::TRXRadius, &TMappingZone::TRYRadius, &TMappingZone::TRCornerType},
    {"BLCheckBox", "BLCornerTypeCB", "XBLNumberBox", "YBLNumberBox", &TMappingZone::CornerBotLeft,
     &TMappingZone::BLXRadius, &TMappingZone::BLYRadius, &TMappingZone::BLCornerType},
    {"BRCheckBox", "BRCornerTypeCB", "XBRNumberBox", "YBRNumberBox", &TMappingZone::CornerBotRight,
     &TMappingZone::BRXRadius, &TMappingZone::BRYRadius, &TMappingZone::BRCornerType},
}};

// The corner sharing the X radius's side (length) or the Y radius's side
// (depth) with corner `i`.
constexpr std::size_t XPartner(std::size_t i) { return i ^ 1u; }
constexpr std::size_t YPartner(std::size_t i) { return i ^ 2u; }

// The items of the corner-type boxes, by TCornerType.
inline constexpr const char* kCornerTypeItems[] = {"Round", "Bevel", "Inner Round"};

}  // namespace lumira
