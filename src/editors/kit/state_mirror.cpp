#include "editors/kit/state_mirror.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSpinBox>

#include "editors/kit/editor_images.h"
#include "qtplatform/qt_cursors.h"

Q_DECLARE_METATYPE(lumira::TItemList)

namespace lumira {
namespace {

// The list a combo was last filled from, held so that its address stays its
// own: thousands of rows mirror the one list of the document's process
// names, and a list mirrored again is then known at once to be in place.
constexpr const char* kMirroredItemsProperty = "mirroredItems";

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

void MirrorText(QWidget& widget, const std::string& text) {
  const QString shown = ToQString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(&widget); edit != nullptr && edit->text() != shown) {
    edit->setText(shown);
    // A text longer than its box is read from its beginning (setText shows
    // its end), unless the user is typing in it.
    if (!edit->hasFocus()) edit->setCursorPosition(0);
  } else if (auto* label = qobject_cast<QLabel*>(&widget); label != nullptr && label->text() != shown) {
    label->setText(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget); button != nullptr && button->text() != shown) {
    button->setText(shown);
  }
}

void MirrorHint(QWidget& widget, const std::string& hint) {
  widget.setProperty(kHintProperty, ToQString(hint));
  const QVariant show = widget.property(kShowHintProperty);
  if (!show.isValid() || show.toBool()) widget.setToolTip(ToQString(hint));
}

bool MirroredAlready(const QComboBox& combo, const TItemList& items) {
  const QVariant mirrored = combo.property(kMirroredItemsProperty);
  return mirrored.isValid() && mirrored.value<TItemList>().SameList(items) &&
         combo.count() == static_cast<int>(items->size());
}

void MirrorItems(QComboBox& combo, const TItemList& items) {
  if (MirroredAlready(combo, items)) return;
  QStringList texts;
  for (const std::string& item : *items) texts.push_back(ToQString(item));
  QStringList current;
  for (int i = 0; i < combo.count(); ++i) current.push_back(combo.itemText(i));
  if (current != texts) {
    combo.clear();
    combo.addItems(texts);
  }
  combo.setProperty(kMirroredItemsProperty, QVariant::fromValue(items));
}

void MirrorColor(QWidget& widget, TAlphaColor color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(color));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

void MirrorImage(QWidget& widget, int image) {
  const QVariant shown = widget.property(kImageProperty);
  if (shown.isValid() && shown.toInt() == image) return;
  widget.setProperty(kImageProperty, image);
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) button->setIcon(EditorImage(image));
}

void MirrorCursor(QWidget& widget, TCursor cursor) {
  if (cursor == crDefault) {
    widget.unsetCursor();
  } else {
    widget.setCursor(ShapeOfCursor(cursor));
  }
}

void MirrorRange(QWidget& widget, const TControlState& state) {
  const double min = state.Minimum.value_or(0.0);
  const double max = state.Maximum.value_or(0.0);
  const bool hasRange = state.Minimum.has_value() && state.Maximum.has_value();
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(&widget)) {
    if (hasRange) spin->setRange(min, max);
    if (state.Value) spin->setValue(*state.Value);
  } else if (auto* intSpin = qobject_cast<QSpinBox*>(&widget)) {
    if (hasRange) intSpin->setRange(static_cast<int>(min), static_cast<int>(max));
    if (state.Value) intSpin->setValue(static_cast<int>(*state.Value));
  } else if (auto* slider = qobject_cast<QAbstractSlider*>(&widget)) {
    if (hasRange) slider->setRange(static_cast<int>(min), static_cast<int>(max));
    if (state.Value) slider->setValue(static_cast<int>(*state.Value));
  } else if (auto* bar = qobject_cast<QProgressBar*>(&widget)) {
    if (hasRange) bar->setRange(static_cast<int>(min), static_cast<int>(max));
    if (state.Value) bar->setValue(static_cast<int>(*state.Value));
  }
}

void MirrorSelection(QWidget& widget, const TControlState& state) {
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    if (state.Items) MirrorItems(*combo, state.Items);
    if (state.Index && combo->currentIndex() != *state.Index) combo->setCurrentIndex(*state.Index);
  }
  if (auto* box = qobject_cast<QAbstractButton*>(&widget); box != nullptr && state.Checked) {
    if (box->isChecked() != *state.Checked) box->setChecked(*state.Checked);
  }
}

}  // namespace

void MirrorControl(QWidget& widget, const TControlState& state) {
  const QSignalBlocker quiet(&widget);
  if (state.Text) MirrorText(widget, *state.Text);
  if (state.Hint) MirrorHint(widget, *state.Hint);
  // Compared with the widget's own flags, not with what its parents make of them.
  if (state.Enabled && widget.testAttribute(Qt::WA_ForceDisabled) == *state.Enabled) {
    widget.setEnabled(*state.Enabled);
  }
  if (state.Visible && widget.isHidden() == *state.Visible) widget.setVisible(*state.Visible);
  MirrorSelection(widget, state);
  if (state.Color) MirrorColor(widget, *state.Color);
  if (state.Image) MirrorImage(widget, *state.Image);
  if (state.Cursor) MirrorCursor(widget, *state.Cursor);
  MirrorRange(widget, state);
}

}  // namespace lumira
