#pragma once
// TSingleMicFr: a microphone's row in the microphone list (320 x 26): on
// and off, its number on its colour, X, Y and Z in the user's axes, the
// compensation delay, "Find delay", the selection box and "Set Overlay".
// The widget mirrors its presenter (measure/mic_row_presenter.h).

#include "editors/kit/bound_frame.h"

namespace lumira {

// The row's layout, which the header over the rows follows: the on box,
// then the number's colour, which holds the five digits of the most
// microphones a project keeps.
inline constexpr int kMicOnBoxWidth = 14;
inline constexpr int kMicNumberWidth = 40;

class TMicRowPresenter;

class TSingleMicFr final : public TBoundFrame {
  Q_OBJECT

public:
  TSingleMicFr(TMicRowPresenter& row, QWidget* parent);

  TMicRowPresenter& Row() const { return row_; }

private:
  TMicRowPresenter& row_;
};

}  // namespace lumira
