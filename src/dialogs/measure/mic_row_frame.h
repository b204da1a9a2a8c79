#pragma once
// TSingleMicFr: a microphone's row in the microphone list (320 x 26): on
// and off, its number on its colour, X, Y and Z in the user's axes, the
// compensation delay, "Find delay", the selection box and "Set Overlay".
// The widget mirrors its presenter (measure/mic_row.h).

#include "editors/kit/bound_frame.h"

namespace lumira {

class TSingleMicRow;

class TSingleMicFr final : public TBoundFrame {
  Q_OBJECT

public:
  TSingleMicFr(TSingleMicRow& row, QWidget* parent);

  TSingleMicRow& Row() const { return row_; }

private:
  TSingleMicRow& row_;
};

}  // namespace lumira
