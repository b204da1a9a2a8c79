/*
 * Saves pictures only when LUMIRA_SCREENSHOT_DIR is set. Each saver asks PictureFile for its path
 * and returns at once on an empty one, before any wait, grab or external program.
 */
#include "support_qt/screenshots.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>

namespace lumira::test {
namespace {

// The file's path in the folder, or empty when no pictures are wanted.
QString PictureFile(const QString& fileName) {
  const char* folder = std::getenv("LUMIRA_SCREENSHOT_DIR");
  if (folder == nullptr) return {};
  // The folder is made on every call; mkpath also succeeds when it already exists.
  QDir().mkpath(QString::fromUtf8(folder));
  return QString::fromUtf8(folder) + "/" + fileName;
}

}  // namespace

bool ScreenshotsWanted() { return std::getenv("LUMIRA_SCREENSHOT_DIR") != nullptr; }

void SaveScreen(QWidget& window, const QString& fileName, int settleMs) {
  const QString file = PictureFile(fileName);
  if (file.isEmpty()) return;
  // qWait processes events for settleMs, so paints still queued reach the screen before the grab.
  QTest::qWait(settleMs);
  // Window id 0 grabs the whole screen, not only `window`.
  window.screen()->grabWindow(0).save(file);
}

void SaveWidget(QWidget& widget, const QString& fileName) {
  if (const QString file = PictureFile(fileName); !file.isEmpty()) widget.grab().save(file);
}

void SaveImage(const QImage& image, const QString& fileName) {
  if (const QString file = PictureFile(fileName); !file.isEmpty()) image.save(file);
}

void SavePdfPage(const std::string& pdfFile, int page, const QString& fileName) {
  const QString file = PictureFile(fileName);
  if (file.isEmpty()) return;
  const QString number = QString::number(page);
  // Runs pdftoppm and waits for it. Giving the same page as first and last renders just that page
  // at 150 dpi, and -singlefile writes `file`.png with no page suffix.
  QProcess::execute(QStringLiteral("pdftoppm"), {"-f", number, "-l", number, "-r", "150", "-png", "-singlefile",
                                                 QString::fromStdString(pdfFile), file});
}

}  // namespace lumira::test
