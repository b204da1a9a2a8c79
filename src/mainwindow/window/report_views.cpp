/*
 * Prepares the main window for report pictures and takes them. The side panel is hidden and the
 * window maximised until the returned guard runs, and each picture switches to its view before
 * calling the scene-picture callback.
 */
#include "mainwindow/window/report_views.h"

#include <QWidget>

#include "viewport/image_convert.h"
#include "views/view_controller.h"

namespace lumira {

TRestoreGuard TWindowReportViews::PrepareForPictures(TViewType shownView) {
  // Panel visibility and window state are captured before the change, so the guard puts back
  // exactly what was there.
  const bool panelVisible = sidePanel_.isVisible();
  const Qt::WindowStates state = window_.windowState();
  sidePanel_.setVisible(false);
  // OR-ing in Maximized keeps the other state flags.
  window_.setWindowState(state | Qt::WindowMaximized);
  return TRestoreGuard([this, shownView, panelVisible, state] {
    views_.SwitchView(shownView);
    sidePanel_.setVisible(panelVisible);
    window_.setWindowState(state);
  });
}

TBitmap TWindowReportViews::ViewPicture(TViewType view) {
  views_.SwitchView(view);
  TBitmap picture;
  // A missing callback or a failed conversion gives an empty bitmap, but the view stays switched.
  if (!scenePicture_ || !ImageToBitmap(scenePicture_(), picture)) return {};
  return picture;
}

}  // namespace lumira
