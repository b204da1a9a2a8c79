/*
 * Builds one cabinet row of a line array's list: a fixed-size frame whose background holds a
 * control for each column of kArrayColumns, at that column's width so the row lines up under the
 * header. A hidden selection box is also made. Each control is made by name with its fixed hint as
 * tooltip, and the binder is then tied to the shared presenter.
 */
#include "editors/array/cab_array_frame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <cstring>

#include "arrays/cab_array_row_presenter.h"
#include "editors/array/array_row_layout.h"
#include "editors/kit/named_widgets.h"
#include "editors/kit/popup_combo_box.h"

namespace lumira {
namespace {

bool Is(const char* control, const char* name) { return std::strcmp(control, name) == 0; }

// The hints that never change (the preset's comes from the presenter).
const char* HintOf(const char* control) {
  if (Is(control, "ActiveCabCheckBox")) return "On / Off";
  if (Is(control, "ModelCabEdit")) return "Model Name";
  if (Is(control, "RotCabComboB")) return "Splay Angle";
  if (Is(control, "AbsLabel")) return "Absolute Angle";
  if (Is(control, "DirectivityCB")) return "Directivity Pattern";
  if (Is(control, "IntProcessComboBox")) return "Cabinet Preset";
  if (Is(control, "ExtProcessComboBox")) return "External DSP Process";
  if (Is(control, "InvDirectionCB")) return "Invert Cabinet direction";
  // Controls with no fixed hint here, NCabLabel and SelCheckBox among them, get an empty tooltip.
  return "";
}

}  // namespace

TCabArrayFr::TCabArrayFr(std::shared_ptr<TCabArrayRowPresenter> presenter, QWidget* parent)
    : QFrame(parent), presenter_(std::move(presenter)) {
  setObjectName(QString::fromStdString(presenter_->Name()));
  setFixedSize(kArrayRowWidth, kArrayRowHeight);
  BuildControls();
  // The binder is made only after BuildControls, once every named control is already a child of
  // the frame.
  binder_ = std::make_unique<TFrameBinder>(*this, *presenter_);
}

TCabArrayFr::~TCabArrayFr() = default;

QWidget* TCabArrayFr::MakeControl(const char* control) {
  QWidget* widget = nullptr;
  if (Is(control, "RotCabComboB")) {
    auto* combo = new TPopupComboBox(background_);
    combo->setMaxVisibleItems(20);
    widget = combo;
  } else if (Is(control, "DirectivityCB") || Is(control, "IntProcessComboBox") || Is(control, "ExtProcessComboBox")) {
    widget = new TPopupComboBox(background_);
  } else if (Is(control, "ModelCabEdit")) {
    auto* edit = new QLineEdit(background_);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    widget = edit;
  } else if (Is(control, "NCabLabel") || Is(control, "AbsLabel")) {
    auto* label = new QLabel(background_);
    label->setAlignment(Qt::AlignCenter);
    widget = label;
  } else {
    widget = new QCheckBox(background_);
  }
  // The control keeps its column's control name as its object name, so it can be found by that
  // name.
  widget->setObjectName(control);
  widget->setToolTip(QString::fromUtf8(HintOf(control)));
  return widget;
}

void TCabArrayFr::BuildControls() {
  background_ = new QFrame(this);
  background_->setObjectName("BackRect");
  QPalette text = background_->palette();
  text.setColor(QPalette::WindowText, QColor(0xE8, 0xEA, 0xEC));
  background_->setPalette(text);
  auto* row = new QHBoxLayout(background_);
  row->setContentsMargins(kArrayRowMargin, 0, kArrayRowMargin, 0);
  row->setSpacing(kArrayRowSpacing);
  for (const TArrayColumn& column : kArrayColumns) {
    QWidget* widget = MakeControl(column.Control);
    widget->setFixedWidth(column.Width);
    KeepPlaceWhenHidden(*widget);
    row->addWidget(widget);
  }
  // Mirrors the cabinet's selection; never shown.
  QWidget* selection = MakeControl("SelCheckBox");
  // It is never added to the row layout, so the nine columns keep their widths.
  selection->hide();
  // The stretch takes whatever width the row has beyond the columns, margins and spacing.
  row->addStretch(1);
}

void TCabArrayFr::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The background is not in a layout of the frame, so it is sized to the whole row here on each
  // resize.
  background_->setGeometry(rect());
}

}  // namespace lumira
