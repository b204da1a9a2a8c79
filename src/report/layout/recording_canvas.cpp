/*
 * Records each drawing call as a TRecordedDrawing instead of drawing it, tagged with the current
 * page, font and alignment, so a laid-out report can be inspected. Sizes come from a fixed width
 * model rather than real fonts: widths from character and blank counts, heights from LineHeight,
 * and box texts wrapped word by word. Texts, Find and OfKind read the recorded list back by page,
 * by exact text or by operation.
 */
#include "report/layout/recording_canvas.h"

#include <algorithm>

#include "platform/scene3d/bitmap.h"
#include "report/layout/report_markup.h"

namespace lumira {
namespace {

// Characters of a UTF-8 text (continuation bytes not counted).
float CharCount(std::string_view text) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte character
  // such as º counts once.
  return static_cast<float>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Words of a text split at blanks (empty words dropped).
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // The <= lets a last word with no blank after it be taken; runs of blanks give empty spans,
  // which are skipped.
  while (start <= text.size()) {
    const auto end = std::min(text.find(' ', start), text.size());
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

}  // namespace

float TRecordingCanvas::TextWidth(std::string_view text, float size) {
  const auto blanks = static_cast<float>(std::count(text.begin(), text.end(), ' '));
  // Blanks and other characters have separate widths, scaled by the size; e.g. "ab c" has 3
  // characters and 1 blank, giving (3 × kCharWidth + kBlankWidth) × size.
  return ((CharCount(text) - blanks) * kCharWidth + blanks * kBlankWidth) * size;
}

void TRecordingCanvas::BeginDocument(const TReportDocumentSetup& setup) {
  setup_ = setup;
  begun_ = true;
}

void TRecordingCanvas::Line(float x1, float y1, float x2, float y2) {
  Record({.Op = TCanvasOp::Line, .Rect = {x1, y1, x2, y2}});
}

void TRecordingCanvas::Rectangle(const TReportRect& rect) {
  Record({.Op = TCanvasOp::Rectangle, .Rect = rect, .Color = fill_});
}

TReportRect TRecordingCanvas::TextOut(float x, float y, std::string_view text) {
  const TReportRect m = MeasureText(text);
  // The rectangle starts at (x, y) and spans the measured width and one line height.
  return Record({.Op = TCanvasOp::Text, .Rect = {x, y, x + m.Right, y + m.Bottom}, .Text = std::string(text)});
}

TReportRect TRecordingCanvas::TextRect(const TReportRect& rect, std::string_view text) {
  // Box keeps the given rectangle, and Rect holds the space the wrapped text takes inside it.
  return Record({.Op = TCanvasOp::Text, .Rect = Wrapped(rect, text), .Box = rect, .InBox = true, .Text = std::string(text)});
}

TReportRect TRecordingCanvas::MeasureText(std::string_view text) {
  return {0, 0, TextWidth(text, font_.Size), LineHeight(font_.Size)};
}

TReportRect TRecordingCanvas::HtmlTextOut(float x, float y, std::string_view html) {
  // Measured by the markup's visible text, so tags add no width.
  const TReportRect m = MeasureText(MarkupVisibleText(html));
  return Record({.Op = TCanvasOp::Html, .Rect = {x, y, x + m.Right, y + m.Bottom}, .Text = std::string(html)});
}

TReportRect TRecordingCanvas::HtmlTextRect(const TReportRect& rect, std::string_view html) {
  return Record({.Op = TCanvasOp::Html,
                 .Rect = Wrapped(rect, MarkupVisibleText(html)),
                 .Box = rect,
                 .InBox = true,
                 .Text = std::string(html)});
}

TReportRect TRecordingCanvas::DrawPicture(const TReportRect& rect, const TBitmap& picture, TAlphaColor background) {
  // The bitmap is copied into a shared pointer, so the record outlives the caller's bitmap; Rect
  // is the fitted area and Box the given one.
  return Record({.Op = TCanvasOp::Picture,
                 .Rect = FitPicture(rect, picture.Width(), picture.Height()),
                 .Box = rect,
                 .InBox = true,
                 .Color = background,
                 .PictureWidth = picture.Width(),
                 .PictureHeight = picture.Height(),
                 .Picture = std::make_shared<const TBitmap>(picture)});
}

TReportRect TRecordingCanvas::Record(TRecordedDrawing drawing) {
  // Each record takes the page, font and alignment in effect at the time of the call.
  drawing.Page = pages_;
  drawing.Font = font_;
  drawing.Align = align_;
  drawings_.push_back(std::move(drawing));
  return drawings_.back().Rect;
}

TReportRect TRecordingCanvas::Wrapped(const TReportRect& rect, std::string_view text) const {
  const float size = font_.Size;
  const float whole = TextWidth(text, size);
  // Text that fits takes one line at its own width.
  if (whole <= rect.Width()) return {rect.Left, rect.Top, rect.Left + whole, rect.Top + LineHeight(size)};
  const float blank = TextWidth(" ", size);
  float widest = 0, line = -1;
  int lines = 0;
  for (std::string_view word : Words(text)) {
    const float w = TextWidth(word, size);
    // A word starts a new line when it is the first word or when a blank plus the word would pass
    // the box width, so a word wider than the box still gets a line of its own; e.g. in a box of
    // 100 with words of 60 and 50 and a blank of 5, 60 + 5 + 50 > 100, giving two lines and a
    // widest line of 60.
    if (line < 0 || line + blank + w > rect.Width()) {
      ++lines;
      line = w;
    } else {
      line += blank + w;
    }
    widest = std::max(widest, line);
  }
  // A text of only blanks has no words but still counts as one line.
  lines = std::max(lines, 1);
  return {rect.Left, rect.Top, rect.Left + widest, rect.Top + static_cast<float>(lines) * LineHeight(size)};
}

std::vector<std::string> TRecordingCanvas::Texts(int page) const {
  std::vector<std::string> texts;
  for (const auto& d : drawings_) {
    const bool text = d.Op == TCanvasOp::Text || d.Op == TCanvasOp::Html;
    // Page 0 selects the text and markup drawings of every page.
    if (text && (page == 0 || d.Page == page)) texts.push_back(d.Text);
  }
  return texts;
}

const TRecordedDrawing* TRecordingCanvas::Find(std::string_view text) const {
  const auto it = std::find_if(drawings_.begin(), drawings_.end(), [&](const TRecordedDrawing& d) {
    return (d.Op == TCanvasOp::Text || d.Op == TCanvasOp::Html) && d.Text == text;
  });
  // Returns the first match in drawing order; the pointer is into drawings_ and goes stale when
  // another drawing is recorded.
  return it == drawings_.end() ? nullptr : &*it;
}

std::vector<TRecordedDrawing> TRecordingCanvas::OfKind(TCanvasOp op) const {
  std::vector<TRecordedDrawing> out;
  std::copy_if(drawings_.begin(), drawings_.end(), std::back_inserter(out),
               [op](const TRecordedDrawing& d) { return d.Op == op; });
  return out;
}

}  // namespace lumira
