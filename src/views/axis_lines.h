#pragma once
// TAxisLines: the three coloured axes through the origin, each bright on
// its positive side and faint on the negative one. The axis the view looks
// along is left out (X in the front view, the vertical in the top view,
// the depth in the side view). Draws lines only; never picked.

#include <vector>

#include "model/acoustic_project.h"
#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/control3d.h"

namespace lumira {

struct TAxisLine {
  TPoint3D End;  // from the origin
  float Opacity;
  TAlphaColor Color;
};

// The lines LayoutAxis3DRender draws in a view.
std::vector<TAxisLine> AxisLinesForView(TViewType view);

class TAxisLines : public TControl3D {
public:
  explicit TAxisLines(TObject* owner = nullptr);
  std::string_view ClassName() const override { return "TAxisLines"; }

  TViewType View() const { return view_; }
  void SetView(TViewType value);

protected:
  void DoRender(TRenderContext& context) override;
  bool DoRayCastIntersect(const TPoint3D&, const TPoint3D&, TPoint3D&) override { return false; }

private:
  TViewType view_ = TViewType::zeaThreeDView;
};

}  // namespace lumira
