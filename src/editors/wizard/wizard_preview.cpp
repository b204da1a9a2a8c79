/*
 * The Array Setup Wizard's preview widget: the constructor lays out the viewport with its two
 * camera scroll bars and the control row, builds the scene, binds the mouse and resets the camera.
 * The camera hangs from two nested dummies, the outer one turned by horizontal drags and the inner
 * one by vertical drags. Its angle, X, Y and distance live in values_, which the scroll bars,
 * projection radio and wheel change before UpdateWizardCamera copies them onto the camera.
 * RebuildPreview swaps the array's objects under theDummy_ and moves the Y bar to suit them.
 */
#include "editors/wizard/wizard_preview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "scene/camera.h"
#include "scene/grid3d.h"
#include "scene/light.h"
#include "viewport/viewport3d.h"
#include "model/cab_array.h"
#include "platform/scene3d/dummy.h"
#include "platform/scene3d/mesh_data.h"

namespace lumira {
namespace {

// The scroll bars count in hundredths of a metre.
constexpr double kBarUnit = 100;
// Degrees of rig rotation per pixel of drag, in the units of the dummies' angles (-30 and -15
// below): a 10-pixel drag turns the rig by 3.
constexpr float kOrbitPerPixel = 0.3f;
// Metres of pan per pixel of Shift-drag; times kBarUnit this is one bar step per pixel.
constexpr double kPanPerPixel = 0.01;
constexpr float kPreviewScale = 2;

// The grid's rectangle as two triangles, seen from both sides.
TMeshData FloorQuad(float width, float height) {
  TMeshData quad;
  // If either buffer cannot be sized, the quad goes back empty.
  if (!quad.SetVertexCount(4) || !quad.SetIndexCount(12)) return quad;
  const TPoint3D corners[4] = {{-width / 2, height / 2, 0}, {width / 2, height / 2, 0}, {width / 2, -height / 2, 0},
                               {-width / 2, -height / 2, 0}};
  // Every corner shares one normal, facing -Z in the grid's plane.
  for (std::size_t i = 0; i < 4; ++i) quad.SetVertex(i, {corners[i], {0, 0, -1}, {}});
  // The last two triangles repeat the first two with the winding reversed, so the floor shows from
  // above and below.
  const uint32_t indexes[12] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
  for (std::size_t i = 0; i < 12; ++i) quad.SetIndex(i, indexes[i]);
  return quad;
}

}  // namespace

TWizardPreview::TWizardPreview(const TModelLibrary& library, TMaterialSource* boxMaterial, QWidget* parent)
    : QWidget(parent), library_(library), boxMaterial_(boxMaterial) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* picture = new QGridLayout;
  viewport_ = new TViewport3D(this);
  viewport_->setObjectName("Viewport3D1");
  viewport_->SetColor(0xFFD0D0D0u);
  viewport_->setCursor(Qt::PointingHandCursor);
  picture->addWidget(viewport_, 0, 0);
  camY_ = new QScrollBar(Qt::Vertical, this);
  camY_->setObjectName("CamYScrollBar");
  // The Y bar spans -8 m to 0 m, i.e. -800 to 0 steps.
  camY_->setRange(static_cast<int>(-8 * kBarUnit), 0);
  picture->addWidget(camY_, 0, 1);
  camX_ = new QScrollBar(Qt::Horizontal, this);
  camX_->setObjectName("CamXScrollBar");
  // The X bar spans -3 m to +3 m.
  camX_->setRange(static_cast<int>(-3 * kBarUnit), static_cast<int>(3 * kBarUnit));
  picture->addWidget(camX_, 1, 0);
  layout->addLayout(picture, 1);
  layout->addWidget(BuildControls());
  BuildScene();
  BindMouse();
  ResetCamera();
}

TWizardPreview::~TWizardPreview() { viewport_->SetCamera(nullptr); }

