#pragma once
// Where the report places its pictures: across the content width (scene
// views and charts), in the 120-point slot of a model block, and at the
// pixel size the mechanics picture of a line array is taken at. A picture
// without pixels (a failed render) is left out, never scaled.

#include <optional>

#include "platform/scene3d/bitmap.h"
#include "report/layout/report_layout.h"

namespace lumira {

class TCabModel;
class IReportModels;

// Largest side in pixels of a picture the scene renders offscreen.
inline constexpr int kMaxScenePictureSide = 8192;

// Height the picture takes across the content width; 0 when it is empty.
float FullWidthHeight(const TReportLayout& layout, const TBitmap& picture);
// Draws it across the content width at the cursor, over `background`; the
// cursor goes 10 below it. Nothing for an empty picture.
void DrawFullWidthPicture(TReportLayout& layout, const TBitmap& picture, TAlphaColor background);

// The rectangle of a model picture: 120 points wide at the picture's
// proportion, from (left, top), shrunk in steps of 5 % (left and top kept)
// until it is at most `maxHeight` high.
TReportRect ModelPictureRect(float left, float top, const TBitmap& picture, float maxHeight);
// Draws the model's picture from the library into the model block whose
// top is `top`, on white; the rectangle it took, or an empty rectangle
// when the model has no usable picture.
TReportRect DrawModelPicture(TReportLayout& layout, const IReportModels& models,
                                            const TCabModel& model, float top, float maxHeight);

struct TPixelSize {
  int Width = 0;
  int Height = 0;
};
// The mechanics picture of an array of n cabinets: 125 x 187 pixels per
// cabinet, scaled down to the offscreen limit when taller; nothing
// without cabinets.
std::optional<TPixelSize> MechanicsPictureSize(int nCabinets);

}  // namespace lumira
