/*
 * Builds one vertex row: a right-aligned number label and three coordinate boxes, sized to
 * kVertexRowWidth, with a binder tying the widgets to a shared presenter. The shared_ptr keeps the
 * presenter alive while the row exists, and Release drops only the binder.
 */
#include "dialogs/zone_editor/point3d_fr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "zones/vertex_row_presenter.h"

namespace lumira {

TPoint3DFr::TPoint3DFr(std::shared_ptr<TVertexRowPresenter> row, QWidget* parent)
    : QFrame(parent), row_(std::move(row)) {
  setObjectName(QStringLiteral("Point3DFrame"));
  setFixedSize(kVertexRowWidth, kVertexRowHeight);
  auto* layout = new QHBoxLayout(this);
  // Margins, number width and three spacing-plus-box pairs add up to 2·2 + 34 + 3·(4 + 110) = 378,
  // the fixed row width.
  layout->setContentsMargins(kVertexMargin, 0, kVertexMargin, 1);
  layout->setSpacing(kVertexSpacing);
  auto* number = new QLabel(this);
  number->setObjectName("NCabLabel");
  number->setFixedWidth(kVertexNumberWidth);
  number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(number);
  for (const char* name : {"XBox", "YBox", "ZBox"}) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setFixedWidth(kVertexBoxWidth);
    box->setAlignment(Qt::AlignRight);
    box->installEventFilter(this);
    layout->addWidget(box);
  }
  layout->addStretch(1);
  // The bottom rule (BackRect).
  setFrameShape(QFrame::NoFrame);
  setStyleSheet(QStringLiteral("#Point3DFrame { border-bottom: 1px solid #5A6068; }"));
  // The binder is made only after every named child widget exists.
  binder_ = std::make_unique<TFrameBinder>(*this, *row_);
}

TPoint3DFr::~TPoint3DFr() = default;

// Only the binder goes; row_ still holds the presenter until the row is destroyed.
void TPoint3DFr::Release() { binder_.reset(); }

bool TPoint3DFr::eventFilter(QObject* watched, QEvent* event) {
  // Only the X and Y boxes mark the vertex, not the Z box. Returning false lets the focus change
  // go ahead.
  if (event->type() == QEvent::FocusIn && (watched->objectName() == "XBox" || watched->objectName() == "YBox")) {
    row_->XBoxEnter();
  }
  return false;
}

}  // namespace lumira
