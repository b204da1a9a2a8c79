#pragma once
// The status text and the progress bar, shown at a pace. A render's
// workers report every cabinet and every zone, a few hundred changes a
// render. Shown one by one, each would be a paint of the status bar of its
// own, and a paint over a part of the window put on screen since the
// display server last answered first waits for the server's answer (the
// window's shared-memory image must not be written while the server may
// still be reading it); with every core busy, that answer can take longer
// than a frame. So the changes are kept and shown together, at most once
// every kPaceMs. The values are the latest at once: the progress bar's
// maximum and value are read back as set.

#include <QString>
#include <QTimer>
#include <optional>

class QLabel;
class QProgressBar;

namespace lumira {

class TStatusPacer {
public:
  static constexpr int kPaceMs = 100;

  TStatusPacer(QLabel& label, QProgressBar& bar);

  // A text shown at once replaces any text still waiting to be shown.
  void SetTextAtOnce(const QString& text);
  void SetText(const QString& text);
  // The bar's range is 0 to a positive maximum.
  int Max() const { return max_; }
  void SetMax(int value);
  int Value() const { return value_; }
  void SetValue(int value);

private:
  void Schedule();
  void Show();

  QLabel& label_;
  QProgressBar& bar_;
  QTimer timer_;
  std::optional<QString> text_;
  int max_;
  int value_;
};

}  // namespace lumira
