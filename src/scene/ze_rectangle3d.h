#pragma once
// TZeRectangle3D: a Width x Height rectangle zone whose corners can each be
// cut or rounded with their own X and Y radius and corner type.

#include "scene/outline_paths.h"
#include "scene/ze_extruded_shape3d.h"

namespace lumira {

class TZeRectangle3D : public TZeExtrudedShape3D {
public:
  explicit TZeRectangle3D(TObject* owner = nullptr);
  std::string_view ClassName() const override { return "TZeRectangle3D"; }

  // A new width or height first caps the radii that run along it.
  void SetWidth(float value) override;
  void SetHeight(float value) override;
  void SetDimensions(const TPoint3D& value) override;

  TCorners Corners() const { return FCorners; }
  void SetCorners(TCorners value);

  // Generic forms of the corner properties below. A radius is capped at the
  // side it runs along; when the corner and its partner on that side are
  // both cut, the partner gives way so the two radii fit the side.
  float XRadius(TCorner corner) const { return Shape(corner).XRadius; }
  float YRadius(TCorner corner) const { return Shape(corner).YRadius; }
  TCornerType CornerType(TCorner corner) const { return Shape(corner).Type; }
  void SetXRadius(TCorner corner, float value);
  void SetYRadius(TCorner corner, float value);
  void SetCornerType(TCorner corner, TCornerType value);

  float TopLeftXRadius() const { return XRadius(TCorner::TopLeft); }
  float TopLeftYRadius() const { return YRadius(TCorner::TopLeft); }
  float TopRightXRadius() const { return XRadius(TCorner::TopRight); }
  float TopRightYRadius() const { return YRadius(TCorner::TopRight); }
  float BotLeftXRadius() const { return XRadius(TCorner::BottomLeft); }
  float BotLeftYRadius() const { return YRadius(TCorner::BottomLeft); }
  float BotRightXRadius() const { return XRadius(TCorner::BottomRight); }
  float BotRightYRadius() const { return YRadius(TCorner::BottomRight); }
  void SetTopLeftXRadius(float v) { SetXRadius(TCorner::TopLeft, v); }
  void SetTopLeftYRadius(float v) { SetYRadius(TCorner::TopLeft, v); }
  void SetTopRightXRadius(float v) { SetXRadius(TCorner::TopRight, v); }
  void SetTopRightYRadius(float v) { SetYRadius(TCorner::TopRight, v); }
  void SetBotLeftXRadius(float v) { SetXRadius(TCorner::BottomLeft, v); }
  void SetBotLeftYRadius(float v) { SetYRadius(TCorner::BottomLeft, v); }
  void SetBotRightXRadius(float v) { SetXRadius(TCorner::BottomRight, v); }
  void SetBotRightYRadius(float v) { SetYRadius(TCorner::BottomRight, v); }

  TCornerType TopLeftCornerType() const { return CornerType(TCorner::TopLeft); }
  TCornerType TopRightCornerType() const { return CornerType(TCorner::TopRight); }
  TCornerType BotLeftCornerType() const { return CornerType(TCorner::BottomLeft); }
  TCornerType BotRightCornerType() const { return CornerType(TCorner::BottomRight); }
  void SetTopLeftCornerType(TCornerType v) { SetCornerType(TCorner::TopLeft, v); }
  void SetTopRightCornerType(TCornerType v) { SetCornerType(TCorner::TopRight, v); }
  void SetBotLeftCornerType(TCornerType v) { SetCornerType(TCorner::BottomLeft, v); }
  void SetBotRightCornerType(TCornerType v) { SetCornerType(TCorner::BottomRight, v); }

  // Rebuilds the outline for a width x height box.
  void BuildOutline(float width, float height);

private:
  const TCornerShape& Shape(TCorner c) const { return FShapes[static_cast<std::size_t>(c)]; }
  TCornerShape& Shape(TCorner c) { return FShapes[static_cast<std::size_t>(c)]; }
  void CapXRadii(float width);
  void CapYRadii(float height);
  void Reshape();

  TCornerShapes FShapes{};
  TCorners FCorners;
};

}  // namespace lumira
