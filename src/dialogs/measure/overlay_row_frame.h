#pragma once
// TOverlayFr: an overlay's row in the overlay list (108 x 26): its colour
// with the "Show Overlay" box over it, its name (15 characters at most)
// and the selection box. The widget mirrors its presenter
// (measure/overlay_row.h).

#include "editors/kit/bound_frame.h"

namespace lumira {

class TOverlayRow;

class TOverlayFr final : public TBoundFrame {
  Q_OBJECT

public:
  TOverlayFr(TOverlayRow& row, QWidget* parent);

  TOverlayRow& Row() const { return row_; }

private:
  TOverlayRow& row_;
};

}  // namespace lumira
