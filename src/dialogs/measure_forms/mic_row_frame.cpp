/*
 * Builds one microphone's row on the background that RowLine gives. The row holds the on box, the
 * number over its colour box, the position and distance edits, the delay and capture buttons and
 * the selection box, each at a fixed width to match the list's header. The row is then bound to
 * its presenter.
 */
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
// The two buttons as narrow as their signs, for the number's room.
constexpr int kDelayButtonWidth = 22;
constexpr int kCaptureButtonWidth = 16;

}  // namespace

TSingleMicFr::TSingleMicFr(TMicRowPresenter& row, QWidget* parent) : TBoundFrame(parent), row_(row) {
  QBoxLayout& line = RowLine(*this, QString::fromStdString(row.FrameName), kRowWidth, kRowHeight);
  QWidget& back = *line.parentWidget();
  auto* active = new QCheckBox(&back);
  active->setObjectName("ActiveCheckBox");
  // A new row starts switched on.
  active->setChecked(true);
  active->setFixedWidth(kMicOnBoxWidth);
  auto* number = new QLabel(&back);
  number->setObjectName("NMicLabel");
  number->setStyleSheet("color: #202020; font-weight: bold;");
  // Mouse-transparent, so clicks on the number go to the colour box under it.
  number->setAttribute(Qt::WA_TransparentForMouseEvents);
  line.addWidget(active);
  line.addWidget(&ColorBox(back, "ColorRect", kMicNumberWidth, 20, number));
  // Named X, Z, Y but standing under the header's X, Y, Z: the second box, MicZBox, is the user's
  // Y.
  for (const char* name : {"MicXBox", "MicZBox", "MicYBox"}) line.addWidget(&RowNumberEdit(back, name, kEditWidth));
  line.addWidget(&RowNumberEdit(back, "MicDistanceBox", kEditWidth));
  QToolButton& align = RowButton(back, "AlignDelayB", QString::fromUtf8("\u0394t"));
  align.setFixedWidth(kDelayButtonWidth);
  line.addWidget(&align);
  auto* selection = new QCheckBox(&back);
  selection->setObjectName("SelCheckBox");
  line.addWidget(selection);
  QToolButton& capture = RowButton(back, "CaptureCurveB", QString::fromUtf8("\u25B8"));
  capture.setFixedWidth(kCaptureButtonWidth);
  line.addWidget(&capture);
  line.addStretch(1);
  Bind(row_);
}

}  // namespace lumira
