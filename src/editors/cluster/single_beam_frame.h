#pragma once
// TSingleBeamFr: one beam's row in a column's beam list: on/off, the
// title "Beam n" on its coloured strip, steering, spread, the coverage
// they give, side-lobe optimisation and the remove button. The widget
// shows its presenter's state (clusters/single_beam_presenter.h) and keeps
// the presenter alive until the widget itself goes.

#include <QFrame>
#include <memory>

#include "editors/kit/frame_binder.h"

namespace lumira {

class TSingleBeamPresenter;

class TSingleBeamFr final : public QFrame {
public:
  TSingleBeamFr(std::shared_ptr<TSingleBeamPresenter> presenter, QWidget* parent);
  ~TSingleBeamFr() override;

  TSingleBeamPresenter& Presenter() { return *presenter_; }

private:
  void BuildControls();

  std::shared_ptr<TSingleBeamPresenter> presenter_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
