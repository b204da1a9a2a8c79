#pragma once
// TPictureReference: the picture reference tool without its window
// ("Reference Length and Transparent Color"). The user marks two points on
// a zone's picture and types the real distance between them, which gives
// the picture's scale in metres per pixel; and picks a colour of the
// picture, with a tolerance, that becomes transparent on the zone, with a
// preview. The zone editor fills the fields before the window shows and
// reads them after OK; the tool never touches a zone.
//
// Positions handed in are in display units over the shown picture; the
// fit ratios turn them into picture pixels. A picture without pixels, or
// two reference points on one pixel, leave the scale as it was.

#include <string>

#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

// The side of the handle squares around the reference points (pixels).
inline constexpr float kReferenceHandleSide = 30.0f;
// The largest length the length box takes (metres).
inline constexpr double kMaxReferenceLength = 200.0;

class TPictureReference {
public:
  TPictureReference() { FormCreate(); }
  TPictureReference(const TPictureReference&) = delete;
  TPictureReference& operator=(const TPictureReference&) = delete;

  // --- what the zone editor sets and reads ------------------------------------
  // The picture the tool works on (its untouched copy is taken at
  // activation).
  void SetPicture(const TBitmap& picture) { image_.Assign(picture); }
  TAlphaColor ColorPicked = 0;
  int Tolerance = 35;
  bool ClearTransparency = false;
  bool NeedUpdateSize = false;
  TPointF Beginpoint, Endpoint;
  double Distpx = 0;
  double MetersPerPixel = 0;
  // ABLengthNB's text ("0.00").
  std::string LengthText = "0.00";
  bool ColorBoxVisible = true;

  // --- what the window shows -----------------------------------------------------
  // The picture with the transparent colour keyed out (Preview).
  const TBitmap& Image() const { return image_; }
  const TBitmap& Untouched() const { return auxBitmap_; }
  bool IsSettingBeginpoint = false;
  bool IsSettingEndpoint = false;
  bool IsSettingTransparent = false;
  bool MovingBeginPoint = false;
  bool MovingEndPoint = false;
  TPointF MovePoint;  // the mouse, display units
  double XRatio = 0, YRatio = 0;
  TRectF BeginRect, EndRect;
  // The cross while a point is placed or a colour picked, the hand over
  // a handle square.
  enum class TPointer : uint8_t { Default, Cross, Hand };
  TPointer PointerAt(const TPointF& at) const;

  // --- window events -----------------------------------------------------------------
  void FormCreate();
  // The untouched copy, the ratios for the display size, the handles and
  // the preview.
  void FormActivate(double displayWidth, double displayHeight);
  void FormClose() { (void)auxBitmap_.SetSize(0, 0); }
  // Display width / picture width, display height / picture height; left
  // as they were for a picture without pixels.
  void RecalcFitRatio(double displayWidth, double displayHeight);
  void UpdateRefPointRects();
  void Preview();

  void SetABPointsBClick();
  void SetTranspColorBClick() { IsSettingTransparent = true; }
  void ClearButtonClick();
  void ToleranceNBChange(int value);
  // Validates the length box (0.01..200 m, "0.00", 1.00 when not a
  // number); a new length gives a new scale.
  void ABLengthNBExit();

  void MouseDown(const TPointF& at);
  void MouseMove(const TPointF& at);
  void MouseUp(const TPointF& at);

  // A display position in picture pixels.
  TPointF ToPicture(const TPointF& at) const;
  // The picture's pixel under a display position, kept inside the picture.
  TAlphaColor ColorAt(const TPointF& at) const;

private:
  void Rescale();

  TBitmap image_;
  TBitmap auxBitmap_;
};

}  // namespace lumira
