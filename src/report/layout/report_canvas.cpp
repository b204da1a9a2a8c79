#include "report/layout/report_canvas.h"

#include <algorithm>

namespace lumira {

TReportRect FitPicture(const TReportRect& rect, int w, int h) {
  if (w <= 0 || h <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return rect;
  const float scale = std::min(rect.Width() / static_cast<float>(w), rect.Height() / static_cast<float>(h));
  const float fw = static_cast<float>(w) * scale;
  const float fh = static_cast<float>(h) * scale;
  const float left = rect.Left + (rect.Width() - fw) / 2;
  const float top = rect.Top + (rect.Height() - fh) / 2;
  return {left, top, left + fw, top + fh};
}

}  // namespace lumira
