#pragma once
// TPoint3DFr: one vertex row of a polygon zone's editor: the vertex's
// number and its X, height and depth boxes over a bottom rule. The boxes
// are wide enough for a drawn vertex's coordinates in full.
// The widget shows its presenter (zones/vertex_row_presenter.h) through the editor
// kit's binder; entering the X or height box marks the vertex as the one
// being edited.

#include <QFrame>
#include <memory>

#include "editors/kit/frame_binder.h"

namespace lumira {

class TVertexRowPresenter;

// The row's layout, which the header over the rows follows.
inline constexpr int kVertexNumberWidth = 24;
inline constexpr int kVertexBoxWidth = 72;
inline constexpr int kVertexSpacing = 4;
inline constexpr int kVertexMargin = 2;
inline constexpr int kVertexRowWidth = 2 * kVertexMargin + kVertexNumberWidth + 3 * (kVertexSpacing + kVertexBoxWidth);
inline constexpr int kVertexRowHeight = 23;

class TPoint3DFr final : public QFrame {
public:
  TPoint3DFr(TVertexRowPresenter& row, QWidget* parent = nullptr);
  ~TPoint3DFr() override;

  TVertexRowPresenter& Presenter() const { return row_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TVertexRowPresenter& row_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
