/*
 * Backs the image list with two parallel vectors that Add grows together, so a source item and its
 * destination item share one index.
 */
#include "scene/image_list.h"

namespace lumira {

TBitmap& TImageSource::BitmapOfScale(float scale) {
  for (TScaledBitmap& item : Bitmaps) {
    // Scales are matched exactly; the returned reference lasts only until another scale is added,
    // as push_back may move the elements.
    if (item.Scale == scale) return item.Bitmap;
  }
  Bitmaps.push_back(TScaledBitmap{scale, TBitmap()});
  return Bitmaps.back().Bitmap;
}

int TImageList::Add(const std::string& name) {
  TImageSource source;
  source.Name = name;
  sources_.push_back(std::move(source));
  TImageDestination destination;
  destination.Layers.push_back(TImageLayer{name, TRectF()});
  destinations_.push_back(std::move(destination));
  return Count() - 1;
}

TImageSource* TImageList::SourceItem(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  return &sources_[static_cast<std::size_t>(index)];
}

TImageDestination* TImageList::DestinationItem(int index) {
  if (index < 0 || index >= static_cast<int>(destinations_.size())) return nullptr;
  return &destinations_[static_cast<std::size_t>(index)];
}

}  // namespace lumira