void TWizardPreview::BuildScene() {
  TDummy& root = viewport_->Root();
  // The outer dummy yaws and the inner one pitches, so the camera orbits the origin at the
  // distance set on its own position.
  dummyY_ = root.AddObject(std::make_unique<TDummy>());
  dummyX_ = dummyY_->AddObject(std::make_unique<TDummy>());
  dummyY_->SetRotationAngle({0, -30, 0});
  dummyX_->SetRotationAngle({-15, 0, 0});
  // The built angles are kept so that ResetCamera can put the rig back after drags.
  rigX_ = dummyX_->RotationAngle();
  rigY_ = dummyY_->RotationAngle();
  camera_ = dummyX_->AddObject(std::make_unique<TCamera>());
  // The light rides on the camera and lights whatever the camera faces.
  camera_->AddObject(std::make_unique<TLight>())->SetColor(0xFFFFFFFFu);
  viewport_->SetCamera(camera_);
  // Holds only the preview's array objects; Clear deletes its children and nothing else.
  theDummy_ = root.AddObject(std::make_unique<TDummy>());
  groundGrid_ = root.AddObject(std::make_unique<TGrid3D>());
  groundGrid_->SetWidth(20);
  groundGrid_->SetHeight(20);
  groundGrid_->SetMarks(10);
  groundGrid_->SetFrequency(1);
  groundGrid_->SetLineColor(0xFF505050u);
  // The grid is turned a quarter turn about X to lie as the ground.
  groundGrid_->SetRotationAngle({90, 0, 0});
  groundGrid_->SetOpacity(0.5f);
  groundGrid_->SetHitTest(false);
  // The floor quad matches the grid's 20 x 20 size and is drawn in the grid's render hook each
  // time the grid renders.
  floor_ = FloorQuad(groundGrid_->Width(), groundGrid_->Height());
  groundGrid_->OnRender = [this](TControl3D&, TRenderContext& context) {
    context.DrawTriangles(floor_, &floorMaterial_, 0.3f);
  };
  sideGrid_ = root.AddObject(std::make_unique<TGrid3D>());
  sideGrid_->SetWidth(20);
  sideGrid_->SetHeight(20);
  sideGrid_->SetPosition({0, -10, 0});
  sideGrid_->SetHitTest(false);
  sideGrid_->SetVisible(false);
}

QWidget* TWizardPreview::BuildControls() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  auto* projection = new QGroupBox(QStringLiteral("Projection"), row);
  projection->setObjectName("ProjectionGroupBox");
  auto* radios = new QHBoxLayout(projection);
  perspective_ = new QRadioButton(QStringLiteral("Perspective"), projection);
  perspective_->setObjectName("PerspectiveRadioButton");
  auto* orthographic = new QRadioButton(QStringLiteral("Ortographic"), projection);
  orthographic->setObjectName("OrthographicRadioButton");
  radios->addWidget(perspective_);
  radios->addWidget(orthographic);
  layout->addWidget(projection);
  auto* grids = new QGroupBox(QStringLiteral("Grids"), row);
  grids->setObjectName("GridsGroupBox");
  auto* boxes = new QHBoxLayout(grids);
  auto* side = new QCheckBox(QStringLiteral("Show Side Grid"), grids);
  side->setObjectName("SideGridCheckBox");
  auto* ground = new QCheckBox(QStringLiteral("Show Ground Grid"), grids);
  ground->setObjectName("BottomGridCheckBox");
  ground->setChecked(true);
  boxes->addWidget(side);
  boxes->addWidget(ground);
  // The group is hidden, so the grids keep their built visibility: ground shown, side hidden.
  grids->hide();
  layout->addWidget(grids);
  layout->addStretch(1);
  // Only Perspective is connected; choosing Orthographic unchecks it, and that toggled(false) sets
  // orthographic on.
  connect(perspective_, &QRadioButton::toggled, this, [this](bool on) {
    values_.SetOrthographic(!on);
    UpdateWizardCamera();
  });
  connect(side, &QCheckBox::toggled, this, [this](bool on) { sideGrid_->SetVisible(on); });
  connect(ground, &QCheckBox::toggled, this, [this](bool on) { groundGrid_->SetVisible(on); });
  connect(camX_, &QScrollBar::valueChanged, this, [this](int value) {
    // Bar steps become metres: a value of 150 puts the camera at X 1.5.
    values_.X = value / kBarUnit;
    UpdateWizardCamera();
  });
  connect(camY_, &QScrollBar::valueChanged, this, [this](int value) {
    values_.Y = value / kBarUnit;
    UpdateWizardCamera();
  });
  return row;
}

