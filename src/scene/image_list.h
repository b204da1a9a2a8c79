#pragma once
// A multi-resolution image list as the interface keeps its pictures: source
// items (named pictures at one or more scales) and destination items (what
// a control shows, built from layers that each cut a rectangle out of a
// source item).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

enum class TImageSizeKind : std::uint8_t { Custom = 0, Source = 1 };

struct TScaledBitmap {
  float Scale = 1.0f;
  TBitmap Bitmap;
};

struct TImageSource {
  std::string Name;
  TAlphaColor TransparentColor = TAlphaColors::Null;
  TImageSizeKind SizeKind = TImageSizeKind::Custom;
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  std::vector<TScaledBitmap> Bitmaps;

  // The picture of the given scale, added empty when missing.
  TBitmap& BitmapOfScale(float scale);
};

struct TImageLayer {
  std::string Name;
  TRectF SourceRect;
};

struct TImageDestination {
  std::vector<TImageLayer> Layers;
};

class IImageList {
public:
  virtual ~IImageList() = default;
  // Null when there is no item at `index`.
  virtual TImageSource* SourceItem(int index) = 0;
  virtual TImageDestination* DestinationItem(int index) = 0;
};

// The plain in-memory image list.
class TImageList final : public IImageList {
public:
  // Adds a named source item and a destination item with one layer naming
  // it; returns the index of both.
  int Add(const std::string& name);

  TImageSource* SourceItem(int index) override;
  TImageDestination* DestinationItem(int index) override;
  int Count() const { return static_cast<int>(sources_.size()); }

private:
  std::vector<TImageSource> sources_;
  std::vector<TImageDestination> destinations_;
};

}  // namespace lumira
