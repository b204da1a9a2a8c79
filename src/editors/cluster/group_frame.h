#pragma once
// TGroupFrame: what the editor frames of a cluster (TClusterFr) and of a
// beam-steering column (TBeamSteeringFr) share on widgets: the editing
// panel ArrayPanel with the layer, name, model, placement, direction,
// position and rotations, and below it the cabinet list: its header (the
// "On / Off" button, the column captions, the scroll spacer) over the
// rows' box FramedScrollBox, a TCabClusterFr for each cabinet row in sight.
// The frame fills its group's tab; each subclass adds its own controls to
// the panel, beside it or in a column at the frame's right, and binds its
// presenter once they exist. The presenter outlives the frame, which may be
// made long after it (when the group's tab first shows) and shows its rows
// as they stand.

#include <QWidget>
#include <memory>

#include "editors/cluster/cab_cluster_frame.h"
#include "editors/kit/frame_binder.h"
#include "editors/kit/rows_in_sight_view.h"

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace lumira {

class TCabClusterRowPresenter;
class TClusterEditor;

class TGroupFrame : public QWidget {
public:
  ~TGroupFrame() override;

protected:
  TGroupFrame(TClusterEditor& editor, QWidget* parent);

  TClusterEditor& Editor() { return editor_; }

  // The panel's grid (rows 0 to 3 hold the shared controls), a widget at
  // the grid's right, inside the panel so that a lock disables and covers it
  // with the rest, and the frame's right-hand column (empty unless a
  // subclass fills it).
  QGridLayout& PanelGrid() { return *grid_; }
  QWidget& Panel() { return *panel_; }
  void AddBesidePanel(QWidget* widget);
  QVBoxLayout& SideColumn() { return *side_; }
  // The cabinet list, last in the column, the rows' view and the binder.
  void FinishAndBind();

private:
  void BuildPanel();
  QWidget* BuildCabinetHeader();

  TClusterEditor& editor_;
  QVBoxLayout* column_ = nullptr;
  QVBoxLayout* side_ = nullptr;
  QWidget* panel_ = nullptr;
  QHBoxLayout* panelRow_ = nullptr;
  QGridLayout* grid_ = nullptr;
  std::unique_ptr<TRowsInSightView<TCabClusterRowPresenter, TCabClusterFr>> rows_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
