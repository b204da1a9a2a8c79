/*
 * Builds a layer row as a frame holding one styled background frame. In order, that frame carries
 * a view box, lock and select buttons, an on/off box, a colour box, the name label and a remove
 * button. The presenter owns the logic. The binder, made after the controls, serves the boxes and
 * buttons, while this class's event filter forwards presses, moves, enter and leave on the
 * background and name, plus colour-box presses and choices, to presenter methods.
 */
#include "dialogs/layer/layer_frame.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "dialogs/layer/color_combo_box.h"

namespace lumira {
namespace {

constexpr int kRowWidth = 338;
constexpr int kRowHeight = 22;

template <class T>
T* Child(QWidget* parent, const char* name, const char* hint) {
  // The widget is parented, so Qt deletes it with its parent.
  auto* widget = new T(parent);
  widget->setObjectName(name);
  if (hint != nullptr) widget->setToolTip(QString::fromUtf8(hint));
  return widget;
}

QToolButton* ImageButton(QWidget* parent, const char* name, const char* hint, bool checkable) {
  auto* button = Child<QToolButton>(parent, name, hint);
  button->setCheckable(checkable);
  button->setAutoRaise(true);
  button->setFixedSize(20, 20);
  button->setIconSize(QSize(16, 16));
  return button;
}

}  // namespace

TLayerFr::TLayerFr(const TEditorContext& context, ILayerPanel& panel, QWidget* parent)
    : QFrame(parent), presenter_(context, panel) {
  setFixedSize(kRowWidth, kRowHeight);
  BuildControls();
  // Made after BuildControls so every child it is given already exists.
  binder_ = std::make_unique<TFrameBinder>(*this, presenter_);
}

TLayerFr::~TLayerFr() = default;

void TLayerFr::BuildControls() {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  background_ = Child<QFrame>(this, "BackgroundRect", nullptr);
  background_->setStyleSheet(QStringLiteral("#BackgroundRect { border-bottom: 1px solid #202020; }"
                                            "QLabel { color: #F0F0F0; }"));
  outer->addWidget(background_);
  auto* row = new QHBoxLayout(background_);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(2);
  row->addWidget(Child<QCheckBox>(background_, "ViewCheckBox", "View"));
  row->addWidget(ImageButton(background_, "LockButton", "Lock/Unlock Layer", true));
  row->addWidget(ImageButton(background_, "SelectButton", "Select All objects in Layer", false));
  auto* active = Child<QCheckBox>(background_, "ActiveCabCheckBox", "On / Off  all cabinets in Layer");
  active->setChecked(true);
  row->addWidget(active);
  color_ = Child<TColorComboBox>(background_, "ComboColorBox", nullptr);
  color_->setFixedSize(28, 20);
  row->addWidget(color_);
  name_ = Child<QLabel>(background_, "LayerNameLabel", nullptr);
  row->addWidget(name_, 1);
  row->addWidget(ImageButton(background_, "RemoveB", nullptr, false));
  // Mouse tracking lets moves without a held button reach the filter as MouseMove.
  for (QWidget* pressed : {static_cast<QWidget*>(background_), static_cast<QWidget*>(name_)}) {
    pressed->installEventFilter(this);
    pressed->setMouseTracking(true);
  }
  // A press on the colour box applies a pending colour first.
  color_->installEventFilter(this);
  connect(color_, &TColorComboBox::colorChosen, this, [this](TAlphaColor color) {
    // Applies the chosen colour first, then ends the colour edit.
    presenter_.ComboColorBoxChange(color);
    presenter_.ComboColorBoxExit();
  });
}

// Presses on the row, its name and its colour box go on to the panel
// under it; its buttons and boxes still work.
void TLayerFr::SetTopFrame() {
  presenter_.SetIsTopFrame(true);
  name_->setAttribute(Qt::WA_TransparentForMouseEvents);
  color_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool TLayerFr::eventFilter(QObject* watched, QEvent* event) {
  if (watched == color_) {
    // The press still goes on (false), so the menu opens after any pending colour has been
    // applied.
    if (event->type() == QEvent::MouseButtonPress) presenter_.ComboColorBoxExit();
    return false;
  }
  // The top item forwards nothing from its row; its name and colour box already let presses
  // through.
  if (presenter_.IsTopFrame()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      // Every press is consumed, including a middle press that triggers nothing.
      if (press->button() == Qt::RightButton) presenter_.BackgroundRectRightPress();
      if (press->button() == Qt::LeftButton) presenter_.BackgroundRectClick();
      return true;
    }
    case QEvent::MouseMove:
    // Entering counts as a move, so hover handling starts before the mouse moves.
    case QEvent::Enter: presenter_.BackgroundRectMouseMove(); break;
    case QEvent::Leave: presenter_.BackgroundRectMouseLeave(); break;
    default: break;
  }
  // Other events, and moves, enters and leaves after they are handled, still reach the watched
  // widget.
  return false;
}

}  // namespace lumira
