#pragma once
// TZeTrapezium3D: a trapezium zone in its Width x Height box, with two
// vertical parallel sides of lengths Width1 (left) and Width2 (right).

#include "scene/ze_extruded_shape3d.h"

namespace lumira {

class TZeTrapezium3D : public TZeExtrudedShape3D {
public:
  explicit TZeTrapezium3D(TObject* owner = nullptr) : TZeExtrudedShape3D(owner) {}
  std::string_view ClassName() const override { return "TZeTrapezium3D"; }

  void SetWidth(float value) override;
  void SetHeight(float value) override;
  void SetDimensions(const TPoint3D& value) override;

  float Width1() const { return FWidth1; }
  float Width2() const { return FWidth2; }
  // The box's Height follows the longer parallel side.
  void SetWidth1(float value);
  void SetWidth2(float value);
  // Kept for the zone editor and zone files; it does not shape the outline.
  float Height1() const { return FHeight1; }
  void SetHeight1(float value);

  void BuildOutline(float width, float height);

private:
  void SetParallelSide(float& field, float value);

  float FWidth1 = 2;
  float FWidth2 = 4;
  float FHeight1 = 0;
};

}  // namespace lumira
