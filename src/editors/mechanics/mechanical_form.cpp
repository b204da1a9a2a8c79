/*
 * Builds the modal Mechanical Info dialog from two columns: a read-only report, and a picture with
 * motor and cable options, a 3D viewport and two camera scroll bars. The presenter holds the
 * form's data and calls back through TextShown, and a frame binder made last links the widgets to
 * it. ShowModal fills the window through ShowArray, runs exec, and ends with CloseAndRestoreArray
 * whether exec returned or threw. Camera moves go one way: a drag sets the scroll bars, and their
 * valueChanged handlers store the offsets in metres and pass them to the scene.
 */
#include "editors/mechanics/mechanical_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "arrays/line_arrays.h"
#include "editors/kit/named_widgets.h"
#include "editors/mechanics/mechanics_picture.h"
#include "engine/physical_space.h"
#include "viewport/viewport3d.h"
#include "model/cab_array.h"
#include "platform/floating_windows.h"
#include "platform/logger.h"

namespace lumira {
namespace {

// The scroll bars count in centimetres.
constexpr double kBarUnit = 100;
// Metres of camera offset per pixel of drag: a 50-pixel drag moves 0.1 m, which is 10 scroll-bar
// steps.
constexpr double kDragFactor = 0.002;

}  // namespace

TMechanicalForm::TMechanicalForm(TLineArrays& arrays, TMaterialSource* material, QWidget* parent)
    : QDialog(parent), presenter_(arrays, *this), material_(material) {
  setObjectName("MechanicalForm");
  setWindowTitle(QStringLiteral("Mechanical Info"));
  resize(1100, 720);
  // The controls come first because the scene puts its nodes under the root of viewport_, which
  // BuildPictureColumn creates.
  BuildControls();
  // The venue height sizes the scene's grid.
  scene_ = std::make_unique<TMechanicsScene>(viewport_->Root(), arrays.Library(), material_,
                                             static_cast<float>(arrays.Context().PhysicalSpace.VenueHeightVer()));
  viewport_->SetCamera(&scene_->Camera());
  // The filter catches the viewport's resizes so the labels are fitted again to the new pixel
  // size.
  viewport_->installEventFilter(this);
  BindMouse();
  // The binder is made after every widget exists, so the widgets are in place when it links them
  // to the presenter.
  binder_ = std::make_unique<TFrameBinder>(*this, presenter_);
}

TMechanicalForm::~TMechanicalForm() {
  // The binder goes first, while the presenter and widgets it links are still whole.
  binder_.reset();
  // scene_ owns the camera and is destroyed with the members, before QDialog deletes the child
  // viewport. The viewport must not keep pointing at that camera.
  viewport_->SetCamera(nullptr);
}

void TMechanicalForm::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildTextColumn(), 1);
  layout->addWidget(BuildPictureColumn(), 1);
}

QWidget* TMechanicalForm::BuildTextColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  auto* title = NewNamed<QLabel>(*column, "Label10");
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 4);
  title->setFont(bold);
  layout->addWidget(title);
  auto* note = new QHBoxLayout;
  auto* icon = new QLabel(column);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 20));
  note->addWidget(icon);
  auto* noteText = NewNamed<QLabel>(*column, "Label1");
  noteText->setWordWrap(true);
  note->addWidget(noteText, 1);
  layout->addLayout(note);
  auto* memo = memo_ = NewNamed<QPlainTextEdit>(*column, "Memo");
  memo->setReadOnly(true);
  // A plain-text report: fixed-width characters and tab stops every eight
  // of them keep its columns of "= " under each other.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(12);
  memo->setFont(font);
  memo->setTabStopDistance(memo->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(memo, 1);
  return column;
}

QWidget* TMechanicalForm::BuildPictureColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  auto* options = new QHBoxLayout;
  auto* flying = NewNamed<QGroupBox>(*column, "FlyingGBox");
  flying->setTitle(QStringLiteral("Flying with"));
  auto* motors = new QVBoxLayout(flying);
  motors->addWidget(NewNamed<QRadioButton>(*flying, "OneMotorRadioButton", "One Motor"));
  motors->addWidget(NewNamed<QRadioButton>(*flying, "TwoMotorsRadioButton", "Two motors"));
  options->addWidget(flying);
  auto* cable = new QGridLayout;
  cable->addWidget(NewNamed<QCheckBox>(*column, "CableCheckBox", "Include Cable data in the calculation"),
                   0, 0, 1, 3);
  cable->addWidget(new QLabel(QStringLiteral("Weigth per meter"), column), 1, 0);
  auto* weight = NewNamed<QLineEdit>(*column, "CableWeight");
  weight->setToolTip(QStringLiteral("Weigth of one meter of cable"));
  weight->setAlignment(Qt::AlignRight);
  weight->setFixedWidth(70);
  cable->addWidget(weight, 1, 1);
  cable->addWidget(new QLabel(QStringLiteral("kg"), column), 1, 2);
  options->addLayout(cable);
  auto* warning = NewNamed<QLabel>(*column, "WarningLabel");
  QPalette palette = warning->palette();
  palette.setColor(QPalette::WindowText, QColor(0xFF, 0x63, 0x47));
  warning->setPalette(palette);
  QFont big = warning->font();
  big.setPointSize(14);
  warning->setFont(big);
  warning->setWordWrap(true);
  options->addWidget(warning, 1);
  layout->addLayout(options);
  auto* picture = new QGridLayout;
  viewport_ = new TViewport3D(column);
  viewport_->setObjectName("Viewport3D1");
  viewport_->SetColor(kMechanicsBackground);
  viewport_->setCursor(Qt::PointingHandCursor);
  picture->addWidget(viewport_, 0, 0);
  camY_ = NewNamed<QScrollBar>(*column, "CamYScrollBar");
  camY_->setOrientation(Qt::Vertical);
  // Vertical range −3 m to +2 m, held as −300 to 200 centimetre steps; a page step is 0.5 m.
  camY_->setRange(static_cast<int>(-3 * kBarUnit), static_cast<int>(2 * kBarUnit));
  camY_->setPageStep(static_cast<int>(0.5 * kBarUnit));
  picture->addWidget(camY_, 0, 1);
  camX_ = NewNamed<QScrollBar>(*column, "CamXScrollBar");
  camX_->setOrientation(Qt::Horizontal);
  // Horizontal range −1 m to +2 m, as −100 to 200 steps; a page step is 1 m.
  camX_->setRange(static_cast<int>(-1 * kBarUnit), static_cast<int>(2 * kBarUnit));
  camX_->setPageStep(static_cast<int>(kBarUnit));
  picture->addWidget(camX_, 1, 0);
  layout->addLayout(picture, 1);
  connect(camX_, &QScrollBar::valueChanged, this, [this](int value) {
    // The division is done in double: a bar value of 150 becomes 1.5 m.
    offsetX_ = static_cast<float>(value / kBarUnit);
    CameraOffsetChanged();
  });
  connect(camY_, &QScrollBar::valueChanged, this, [this](int value) {
    offsetY_ = static_cast<float>(value / kBarUnit);
    CameraOffsetChanged();
  });
  return column;
}

