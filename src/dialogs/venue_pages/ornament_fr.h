#pragma once
// TOrnamentFr: an ornament's editor frame on its venue tab (795 x 383):
// name, position and rotation in the user's axes, dimensions, the layer,
// the lock and the remove button. The widget mirrors its presenter
// (venue/ornament_frame_presenter.h).

#include "editors/kit/bound_frame.h"

namespace lumira {

class TOrnamentFramePresenter;

class TOrnamentFr final : public TBoundFrame {
  Q_OBJECT

public:
  TOrnamentFr(TOrnamentFramePresenter& frame, QWidget* parent);

  TOrnamentFramePresenter& Frame() const { return frame_; }

private:
  void BuildHeader();
  QWidget* BuildPanel();

  TOrnamentFramePresenter& frame_;
};

}  // namespace lumira
