#pragma once
// The report canvas of the program: an A4 PDF document drawn with
// QPdfWriter, in points from the page's top-left corner. Every page gets
// the header text in its band, the footer text and the page number at the
// right of the footer band. Title, author, subject and creator are the
// document's properties, in its information dictionary (added after the
// writer has finished, as this Qt version's writer has no author or
// subject) and in its XMP metadata.
//
// The document is written to a temporary file beside the target and put
// in its place only when it is complete: a failure leaves any earlier file
// of that name as it was, and no partial file behind.

#include <QPainter>
#include <QSaveFile>

#include <memory>
#include <string>

#include "report/layout/report_canvas.h"

class QPdfWriter;

namespace lumira {

class TTailKeepingDevice;

class TPdfReportCanvas final : public IReportCanvas {
public:
  // Throws std::runtime_error when the file cannot be created.
  explicit TPdfReportCanvas(const std::string& fileName);
  ~TPdfReportCanvas() override;
  TPdfReportCanvas(const TPdfReportCanvas&) = delete;
  TPdfReportCanvas& operator=(const TPdfReportCanvas&) = delete;

  float PageWidth() const override { return 595; }
  float PageHeight() const override { return 842; }
  void BeginDocument(const TReportDocumentSetup& setup) override;
  void NewPage() override;
  void EndDocument() override;
  void SetFont(const TReportFont& font) override;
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

private:
  void DrawPageFrame();
  // The information dictionary appended to the finished document.
  void AppendDocumentInfo();
  void DrawBandText(const TReportFont& font, const QRectF& band, int flags, const QString& text);
  TReportRect DrawHtml(float x, float y, float width, std::string_view html);

  QSaveFile file_;
  std::unique_ptr<TTailKeepingDevice> written_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  TReportDocumentSetup setup_;
  TReportFont font_;
  QFont qfont_;
  TTextAlign align_ = TTextAlign::Leading;
  TAlphaColor fill_ = 0xFFFFFFFF;
  int pages_ = 0;
};

}  // namespace lumira
