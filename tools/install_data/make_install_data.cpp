// Makes the install data files of the program from its identity text and
// from pictures drawn here: "app.dat" (the identity), "LgSplsh.dat" (the
// splash logo), "Splsh.dat" (the splash picture) and "LgMn.dat" (the main
// window's logo). Each file is the Base64 text of its content on one line.
//
//   lumira_make_install_data <identity.ini> <output folder>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

// Shared palette: the logo and the splash picture both draw with these three colors.
const QColor kBackground(0x16, 0x18, 0x19);
const QColor kAccent(0x2E, 0xA8, 0xE6);
const QColor kWarm(0xF2, 0x9B, 0x38);

// The identity text with the BRAND value replaced by its Base64 text.
QByteArray IdentityText(const QByteArray& source) {
  QByteArray out;
  for (const QByteArray& rawLine : source.split('\n')) {
    QByteArray line = rawLine;
    if (line.endsWith('\r')) line.chop(1);
    // The key matches in any case and after leading blanks, but only with no blank before '=';
    // "Brand=Acme" becomes "Brand=" followed by the Base64 of "Acme". Blanks around the value are
    // dropped before encoding, and other lines pass through unchanged.
    if (line.trimmed().toUpper().startsWith("BRAND=")) {
      const int eq = line.indexOf('=');
      line = line.left(eq + 1) + line.mid(eq + 1).trimmed().toBase64();
    }
    // Every line is written back with a bare '\n', so CRLF input comes out with LF endings.
    out += line + '\n';
  }
  return out;
}

// Coverage fan: arcs spreading from a source point, as a level map would;
// `side` +1 spreads to the right, -1 to the left.
void DrawCoverage(QPainter& p, QPointF origin, double radius, int arcs, int side = 1) {
  // Qt arc angles run counterclockwise from three o'clock, in sixteenths of a degree. A 70-degree
  // sweep from -35 gives a right-facing fan (-35 to 35 degrees), and one from 145 gives a
  // left-facing fan (145 to 215 degrees).
  const int start = side > 0 ? -35 : 145;
  for (int i = arcs; i >= 1; --i) {
    const double r = radius * i / arcs;
    QColor c = i % 2 ? kAccent : kWarm;
    // Arcs are drawn from the outermost inwards, and the inner ones are more opaque. With arcs =
    // 4, the outer arc (i = 4) gets alpha 0.10 and the inner arc (i = 1) gets 0.475; colors
    // alternate, with odd i in the accent color.
    c.setAlphaF(0.10 + 0.5 * (arcs - i) / arcs);
    p.setPen(QPen(c, 2.0));
    p.drawArc(QRectF(origin.x() - r, origin.y() - r, 2 * r, 2 * r), start * 16, 70 * 16);
  }
}

// A hanging line array: a column of slightly splayed boxes facing `side`
// (+1 right, -1 left).
void DrawLineArray(QPainter& p, QPointF top, double boxWidth, double boxHeight, int boxes,
                   int side = 1) {
  p.save();
  p.translate(top);
  // Mirroring the x axis flips the whole column, including its stripes and its splay, for side =
  // -1.
  p.scale(side, 1);
  for (int i = 0; i < boxes; ++i) {
    p.setBrush(QColor(0x45, 0x4B, 0x55));
    p.setPen(QPen(QColor(0x87, 0x94, 0x9F), 1.2));
    p.drawRoundedRect(QRectF(-boxWidth / 2, 0, boxWidth, boxHeight), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(boxWidth / 2 - 3, 2, 2, boxHeight - 4));
    // The offsets add up from box to box: each box sits one pixel below the last and turns a
    // further 2.5 degrees, so the sixth box is tilted 12.5 degrees.
    p.translate(0, boxHeight + 1);
    p.rotate(2.5);
  }
  p.restore();
}

