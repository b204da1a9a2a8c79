#pragma once
// TZoneAppearance: a zone's look and listening height set from its editor
// and applied to every selected zone at once: listening height, mapping
// sides, texture opacity, the sides that carry the texture, clearing the
// texture, the colour, a picture file, the picture's rotation, a library
// texture and a transparent key colour. Each walks the selection in order
// and acts on zones alone; a zone that already has the value is left
// alone. Pictures are decoded before any zone takes them, and read for
// reading only; one that cannot be read changes nothing and is reported
// once. Every change is published: the zones' frames and 3D objects
// follow it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/mapping_zone.h"

namespace lumira {

class TZones;

class TZoneAppearance {
public:
  explicit TZoneAppearance(TZones& zones) : zones_(zones) {}

  void SetListenLevelOnSelection(const std::string& textValue);
  void SetMappingSidesOnSelection(TMappingSides value);
  // `textValue` in percent.
  void SetOpacityTextureOnSelection(const std::string& textValue);
  void SetTextureSideOnSelection(bool front, bool shaft, bool back);
  void SetZoneClearTextureOnSelection();
  void SetZoneColorOnSelection(TAlphaColor color);
  void SetZonePictureOnSelection(const std::string& imgPath);
  // `textValue` in degrees.
  void SetZoneRotateTextureOnSelection(const std::string& textValue);
  void SetZoneTextureOnSelection(const std::string& imgPath, const std::string& name);
  void SetZoneTransparentOnSelection(TAlphaColor color, int tolerance, bool clearTransparency);

private:
  std::vector<TMappingZone*> SelectedZones() const;
  // Writes a zone's look (workers paused) and publishes it.
  void Write(TMappingZone& zone, unsigned fields, const std::function<void()>& write) const;
  // The zone's picture read again from its source; null (and the source
  // noted in `unread`) when that fails, null without a note for a zone
  // whose picture has no source.
  std::unique_ptr<TBitmap> Reread(const TMappingZone& zone, std::filesystem::path& unread) const;
  void ShowMemoryInfo() const;

  TZones& zones_;
};

}  // namespace lumira
