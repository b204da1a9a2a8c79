#pragma once
// TOverlayFr: an overlay's row in the overlay list (108 x 26): its colour
// with the "Show Overlay" box over it, its name (15 characters at most)
// and the selection box. The widget mirrors its presenter
// (measure/overlay_row_presenter.h).

#include "editors/kit/bound_frame.h"

namespace lumira {

class TOverlayRowPresenter;

class TOverlayFr final : public TBoundFrame {
  Q_OBJECT

public:
  TOverlayFr(TOverlayRowPresenter& row, QWidget* parent);

  TOverlayRowPresenter& Row() const { return row_; }

private:
  TOverlayRowPresenter& row_;
};

}  // namespace lumira
