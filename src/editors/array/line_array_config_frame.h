#pragma once
// TLineArrayConfigFr: the editor of one line array on its tab: three
// lines of fields and commands (the lock, layer and position; the name,
// direction, tilt and "Flown from"; the array's commands), the mechanical
// warnings at their right, and below them the list of cabinet rows under
// its header. The widget shows its presenter's state
// (arrays/line_array_presenter.h) through the editor kit's binder and
// keeps a TCabArrayFr for each of the presenter's rows in sight. The
// presenter outlives the frame, which may be made long after it (when the
// array's tab first shows) and shows its rows as they stand.

#include <QFrame>
#include <QHBoxLayout>
#include <memory>

#include "arrays/line_array_presenter.h"
#include "editors/array/cab_array_frame.h"
#include "editors/kit/frame_binder.h"
#include "editors/kit/rows_in_sight_view.h"

namespace lumira {

class TLineArrayConfigFr final : public QFrame {
public:
  explicit TLineArrayConfigFr(TLineArrayConfigPresenter& presenter, QWidget* parent = nullptr);
  ~TLineArrayConfigFr() override;

  TLineArrayConfigPresenter& Presenter() { return presenter_; }
  // The widgets of the rows in sight, in the order shown.
  std::vector<TCabArrayFr*> RowWidgets() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  QHBoxLayout* BuildLayerRow(QWidget& parent);
  QHBoxLayout* BuildNameRow(QWidget& parent);
  QHBoxLayout* BuildPositionRow(QWidget& parent);
  QHBoxLayout* BuildRotationRow(QWidget& parent);
  QHBoxLayout* BuildCommandRow(QWidget& parent);
  QWidget* BuildWarningLabel(QWidget& parent);
  QWidget* BuildHeader(QWidget& parent);

  TLineArrayConfigPresenter& presenter_;
  QWidget* panel_ = nullptr;
  QWidget* lockLayer_ = nullptr;
  std::unique_ptr<TRowsInSightView<TCabArrayRowPresenter, TCabArrayFr>> rows_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
