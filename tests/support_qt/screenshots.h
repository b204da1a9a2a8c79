#pragma once
// Pictures of what a test showed, for a person to look at: saved only when
// LUMIRA_SCREENSHOT_DIR names a folder (made when missing), otherwise
// nothing is drawn or waited for.

#include <QString>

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

}  // namespace lumira::test
