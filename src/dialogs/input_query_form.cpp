/*
 * Builds a fixed-size, always-on-top tool dialog with three labelled line edits and Save and
 * Cancel buttons. Save accepts and Cancel rejects, and each showing clears the result and centres
 * the dialog on its parent's window.
 */
#include "dialogs/input_query_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lumira {

namespace {

// Puts the caption in column 0 and a fixed-width, left-aligned edit in column 1 of the given row.
QLineEdit* Field(QGridLayout& grid, QWidget& parent, int row, const QString& label, const char* name, int width) {
  grid.addWidget(new QLabel(label, &parent), row, 0);
  auto* edit = new QLineEdit(&parent);
  edit->setObjectName(QString::fromUtf8(name));
  edit->setFixedWidth(width);
  grid.addWidget(edit, row, 1, Qt::AlignLeft);
  return edit;
}

}  // namespace

TZEInputQueryForm::TZEInputQueryForm(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("ZEInputQueryForm"));
  setFixedSize(473, 210);
  auto* grid = new QGridLayout(this);
  edit1_ = Field(*grid, *this, 0, QStringLiteral("System Name:"), "Edit1", 190);
  edit2_ = Field(*grid, *this, 1, QStringLiteral("Description:"), "Edit2", 349);
  edit3_ = Field(*grid, *this, 2, QStringLiteral("System version:"), "Edit3", 53);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* save = new QPushButton(QStringLiteral("Save"), this);
  save->setObjectName("Button1");
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName("Button2");
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  // The button row spans both columns under the edits.
  grid->addLayout(buttons, 3, 0, 1, 2);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TZEInputQueryForm::~TZEInputQueryForm() = default;

void TZEInputQueryForm::showEvent(QShowEvent* event) {
  setResult(0);
  // Aligns the two centres: with the parent window centred at (800, 450) and this 473 x 210 rect
  // centred at (236, 104), the dialog moves to (564, 346). Without a parent it stays where it is.
  if (parentWidget() != nullptr) move(parentWidget()->window()->geometry().center() - rect().center());
  QDialog::showEvent(event);
}

}  // namespace lumira
