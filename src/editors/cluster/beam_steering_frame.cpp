/*
 * Builds a beam-steering column's editor on top of the frame TGroupFrame shares. It adds a remove
 * button and a quantity edit to the panel grid, and a "Beam Config" group to the right-hand side
 * column. That group holds "Add beam", the small 3D view and a TRowList whose TSingleBeamFr rows
 * are kept by beams_. The constructor binds beams_ to the presenter's beam rows view, and the
 * destructor unbinds it. The view's picture is rendered off screen once and then reused by every
 * editor.
 */
#include "editors/cluster/beam_steering_frame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "clusters/single_beam_presenter.h"
#include "editors/cluster/editor_controls.h"
#include "editors/kit/named_widgets.h"
#include "editors/kit/row_list.h"
#include "scene/camera.h"
#include "scene/grid3d.h"
#include "scene/light.h"
#include "viewport/offscreen_renderer.h"
#include "platform/scene3d/dummy.h"

namespace lumira {
namespace {

constexpr int kRemoveImage = 55;
constexpr int kBeamListHeight = 100;
constexpr int kBeamListWidth = 330;
// The label's fixed size and the render size both come from here, so the picture fills the label
// exactly.
constexpr QSize kBeamViewSize(150, 80);
constexpr float kGridSize = 10;
constexpr TAlphaColor kViewColor = 0xFF202428u;

// A floor grid and a grid standing across the view, 1 m cells.
void AddGrid(TControl3D& root, float turnX) {
  auto* grid = root.AddObject(std::make_unique<TGrid3D>());
  grid->SetWidth(kGridSize);
  grid->SetHeight(kGridSize);
  grid->SetFrequency(1);
  grid->SetMarks(1);
  grid->SetLineColor(0xFF505050u);
  // Hit testing is off, so the grid never answers a pick in the scene.
  grid->SetHitTest(false);
  grid->SetRotationAngle({turnX, 0, 0});
}

// The view's picture never changes, so every column's editor shows the one
// drawn for the first.
QImage BeamViewPicture() {
  // The lambda runs only on the first call, as a function-local static is initialised once; later
  // calls return the same stored image.
  static const QImage picture = [] {
    TDummy scene;
    auto* camera = scene.AddObject(std::make_unique<TCamera>());
    camera->SetAngleOfView(30);
    camera->SetPosition({0, -2, -12});
    // The light is the camera's child, so it lights the grids from where the camera stands.
    camera->AddObject(std::make_unique<TLight>())->SetColor(0xFFFFFFFFu);
    AddGrid(scene, 0);
    AddGrid(scene, 90);
    TOffscreenRenderer renderer;
    return renderer.Render(scene, *camera, kBeamViewSize.width(), kBeamViewSize.height(), kViewColor);
  }();
  return picture;
}

}  // namespace

// Row 0 column 6 and row 1 columns 5 and 6 lie right of the shared controls, which use columns 0
// to 4 in rows 1 to 3. FinishAndBind comes last so that the binder finds every control made before
// it.
TBeamSteeringFr::TBeamSteeringFr(TBeamSteeringPresenter& presenter, QWidget* parent)
    : TGroupFrame(presenter, parent) {
  QWidget& panel = Panel();
  PanelGrid().addWidget(ImageButton(panel, "RemoveButton", kRemoveImage, "Remove Cluster"), 0, 6, Qt::AlignRight);
  PanelGrid().addWidget(Label(panel, "Qty"), 1, 5, Qt::AlignRight);
  PanelGrid().addWidget(NumberEdit(panel, "VQtyNB"), 1, 6);
  SideColumn().addWidget(BuildBeamConfig(), 1);
  FinishAndBind();
}

// Unbinding stops the presenter from calling into beams_, which goes with this frame while the
// presenter lives on.
TBeamSteeringFr::~TBeamSteeringFr() { Presenter().BeamRowsView().Unbind(); }

QWidget* TBeamSteeringFr::BuildBeamConfig() {
  auto* group = new QGroupBox("Beam Config", this);
  auto* column = new QVBoxLayout(group);
  auto* add = new QPushButton("Add beam", group);
  add->setObjectName("AddbeamButton");
  KeepPlaceWhenHidden(*add);
  auto* top = new QHBoxLayout;
  top->addWidget(add, 0, Qt::AlignTop);
  top->addStretch(1);
  top->addWidget(BuildBeamView(*group));
  column->addLayout(top);
  auto* list = new TRowList(*group, "BeamScrollBox");
  list->setMinimumSize(kBeamListWidth, kBeamListHeight);
  column->addWidget(list, 1);
  // beams_ must exist before the Bind call below, which receives it.
  beams_ = std::make_unique<TRowWidgets<TSingleBeamPresenter, TSingleBeamFr>>(*list);
  Presenter().BeamRowsView().Bind(*beams_, Presenter().BeamRows());
  return group;
}

// The small 3D view of the column's layout: its camera, light and two
// grids, drawn off screen (nothing else is ever drawn into it). Its
// expand path does nothing.
QWidget* TBeamSteeringFr::BuildBeamView(QWidget& parent) {
  auto* holder = new QWidget(&parent);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  auto* view = new QLabel(holder);
  view->setObjectName("ViewportBeam");
  view->setFixedSize(kBeamViewSize);
  const QImage picture = BeamViewPicture();
  // A null image leaves the label without a pixmap, rather than setting an empty one.
  if (!picture.isNull()) view->setPixmap(QPixmap::fromImage(picture));
  row->addWidget(view);
  auto* expand = new QToolButton(holder);
  expand->setObjectName("ExpandPath");
  expand->setAutoRaise(true);
  expand->setArrowType(Qt::UpArrow);
  row->addWidget(expand, 0, Qt::AlignTop);
  return holder;
}

}  // namespace lumira
