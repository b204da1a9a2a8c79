#include "report/layout/report_canvas.h"

#include <cmath>

namespace lumira {

TReportRect FitPicture(const TReportRect& rect, int w, int h) {
  if (w <= 0 || h <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return rect;
  // The side that fills stays exact; so does the other when it all but fills.
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  const bool widthFills = rect.Height() * aspect >= rect.Width();
  float fw = widthFills ? rect.Width() : rect.Height() * aspect;
  float fh = widthFills ? rect.Width() / aspect : rect.Height();
  if (std::abs(fw - rect.Width()) < 1e-3f) fw = rect.Width();
  if (std::abs(fh - rect.Height()) < 1e-3f) fh = rect.Height();
  const float left = rect.Left + (rect.Width() - fw) / 2;
  const float top = rect.Top + (rect.Height() - fh) / 2;
  return {left, top, left + fw, top + fh};
}

}  // namespace lumira
