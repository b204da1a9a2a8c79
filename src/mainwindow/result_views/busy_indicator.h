#pragma once
// A small animated busy indicator: a turning arc, drawn only while it is
// shown and animated only while it is also enabled. Its looks are drawn
// once for its size, and each step only puts one on the button: drawn
// anew, the antialiased ring made enough spans for the raster engine to
// share the fill out to Qt's thread pool and wait for it, and during a
// render every core is busy.
//
// It stays a visible widget and only stops drawing when it is not shown:
// a child widget made visible while the pointer is over the window asks
// the display server where the pointer is (for the enter and leave events
// it may owe), a round trip that waits behind whatever the server is still
// drawing; and the indicator is shown as each render starts.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <vector>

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
  void DrawLooks(qreal ratio);

  QTimer timer_;
  // One look per step of the arc, at looksSize_ and looksRatio_.
  std::vector<QImage> looks_;
  QSize looksSize_;
  qreal looksRatio_ = 0;
  int angle_ = 0;
  bool shown_ = false;
};

}  // namespace lumira
