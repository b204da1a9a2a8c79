#pragma once
// TCabinetsFr: a single cabinet's row in the window's cabinet list
// (1080 x 23): on/off, lock, layer, model, position, rotations, placement,
// directivity, internal preset, external process and selection. The
// widget shows its presenter's state (sources/cabinet_row_presenter.h):
// the editor kit's binder passes the fields, boxes and selectors, and the
// row passes its own presses (a right press anywhere, a left press on the
// model name, a click on the layer).

#include <QFrame>
#include <memory>

#include "document/editor_frame.h"
#include "editors/kit/frame_binder.h"
#include "sources/cabinet_row_presenter.h"

namespace lumira {

class TCabinetsFr final : public QFrame, public IEditorFrame {
public:
  TCabinetsFr(const TEditorContext& context, IEditorMenus& menus, QWidget* parent = nullptr);
  ~TCabinetsFr() override;

  TCabinetRowPresenter& Presenter() { return presenter_; }
  TCabinet* AsignedCabinet() const { return presenter_.AsignedCabinet(); }
  void SetAsignedCabinet(TCabinet* cabinet) { presenter_.SetAsignedCabinet(cabinet); }
  bool IsTicked() const { return presenter_.State().Checked("SelCheckBox"); }

  // IEditorFrame
  void UpdateValues() override { presenter_.UpdateValues(); }
  void UpdateLockUnlock() override { presenter_.UpdateLockUnlock(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void BuildControls();
  QWidget* MakeControl(const char* control);

  TCabinetRowPresenter presenter_;
  QFrame* background_ = nullptr;
  QWidget* lockLayer_ = nullptr;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
