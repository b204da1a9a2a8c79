#pragma once
// TPoint3DFr: one vertex row of a polygon zone's editor (189 x 23): the
// vertex's number and its X, height and depth boxes over a bottom rule.
// The widget shows its presenter (zones/vertex_row.h) through the editor
// kit's binder; entering the X or height box marks the vertex as the one
// being edited.

#include <QFrame>
#include <memory>

#include "editors/kit/frame_binder.h"

namespace lumira {

class TVertexRow;

class TPoint3DFr final : public QFrame {
public:
  TPoint3DFr(TVertexRow& row, QWidget* parent = nullptr);
  ~TPoint3DFr() override;

  TVertexRow* Presenter() const { return row_; }
  // Lets go of the presenter (it is going): the widget shows nothing more.
  void Detach();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TVertexRow* row_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
