/*
 * Builds a cluster's editor on top of the shared TGroupFrame. It adds the lock and remove buttons
 * to the panel grid and places the "Distribution" group beside the panel. An event filter on four
 * named children turns left presses into presenter calls. The lock layer is made after the panel,
 * and each resize keeps it on the panel's rectangle.
 */
#include "editors/cluster/cluster_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/cluster/editor_controls.h"
#include "editors/kit/lock_layer.h"

namespace lumira {
namespace {

constexpr int kRemoveImage = 55;
constexpr int kUnlockedImage = 74;

}  // namespace

TClusterFr::TClusterFr(TClusterFramePresenter& presenter, QWidget* parent) : TGroupFrame(presenter, parent) {
  BuildControls();
  FinishAndBind();
}

TClusterFr::~TClusterFr() = default;

void TClusterFr::BuildControls() {
  QWidget& panel = Panel();
  PanelGrid().addWidget(ImageButton(panel, "LockButton", kUnlockedImage, "Press to lock"), 0, 5);
  PanelGrid().addWidget(ImageButton(panel, "RemoveButton", kRemoveImage, "Remove Cluster"), 0, 6, Qt::AlignRight);
  // AddBesidePanel puts the group inside the panel, so a lock covers it together with the shared
  // controls.
  AddBesidePanel(BuildDistribution());
  for (const char* name : {"ModelCabEdit", "LayerColorRect", "LayerNameLabel", "RemoveButton"}) {
    // findChild searches all descendants. A name that is not found is skipped, leaving that widget
    // without the filter.
    if (QWidget* widget = findChild<QWidget*>(name)) widget->installEventFilter(this);
  }
  lockLayer_ = MakeLockLayer(*this);
}

QWidget* TClusterFr::BuildDistribution() {
  auto* group = new QGroupBox("Distribution", this);
  auto* grid = new QGridLayout(group);
  QComboBox* distribution = PopupCombo(*group, "DistributionCB", {});
  // Row 0 holds the combo across three columns and row 1 the Horz./Vert. headings. The four
  // entries then take rows 2 to 5, with labels in column 0 and edits in columns 1 and 2.
  grid->addWidget(distribution, 0, 0, 1, 3);
  grid->addWidget(Label(*group, "Horz.", "LabelH"), 1, 1);
  grid->addWidget(Label(*group, "Vert.", "LabelV"), 1, 2);
  const struct {
    const char* Label;
    const char* LabelName;
    const char* H;
    const char* V;
  } rows[] = {{"Qty", "QtyLabel", "HQtyNB", "VQtyNB"},
              {"Separation", "LabelSep", "HSpaceNB", "VSpaceNB"},
              {"Angle Spacing", "LabelAngle", "HAngleNB", "VAngleNB"},
              {"Radius", "LabelRadius", "RadiusNB", nullptr}};
  int line = 2;
  for (const auto& row : rows) {
    grid->addWidget(Label(*group, row.Label, row.LabelName), line, 0);
    grid->addWidget(NumberEdit(*group, row.H), line, 1);
    // Only the radius lacks a vertical edit, so column 2 stays empty on row 5.
    if (row.V != nullptr) grid->addWidget(NumberEdit(*group, row.V), line, 2);
    ++line;
  }
  // The empty stretching column 3 keeps the edits at their natural widths on the left.
  grid->setColumnStretch(3, 1);
  return group;
}

void TClusterFr::resizeEvent(QResizeEvent* event) {
  TGroupFrame::resizeEvent(event);
  // The panel's geometry is taken again after every resize, because the layout may move or resize
  // the panel.
  lockLayer_->setGeometry(Panel().geometry());
}

// A plain left press on the model name opens the model menu, one on the
// layer "Change to Layer"; the remove button asks to remove the cluster.
bool TClusterFr::eventFilter(QObject* watched, QEvent* event) {
  // Only left presses are handled; every other event goes on to the watched widget unchanged.
  if (event->type() != QEvent::MouseButtonPress) return false;
  const auto* press = static_cast<QMouseEvent*>(event);
  if (press->button() != Qt::LeftButton) return false;
  const QString name = watched->objectName();
  // A press with any modifier held falls through to the final return and reaches the edit itself.
  if (name == "ModelCabEdit" && press->modifiers() == Qt::NoModifier) {
    Presenter().ModelCabEditMouseDown();
    // Returning true consumes the press, so the watched widget never sees it.
    return true;
  }
  if (name == "LayerColorRect" || name == "LayerNameLabel") {
    Presenter().LayerColorRectClick();
    return true;
  }
  if (name == "RemoveButton") {
    Presenter().RemoveButtonClick();
    return true;
  }
  return false;
}

}  // namespace lumira
