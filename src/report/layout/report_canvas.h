#pragma once
// The page-drawing surface of the PDF report: document set-up, pages,
// lines, rectangles, text at a point and in a rectangle (each returning the
// rectangle used), measurement, alignment, link markup, pictures, the
// current font and fill. Positions are PDF points from the page's top-left
// corner, y downward. The program draws on a PDF file; layout tests draw on
// a recording canvas with fixed metrics.
//
// Every text is one line of 1.4 x the font size; text in a rectangle is
// wrapped at word boundaries to its width and follows the current
// alignment (leading at the start); text at a point ignores the alignment.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TBitmap;

struct TReportRect {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;

  float Width() const { return Right - Left; }
  float Height() const { return Bottom - Top; }
  bool operator==(const TReportRect&) const = default;
};

enum class TTextAlign : uint8_t { Leading, Center, Trailing };

struct TReportFont {
  std::string Face{};  // the report's names: "Arial", "Tahoma"
  float Size = 10;   // points
  TAlphaColor Color = 0xFF000000;
  bool Bold = false;
  bool Underline = false;
  bool operator==(const TReportFont&) const = default;
};

// Height of one line of text: 1.4 x the font size.
inline float LineHeight(float fontSize) { return 1.4f * fontSize; }

// What a document carries besides its pages.
struct TReportDocumentSetup {
  std::string Author;
  std::string Creator;
  std::string Title;
  std::string Subject;
  std::string HeaderText;
  std::string FooterText;
  TReportFont HeaderFont;
  TReportFont FooterFont;
  float HeaderHeight = 50;
  float FooterHeight = 42;
  // Page numbers stand in the footer band, right-aligned this far from
  // the page's right edge.
  float PageNumberRightMargin = 40;
  float MarginLeft = 50;
  float MarginRight = 50;
};

class IReportCanvas {
public:
  virtual ~IReportCanvas() = default;

  virtual float PageWidth() const = 0;
  virtual float PageHeight() const = 0;

  // Begins the document; the first page is opened by NewPage.
  virtual void BeginDocument(const TReportDocumentSetup& setup) = 0;
  // A new page with its header, footer and page number.
  virtual void NewPage() = 0;
  // Writes the document out. Throws std::runtime_error when it cannot.
  virtual void EndDocument() = 0;

  virtual void SetFont(const TReportFont& font) = 0;
  virtual void SetTextAlign(TTextAlign align) = 0;
  // Fill of rectangles; white at the start. Outlines and lines are silver.
  virtual void SetFill(TAlphaColor color) = 0;

  virtual void Line(float x1, float y1, float x2, float y2) = 0;
  virtual void Rectangle(const TReportRect& rect) = 0;

  virtual TReportRect TextOut(float x, float y, std::string_view text) = 0;
  virtual TReportRect TextRect(const TReportRect& rect, std::string_view text) = 0;
  // The rectangle TextOut(0, 0, text) would return, without drawing.
  virtual TReportRect MeasureText(std::string_view text) = 0;

  // HTML text (paragraphs with an align attribute, anchors drawn as links
  // in blue, underlined) at a point or wrapped into a rectangle.
  virtual TReportRect HtmlTextOut(float x, float y, std::string_view html) = 0;
  virtual TReportRect HtmlTextRect(const TReportRect& rect, std::string_view html) = 0;

  // The picture scaled into the rectangle with its aspect ratio kept,
  // centred, over the background colour, stored losslessly; returns the
  // rectangle the picture occupies.
  virtual TReportRect DrawPicture(const TReportRect& rect, const TBitmap& picture, TAlphaColor background) = 0;
};

// The rectangle a picture of w x h takes when fitted into `rect` with its
// aspect ratio kept and centred (the rectangle itself for an empty one).
TReportRect FitPicture(const TReportRect& rect, int w, int h);

}  // namespace lumira
