/*
 * Connects the widgets of an editor frame, found by object name, to its presenter. The constructor
 * binds each declared control and mirrors every control's state; afterwards the presenter's state
 * observer mirrors a control again whenever it changes. Signals from line edits, buttons and combo
 * boxes, and the focus, leave and key events the event filter catches, are forwarded to the
 * presenter through Guarded. widgets_ caches widgets by name as guarded pointers, and filtered_
 * maps each filtered widget back to its control name. The destructor clears the observer and
 * removes the filter from the widgets still alive.
 */
#include "editors/kit/frame_binder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <exception>

#include "editors/kit/popup_combo_box.h"
#include "editors/kit/state_mirror.h"
#include "platform/logger.h"

namespace lumira {
namespace {

// Return and the keypad's Enter both become Enter; every key without a field meaning becomes
// Other.
TFieldKey FieldKeyOf(int key) {
  switch (key) {
    case Qt::Key_Up: return TFieldKey::Up;
    case Qt::Key_Down: return TFieldKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TFieldKey::Enter;
    default: return TFieldKey::Other;
  }
}

// The one printable character a key press types, or 0.
char16_t TypedCharacter(const QKeyEvent& key) {
  const QString text = key.text();
  // A key that types nothing (an arrow) or more than one character gives 0, so KeyPressed skips
  // the presenter's character filter for it.
  return text.size() == 1 && text.front().isPrint() ? text.front().unicode() : 0;
}

}  // namespace

TFrameBinder::TFrameBinder(QWidget& frame, TFramePresenter& presenter)
    : frame_(frame), presenter_(presenter) {
  for (const TControlBinding& binding : presenter_.Bindings()) Bind(binding);
  // The observer is set first so later changes reach the widgets; the loop then gives every widget
  // the presenter's present state.
  presenter_.State().SetObserver([this](std::string_view control) { Mirror(control); });
  for (const std::string& control : presenter_.State().Controls()) Mirror(control);
}

TFrameBinder::~TFrameBinder() {
  // Clearing the observer keeps the state from calling Mirror on a binder that is gone.
  presenter_.State().SetObserver({});
  for (const auto& [name, widget] : widgets_) {
    // A null guarded pointer marks a widget already deleted, which has no filter left to remove.
    if (widget) widget->removeEventFilter(this);
  }
}

QWidget* TFrameBinder::Widget(std::string_view control) {
  // A cached entry whose widget was deleted falls through to a fresh lookup.
  if (const auto it = widgets_.find(control); it != widgets_.end() && it->second) return it->second;
  const QString name = QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()));
  QWidget* widget = frame_.objectName() == name ? &frame_ : frame_.findChild<QWidget*>(name);
  // Only found widgets are cached, so a missing name is searched for again on each call.
  if (widget != nullptr) widgets_.insert_or_assign(std::string(control), widget);
  return widget;
}

void TFrameBinder::Bind(const TControlBinding& binding) {
  QWidget* widget = Widget(binding.Control);
  if (widget == nullptr) {
    // A missing control is logged and skipped; the other controls are still bound.
    Logger::Log("Editor frame " + frame_.objectName().toStdString() + " has no control " + binding.Control);
    return;
  }
  Filter(binding.Control, *widget);
  switch (binding.Kind) {
    // A length of 0 leaves the line edit's own maximum length untouched.
    case TControlKind::NumberField: BindField(binding.Control, *widget, 0); break;
    case TControlKind::TextField:
      BindField(binding.Control, *widget, presenter_.TextField(binding.Control)->MaxLength);
      break;
    case TControlKind::Box: BindBox(binding.Control, *widget); break;
    case TControlKind::Selector: BindSelector(binding.Control, *widget); break;
    case TControlKind::Other: break;
  }
}

void TFrameBinder::Filter(const std::string& control, QWidget& widget) {
  widget.installEventFilter(this);
  filtered_[&widget] = control;
}

