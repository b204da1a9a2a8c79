/*
 * Runs the picture reference tool's modes. Button clicks set one IsSetting flag, and the mouse
 * handlers then place a point, drag a handle or pick a colour, with positions turned into picture
 * pixels by ToPicture. Preview always rebuilds the shown image from the untouched copy taken in
 * FormActivate, so one keying never stacks on an earlier one. Rescale turns the two points and the
 * typed length into metres per pixel. FormActivate must run before the mouse handlers: until then
 * the ratios are zero and ToPicture returns the origin.
 */
#include "zones/picture_reference.h"

#include <algorithm>
#include <cmath>

#include "editing/number_edit.h"
#include "platform/number_text.h"
#include "scene/graphics_helpers.h"

namespace lumira {

namespace {

constexpr double kMinReferenceLength = 0.01;

// A square of side kReferenceHandleSide centred on p, in the same picture pixels as the points: a
// point at (100, 50) gives (85, 35) to (115, 65).
TRectF HandleAround(const TPointF& p) {
  const float half = kReferenceHandleSide / 2;
  return {p.X - half, p.Y - half, p.X + half, p.Y + half};
}

double Distance(const TPointF& a, const TPointF& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

}  // namespace

void TPictureReference::FormCreate() {
  ClearTransparency = false;
  ColorBoxVisible = true;
  IsSettingBeginpoint = IsSettingEndpoint = IsSettingTransparent = false;
}

// The order matters: the copy must exist before the ratios read its size, and the handles are
// rebuilt around the points the editor filled in.
void TPictureReference::FormActivate(double displayWidth, double displayHeight) {
  auxBitmap_.Assign(image_);
  RecalcFitRatio(displayWidth, displayHeight);
  UpdateRefPointRects();
  Preview();
}

void TPictureReference::RecalcFitRatio(double displayWidth, double displayHeight) {
  if (auxBitmap_.IsEmpty()) return;
  XRatio = displayWidth / auxBitmap_.Width();
  YRatio = displayHeight / auxBitmap_.Height();
}

void TPictureReference::UpdateRefPointRects() {
  BeginRect = HandleAround(Beginpoint);
  EndRect = HandleAround(Endpoint);
}

void TPictureReference::Preview() {
  image_.Assign(auxBitmap_);
  // A cleared transparency still runs the keying, only with tolerance 0.
  MakeColorTransparent(image_, ColorPicked, ClearTransparency ? 0 : Tolerance);
}

void TPictureReference::SetABPointsBClick() {
  IsSettingBeginpoint = true;
  IsSettingEndpoint = false;
}

void TPictureReference::ClearButtonClick() {
  ClearTransparency = true;
  ColorBoxVisible = false;
  Preview();
}

void TPictureReference::ToleranceNBChange(int value) {
  // Out-of-range values are pinned (250 becomes 200, -5 becomes 0), and a new tolerance turns the
  // transparency back on.
  Tolerance = std::clamp(value, 0, 200);
  ClearTransparency = false;
  ColorBoxVisible = true;
  Preview();
}

// Two points on one pixel have no scale: the previous one stays.
void TPictureReference::Rescale() {
  Distpx = Distance(Beginpoint, Endpoint);
  // Coincident points make the scale infinite or NaN, and an unparsable length makes it 0; the
  // checks below reject both. Example: 100 px and 2.5 m give 0.025 m per pixel.
  const double scale = ParseNumber(LengthText).value_or(0.0) / Distpx;
  if (Distpx > 0 && std::isfinite(scale) && scale > 0) MetersPerPixel = scale;
}

void TPictureReference::ABLengthNBExit() {
  LengthText = ValidateNumberText(LengthText, kMinReferenceLength, kMaxReferenceLength, "0.00", 1.0, false).Text;
  // The comparison is made in the box's own format: at 0.025 m/px over 100 px the box reads 2.50,
  // and an unchanged 2.50 leaves the scale and NeedUpdateSize alone.
  if (LengthText == FormatNumber(MetersPerPixel * Distpx, "0.00")) return;
  Rescale();
  NeedUpdateSize = true;
}

TPointF TPictureReference::ToPicture(const TPointF& at) const {
  if (XRatio <= 0 || YRatio <= 0) return {};
  return {static_cast<float>(at.X / XRatio), static_cast<float>(at.Y / YRatio)};
}

TAlphaColor TPictureReference::ColorAt(const TPointF& at) const {
  if (auxBitmap_.IsEmpty()) return ColorPicked;
  const TPointF p = ToPicture(at);
  // Rounding and then clamping keep edge clicks inside the picture: a display point past the right
  // edge takes the last column.
  const int x = std::clamp(static_cast<int>(std::lround(p.X)), 0, auxBitmap_.Width() - 1);
  const int y = std::clamp(static_cast<int>(std::lround(p.Y)), 0, auxBitmap_.Height() - 1);
  return auxBitmap_.Pixel(x, y);
}

void TPictureReference::MouseDown(const TPointF& at) {
  const TPointF p = ToPicture(at);
  if (IsSettingBeginpoint) {
    Beginpoint = p;
    IsSettingBeginpoint = false;
    IsSettingEndpoint = true;
    NeedUpdateSize = true;
  } else if (IsSettingEndpoint) {
    Endpoint = p;
    IsSettingEndpoint = false;
    NeedUpdateSize = true;
  } else if (IsSettingTransparent) {
    ColorPicked = ColorAt(at);
    ColorBoxVisible = true;
    ClearTransparency = false;
    IsSettingTransparent = false;
    Preview();
  }
  // The handle squares are not rebuilt here, so the hit test uses the handles as they were before
  // this click.
  MovingBeginPoint = BeginRect.Contains(p);
  MovingEndPoint = EndRect.Contains(p);
  // The scale is recomputed on every press, even one that changed nothing.
  Rescale();
}

void TPictureReference::MouseMove(const TPointF& at) {
  MovePoint = at;
  const TPointF p = ToPicture(at);
  if (IsSettingBeginpoint) Beginpoint = p;
  if (IsSettingEndpoint) Endpoint = p;
  if (MovingBeginPoint || MovingEndPoint) {
    (MovingBeginPoint ? Beginpoint : Endpoint) = p;
    NeedUpdateSize = true;
  }
  if (IsSettingTransparent) {
    ColorBoxVisible = true;
    ColorPicked = ColorAt(at);
  }
}

void TPictureReference::MouseUp(const TPointF& at) {
  // Only a handle drag ends here; the handles are rebuilt at the drop position and then the scale
  // is recomputed.
  if (!MovingBeginPoint && !MovingEndPoint) return;
  (MovingBeginPoint ? Beginpoint : Endpoint) = ToPicture(at);
  MovingBeginPoint = MovingEndPoint = false;
  UpdateRefPointRects();
  Rescale();
}

TPictureReference::TPointer TPictureReference::PointerAt(const TPointF& at) const {
  if (IsSettingBeginpoint || IsSettingEndpoint || IsSettingTransparent) return TPointer::Cross;
  const TPointF p = ToPicture(at);
  if (BeginRect.Contains(p) || EndRect.Contains(p)) return TPointer::Hand;
  return TPointer::Default;
}

}  // namespace lumira
