#pragma once
// The window buttons drawn by the main window in its menu bar: minimise
// ("_"), maximise or restore ("="), and close ("X", which still goes
// through the close query).

#include <QWidget>

namespace lumira {

class TWindowChrome final : public QWidget {
public:
  explicit TWindowChrome(QWidget& window);

  // Normal becomes maximised and maximised becomes normal.
  static void ToggleMaximized(QWidget& window);
};

}  // namespace lumira
