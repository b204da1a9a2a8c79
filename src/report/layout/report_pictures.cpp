/*
 * Works out where report pictures go, in layout points, and the pixel size the mechanics picture
 * is rendered at. The draw functions pass a rectangle to the layout's Picture call and use the
 * rectangle it returns. A picture with a zero side is skipped before anything divides by its
 * width.
 */
#include "report/layout/report_pictures.h"

#include <algorithm>
#include <cmath>

#include "model/cab_model.h"
#include "report/layout/report_sources.h"

namespace lumira {
namespace {

constexpr float kModelPictureWidth = 120;
constexpr float kShrinkStep = 0.95f;
constexpr int kMechanicsPixelsWide = 125;
constexpr int kMechanicsPixelsHigh = 187;

bool HasPixels(const TBitmap& picture) { return picture.Width() > 0 && picture.Height() > 0; }

}  // namespace

float FullWidthHeight(const TReportLayout& layout, const TBitmap& picture) {
  if (!HasPixels(picture)) return 0;
  // Example: a 1200 x 500 chart over a 480-point content width is 500 * 480 / 1200 = 200 points
  // high.
  return static_cast<float>(picture.Height()) * layout.ContentWidth() / static_cast<float>(picture.Width());
}

void DrawFullWidthPicture(TReportLayout& layout, const TBitmap& picture, TAlphaColor background) {
  if (!HasPixels(picture)) return;
  const TReportRect rect{layout.ContentLeft, layout.Y, layout.ContentRight,
                         layout.Y + FullWidthHeight(layout, picture)};
  layout.Y = layout.Picture(rect, picture, background).Bottom + 10;
}

TReportRect ModelPictureRect(float left, float top, const TBitmap& picture, float maxHeight) {
  float width = kModelPictureWidth;
  // This divides by the width, so callers must pass a picture that has pixels. Example: a 200 x
  // 300 picture starts at 120 x 180; with maxHeight 137, six steps of 0.95 give about 88.2 x
  // 132.3.
  float height = static_cast<float>(picture.Height()) * width / static_cast<float>(picture.Width());
  while (height > maxHeight) {
    width *= kShrinkStep;
    height *= kShrinkStep;
  }
  return {left, top, left + width, top + height};
}

TReportRect DrawModelPicture(TReportLayout& layout, const IReportModels& models, const TCabModel& model, float top,
                             float maxHeight) {
  if (!model.HasModelPicture) return {};
  const TBitmap* picture = models.CabModelPicture(model.ModelID);
  if (picture == nullptr || !HasPixels(*picture)) return {};
  const TReportRect rect = ModelPictureRect(layout.ContentLeft + 2, top, *picture, maxHeight);
  return layout.Picture(rect, *picture, 0xFFFFFFFF);
}

std::optional<TPixelSize> MechanicsPictureSize(int nCabinets) {
  if (nCabinets < 1) return std::nullopt;
  // Example: 4 cabinets give 500 x 748 unscaled. 50 cabinets are 9350 high, so the scale is 8192 /
  // 9350 and the size rounds to 5476 x 8192.
  const double height = static_cast<double>(nCabinets) * kMechanicsPixelsHigh;
  const double scale = std::min(1.0, kMaxScenePictureSide / height);
  return TPixelSize{static_cast<int>(std::lround(nCabinets * kMechanicsPixelsWide * scale)),
                    static_cast<int>(std::lround(height * scale))};
}

}  // namespace lumira
