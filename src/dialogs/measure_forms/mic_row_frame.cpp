#include "dialogs/measure_forms/mic_row_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "dialogs/measure_forms/row_widgets.h"
#include "measure/mic_row_presenter.h"

namespace lumira {

namespace {

constexpr int kRowWidth = 320;
constexpr int kRowHeight = 26;
constexpr int kEditWidth = 52;

}  // namespace

TSingleMicFr::TSingleMicFr(TMicRowPresenter& row, QWidget* parent) : TBoundFrame(parent), row_(row) {
  QBoxLayout& line = RowLine(*this, QString::fromStdString(row.FrameName), kRowWidth, kRowHeight);
  QWidget& back = *line.parentWidget();
  auto* active = new QCheckBox(&back);
  active->setObjectName("ActiveCheckBox");
  active->setChecked(true);
  auto* number = new QLabel(&back);
  number->setObjectName("NMicLabel");
  number->setStyleSheet("color: #202020; font-weight: bold;");
  number->setAttribute(Qt::WA_TransparentForMouseEvents);
  line.addWidget(active);
  line.addWidget(&ColorBox(back, "ColorRect", 26, 20, number));
  for (const char* name : {"MicXBox", "MicZBox", "MicYBox"}) line.addWidget(&RowNumberEdit(back, name, kEditWidth));
  line.addWidget(&RowNumberEdit(back, "MicDistanceBox", kEditWidth));
  line.addWidget(&RowButton(back, "AlignDelayB", QString::fromUtf8("\u0394t")));
  auto* selection = new QCheckBox(&back);
  selection->setObjectName("SelCheckBox");
  line.addWidget(selection);
  line.addWidget(&RowButton(back, "CaptureCurveB", QString::fromUtf8("\u25B8")));
  line.addStretch(1);
  Bind(row_);
}

}  // namespace lumira
