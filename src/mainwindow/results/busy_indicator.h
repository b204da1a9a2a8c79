#pragma once
// A small animated busy indicator: a turning arc, animated only while it
// is enabled and shown.

#include <QTimer>
#include <QWidget>

namespace lumira {

class TBusyIndicator final : public QWidget {
public:
  explicit TBusyIndicator(QWidget* parent = nullptr);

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
};

}  // namespace lumira
