#pragma once
// The main window's viewport as the report photographs it: the window
// maximised with its side panel hidden for the pictures, each view shown
// through its action and taken as the window's scene picture (legend,
// logo, icon and caption strip), and afterwards the view, the panel and
// the window state given back.

#include <functional>

#include <QImage>

#include "report/layout/report_sources.h"

class QWidget;

namespace lumira {

class TViewController;

class TWindowReportViews final : public IReportSceneViews {
public:
  TWindowReportViews(QWidget& window, QWidget& sidePanel, TViewController& views,
                     std::function<QImage()> scenePicture)
      : window_(window), sidePanel_(sidePanel), views_(views), scenePicture_(std::move(scenePicture)) {}

  TRestoreGuard PrepareForPictures(TViewType shownView) override;
  TBitmap ViewPicture(TViewType view) override;

private:
  QWidget& window_;
  QWidget& sidePanel_;
  TViewController& views_;
  std::function<QImage()> scenePicture_;
};

}  // namespace lumira
