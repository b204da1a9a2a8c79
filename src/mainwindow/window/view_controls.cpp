/*
 * Builds the zoom box, a hidden zoom slider and the two camera scroll bars, and keeps them in step
 * with the ranged values of TViewController. A change by the user goes to the controller, and then
 * Sync reads every value back, so if the controller adjusts values, all four controls show the
 * result. The syncing_ flag guards both directions: while Sync writes the widgets, their
 * valueChanged handlers return at once.
 */
#include "mainwindow/window/view_controls.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <cmath>

#include "views/view_controller.h"

namespace lumira {

namespace {

// Rounds to the nearest integer under the current rounding mode, which by default sends halves to
// even: 2.5 gives 2 and 3.7 gives 4.
int Whole(double value) { return static_cast<int>(std::lrint(value)); }

}  // namespace

TViewControls::TViewControls(TViewController& views, QWidget& toolsPanel, QWidget& viewArea)
    : views_(views),
      zoom_(new QDoubleSpinBox(&toolsPanel)),
      track_(new QSlider(Qt::Horizontal, &toolsPanel)),
      scrollX_(new QScrollBar(Qt::Horizontal, &viewArea)),
      scrollY_(new QScrollBar(Qt::Vertical, &viewArea)) {
  zoom_->setObjectName("ZoomSpinBox");
  zoom_->setDecimals(1);
  zoom_->setToolTip(QStringLiteral("Zoom"));
  track_->setObjectName("CamZTrackBar");
  // The hidden carrier of the zoom value: the zoom box is the control.
  track_->hide();
  scrollX_->setObjectName("CamXScrollBar");
  scrollY_->setObjectName("CamYScrollBar");
  // The controls are inserted first in the panel only when its layout is a box layout; otherwise
  // they stay out of any layout.
  if (auto* layout = qobject_cast<QBoxLayout*>(toolsPanel.layout())) {
    layout->insertWidget(0, track_);
    layout->insertWidget(0, zoom_);
  }
  // Each connection uses its widget as context and is stored so the destructor can cut it.
  connections_.push_back(QObject::connect(zoom_, &QDoubleSpinBox::valueChanged, zoom_, [this](double value) {
    if (syncing_) return;
    views_.SetZoomSpinBoxValue(value);
    Sync();
  }));
  connections_.push_back(QObject::connect(track_, &QSlider::valueChanged, track_, [this](int value) {
    if (syncing_) return;
    views_.SetCamZTrackBarValue(value);
    Sync();
  }));
  connections_.push_back(QObject::connect(scrollX_, &QScrollBar::valueChanged, scrollX_, [this](int value) {
    if (syncing_) return;
    views_.SetCamXScrollBarValue(value);
    Sync();
  }));
  connections_.push_back(QObject::connect(scrollY_, &QScrollBar::valueChanged, scrollY_, [this](int value) {
    if (syncing_) return;
    views_.SetCamYScrollBarValue(value);
    Sync();
  }));
  // This first sync makes the widgets start from the controller's values rather than from their
  // own defaults.
  Sync();
}

// The handlers capture this, and the widgets belong to the panels, so disconnecting stops a widget
// that outlives this object from calling into it.
TViewControls::~TViewControls() {
  for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
}

void TViewControls::ZoomToObject(const TBoundingBox* selection) {
  views_.ZoomToObjectBClick(selection);
  Sync();
}

void TViewControls::Sync() {
  if (syncing_) return;
  syncing_ = true;
  const TRangedValue& zoom = views_.ZoomSpinBox();
  // The range is set before the value, so the new value is not clamped to the old range.
  zoom_->setRange(zoom.Min, zoom.Max);
  zoom_->setSingleStep(zoom.Step);
  zoom_->setValue(zoom.Value);
  const TRangedValue& track = views_.CamZTrackBar();
  track_->setRange(Whole(track.Min), Whole(track.Max));
  track_->setValue(Whole(track.Value));
  Mirror(*scrollX_, views_.CamXScrollBar());
  Mirror(*scrollY_, views_.CamYScrollBar());
  syncing_ = false;
}

void TViewControls::Mirror(QScrollBar& bar, const TRangedValue& value) {
  bar.setRange(Whole(value.Min), Whole(value.Max));
  // The page step is at least 1; for example, a step of 0.3 rounds to 0 and becomes 1.
  bar.setPageStep(std::max(1, Whole(value.Step)));
  bar.setValue(Whole(value.Value));
}

}  // namespace lumira
