#pragma once
// TZoneFr: a zone's editor frame on its venue tab (999 wide, 358 tall
// where the pane has the room), in three columns: LayoutMostLeft with the
// zone's name, position, dimensions, rotation and texture box,
// LayoutCorners with the four corners of a rectangle, LayoutPoints with
// the vertex rows of a drawn polygon (a list that builds the rows in
// sight only). The widget shows its presenter
// (zones/zone_frame_presenter.h) through the editor kit's binder and
// passes a press on the layer's colour or name. It goes with its tab,
// before its presenter.

#include <QFrame>
#include <memory>
#include <vector>

#include "editors/kit/frame_binder.h"
#include "editors/kit/rows_in_sight.h"

namespace lumira {

class TPoint3DFr;
class TZoneFramePresenter;

// The frame's width, and the height the venue pane keeps for it.
inline constexpr int kZoneFrameWidth = 999;
inline constexpr int kZoneFrameHeight = 358;

class TZoneFr final : public QFrame, private IRowSource {
public:
  explicit TZoneFr(TZoneFramePresenter& frame, QWidget* parent = nullptr);
  ~TZoneFr() override;

  TZoneFramePresenter& Presenter() const { return frame_; }
  // The vertex rows that are widgets, top first.
  std::vector<TPoint3DFr*> Rows() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void BuildControls();
  QWidget* BuildMostLeft(QWidget& parent);
  QWidget* BuildCorners(QWidget& parent);
  QWidget* BuildPoints(QWidget& parent);
  QWidget* BuildTexture(QWidget& parent);

  // --- IRowSource: the vertex rows ----------------------------------------------
  int RowCount() const override;
  const void* RowKey(int index) const override;
  QWidget* MakeRow(const void* key, QWidget& holder) override;
  void DropRow(const void* key, QWidget& row) override;

  TZoneFramePresenter& frame_;
  QWidget* panel_ = nullptr;
  QWidget* lockLayer_ = nullptr;
  TRowsInSight* rowList_ = nullptr;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
