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
#include <QStringListModel>
#include <map>
#include <memory>

#include "editors/kit/editor_images.h"
#include "qtplatform/qt_cursors.h"

namespace lumira {
namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

QStringList Texts(const std::vector<std::string>& items) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) texts.push_back(ToQString(item));
  return texts;
}

// The items of one shared list as a Qt model, shared by every combo that
// shows the list: the rows of thousands of cabinets show the one list of
// the document's process names, and new names fill one model, not one per
// row. The model holds its list, so that the list's address names no other
// list while a combo shows it.
class TItemsModel final : public QStringListModel {
public:
  explicit TItemsModel(TItemList items) : QStringListModel(Texts(*items)), items_(std::move(items)) {}
  const TItemList& Items() const { return items_; }

private:
  TItemList items_;
};

using TItemsModelRef = std::shared_ptr<TItemsModel>;

}  // namespace
}  // namespace lumira

Q_DECLARE_METATYPE(lumira::TItemsModelRef)

namespace lumira {
namespace {

// The model a combo shows, held by the combo: the last combo to leave a
// model deletes it.
constexpr const char* kItemsModelProperty = "itemsModel";

TItemsModelRef ModelOf(const TItemList& items) {
  static std::map<const std::vector<std::string>*, std::weak_ptr<TItemsModel>> models;
  static std::size_t swept = 0;
  const auto* key = &*items;
  if (TItemsModelRef model = models[key].lock()) return model;
  auto model = std::make_shared<TItemsModel>(items);
  models[key] = model;
  // Lists come and go; the models of the lists gone are forgotten now and
  // then, at a cost that stays in proportion to the models made.
  if (models.size() > 2 * swept + 64) {
    std::erase_if(models, [](const auto& entry) { return entry.second.expired(); });
    swept = models.size();
  }
  return model;
}

TItemsModelRef ShownModel(const QComboBox& combo) {
  const QVariant shown = combo.property(kItemsModelProperty);
  return shown.isValid() ? shown.value<TItemsModelRef>() : nullptr;
}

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

// Whether the combo shows these items already (its own, at first).
bool ShowsItems(const QComboBox& combo, const TItemsModel* shown, const TItemList& items) {
  if (shown != nullptr) return shown->Items() == items;
  QStringList current;
  for (int i = 0; i < combo.count(); ++i) current.push_back(combo.itemText(i));
  return current == Texts(*items);
}

void MirrorItems(QComboBox& combo, const TItemList& items) {
  const TItemsModelRef shown = ShownModel(combo);
  if (shown != nullptr && shown->Items().SameList(items) && combo.model() == shown.get()) return;
  // The same items in another list keep the item chosen, as before.
  const bool same = ShowsItems(combo, shown.get(), items);
  const int index = combo.currentIndex();
  const TItemsModelRef model = ModelOf(items);
  combo.setModel(model.get());
  combo.setProperty(kItemsModelProperty, QVariant::fromValue(model));
  if (same) combo.setCurrentIndex(index);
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
