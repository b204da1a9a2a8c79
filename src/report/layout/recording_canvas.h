#pragma once
// A report canvas that draws nothing and records every operation, with
// fixed metrics so that layouts are exact whatever fonts are installed:
// a blank is 0.25 x the font size wide, every other character (not byte)
// 0.5 x the size, and a line 1.4 x the size high. Layout tests read back
// what was drawn, page by page, pictures with their pixels.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene3d/bitmap.h"
#include "report/layout/report_canvas.h"

namespace lumira {

enum class TCanvasOp : uint8_t { Line, Rectangle, Text, Html, Picture };

struct TRecordedDrawing {
  TCanvasOp Op = TCanvasOp::Line;
  int Page = 0;      // counted from 1; 0 before the first page
  TReportRect Rect{};  // the rectangle returned; a line from (Left, Top) to (Right, Bottom)
  TReportRect Box{};   // the rectangle given (text and markup in a rectangle, pictures)
  bool InBox = false;
  std::string Text{};  // text or markup as drawn
  TReportFont Font{};
  TTextAlign Align = TTextAlign::Leading;
  TAlphaColor Color = 0;  // rectangle fill, picture background
  int PictureWidth = 0;
  int PictureHeight = 0;
  // The picture as it was given, for tests that look at its pixels.
  std::shared_ptr<const TBitmap> Picture{};
};

class TRecordingCanvas final : public IReportCanvas {
public:
  static constexpr float kCharWidth = 0.5f;   // x the font size
  static constexpr float kBlankWidth = 0.25f;

  float PageWidth() const override { return 595; }
  float PageHeight() const override { return 842; }
  void BeginDocument(const TReportDocumentSetup& setup) override;
  void NewPage() override { ++pages_; }
  void EndDocument() override { ended_ = true; }
  void SetFont(const TReportFont& font) override { font_ = font; }
  void SetTextAlign(TTextAlign align) override { align_ = align; }
  void SetFill(TAlphaColor color) override { fill_ = color; }
  void Line(float x1, float y1, float x2, float y2) override;
  void Rectangle(const TReportRect& rect) override;
  TReportRect TextOut(float x, float y, std::string_view text) override;
  TReportRect TextRect(const TReportRect& rect, std::string_view text) override;
  TReportRect MeasureText(std::string_view text) override;
  TReportRect HtmlTextOut(float x, float y, std::string_view html) override;
  TReportRect HtmlTextRect(const TReportRect& rect, std::string_view html) override;
  TReportRect DrawPicture(const TReportRect& rect, const TBitmap& picture, TAlphaColor background) override;

  // --- What was drawn ----------------------------------------------------
  const std::vector<TRecordedDrawing>& Drawings() const { return drawings_; }
  const TReportDocumentSetup& Setup() const { return setup_; }
  bool Begun() const { return begun_; }
  bool Ended() const { return ended_; }
  int Pages() const { return pages_; }
  const TReportFont& Font() const { return font_; }
  TTextAlign Align() const { return align_; }
  // The texts and markup drawn on a page (every page for 0), in order.
  std::vector<std::string> Texts(int page = 0) const;
  // The first text or markup drawing whose text is exactly `text`; null
  // when there is none.
  const TRecordedDrawing* Find(std::string_view text) const;
  // Every drawing of one kind, in order.
  std::vector<TRecordedDrawing> OfKind(TCanvasOp op) const;

  // Width of a text in a font of `size` under these metrics.
  static float TextWidth(std::string_view text, float size);

private:
  TReportRect Record(TRecordedDrawing drawing);
  TReportRect Wrapped(const TReportRect& rect, std::string_view text) const;

  TReportDocumentSetup setup_;
  std::vector<TRecordedDrawing> drawings_;
  TReportFont font_;
  TTextAlign align_ = TTextAlign::Leading;
  TAlphaColor fill_ = 0xFFFFFFFF;
  int pages_ = 0;
  bool begun_ = false;
  bool ended_ = false;
};

}  // namespace lumira