// A drag orbits; Shift and a drag pans through the scroll bars.
void TWizardPreview::BindMouse() {
  TMouseDispatch& mouse = viewport_->Mouse();
  mouse.OnMouseDown = [this](TMouseButton, TShiftState, float x, float y) {
    dragging_ = true;
    lastX_ = x;
    lastY_ = y;
  };
  mouse.OnMouseMove = [this](TShiftState shift, float x, float y) {
    // Moves without the left button held do nothing.
    if ((shift & TShift::ssLeft) == 0) return;
    if ((shift & TShift::ssShift) != 0) {
      // Panning moves against the drag: 50 pixels right lowers the X bar by 50 steps (0.5 m);
      // setValue keeps the bar in its range and valueChanged updates the camera.
      camX_->setValue(camX_->value() - static_cast<int>(std::lround((x - lastX_) * kPanPerPixel * kBarUnit)));
      camY_->setValue(camY_->value() - static_cast<int>(std::lround((y - lastY_) * kPanPerPixel * kBarUnit)));
    } else if (dragging_) {
      dummyX_->SetRotationAngleX(dummyX_->RotationAngle().X - (y - lastY_) * kOrbitPerPixel);
      dummyY_->SetRotationAngleY(dummyY_->RotationAngle().Y + (x - lastX_) * kOrbitPerPixel);
      viewport_->Repaint();
    }
    // The last point is updated in both branches, so pressing or releasing Shift mid-drag causes
    // no jump.
    lastX_ = x;
    lastY_ = y;
  };
  mouse.OnMouseUp = [this](TMouseButton, TShiftState, float, float) { dragging_ = false; };
  mouse.OnMouseWheel = [this](TShiftState, int wheelDelta) {
    values_.Wheel(wheelDelta);
    UpdateWizardCamera();
  };
}

void TWizardPreview::ResetCamera() {
  values_.Reset();
  dummyX_->SetRotationAngle(rigX_);
  dummyY_->SetRotationAngle(rigY_);
  perspective_->setChecked(true);
  // setValue emits nothing when the value is unchanged, so the closing UpdateWizardCamera call is
  // needed for the reset to reach the camera.
  camX_->setValue(0);
  camY_->setValue(static_cast<int>(values_.Y * kBarUnit));
  UpdateWizardCamera();
}

void TWizardPreview::UpdateWizardCamera() {
  camera_->SetAngleOfView(static_cast<float>(values_.AngleOfView));
  camera_->SetPosition({static_cast<float>(values_.X), static_cast<float>(values_.Y), static_cast<float>(values_.Distance)});
  viewport_->Repaint();
}

void TWizardPreview::Clear() {
  theDummy_->DeleteChildren();
  // The chain's pointers are dropped along with the objects they pointed to.
  chain_ = {};
}

void TWizardPreview::RebuildPreview(TCabArray* array) {
  Clear();
  if (array != nullptr) {
    // The placement is taken from the array before its 3D chain is built.
    const TPreviewPlacement placement = PlaceArrayForPreview(*array, library_);
    chain_ = BuildArrayChain3D(*array, library_, *theDummy_, boxMaterial_);
    chain_.Container->SetHitTest(false);
    chain_.Container->SetScale({kPreviewScale, kPreviewScale, kPreviewScale});
    chain_.Container->SetPosition(placement.Container);
    // The Y bar follows the placement: a CameraY of -1.25 gives -125 steps, clamped to -800..0,
    // and its signal updates the camera.
    camY_->setValue(static_cast<int>(std::lround(placement.CameraY * kBarUnit)));
  }
  viewport_->Repaint();
}

}  // namespace lumira
