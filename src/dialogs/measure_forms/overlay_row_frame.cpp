/*
 * Builds one overlay's row on the background that RowLine gives: a colour box with the show box on
 * it, a stretching name edit and the selection box. The row is then bound to its presenter.
 */
#include "dialogs/measure_forms/overlay_row_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>

#include "dialogs/measure_forms/row_widgets.h"
#include "measure/overlay_row_presenter.h"

namespace lumira {

TOverlayFr::TOverlayFr(TOverlayRowPresenter& row, QWidget* parent) : TBoundFrame(parent), row_(row) {
  QBoxLayout& line = RowLine(*this, QString::fromStdString(row.FrameName), 108, 26);
  QWidget& back = *line.parentWidget();
  auto* shown = new QCheckBox(&back);
  shown->setObjectName("OverlayCB");
  line.addWidget(&ColorBox(back, "ColorRect", 30, 20, shown));
  auto* name = new QLineEdit(&back);
  name->setObjectName("NameEdit");
  name->setFrame(false);
  // The edit starts with the text Overlay, in a 9 point font.
  name->setText("Overlay");
  QFont font = name->font();
  font.setPointSize(9);
  name->setFont(font);
  line.addWidget(name, 1);
  auto* selection = new QCheckBox(&back);
  selection->setObjectName("SelCheckBox");
  line.addWidget(selection);
  Bind(row_);
}

}  // namespace lumira
