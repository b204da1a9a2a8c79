#pragma once
// IZoneDialogs: the modal windows the zone editor opens, as a service the
// window provides (tests hand in a scripted double): the picture
// reference tool, the colour picker and the library's textures. Each runs
// between the lowering and raising of the floating windows.

#include <optional>
#include <string>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TPictureReference;

class IZoneDialogs {
public:
  virtual ~IZoneDialogs() = default;
  // The reference tool on `tool` (filled by the caller); true on OK.
  virtual bool EditPictureReference(TPictureReference& tool) = 0;
  // The colour picker starting from `start`; the colour chosen with
  // "Set Color", none when closed otherwise.
  virtual std::optional<TAlphaColor> PickColor(TAlphaColor start) = 0;
  // The library picker's textures: the file name picked, none for Cancel.
  virtual std::optional<std::string> PickTexture() = 0;
};

}  // namespace lumira
