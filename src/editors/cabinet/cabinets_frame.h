#pragma once
// TCabinetsFr: a single cabinet's row in the window's cabinet list
// (1080 x 23): on/off, lock, layer, model, position, rotations, placement,
// directivity, internal preset, external process and selection. The
// widget shows its presenter's state (sources/cabinet_row_presenter.h),
// which it keeps alive and which outlives it (the list makes the widget
// only while the row is in sight):
// the editor kit's binder passes the fields, boxes and selectors, and the
// row passes its own presses (a right press anywhere, a left press on the
// model name, a click on the layer).

#include <QFrame>
#include <memory>

#include "editors/kit/frame_binder.h"
#include "sources/cabinet_row_presenter.h"

namespace lumira {

class TCabinetsFr final : public QFrame {
public:
  TCabinetsFr(std::shared_ptr<TCabinetRowPresenter> presenter, QWidget* parent = nullptr);
  ~TCabinetsFr() override;

  TCabinetRowPresenter& Presenter() { return *presenter_; }
  TCabinet* AsignedCabinet() const { return presenter_->AsignedCabinet(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void BuildControls();
  QWidget* MakeControl(const char* control);

  std::shared_ptr<TCabinetRowPresenter> presenter_;
  QFrame* background_ = nullptr;
  QWidget* lockLayer_ = nullptr;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
