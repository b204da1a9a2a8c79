#pragma once
// TCabClusterFr: one cabinet's row (418 x 23) in a cluster's or column's
// cabinet list: on/off, number, directivity, internal preset, external
// process, direction and the hidden selection box. The widget shows its
// presenter's state (clusters/cab_cluster_row_presenter.h) and keeps the
// presenter alive until the widget itself goes.

#include <QFrame>
#include <memory>

#include "editors/kit/frame_binder.h"

namespace lumira {

class TCabClusterRowPresenter;

// The number's column, wide enough for its caption "Item Number" on two
// lines.
inline constexpr int kNumberColumnWidth = 56;
// A row's height, which is also its pitch in the list.
inline constexpr int kCabClusterRowHeight = 23;

class TCabClusterFr final : public QFrame {
public:
  TCabClusterFr(std::shared_ptr<TCabClusterRowPresenter> presenter, QWidget* parent);
  ~TCabClusterFr() override;

  TCabClusterRowPresenter& Presenter() { return *presenter_; }

private:
  void BuildControls();

  std::shared_ptr<TCabClusterRowPresenter> presenter_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
