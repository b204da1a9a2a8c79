#include "qtplatform/qt_ui_queue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace lumira {

TQtUiQueue::TQtUiQueue() : receiver_(std::make_unique<QObject>()) {
  if (QCoreApplication* app = QCoreApplication::instance()) receiver_->moveToThread(app->thread());
}

TQtUiQueue::~TQtUiQueue() = default;

void TQtUiQueue::Queue(std::function<void()> call, const void* owner) {
  if (!call) return;
  fifo_.Queue(std::move(call), owner);
  Wake();
}

void TQtUiQueue::Wake() {
  // One wake-up at a time: each runs a call and posts the next.
  if (wakePending_.exchange(true)) return;
  QMetaObject::invokeMethod(receiver_.get(), [this] { Drain(); }, Qt::QueuedConnection);
}

void TQtUiQueue::RemoveQueued(const void* owner) { fifo_.RemoveQueued(owner); }

void TQtUiQueue::Drain() {
  // Cleared first: a call queued from now on posts its own wake-up. No call
  // is left without one: Queue pushes, then exchanges the flag; this clears
  // the flag, then looks in the queue. All four are sequentially consistent,
  // so either the look below finds the call or the worker's exchange finds
  // the flag cleared and posts.
  wakePending_.store(false);
  if (fifo_.ProcessOne()) ++ran_;
  if (fifo_.PendingCount() > 0) Wake();
}

std::size_t TQtUiQueue::ProcessMessages() {
  const std::size_t before = ran_.load();
  QCoreApplication::processEvents();
  // Also when called before the event loop has the wake-up in hand.
  if (QThread::currentThread() == receiver_->thread()) ran_ += fifo_.ProcessMessages();
  return ran_.load() - before;
}

}  // namespace lumira
