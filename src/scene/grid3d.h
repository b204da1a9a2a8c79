#pragma once
// TGrid3D: a flat grid in the node's local XY plane (Z = 0), Width wide
// and Height high, centred on the origin. Lines run every Frequency units
// from the centre out; the lines on multiples of Marks are drawn in
// LineColor, the others at half its alpha. A grid that would need more
// than kMaxLinesPerAxis lines on an axis leaves the finer set out. The grid
// is picked on its whole rectangle, also where no line is drawn.

#include <vector>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/control3d.h"

namespace lumira {

class TGrid3D : public TControl3D {
public:
  static constexpr int kMaxLinesPerAxis = 10000;

  explicit TGrid3D(TObject* owner = nullptr);
  std::string_view ClassName() const override { return "TGrid3D"; }

  float Frequency() const { return frequency_; }
  // Non-positive or non-finite values draw no lines of that set.
  void SetFrequency(float value);
  float Marks() const { return marks_; }
  void SetMarks(float value);
  TAlphaColor LineColor() const { return lineColor_; }
  void SetLineColor(TAlphaColor value);

protected:
  void DoRender(TRenderContext& context) override;
  bool DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) override;

private:
  void DrawLineSet(TRenderContext& context, const std::vector<float>& xs, const std::vector<float>& ys,
                   TAlphaColor color) const;

  float frequency_ = 1.0f;
  float marks_ = 4.0f;
  TAlphaColor lineColor_ = 0x50505050u;
};

// Multiples of `step` within -half..half, from the most negative; empty for
// a step that is not positive or would give more than maxCount values.
std::vector<float> GridLineCoordinates(float half, float step, int maxCount);

}  // namespace lumira
