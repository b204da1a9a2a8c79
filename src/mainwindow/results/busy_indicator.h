#pragma once
// A small animated busy indicator: a turning arc, drawn only while it is
// shown and animated only while it is also enabled.
//
// It stays a visible widget and only stops drawing when it is not shown:
// a child widget made visible while the pointer is over the window asks
// the display server where the pointer is (for the enter and leave events
// it may owe), a round trip that waits behind whatever the server is still
// drawing; and the indicator is shown as each render starts.

#include <QTimer>
#include <QWidget>

namespace lumira {

class TBusyIndicator final : public QWidget {
public:
  explicit TBusyIndicator(QWidget* parent = nullptr);

  void SetShown(bool shown);
  bool Animating() const { return timer_.isActive(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void UpdateAnimation();

  QTimer timer_;
  int angle_ = 0;
  bool shown_ = false;
};

}  // namespace lumira
