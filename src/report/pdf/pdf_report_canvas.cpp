/*
 * Implements the report canvas on a Qt PDF writer. Drawing goes through one painter into the
 * writer, which writes through a tail-keeping device that wraps the target file, so the last bytes
 * of the PDF stay available. Calls run in this order: constructor, BeginDocument, NewPage and
 * drawing, then EndDocument, which ends the painter, appends the info update and commits the file.
 * The current font, fill and alignment are shared state; line and box drawing set the pen back to
 * the font colour afterwards.
 */
#include "report/pdf/pdf_report_canvas.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <stdexcept>

#include "viewport/image_convert.h"
#include "platform/scene3d/bitmap.h"
#include "report/layout/report_markup.h"
#include "report/pdf/pdf_info_update.h"
#include "report/pdf/report_fonts.h"
#include "report/pdf/tail_keeping_device.h"
#include "qtplatform/qt_text.h"

namespace lumira {
namespace {

constexpr TAlphaColor kStroke = 0xFFC0C0C0;
constexpr float kStrokeWidth = 0.75f;
// Enough of the document's end to hold its trailer.
constexpr qsizetype kTailBytes = 4096;


QRectF ToQString(const TReportRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

// Leading, and any value the switch does not list, maps to left alignment.
Qt::Alignment ToQString(TTextAlign align) {
  switch (align) {
    case TTextAlign::Center: return Qt::AlignHCenter;
    case TTextAlign::Trailing: return Qt::AlignRight;
    case TTextAlign::Leading: break;
  }
  return Qt::AlignLeft;
}

// The four properties again as XMP metadata, for readers that take them
// from there.
QByteArray XmpMetadata(const TReportDocumentSetup& s) {
  // Every value is escaped, so a character such as < or & in a project name cannot break the XML
  // packet.
  const auto x = [](const std::string& v) { return EscapeMarkup(v); };
  const std::string xmp =
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
      " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
      "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + x(s.Title) + "</rdf:li></rdf:Alt></dc:title>\n"
      "<dc:creator><rdf:Seq><rdf:li>" + x(s.Author) + "</rdf:li></rdf:Seq></dc:creator>\n"
      "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + x(s.Subject) +
      "</rdf:li></rdf:Alt></dc:description>\n"
      "<xmp:CreatorTool>" + x(s.Creator) + "</xmp:CreatorTool>\n"
      "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>";
  return QByteArray::fromStdString(xmp);
}

// The picture laid over its background: an opaque image, stored without
// a transparency mask.
QImage OverBackground(const TBitmap& picture, TAlphaColor background) {
  // RGB32 has no alpha, so transparent pixels end up in the background colour and the PDF image
  // needs no mask.
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
  image.fill(QColor::fromRgba(background));
  QPainter painter(&image);
  painter.drawImage(0, 0, BitmapToImage(picture));
  return image;
}

}  // namespace

TPdfReportCanvas::TPdfReportCanvas(const std::string& fileName) : file_(QString::fromStdString(fileName)) {
  if (!file_.open(QIODevice::WriteOnly)) throw std::runtime_error(file_.errorString().toStdString());
  // The writer never touches the file directly. All its bytes pass through this device, whose
  // Written value and Tail are what AppendDocumentInfo passes on as the file size and the trailer
  // bytes.
  written_ = std::make_unique<TTailKeepingDevice>(file_, kTailBytes);
  written_->open(QIODevice::WriteOnly);
  writer_ = std::make_unique<QPdfWriter>(written_.get());
  // At 72 dots per inch one device unit is one point, the unit of the layout's coordinates. The
  // page itself has zero margins; DrawPageFrame places its bands from the setup's margins.
  writer_->setResolution(72);
  writer_->setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

TPdfReportCanvas::~TPdfReportCanvas() {
  if (painter_.isActive()) painter_.end();
  // An uncommitted file is discarded: nothing replaces the target.
}

void TPdfReportCanvas::BeginDocument(const TReportDocumentSetup& setup) {
  setup_ = setup;
  writer_->setTitle(QString::fromStdString(setup.Title));
  writer_->setCreator(QString::fromStdString(setup.Creator));
  writer_->setDocumentXmpMetadata(XmpMetadata(setup));
  if (!painter_.begin(writer_.get())) throw std::runtime_error("The PDF document could not be started.");
  painter_.setRenderHint(QPainter::LosslessImageRendering);
  painter_.setRenderHint(QPainter::Antialiasing);
}

void TPdfReportCanvas::NewPage() {
  // The writer already has a first page when painting begins, so only the second and later calls
  // ask for a new one. pages_ then equals the page number printed in the footer.
  if (pages_ > 0 && !writer_->newPage()) throw std::runtime_error("A new page could not be started.");
  ++pages_;
  DrawPageFrame();
}

void TPdfReportCanvas::EndDocument() {
  if (!painter_.end()) throw std::runtime_error("The PDF document could not be finished.");
  // The writer is released first so the appended bytes follow everything it produced, and Written
  // is the length the update's offsets count from.
  writer_.reset();
  AppendDocumentInfo();
  // Only commit puts the file in place; a throw before it leaves the target as it was.
  if (!file_.commit()) throw std::runtime_error(file_.errorString().toStdString());
}

// A document whose end is not the classic trailer this Qt version writes
// keeps the properties the writer gave it.
void TPdfReportCanvas::AppendDocumentInfo() {
  const TPdfInfo info{setup_.Title, setup_.Author, setup_.Subject, setup_.Creator,
                      "Qt " + std::string(qVersion()),
                      QDateTime::currentDateTimeUtc().toString(QStringLiteral("'D:'yyyyMMddhhmmss'Z'")).toStdString()};
  const std::string update =
      PdfInfoUpdate(written_->Tail().toStdString(), static_cast<std::uint64_t>(written_->Written()), info);
  // An empty update means the tail ends in no trailer PdfInfoUpdate can extend; the file then
  // keeps the properties the writer gave it.
  if (update.empty()) return;
  const auto size = static_cast<qint64>(update.size());
  if (file_.write(update.data(), size) != size) throw std::runtime_error(file_.errorString().toStdString());
}

void TPdfReportCanvas::DrawPageFrame() {
  const TReportFont keep = font_;
  const float width = PageWidth() - setup_.MarginLeft - setup_.MarginRight;
  // The header is centred vertically in the band from the page top to 10 above HeaderHeight.
  DrawBandText(setup_.HeaderFont, QRectF(setup_.MarginLeft, 0, width, setup_.HeaderHeight - 10),
               Qt::AlignLeft | Qt::AlignVCenter, ToQString(setup_.HeaderText));
  // Example: with FooterHeight 40 the footer band starts 35 above the page bottom and is 30 high,
  // leaving 5 at each end.
  const QRectF footer(setup_.MarginLeft, PageHeight() - setup_.FooterHeight + 5, width, setup_.FooterHeight - 10);
  DrawBandText(setup_.FooterFont, footer, Qt::AlignLeft | Qt::AlignVCenter, ToQString(setup_.FooterText));
  const QRectF number(0, footer.top(), PageWidth() - setup_.PageNumberRightMargin, footer.height());
  DrawBandText(setup_.FooterFont, number, Qt::AlignRight | Qt::AlignVCenter, QString::number(pages_));
  SetFont(keep);
}

void TPdfReportCanvas::DrawBandText(const TReportFont& font, const QRectF& band, int flags, const QString& text) {
  SetFont(font);
  painter_.drawText(band, flags, text);
}

void TPdfReportCanvas::SetFont(const TReportFont& font) {
  font_ = font;
  qfont_ = ReportQFont(font);
  painter_.setFont(qfont_);
  painter_.setPen(QColor::fromRgba(font.Color));
}

void TPdfReportCanvas::Line(float x1, float y1, float x2, float y2) {
  // Lines use the grey stroke pen; afterwards the pen goes back to the font colour so the text
  // that follows keeps its colour.
  painter_.setPen(QPen(QColor::fromRgba(kStroke), kStrokeWidth));
  painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  painter_.setPen(QColor::fromRgba(font_.Color));
}

void TPdfReportCanvas::Rectangle(const TReportRect& rect) {
  painter_.setPen(QPen(QColor::fromRgba(kStroke), kStrokeWidth));
  painter_.setBrush(QColor::fromRgba(fill_));
  painter_.drawRect(ToQString(rect));
  painter_.setBrush(Qt::NoBrush);
  painter_.setPen(QColor::fromRgba(font_.Color));
}

TReportRect TPdfReportCanvas::MeasureText(std::string_view text) {
  const QFontMetricsF metrics(qfont_, writer_.get());
  // The height is the fixed line height of the font size, not the font's own metrics, so rows of
  // any text are equally tall. The width is measured on the writer's device.
  return {0, 0, static_cast<float>(metrics.horizontalAdvance(ToQString(text))), LineHeight(font_.Size)};
}

TReportRect TPdfReportCanvas::TextOut(float x, float y, std::string_view text) {
  const TReportRect m = MeasureText(text);
  const TReportRect rect{x, y, x + m.Right, y + m.Bottom};
  painter_.drawText(ToQString(rect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, ToQString(text));
  return rect;
}

TReportRect TPdfReportCanvas::TextRect(const TReportRect& rect, std::string_view text) {
  const float line = LineHeight(font_.Size);
  QTextLayout layout(ToQString(text), qfont_, writer_.get());
  QTextOption option(ToQString(align_));
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  float widest = 0;
  int lines = 0;
  layout.beginLayout();
  for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine(), ++lines) {
    l.setLineWidth(rect.Width());
    // Each line sits at a multiple of the line height, centred within it. Example: with line
    // height 14, a 12-high Qt line at lines = 2 goes to 28 + 1 = 29.
    l.setPosition(QPointF(0, static_cast<float>(lines) * line + (line - static_cast<float>(l.height())) / 2));
    widest = std::max(widest, static_cast<float>(l.naturalTextWidth()));
  }
  layout.endLayout();
  // Empty text still reports one line of height, so the cursor always moves on.
  lines = std::max(lines, 1);
  painter_.save();
  // Drawing is clipped to rect, while the returned height counts all lines and can go past it.
  painter_.setClipRect(ToQString(rect));
  layout.draw(&painter_, QPointF(rect.Left, rect.Top));
  painter_.restore();
  return {rect.Left, rect.Top, rect.Left + widest, rect.Top + static_cast<float>(lines) * line};
}

TReportRect TPdfReportCanvas::HtmlTextOut(float x, float y, std::string_view html) { return DrawHtml(x, y, -1, html); }

TReportRect TPdfReportCanvas::HtmlTextRect(const TReportRect& rect, std::string_view html) {
  painter_.save();
  painter_.setClipRect(ToQString(rect));
  const TReportRect used = DrawHtml(rect.Left, rect.Top, rect.Width(), html);
  painter_.restore();
  return used;
}

TReportRect TPdfReportCanvas::DrawHtml(float x, float y, float width, std::string_view html) {
  QTextDocument document;
  document.documentLayout()->setPaintDevice(writer_.get());
  document.setDefaultFont(qfont_);
  document.setDocumentMargin(0);
  document.setDefaultStyleSheet(QStringLiteral("a { color: #0000ff; text-decoration: underline; }"));
  document.setHtml(ToQString(html));
  QTextBlockFormat lineFormat;
  // Every block gets the same fixed line height as plain text, so markup rows line up with
  // TextRect rows.
  lineFormat.setLineHeight(LineHeight(font_.Size), QTextBlockFormat::FixedHeight);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextCursor(block).mergeBlockFormat(lineFormat);
  }
  if (width > 0) document.setTextWidth(width);
  // Without a width the used width is the ideal width; with a width it is at most that width.
  const float used = static_cast<float>(width > 0 ? std::min<qreal>(document.idealWidth(), width) : document.idealWidth());
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, QColor::fromRgba(font_.Color));
  // A fixed line height puts the text at the line's top: centre it as
  // plain text is.
  const qreal natural = QFontMetricsF(qfont_, writer_.get()).height();
  painter_.save();
  // Example: a line height of 14 and a natural font height of 11.5 move the text down by 1.25; the
  // shift is never upward.
  painter_.translate(x, y + std::max<qreal>(0, (LineHeight(font_.Size) - natural) / 2));
  document.documentLayout()->draw(&painter_, context);
  painter_.restore();
  const auto height = static_cast<float>(document.documentLayout()->documentSize().height());
  return {x, y, x + used, y + height};
}

TReportRect TPdfReportCanvas::DrawPicture(const TReportRect& rect, const TBitmap& picture, TAlphaColor background) {
  const TReportRect fitted = FitPicture(rect, picture.Width(), picture.Height());
  // The whole requested rect is painted in the background colour. The picture goes only into the
  // fitted part FitPicture returns, and that fitted part is also the result.
  painter_.fillRect(ToQString(rect), QColor::fromRgba(background));
  painter_.drawImage(ToQString(fitted), OverBackground(picture, background));
  return fitted;
}

}  // namespace lumira
