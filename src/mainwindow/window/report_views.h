#pragma once
// The main window's viewport as the report photographs it: the window
// maximised with its side panel hidden for the pictures, each view shown
// through its action and photographed, and afterwards the view, the
// panel and the window state given back.

#include "report/layout/report_sources.h"

class QWidget;

namespace lumira {

class TViewController;
class TViewport3D;

class TWindowReportViews final : public IReportSceneViews {
public:
  TWindowReportViews(QWidget& window, QWidget& sidePanel, TViewController& views, TViewport3D& viewport)
      : window_(window), sidePanel_(sidePanel), views_(views), viewport_(viewport) {}

  TRestoreGuard PrepareForPictures(TViewType shownView) override;
  TBitmap ViewPicture(TViewType view) override;

private:
  QWidget& window_;
  QWidget& sidePanel_;
  TViewController& views_;
  TViewport3D& viewport_;
};

}  // namespace lumira
