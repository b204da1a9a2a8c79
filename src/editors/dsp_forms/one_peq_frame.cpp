/*
 * Builds one band editor's box. The top row holds the switch and band number. Below it come the
 * shape icon in the presenter's colour, a type list in a smaller font, and a grid of captioned
 * fields. Everything is then bound to the band's presenter, which the frame holds by reference.
 */
#include "editors/dsp_forms/one_peq_frame.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dspedit/one_peq_editor.h"
#include "editors/dsp_forms/dsp_widgets.h"
#include "editors/kit/frame_binder.h"
#include "editors/kit/popup_combo_box.h"

namespace lumira {

TOnePeqFr::TOnePeqFr(TOnePeqPresenter& presenter, QWidget* parent) : QFrame(parent), presenter_(presenter) {
  // The presenter's tag makes each band frame's name distinct; for example, tag 3 gives
  // "OnePeqFrame3".
  setObjectName(QStringLiteral("OnePeqFrame%1").arg(presenter.Tag()));
  setFixedSize(94, 255);
  setFrameShape(QFrame::Box);
  Build();
  // The binder is made after Build, so the controls it binds exist.
  binder_ = std::make_unique<TFrameBinder>(*this, presenter_);
}

TOnePeqFr::~TOnePeqFr() = default;

void TOnePeqFr::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* top = new QHBoxLayout;
  top->addWidget(NamedCheckBox(*this, "ActiveProcessCheckBox"));
  top->addStretch(1);
  QLabel* number = NamedLabel(*this, "NPeqLabel", QStringLiteral("1"));
  number->setStyleSheet(QStringLiteral("font-weight: bold"));
  top->addWidget(number);
  layout->addLayout(top);

  auto* icon = new TPeqIconWidget(this);
  icon->setObjectName("IconPath");
  icon->SetColor(presenter_.IconColor());
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  auto* types = new TPopupComboBox(this);
  types->setObjectName("FiltertypeCombo");
  QFont small = types->font();
  // The type list uses 0.85 of the usual point size; for example, 10 pt becomes 8.5 pt.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  types->setFont(small);
  // The popup list is at least 110 px wide, wider than the box itself.
  types->view()->setMinimumWidth(110);
  layout->addWidget(types);

  auto* fields = new QGridLayout;
  // Each field takes two grid rows. The caption spans both columns at row 2·line, the edit sits at
  // row 2·line+1 in column 0, and the unit sits beside it in column 1. A null unit (the Q field)
  // leaves column 1 empty.
  const auto row = [&](int line, const char* label, const QString& caption, const char* field, const char* unit,
                       const QString& unitText) {
    fields->addWidget(NamedLabel(*this, label, caption), line * 2, 0, 1, 2);
    fields->addWidget(NamedEdit(*this, field, 0, Qt::AlignRight), line * 2 + 1, 0);
    if (unit != nullptr) fields->addWidget(NamedLabel(*this, unit, unitText), line * 2 + 1, 1);
  };
  row(0, "Label1", QStringLiteral("Freq"), "FreqNB", "Label4", QStringLiteral("Hz"));
  row(1, "Label2", QStringLiteral("Q"), "QNB", nullptr, {});
  row(2, "Label3", QStringLiteral("Gain"), "GainNB", "Label6", QStringLiteral("dB"));
  layout->addLayout(fields);
  // The stretch keeps the fields at the top of the 255 px box.
  layout->addStretch(1);
}

}  // namespace lumira
