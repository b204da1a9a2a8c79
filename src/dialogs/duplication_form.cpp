/*
 * Lays out the Offsets tool window: position and rotation groups of coloured line edits, OK and
 * Cancel, and a hidden picture beside them. The window keeps no offset values itself. TOffsetsForm
 * owns the texts, and every action copies the edits into it with ReadEdits, lets it change them,
 * and copies them back with ShowTexts. ShowFor sizes and shows the window without blocking, each
 * activation reloads the texts, and OK hands the form's request to Apply.
 */
#include "dialogs/duplication_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qtplatform/qt_screen_fit.h"

namespace lumira {
namespace {

constexpr unsigned kRed = 0xFFFF6060u;
constexpr unsigned kGreen = 0xFF50BB50u;
constexpr unsigned kBlue = 0xFF6999FFu;

// Keeps only the low 24 bits and zero-pads them to six hex digits, so alpha never reaches the
// style sheet: an argb whose low bits are 0x00ABCD gives "color: #00abcd;".
QString ColorStyle(unsigned argb) { return QStringLiteral("color: #%1;").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')); }

}  // namespace

QLineEdit* TDuplicationForm::MakeEdit(QGroupBox& group, int row, const char* name, const QString& label,
                                      unsigned color, const QString& hint) {
  // The group's layout must be a QGridLayout; the constructor sets one on each group before
  // calling this.
  auto* grid = static_cast<QGridLayout*>(group.layout());
  auto* caption = new QLabel(label, &group);
  caption->setStyleSheet(ColorStyle(color));
  auto* edit = new QLineEdit(&group);
  edit->setObjectName(QString::fromUtf8(name));
  edit->setToolTip(hint);
  edit->setFixedWidth(80);
  // Routes the edit's key presses through eventFilter for arrow stepping and Enter validation.
  edit->installEventFilter(this);
  caption->setBuddy(edit);
  grid->addWidget(caption, row, 0);
  grid->addWidget(edit, row, 1, Qt::AlignLeft);
  return edit;
}

TDuplicationForm::TDuplicationForm(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("DuplicationForm"));
  setWindowTitle(QStringLiteral("Offsets"));
  auto* outer = new QHBoxLayout(this);
  auto* column = new QVBoxLayout;
  outer->addLayout(column);
  auto* position = new QGroupBox(QStringLiteral("Position  Offset"), this);
  position->setObjectName("DuplicateOffsetGroupBox");
  position->setLayout(new QGridLayout);
  rotationGroup_ = new QGroupBox(QStringLiteral("Rotation  Offset"), this);
  rotationGroup_->setObjectName("RotationGroupBox");
  rotationGroup_->setLayout(new QGridLayout);
  using E = TOffsetEdit;
  // Returns a reference into edits_, indexed by the enum's value, so each assignment below fills
  // that enum's slot.
  const auto slot = [this](E e) -> QLineEdit*& { return edits_[static_cast<std::size_t>(e)]; };
  slot(E::XCabOffset) = MakeEdit(*position, 0, "XCabOffset", "X", kRed, "Duplication Offset on axis X (Length)");
  // The caption shows the user's axis: Y (depth) fills the Z-named slot, and Z (height) the
  // Y-named one.
  slot(E::ZCabOffset) = MakeEdit(*position, 1, "ZCabOffset", "Y", kGreen, "Duplication Offset on axis Y (Depth)");
  slot(E::YCabOffset) = MakeEdit(*position, 2, "YCabOffset", "Z", kBlue, "Duplication Offset on axis Z (Height)");
  slot(E::RotXOffset) =
      MakeEdit(*rotationGroup_, 0, "RotXOffset", "X", kRed, "Rotation Offset angle (X axis) in Degrees");
  slot(E::RotZOffset) =
      MakeEdit(*rotationGroup_, 1, "RotZOffset", "Y (Tilt)", kGreen, "Rotation Offset angle (Y axis) in Degrees");
  slot(E::RotYOffset) = MakeEdit(*rotationGroup_, 2, "RotYOffset", "Z (Direction)", kBlue,
                                 "Rotation Offset angle (Z axis) in Degrees");
  Edit(E::RotXOffset).setEnabled(false);
  // Row 0, column 0 of the rotation grid holds the X caption made above; it is greyed along with
  // its edit.
  static_cast<QGridLayout*>(rotationGroup_->layout())->itemAtPosition(0, 0)->widget()->setEnabled(false);
  column->addWidget(position);
  column->addWidget(rotationGroup_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("Button1");
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName("Button2");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  column->addLayout(buttons);
  column->addStretch(1);
  image_ = new QLabel(this);
  image_->setObjectName("Image1");
  image_->setFixedSize(193, 201);
  image_->setScaledContents(true);
  // The picture starts hidden; ShowFor shows it only for a wide layout.
  image_->hide();
  outer->addWidget(image_, 0, Qt::AlignTop);
  connect(ok, &QPushButton::clicked, this, [this] { OkClicked(); });
  // Cancel does not read the edits, and the next activation overwrites any typing with the form's
  // texts.
  connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  ShowTexts();
}

TDuplicationForm::~TDuplicationForm() = default;

void TDuplicationForm::ShowFor(TOffsetsOpener opener, QPoint at, const QPixmap* picture) {
  // The form decides the caption, whether rotation is offered and the window size, given whether a
  // non-empty picture was passed.
  const TOffsetsLayout layout = form_.Open(opener, picture != nullptr && !picture->isNull());
  setWindowTitle(QString::fromStdString(layout.Caption));
  rotationGroup_->setVisible(layout.RotationVisible);
  // Asked before the window shows, so not through isVisible().
  const bool withPicture = layout.Width > 235;
  image_->setVisible(withPicture);
  if (withPicture) image_->setPixmap(*picture);
  setFixedSize(layout.Width, layout.Height);
  MoveWholeOnScreen(*this, at);
  show();
  raise();
  activateWindow();
}

void TDuplicationForm::ReadEdits() {
  for (const TOffsetEdit e : kOffsetEdits) form_.SetText(e, Edit(e).text().toStdString());
}

void TDuplicationForm::ShowTexts() {
  for (const TOffsetEdit e : kOffsetEdits) Edit(e).setText(QString::fromStdString(form_.Text(e)));
}

void TDuplicationForm::OkClicked() {
  // Set before hiding so result() reads Accepted afterwards; event() clears it on the next
  // activation.
  setResult(QDialog::Accepted);
  ReadEdits();
  // Ok may rewrite the texts, so they are shown again before the window hides; Apply runs after
  // hide, and only when it is set and something is asked for.
  const TOffsetsApply apply = form_.Ok();
  ShowTexts();
  hide();
  if (Apply && apply.Kind != TOffsetsApply::TKind::Nothing) Apply(apply);
}

bool TDuplicationForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    // Each activation starts without a result, reloads the form's texts over any unsaved typing,
    // and re-enables the RotZOffset edit.
    setResult(0);
    form_.Activate();
    ShowTexts();
    Edit(TOffsetEdit::RotZOffset).setEnabled(true);
  }
  return QDialog::event(event);
}

bool TDuplicationForm::eventFilter(QObject* watched, QEvent* event) {
  // Events other than key presses pass on untouched.
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  for (const TOffsetEdit e : kOffsetEdits) {
    if (watched != &Edit(e)) continue;
    // Up steps the edit by +1 and Down by -1; all edits are read first, so the form steps from
    // what is typed rather than from its stored text.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      ReadEdits();
      form_.Step(e, key == Qt::Key_Up ? 1 : -1);
      ShowTexts();
      return true;
    }
    // Enter validates every edit, not only this one; returning true stops the key here, so it
    // never reaches the dialog's default-button handling.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ReadEdits();
      form_.ValidateAll();
      ShowTexts();
      return true;
    }
  }
  // Other keys, and keys on widgets that are not offset edits, go on as usual.
  return QDialog::eventFilter(watched, event);
}

}  // namespace lumira
