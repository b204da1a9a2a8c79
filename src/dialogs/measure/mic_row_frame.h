#pragma once
// TSingleMicFr: a microphone's row in the microphone list (320 x 26): on
// and off, its number on its colour, X, Y and Z in the user's axes, the
// compensation delay, "Find delay", the selection box and "Set Overlay".
// The widget mirrors its presenter (measure/mic_row.h).

#include <QFrame>
#include <memory>

namespace lumira {

class TFrameBinder;
class TSingleMicRow;

class TSingleMicFr final : public QFrame {
  Q_OBJECT

public:
  TSingleMicFr(TSingleMicRow& row, QWidget* parent);
  ~TSingleMicFr() override;

  TSingleMicRow& Row() const { return row_; }

  // Its row is going: the widget lets go of it at once and goes itself
  // once the event in progress has ended.
  void Release();

private:
  TSingleMicRow& row_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
