#pragma once
// TPoint3DFr: one vertex row of a polygon zone's editor: the vertex's
// number and its X, height and depth boxes over a bottom rule. The boxes
// are wide enough for a stored coordinate's shortest text in full (up to
// fourteen characters: "-1.2345678e-05").
// The widget shows its presenter (zones/vertex_row_presenter.h) through the editor
// kit's binder, and keeps the presenter alive; entering the X or height box
// marks the vertex as the one being edited.

#include <QFrame>
#include <memory>

#include "editors/kit/frame_binder.h"

namespace lumira {

class TVertexRowPresenter;

// The row's layout, which the header over the rows follows; the number
// holds the four digits of the most vertices a zone keeps.
inline constexpr int kVertexNumberWidth = 34;
inline constexpr int kVertexBoxWidth = 110;
inline constexpr int kVertexSpacing = 4;
inline constexpr int kVertexMargin = 2;
inline constexpr int kVertexRowWidth = 2 * kVertexMargin + kVertexNumberWidth + 3 * (kVertexSpacing + kVertexBoxWidth);
inline constexpr int kVertexRowHeight = 23;

class TPoint3DFr final : public QFrame {
public:
  TPoint3DFr(std::shared_ptr<TVertexRowPresenter> row, QWidget* parent = nullptr);
  ~TPoint3DFr() override;

  TVertexRowPresenter& Presenter() const { return *row_; }
  // The row leaves its list: its widgets no longer show the presenter,
  // which another row may show before this one is deleted.
  void Release();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::shared_ptr<TVertexRowPresenter> row_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
