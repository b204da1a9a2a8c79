#pragma once
// TZoneFr: a zone's editor frame on its venue tab (999 x 358, in three
// columns: LayoutMostLeft with the zone's name, position, dimensions,
// rotation and texture box, LayoutCorners with the four corners of a
// rectangle, LayoutPoints with the vertex rows of a drawn polygon, one per
// row presenter). The widget shows its presenter
// (zones/zone_frame_presenter.h) through the editor kit's binder and
// passes a press on the layer's colour or name. It goes with its tab,
// before its presenter.

#include <QFrame>
#include <memory>
#include <vector>

#include "editors/kit/frame_binder.h"

class QVBoxLayout;

namespace lumira {

class TPoint3DFr;
class TZoneFramePresenter;

class TZoneFr final : public QFrame {
public:
  explicit TZoneFr(TZoneFramePresenter& frame, QWidget* parent = nullptr);
  ~TZoneFr() override;

  TZoneFramePresenter& Presenter() const { return frame_; }
  const std::vector<TPoint3DFr*>& Rows() const { return rows_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void BuildControls();
  QWidget* BuildMostLeft(QWidget& parent);
  QWidget* BuildCorners(QWidget& parent);
  QWidget* BuildPoints(QWidget& parent);
  QWidget* BuildTexture(QWidget& parent);
  // One vertex row per row presenter, in order.
  void BuildRows();

  TZoneFramePresenter& frame_;
  QWidget* panel_ = nullptr;
  QWidget* lockLayer_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::vector<TPoint3DFr*> rows_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
