#pragma once
// Counts the paints of what it watches: a widget, its parts, or the whole
// application (installed as the application's event filter).

#include <QEvent>
#include <QObject>

namespace lumira::test {

class TPaintCounter : public QObject {
public:
  void Watch(QObject& object) { object.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Count;
    return false;
  }

  int Count = 0;
};

}  // namespace lumira::test
