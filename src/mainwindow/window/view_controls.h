#pragma once
// The controls that show and steer the views: the zoom box with its
// track bar and the two pan bars. They mirror the view controller's state
// after every change it makes, and hand the user's changes back to it.

#include <QMetaObject>

#include <vector>

class QDoubleSpinBox;
class QScrollBar;
class QSlider;
class QWidget;

namespace lumira {

class TViewController;
struct TBoundingBox;
struct TRangedValue;

class TViewControls {
public:
  // The zoom controls go into `toolsPanel`'s layout, the pan bars are
  // children of `viewArea` placed by the caller.
  TViewControls(TViewController& views, QWidget& toolsPanel, QWidget& viewArea);
  ~TViewControls();
  TViewControls(const TViewControls&) = delete;
  TViewControls& operator=(const TViewControls&) = delete;

  // Takes the controller's values (no change handler runs meanwhile).
  void Sync();
  // The camera frames the selection's box, or goes back to its start
  // without one (null); the controls follow.
  void ZoomToObject(const TBoundingBox* selection);

  QDoubleSpinBox& ZoomSpinBox() { return *zoom_; }
  QSlider& CamZTrackBar() { return *track_; }
  QScrollBar& CamXScrollBar() { return *scrollX_; }
  QScrollBar& CamYScrollBar() { return *scrollY_; }

private:
  static void Mirror(QScrollBar& bar, const TRangedValue& value);

  TViewController& views_;
  QDoubleSpinBox* zoom_;
  QSlider* track_;
  QScrollBar* scrollX_;
  QScrollBar* scrollY_;
  bool syncing_ = false;
  // Dropped on destruction: the widgets outlive this object.
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace lumira
