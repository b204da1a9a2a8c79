#pragma once
// TClusterFr: a cluster's editor on its tab (clusters/cluster_frame_presenter.h
// holds what it does). Besides the shared panel and cabinet list
// (group_frame.h) it has the lock button and red lock layer, the remove
// button, and the distribution group: the distribution, quantities,
// separations, angle steps and radius under their labels. Presses on the
// model name, the layer and the remove button go to the presenter.

#include "clusters/cluster_frame_presenter.h"
#include "editors/cluster/group_frame.h"

namespace lumira {

class TClusterFr final : public TGroupFrame {
public:
  TClusterFr(TClusterFramePresenter& presenter, QWidget* parent);
  ~TClusterFr() override;

  TClusterFramePresenter& Presenter() { return static_cast<TClusterFramePresenter&>(Editor()); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void BuildControls();
  QWidget* BuildDistribution();

  QWidget* lockLayer_ = nullptr;
};

}  // namespace lumira
