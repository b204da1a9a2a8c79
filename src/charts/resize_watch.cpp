#include "charts/resize_watch.h"

#include <QEvent>
#include <QWidget>

namespace lumira {

namespace {

// A child of the watched widget, so it goes with it.
class TResizeWatch final : public QObject {
public:
  TResizeWatch(QWidget& widget, std::function<void()> resized) : QObject(&widget), resized_(std::move(resized)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) resized_();
    return false;
  }

private:
  std::function<void()> resized_;
};

}  // namespace

void WhenResized(QWidget& widget, std::function<void()> resized) {
  widget.installEventFilter(new TResizeWatch(widget, std::move(resized)));
}

}  // namespace lumira
