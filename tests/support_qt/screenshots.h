#pragma once
// Pictures of what a test showed, for a person to look at: saved only when
// LUMIRA_SCREENSHOT_DIR names a folder (made when missing), otherwise
// nothing is drawn or waited for.

#include <QString>

#include <string>

class QImage;
class QWidget;

namespace lumira::test {

bool ScreenshotsWanted();

// The whole screen `window` is on, once `settleMs` of events have let its
// pending paints run.
void SaveScreen(QWidget& window, const QString& fileName, int settleMs = 300);

// The widget's own picture.
void SaveWidget(QWidget& widget, const QString& fileName);

void SaveImage(const QImage& image, const QString& fileName);

// A page (counted from 1) of a PDF file drawn by poppler's pdftoppm, saved
// as `fileName`.png.
void SavePdfPage(const std::string& pdfFile, int page, const QString& fileName);

}  // namespace lumira::test