void DrawWordmark(QPainter& p, const QRectF& area, double pixelSize) {
  QFont font("DejaVu Sans");
  font.setPixelSize(static_cast<int>(pixelSize));
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, "Lumira");
  // "3D" starts where "Lumira" ends, measured with the same bold font.
  const double width = QFontMetricsF(font).horizontalAdvance("Lumira");
  p.setPen(kAccent);
  p.drawText(area.adjusted(width, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, "3D");
}

QImage Logo(int width, int height) {
  // The background stays transparent, so only the drawn shapes show on whatever lies behind the
  // logo.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double h = height;
  // All the geometry scales with the height. The symbol takes roughly the first h of width, and
  // the wordmark fills the rest.
  DrawCoverage(p, QPointF(h * 0.35, h * 0.5), h * 0.45, 4);
  DrawLineArray(p, QPointF(h * 0.3, h * 0.12), h * 0.22, h * 0.11, 6);
  DrawWordmark(p, QRectF(h * 0.95, 0, width - h, h), h * 0.48);
  return image;
}

QImage SplashPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, kBackground.lighter(160));
  sky.setColorAt(1, kBackground);
  p.fillRect(image.rect(), sky);
  // Venue floor as a perspective grid.
  p.setPen(QPen(QColor(255, 255, 255, 40), 1));
  const double horizon = height * 0.55;
  for (int i = -12; i <= 12; ++i) {
    // The lines are spaced 12 pixels apart at the horizon and 90 at the bottom edge, so they
    // converge in perspective.
    p.drawLine(QPointF(width / 2.0 + i * 12, horizon), QPointF(width / 2.0 + i * 90, height));
  }
  for (int i = 0; i < 8; ++i) {
    // Squared spacing packs the lines near the horizon. At i = 0, y is the horizon, and at i = 7,
    // y is the bottom edge.
    const double y = horizon + (height - horizon) * (i * i) / 49.0;
    p.drawLine(QPointF(0, y), QPointF(width, y));
  }
  // A level map glowing on the floor.
  QRadialGradient glow(QPointF(width * 0.5, height * 0.78), width * 0.35);
  glow.setColorAt(0, QColor(0xE6, 0x3B, 0x2E, 170));
  glow.setColorAt(0.4, QColor(0xF2, 0x9B, 0x38, 120));
  glow.setColorAt(0.7, QColor(0x2E, 0xA8, 0xE6, 70));
  glow.setColorAt(1, Qt::transparent);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(width * 0.5, height * 0.78), width * 0.42, height * 0.2);
  DrawLineArray(p, QPointF(width * 0.2, height * 0.08), 34, 15, 9);
  DrawLineArray(p, QPointF(width * 0.8, height * 0.08), 34, 15, 9, -1);
  DrawCoverage(p, QPointF(width * 0.2, height * 0.3), height * 0.5, 6);
  DrawCoverage(p, QPointF(width * 0.8, height * 0.3), height * 0.5, 6, -1);
  return image;
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

bool WriteBase64(const QDir& folder, const QString& name, const QByteArray& content) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves any earlier file intact.
  QSaveFile file(folder.filePath(name));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(content.toBase64());
  return file.commit();
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets this run without a display, unless the caller has chosen a
  // platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: lumira_make_install_data <identity.ini> <output folder>\n");
    return 2;
  }
  QFile identity(args[1]);
  if (!identity.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  const QDir folder(args[2]);
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
    return 1;
  }
  // The && stops at the first failed write, and files written before it stay in place.
  const bool written = WriteBase64(folder, "app.dat", IdentityText(identity.readAll())) &&
                       WriteBase64(folder, "LgSplsh.dat", Png(Logo(360, 96))) &&
                       WriteBase64(folder, "Splsh.dat", Png(SplashPicture(640, 360))) &&
                       WriteBase64(folder, "LgMn.dat", Png(Logo(240, 64)));
  if (!written) {
    std::fprintf(stderr, "cannot write the install data files into %s\n",
                 qPrintable(folder.path()));
    return 1;
  }
  return 0;
}
