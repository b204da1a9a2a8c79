/*
 * Builds one cabinet's row widget of fixed size inside the cabinet list. BuildControls makes every
 * control first, and only then is the TFrameBinder made on the row and its presenter. The
 * shared_ptr keeps the presenter alive as long as the row.
 */
#include "editors/cluster/cab_cluster_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "clusters/cab_cluster_row_presenter.h"
#include "editors/cluster/editor_controls.h"
#include "editors/kit/named_widgets.h"

namespace lumira {

inline constexpr int kRowWidth = 418;
inline constexpr int kRowHeight = kCabClusterRowHeight;

TCabClusterFr::TCabClusterFr(std::shared_ptr<TCabClusterRowPresenter> presenter, QWidget* parent)
    : QFrame(parent), presenter_(std::move(presenter)) {
  // The tag makes each row's name distinct, for example tag 3 gives "CabClusterFrame3".
  setObjectName(QStringLiteral("CabClusterFrame") + QString::number(presenter_->Tag()));
  setFixedSize(kRowWidth, kRowHeight);
  BuildControls();
  binder_ = std::make_unique<TFrameBinder>(*this, *presenter_);
}

TCabClusterFr::~TCabClusterFr() = default;

// The controls stand on the background BackRect, which fills the row.
void TCabClusterFr::BuildControls() {
  auto* back = new QFrame(this);
  back->setObjectName("BackRect");
  back->setAutoFillBackground(true);
  UseLightText(*back);
  // The geometry is set by hand to the row's full fixed size, so the background covers the whole
  // row.
  back->setGeometry(0, 0, kRowWidth, kRowHeight);
  auto* row = new QHBoxLayout(back);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(4);
  QCheckBox* active = CheckBox(*back, "ActiveCabCheckBox", {}, "On / Off");
  // 48 matches the "On / Off" button's width in the list header, so the box sits under it.
  active->setFixedWidth(48);
  row->addWidget(active);
  QLabel* number = Label(*back, {}, "NCabLabel");
  number->setFixedWidth(kNumberColumnWidth);
  row->addWidget(number);
  for (const auto& [name, hint, width] :
       {std::tuple{"DirectivityCB", "Directivity Pattern", 80}, std::tuple{"IntProcessComboBox", "Internat Cabinet Preset", 100},
        std::tuple{"ExtProcessComboBox", "External DSP Process", 100}}) {
    QComboBox* box = PopupCombo(*back, name, hint);
    // The widths 80, 100 and 100 match the header captions in group_frame.cpp, which use the same
    // margins and spacing, so each combo lines up under its caption.
    box->setFixedWidth(width);
    KeepPlaceWhenHidden(*box);
    row->addWidget(box);
  }
  row->addWidget(CheckBox(*back, "InvDirectionCB", {}, "Invert Cabinet direction"));
  row->addWidget(CheckBox(*back, "SelCheckBox", {}));
  row->addStretch(1);
}

}  // namespace lumira
