#pragma once
// Widgets exist only on the thread that runs the application.

#include <QCoreApplication>
#include <QThread>

namespace lumira {

inline bool OnGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace lumira