// A drag moves both scroll bars; the wheel moves the camera nearer.
void TMechanicalForm::BindMouse() {
  TMouseDispatch& mouse = viewport_->Mouse();
  // The press position is where the first drag step is measured from.
  mouse.OnMouseDown = [this](TMouseButton, TShiftState, float x, float y) {
    lastX_ = x;
    lastY_ = y;
  };
  mouse.OnMouseMove = [this](TShiftState shift, float x, float y) {
    // Only a drag with the left button moves the camera.
    if ((shift & TShift::ssLeft) == 0) return;
    // Dragging right by 50 pixels lowers offsetX_ by 0.1 m. setValue clamps to the bar's range,
    // rounds to whole centimetres and fires valueChanged, which stores the offset and moves the
    // camera.
    camX_->setValue(static_cast<int>(std::lround((offsetX_ - (x - lastX_) * kDragFactor) * kBarUnit)));
    camY_->setValue(static_cast<int>(std::lround((offsetY_ - (y - lastY_) * kDragFactor) * kBarUnit)));
    lastX_ = x;
    lastY_ = y;
  };
  mouse.OnMouseWheel = [this](TShiftState, int wheelDelta) {
    // The scene changes its camera distance; the viewport then redraws.
    scene_->Wheel(wheelDelta);
    viewport_->Repaint();
  };
}

// The text box takes the lines, the picture's labels their texts.
void TMechanicalForm::TextShown(const TMechanicsText& text) {
  // The memo takes the presenter's state for the widget named "Memo"; `text` feeds only the
  // picture's labels.
  memo_->setPlainText(QString::fromStdString(presenter_.State().Text("Memo")));
  scene_->ShowTexts(text);
  FitLabels();
}

void TMechanicalForm::FitLabels() {
  scene_->FitLabels(viewport_->Projection());
  viewport_->Repaint();
}

bool TMechanicalForm::eventFilter(QObject* watched, QEvent* event) {
  // The labels' pixel boxes depend on the viewport's size, so every resize refits them.
  if (watched == viewport_ && event->type() == QEvent::Resize) FitLabels();
  return QDialog::eventFilter(watched, event);
}

void TMechanicalForm::CameraOffsetChanged() {
  scene_->SetCameraOffset(offsetX_, offsetY_);
  viewport_->Repaint();
}

void TMechanicalForm::ShowArray(TCabArray& array, bool showWarningMsg) {
  // The presenter takes the array and activates the form before the array's mechanics are
  // recalculated.
  presenter_.UpdateMechanicsForm(array);
  presenter_.FormActivate();
  // The mechanics are recalculated before the report and the picture are made from the array.
  array.RecalcMechanics();
  // Both bars go back to the centre. Their handlers run only if a value changes; the scene's
  // ShowArray zeroes its own offsets anyway.
  camX_->setValue(0);
  camY_->setValue(0);
  const TMechanicsText text = presenter_.ShowReport(showWarningMsg);
  scene_->ShowArray(array, text, presenter_.OneMotor());
  FitLabels();
}

void TMechanicalForm::ShowModal(TCabArray& array) {
  // Any std::exception from filling or running the window is logged, and the dialog is rejected.
  try {
    ShowArray(array, true);
    if (floating_ != nullptr) {
      // The scope keeps the floating windows behind the dialog for as long as exec runs.
      const TModalScope modal(*floating_);
      exec();
    } else {
      exec();
    }
  } catch (const std::exception& e) {
    Logger::Log(std::string("MechanicalForm: ") + e.what());
    reject();
  }
  // Runs after a normal close and after a caught exception alike.
  CloseAndRestoreArray();
}

QImage TMechanicalForm::Picture(QSize size) {
  // Without a shown array there is no picture, and the scene is not touched.
  if (presenter_.ShownArray() == nullptr) return {};
  return RenderMechanicsPicture(*scene_, size);
}

void TMechanicalForm::CloseAndRestoreArray() {
  // The presenter closes first; the scene then drops the array copy and its labels.
  presenter_.FormClose();
  scene_->Clear();
}

}  // namespace lumira
