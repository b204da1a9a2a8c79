/*
 * Helpers that create the editors' controls as children of a given parent. Each goes through
 * Named, which sets the object name and tooltip, and then gets its own fixed styling. The returned
 * pointer is owned by the Qt parent.
 */
#include "editors/cluster/editor_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "editors/kit/editor_images.h"
#include "editors/kit/popup_combo_box.h"
#include "editors/kit/state_mirror.h"

namespace lumira {
namespace {

template <class T>
T* Named(T* widget, const char* name, const QString& hint) {
  // A null name leaves the object name unset, and an empty hint leaves the tooltip unset, so
  // either can be omitted.
  if (name != nullptr) widget->setObjectName(QString::fromUtf8(name));
  if (!hint.isEmpty()) widget->setToolTip(hint);
  return widget;
}

}  // namespace

void UseLightText(QWidget& widget) {
  QPalette palette = widget.palette();
  // Only the WindowText role changes; the other palette roles keep the widget's own values.
  palette.setColor(QPalette::WindowText, QColor(0xE8, 0xEA, 0xEC));
  widget.setPalette(palette);
}

QLineEdit* NumberEdit(QWidget& parent, const char* name, const QString& hint) {
  auto* edit = Named(new QLineEdit(&parent), name, hint);
  edit->setAlignment(Qt::AlignRight);
  // Every number edit is 70 wide and right-aligned, whatever grid or row it stands in.
  edit->setFixedWidth(70);
  return edit;
}

QLineEdit* NameEdit(QWidget& parent, const char* name) { return Named(new QLineEdit(&parent), name, {}); }

QLineEdit* ReadOnlyEdit(QWidget& parent, const char* name, const QString& hint) {
  auto* edit = Named(new QLineEdit(&parent), name, hint);
  edit->setReadOnly(true);
  // With no focus, the edit never takes a text cursor or keyboard input, so a press reads as a
  // click.
  edit->setFocusPolicy(Qt::NoFocus);
  edit->setCursor(Qt::PointingHandCursor);
  return edit;
}

QCheckBox* CheckBox(QWidget& parent, const char* name, const QString& text, const QString& hint) {
  return Named(new QCheckBox(text, &parent), name, hint);
}

QComboBox* PopupCombo(QWidget& parent, const char* name, const QString& hint) {
  return Named(new TPopupComboBox(&parent), name, hint);
}

QLabel* Label(QWidget& parent, const QString& text, const char* name) {
  return Named(new QLabel(text, &parent), name, {});
}

QToolButton* ImageButton(QWidget& parent, const char* name, int image, const QString& hint) {
  auto* button = Named(new QToolButton(&parent), name, hint);
  button->setAutoRaise(true);
  button->setIcon(EditorImage(image));
  button->setIconSize(QSize(16, 16));
  // Setting kShowHintProperty to false marks the button, so a reader of that property treats its
  // hint apart from other controls.
  button->setProperty(kShowHintProperty, false);
  return button;
}

QFrame* ColorRect(QWidget& parent, const char* name) {
  auto* rect = Named(new QFrame(&parent), name, {});
  rect->setFixedSize(12, 12);
  rect->setFrameShape(QFrame::Box);
  return rect;
}

}  // namespace lumira
