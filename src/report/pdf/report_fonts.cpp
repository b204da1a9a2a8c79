/*
 * Maps a report font onto a free face: Tahoma becomes semi-condensed DejaVu Sans, any other face
 * Liberation Sans, with size, bold and underline copied.
 */
#include "report/pdf/report_fonts.h"

namespace lumira {

QFont ReportQFont(const TReportFont& font) {
  const bool tahoma = font.Face == "Tahoma";
  QFont f(tahoma ? QStringLiteral("DejaVu Sans") : QStringLiteral("Liberation Sans"));
  if (tahoma) f.setStretch(QFont::SemiCondensed);
  f.setStyleStrategy(QFont::PreferOutline);
  f.setPointSizeF(font.Size);
  f.setBold(font.Bold);
  f.setUnderline(font.Underline);
  f.setKerning(false);
  return f;
}

}  // namespace lumira
