#pragma once
// TLayerFr: a layer's one-line item (338 x 22) in the window's layer list,
// or the item at the top of the layer panel that mirrors the active layer.
// The widget shows its presenter's state (layers/layer_frame_presenter.h)
// and passes the user's input to it: the boxes and buttons through the
// editor kit's binder, the presses on the row and its name, and the colour
// chosen in the colour box, here.

#include <QFrame>
#include <memory>

#include "document/editor_frame.h"
#include "editors/kit/frame_binder.h"
#include "layers/layer_frame_presenter.h"

class QLabel;

namespace lumira {

class TColorComboBox;

class TLayerFr final : public QFrame, public IEditorFrame {
public:
  TLayerFr(const TEditorContext& context, ILayerPanel& panel, QWidget* parent = nullptr);
  ~TLayerFr() override;

  TLayerFramePresenter& Presenter() { return presenter_; }
  TZeLayer* AsignedLayer() const { return presenter_.AsignedLayer(); }

  // The top item's row, name and colour box take no presses: they reach
  // the panel under it.
  void SetTopFrame();

  // IEditorFrame
  void UpdateValues() override { presenter_.UpdateControls(); }
  void UpdateLockUnlock() override { presenter_.UpdateLockUnlock(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();

  TLayerFramePresenter presenter_;
  QFrame* background_ = nullptr;
  QLabel* name_ = nullptr;
  TColorComboBox* color_ = nullptr;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
