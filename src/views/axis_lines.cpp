/*
 * Builds and draws the axis lines through the origin. AxisLinesForView lists, for each axis the
 * view does not look along, a bright segment toward the positive end and a faint one toward the
 * negative end. TAxisLines keeps the current view and repaints only when it changes. Each render
 * asks for that list anew and draws every line from the origin, so the view alone decides what
 * appears. The constructor switches hit testing off.
 */
#include "views/axis_lines.h"

namespace lumira {
namespace {

constexpr TAlphaColor kXAxisColor = 0xFFFF0000u;
constexpr TAlphaColor kVerticalAxisColor = 0xFF0000FFu;
constexpr TAlphaColor kDepthAxisColor = 0xFF00FF00u;
constexpr float kBright = 0.8f;
constexpr float kFaint = 0.2f;

}  // namespace

std::vector<TAxisLine> AxisLinesForView(TViewType view) {
  std::vector<TAxisLine> lines;
  if (view != TViewType::zeaFrontView) {
    lines.push_back({{500.0f, 0.0f, 0.0f}, kBright, kXAxisColor});
    lines.push_back({{-500.0f, 0.0f, 0.0f}, kFaint, kXAxisColor});
  }
  if (view != TViewType::zeaTopView) {
    // Up is -Y in the scene.
    lines.push_back({{0.0f, -300.0f, 0.0f}, kBright, kVerticalAxisColor});
    lines.push_back({{0.0f, 300.0f, 0.0f}, kFaint, kVerticalAxisColor});
  }
  if (view != TViewType::zeaSideView) {
    lines.push_back({{0.0f, 0.0f, 100.0f}, kBright, kDepthAxisColor});
    lines.push_back({{0.0f, 0.0f, -100.0f}, kFaint, kDepthAxisColor});
  }
  return lines;
}

TAxisLines::TAxisLines(TObject* owner) : TControl3D(owner) { SetHitTest(false); }

void TAxisLines::SetView(TViewType value) {
  if (value == view_) return;
  view_ = value;
  Repaint();
}

void TAxisLines::DoRender(TRenderContext& context) {
  const float opacity = AbsoluteOpacity();
  for (const TAxisLine& line : AxisLinesForView(view_)) {
    // Each line's opacity is scaled by the control's absolute opacity: a bright line (0.8) under
    // an absolute opacity of 0.5 is drawn at 0.4.
    context.DrawLine({}, line.End, line.Opacity * opacity, line.Color);
  }
}

}  // namespace lumira
