#pragma once
// Text pictures of the 3D layers drawn with QPainter.

#include "scene/text3d.h"

namespace lumira {

class TQtTextRasterizer final : public ITextRasterizer {
public:
  bool RenderText(const std::string& text, const TTextStyle& style, int width, int height,
                  TBitmap& target) override;
};

}  // namespace lumira
