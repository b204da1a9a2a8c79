#pragma once
// TOverlayFr: an overlay's row in the overlay list (108 x 26): its colour
// with the "Show Overlay" box over it, its name (15 characters at most)
// and the selection box. The widget mirrors its presenter
// (measure/overlay_row.h).

#include <QFrame>
#include <memory>

namespace lumira {

class TFrameBinder;
class TOverlayRow;

class TOverlayFr final : public QFrame {
  Q_OBJECT

public:
  TOverlayFr(TOverlayRow& row, QWidget* parent);
  ~TOverlayFr() override;

  TOverlayRow& Row() const { return row_; }

  // Its row is going: the widget lets go of it at once and goes itself
  // once the event in progress has ended.
  void Release();

private:
  TOverlayRow& row_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
