/*
 * Builds a row of the cabinet list: a fixed 1080 × 23 frame whose background holds a control for
 * each column of kCabinetColumns at that column's width, a lock layer over the whole row, and a
 * binder tied to the shared presenter. The frame filters every control's events and turns presses
 * into presenter calls. It also swallows context-menu events, so no control opens its own menu.
 * Right presses that reach the frame itself also go to the presenter through mousePressEvent. The
 * background and the lock layer follow the row's rect on each resize.
 */
#include "editors/cabinet/cabinets_frame.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <cstring>
#include <utility>

#include "editors/cabinet/cabinet_row_layout.h"
#include "editors/kit/lock_layer.h"
#include "editors/kit/named_widgets.h"
#include "editors/kit/popup_combo_box.h"
#include "editors/kit/state_mirror.h"

namespace lumira {
namespace {

struct TControlHint {
  const char* Control;
  const char* Hint;
};

// The hints that never change (the lock button's and the preset's come
// from the presenter).
constexpr TControlHint kHints[] = {
    {"ActiveCabCheckBox", "On / Off"},
    {"ModelCabEdit", "Model Name"},
    {"XCabBox", "Position X"},
    {"ZCabBox", "Position Y"},
    {"YCabBox", "Position Z"},
    {"RotXCabBox", "Rotation on the X axis"},
    {"RotZCabBox", "Rotation on the Y axis"},
    {"RotYCabBox", "Rotation on the Z axis"},
    {"DirectivityCB", "Directivity Pattern"},
    {"IntProcessComboBox", "Internal DSP Preset of the Cabinet"},
    {"ExtProcessComboBox", "External DSP Process (User Process)"},
    {"SelCheckBox", "Select Cabinet"},
};

bool Is(const char* control, const char* name) { return std::strcmp(control, name) == 0; }

bool IsNumberField(const char* control) {
  // The three position boxes and the three rotation boxes become right-aligned line edits.
  for (const char* name : {"XCabBox", "ZCabBox", "YCabBox", "RotXCabBox", "RotZCabBox", "RotYCabBox"}) {
    if (Is(control, name)) return true;
  }
  return false;
}

bool IsSelector(const char* control) {
  return Is(control, "DirectivityCB") || Is(control, "IntProcessComboBox") || Is(control, "ExtProcessComboBox");
}

}  // namespace

TCabinetsFr::TCabinetsFr(std::shared_ptr<TCabinetRowPresenter> presenter, QWidget* parent)
    : QFrame(parent), presenter_(std::move(presenter)) {
  setFixedSize(kCabinetRowWidth, kCabinetRowHeight);
  BuildControls();
  binder_ = std::make_unique<TFrameBinder>(*this, *presenter_);
}

TCabinetsFr::~TCabinetsFr() = default;

QWidget* TCabinetsFr::MakeControl(const char* control) {
  QWidget* widget = nullptr;
  if (IsNumberField(control)) {
    auto* edit = new QLineEdit(background_);
    edit->setAlignment(Qt::AlignRight);
    widget = edit;
  } else if (IsSelector(control)) {
    widget = new TPopupComboBox(background_);
  } else if (Is(control, "ModelCabEdit")) {
    auto* edit = new QLineEdit(background_);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    // The pointing cursor goes with the plain left press that eventFilter turns into the model
    // menu.
    edit->setCursor(Qt::PointingHandCursor);
    widget = edit;
  } else if (Is(control, "LockButton")) {
    auto* button = new QToolButton(background_);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    button->setProperty(kShowHintProperty, false);
    widget = button;
  } else if (Is(control, "LayerNameLabel")) {
    widget = new QLabel(background_);
  } else if (Is(control, "LayerColorRect")) {
    auto* rect = new QFrame(background_);
    // Only the height is fixed here; the width, 12, comes from the column.
    rect->setFixedHeight(12);
    rect->setFrameShape(QFrame::Box);
    widget = rect;
  } else {
    // The default is a check box: ActiveCabCheckBox, MountingCabCheckBox and SelCheckBox.
    widget = new QCheckBox(background_);
  }
  widget->setObjectName(control);
  // Each name appears at most once in kHints, so at most one tooltip is set.
  for (const TControlHint& hint : kHints) {
    if (Is(control, hint.Control)) widget->setToolTip(QString::fromUtf8(hint.Hint));
  }
  return widget;
}

void TCabinetsFr::BuildControls() {
  background_ = new QFrame(this);
  background_->setObjectName("BackgroundRect");
  QPalette text = background_->palette();
  text.setColor(QPalette::WindowText, QColor(0xE8, 0xEA, 0xEC));
  background_->setPalette(text);
  auto* row = new QHBoxLayout(background_);
  row->setContentsMargins(kCabinetRowMargin, 0, kCabinetRowMargin, 0);
  row->setSpacing(kCabinetRowSpacing);
  for (const TCabinetColumn& column : kCabinetColumns) {
    QWidget* widget = MakeControl(column.Control);
    widget->setFixedWidth(column.Width);
    KeepPlaceWhenHidden(*widget);  // directivity, placement, preset
    row->addWidget(widget);
    // The filter sees each control's events before the control does.
    widget->installEventFilter(this);
  }
  row->addStretch(1);
  // The red layer over a locked row; presses go through to the row.
  lockLayer_ = MakeLockLayer(*this);
}

void TCabinetsFr::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  background_->setGeometry(rect());
  // The background and the lock layer both cover the whole row.
  lockLayer_->setGeometry(rect());
}

void TCabinetsFr::mousePressEvent(QMouseEvent* event) {
  // A right press that reaches the frame still goes on to QFrame's own handling.
  if (event->button() == Qt::RightButton) presenter_->FrameMouseDown();
  QFrame::mousePressEvent(event);
}

// A right press anywhere on the row opens the cabinet menu (never a
// control's own menu); a plain left press on the model name the model
// menu; a press on the layer colour or name "Change to Layer".
bool TCabinetsFr::eventFilter(QObject* watched, QEvent* event) {
  // A context-menu event on any watched control is swallowed, so only the presenter's menu opens.
  if (event->type() == QEvent::ContextMenu) return true;
  if (event->type() != QEvent::MouseButtonPress) return false;
  const auto* press = static_cast<QMouseEvent*>(event);
  const QString name = watched->objectName();
  if (press->button() == Qt::RightButton) {
    presenter_->FrameMouseDown();
    // The right press is consumed, so the control itself never acts on it.
    return true;
  }
  if (press->button() != Qt::LeftButton) return false;
  // A press with any modifier held is not the model menu's; it passes on to the edit.
  if (name == "ModelCabEdit" && press->modifiers() == Qt::NoModifier) {
    presenter_->ModelCabEditMouseDown();
    return true;
  }
  if (name == "LayerColorRect" || name == "LayerNameLabel") {
    presenter_->LayerColorRectClick();
    return true;
  }
  // Other left presses go on to the control as usual, for example a check box's toggle.
  return false;
}

}  // namespace lumira