void TFrameBinder::BindField(const std::string& control, QWidget& widget, int maxLength) {
  auto* edit = qobject_cast<QLineEdit*>(&widget);
  if (edit == nullptr) return;
  if (maxLength > 0) edit->setMaxLength(maxLength);
  // The lambda copies the control name because it outlives this call.
  connect(edit, &QLineEdit::textEdited, this, [this, control](const QString& text) {
    Guarded([&] { presenter_.TextEdited(control, text.toStdString()); });
  });
}

void TFrameBinder::BindBox(const std::string& control, QWidget& widget) {
  auto* box = qobject_cast<QAbstractButton*>(&widget);
  if (box == nullptr) return;
  connect(box, &QAbstractButton::clicked, this, [this, control](bool checked) {
    Guarded([&] { presenter_.Clicked(control, checked); });
  });
}

void TFrameBinder::BindSelector(const std::string& control, QWidget& widget) {
  auto* combo = qobject_cast<QComboBox*>(&widget);
  if (combo == nullptr) return;
  connect(combo, &QComboBox::currentIndexChanged, this, [this, control](int index) {
    Guarded([&] { presenter_.IndexChosen(control, index); });
  });
  if (auto* popup = qobject_cast<TPopupComboBox*>(combo)) {
    connect(popup, &TPopupComboBox::popupClosed, this,
            [this, control] { Guarded([&] { presenter_.PopupClosed(control); }); });
  }
}

bool TFrameBinder::eventFilter(QObject* watched, QEvent* event) {
  const auto it = filtered_.find(watched);
  // Events of objects this binder did not filter pass on untouched.
  if (it == filtered_.end()) return false;
  const std::string& control = it->second;
  switch (event->type()) {
    case QEvent::FocusIn:
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        Guarded([&] { presenter_.FocusEntered(control); });
      }
      break;
    case QEvent::Leave: Guarded([&] { presenter_.MouseLeft(control); }); break;
    case QEvent::FocusOut: Guarded([&] { presenter_.FocusLeft(control); }); break;
    case QEvent::KeyPress:
      // Only line edits take key handling; its result decides whether the key is swallowed.
      if (auto* edit = qobject_cast<QLineEdit*>(watched)) return KeyPressed(control, static_cast<QKeyEvent&>(*event), edit);
      break;
    default: break;
  }
  // Returning false lets the widget handle the event as usual.
  return false;
}

bool TFrameBinder::KeyPressed(const std::string& control, QKeyEvent& key, QLineEdit* edit) {
  bool consumed = false;
  Guarded([&] {
    if (const char16_t typed = TypedCharacter(key); typed != 0) {
      const char16_t taken = presenter_.FilterKey(control, typed);
      // If the filter returns the typed '5' unchanged, the key is not consumed and the edit types
      // it; 0 swallows it; any other character is inserted in its place.
      consumed = taken != typed;
      if (consumed && taken != 0 && edit != nullptr) edit->insert(QString(QChar(taken)));
    }
    // KeyDown is told of every key, consumed or not and printable or not, so Up, Down and Enter
    // reach it.
    presenter_.KeyDown(control, FieldKeyOf(key.key()));
  });
  return consumed;
}

void TFrameBinder::Mirror(std::string_view control) {
  // A control with no widget under the frame is not mirrored.
  if (QWidget* widget = Widget(control)) MirrorControl(*widget, presenter_.State()[control]);
}

void TFrameBinder::Guarded(const std::function<void()>& action) const {
  // An exception must not leave an event handler through Qt's event dispatch; it is logged and the
  // event continues.
  try {
    action();
  } catch (const std::exception& e) {
    Logger::Log("Editor frame " + frame_.objectName().toStdString() + ": " + e.what());
  } catch (...) {
    Logger::Log("Editor frame " + frame_.objectName().toStdString() + ": unknown failure");
  }
}

}  // namespace lumira
