/*
 * Builds what cluster and beam-steering editors share. The constructor lays out a left column
 * holding the editing panel and a right side column. A subclass then adds its own controls and
 * calls FinishAndBind. That call appends the cabinet header and the rows' view, binds the editor's
 * rows view and creates the TFrameBinder. The destructor unbinds the rows view, because the editor
 * outlives the frame.
 */
#include "editors/cluster/group_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "clusters/cab_cluster_row_presenter.h"
#include "clusters/cluster_editor.h"
#include "editors/cluster/editor_controls.h"

namespace lumira {
namespace {

// The spacer's width holds room for a vertical scroll bar, so the captions need not shift when one
// appears.
constexpr int kScrollSpacerWidth = 16;

// The captions over the rows' columns, with their widths.
constexpr std::pair<const char*, int> kCaptions[] = {
    {"Item Number", kNumberColumnWidth}, {"Horn Directivity", 80}, {"Internal DSP Preset", 100}, {"External DSP Process", 100}};

}  // namespace

// The column gets stretch 1 and the side column none, so extra width goes to the panel and the
// cabinet list.
TGroupFrame::TGroupFrame(TClusterEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  root->setSpacing(8);
  column_ = new QVBoxLayout;
  column_->setSpacing(4);
  root->addLayout(column_, 1);
  side_ = new QVBoxLayout;
  root->addLayout(side_);
  // BuildPanel runs here, before a subclass constructor, so that PanelGrid and Panel are ready
  // when the subclass adds to them.
  BuildPanel();
}

void TGroupFrame::AddBesidePanel(QWidget* widget) { panelRow_->addWidget(widget, 0, Qt::AlignTop); }

// Unbinding stops the editor from calling into rows_ once the frame is gone.
TGroupFrame::~TGroupFrame() { editor_.RowsView().Unbind(); }

void TGroupFrame::BuildPanel() {
  panel_ = new QWidget(this);
  panel_->setObjectName("ArrayPanel");
  panelRow_ = new QHBoxLayout(panel_);
  panelRow_->setContentsMargins(0, 0, 0, 0);
  panelRow_->setSpacing(8);
  grid_ = new QGridLayout;
  panelRow_->addLayout(grid_);
  auto* layer = new QHBoxLayout;
  layer->addWidget(ColorRect(*panel_, "LayerColorRect"));
  layer->addWidget(Label(*panel_, {}, "LayerNameLabel"), 1);
  grid_->addLayout(layer, 0, 0, 1, 2);
  grid_->addWidget(Label(*panel_, "Name"), 0, 2);
  // The grid has four rows of shared controls in columns 0 to 6; row 0 uses columns 0 to 4 and row
  // 1 uses 0 to 4, which leaves columns 5 and 6 to subclasses.
  grid_->addWidget(NameEdit(*panel_, "ArrayNameEdit"), 0, 3, 1, 2);
  grid_->addWidget(Label(*panel_, "Model"), 1, 0);
  grid_->addWidget(ReadOnlyEdit(*panel_, "ModelCabEdit", "Model Name"), 1, 1, 1, 2);
  grid_->addWidget(CheckBox(*panel_, "MountingCabCheckBox", "Horizontal"), 1, 3);
  grid_->addWidget(CheckBox(*panel_, "InvertDirectionCB", "Invert", "Invert Cabinet direction"), 1, 4);
  grid_->addWidget(Label(*panel_, "Position"), 2, 0);
  grid_->addWidget(Label(*panel_, "X"), 2, 1, Qt::AlignRight);
  grid_->addWidget(NumberEdit(*panel_, "ArraySelX", "Position X"), 2, 2);
  grid_->addWidget(Label(*panel_, "Y"), 2, 3, Qt::AlignRight);
  // The object names are paired with these tooltips as written; the binder goes by object name, so
  // a change here changes which value an edit shows.
  grid_->addWidget(NumberEdit(*panel_, "ArraySelZ", "Position Y"), 2, 4);
  grid_->addWidget(Label(*panel_, "Z"), 2, 5, Qt::AlignRight);
  grid_->addWidget(NumberEdit(*panel_, "ArraySelY", "Position Z"), 2, 6);
  grid_->addWidget(Label(*panel_, "Rotation"), 3, 0);
  grid_->addWidget(Label(*panel_, "Y"), 3, 1, Qt::AlignRight);
  grid_->addWidget(NumberEdit(*panel_, "RotZNumberBox"), 3, 2);
  grid_->addWidget(Label(*panel_, "Z"), 3, 3, Qt::AlignRight);
  grid_->addWidget(NumberEdit(*panel_, "RotYNumberBox"), 3, 4);
  // The panel and what stands beside it keep their natural widths.
  auto* top = new QHBoxLayout;
  top->addWidget(panel_, 0, Qt::AlignTop);
  top->addStretch(1);
  column_->addLayout(top);
}

QWidget* TGroupFrame::BuildCabinetHeader() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(4);
  // Image -1 is passed, and the button then shows only its text.
  QToolButton* onOff = ImageButton(*header, "Button4", -1, "On / Off");
  onOff->setText("On / Off");
  onOff->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // 48, and the caption widths below, match the controls' widths in TCabClusterFr, so each caption
  // stands over its column.
  onOff->setFixedWidth(48);
  row->addWidget(onOff);
  for (const auto& [caption, width] : kCaptions) {
    QLabel* label = Label(*header, caption);
    label->setFixedWidth(width);
    label->setWordWrap(true);
    row->addWidget(label);
  }
  row->addStretch(1);
  auto* spacer = new QWidget(header);
  spacer->setObjectName("LayoutScroll");
  spacer->setFixedWidth(kScrollSpacerWidth);
  // The spacer starts hidden and holds no space until something shows it.
  spacer->hide();
  row->addWidget(spacer);
  return header;
}

// This must come after the subclass has built its controls, since the binder made last finds
// controls by name. It must also come only once, as it adds the header and list to the column
// again on each call.
void TGroupFrame::FinishAndBind() {
  column_->addWidget(BuildCabinetHeader());
  rows_ = std::make_unique<TRowsInSightView<TCabClusterRowPresenter, TCabClusterFr>>(*this, "FramedScrollBox",
                                                                                      kCabClusterRowHeight);
  column_->addWidget(&rows_->List(), 1);
  // The rows view is bound to the editor's current rows, so a frame made long after the editor
  // shows the rows as they stand.
  editor_.RowsView().Bind(*rows_, editor_.Rows());
  binder_ = std::make_unique<TFrameBinder>(*this, editor_);
}

}  // namespace lumira
