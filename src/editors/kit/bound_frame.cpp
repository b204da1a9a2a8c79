/*
 * Binds a frame's widgets to a presenter through a binder it owns. Release drops the binder first,
 * then hides the frame and schedules its deletion.
 */
#include "editors/kit/bound_frame.h"

#include "editors/kit/frame_binder.h"

namespace lumira {

TBoundFrame::TBoundFrame(QWidget* parent) : QFrame(parent) {}

TBoundFrame::~TBoundFrame() = default;

void TBoundFrame::Bind(TFramePresenter& presenter) { binder_ = std::make_unique<TFrameBinder>(*this, presenter); }

void TBoundFrame::Release() {
  binder_.reset();
  hide();
  deleteLater();
}

}  // namespace lumira
