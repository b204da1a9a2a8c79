#pragma once
// TOrnamentFr: an ornament's editor frame on its venue tab (795 x 383):
// name, position and rotation in the user's axes, dimensions, the layer,
// the lock and the remove button. The widget mirrors its presenter
// (venue/ornament_frame.h).

#include "editors/kit/bound_frame.h"

namespace lumira {

class TOrnamentFrame;

class TOrnamentFr final : public TBoundFrame {
  Q_OBJECT

public:
  TOrnamentFr(TOrnamentFrame& frame, QWidget* parent);

  TOrnamentFrame& Frame() const { return frame_; }

private:
  void BuildHeader();
  QWidget* BuildPanel();

  TOrnamentFrame& frame_;
};

}  // namespace lumira
