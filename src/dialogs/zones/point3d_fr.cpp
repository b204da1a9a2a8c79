/*
 * Builds one vertex row: a right-aligned number label and three line edits named XBox, YBox and
 * ZBox in a fixed-size horizontal strip with a bottom border, bound to its row through a
 * TFrameBinder. The row watches its own boxes, and focus entering the X or Y box is passed on to
 * the row. Detach cuts the widget loose by dropping the binder and the row pointer.
 */
#include "dialogs/zones/point3d_fr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "zones/vertex_row.h"

namespace lumira {

namespace {

constexpr int kRowWidth = 189, kRowHeight = 23;
constexpr int kNumberWidth = 24, kBoxWidth = 50;

}  // namespace

TPoint3DFr::TPoint3DFr(TVertexRow& row, QWidget* parent) : QFrame(parent), row_(&row) {
  setObjectName(QStringLiteral("Point3DFrame"));
  setFixedSize(kRowWidth, kRowHeight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 1);
  layout->setSpacing(4);
  auto* number = new QLabel(this);
  number->setObjectName("NCabLabel");
  number->setFixedWidth(kNumberWidth);
  number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(number);
  for (const char* name : {"XBox", "YBox", "ZBox"}) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setFixedWidth(kBoxWidth);
    box->setAlignment(Qt::AlignRight);
    // Each box's events pass through eventFilter before the box sees them.
    box->installEventFilter(this);
    layout->addWidget(box);
  }
  layout->addStretch(1);
  // The bottom rule (BackRect).
  setFrameShape(QFrame::NoFrame);
  setStyleSheet(QStringLiteral("#Point3DFrame { border-bottom: 1px solid #5A6068; }"));
  binder_ = std::make_unique<TFrameBinder>(*this, row);
}

TPoint3DFr::~TPoint3DFr() = default;

void TPoint3DFr::Detach() {
  binder_.reset();
  // With row_ null, later focus events call nothing on the row.
  row_ = nullptr;
}

bool TPoint3DFr::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && row_ != nullptr &&
      (watched->objectName() == "XBox" || watched->objectName() == "YBox")) {
    row_->XBoxEnter();
  }
  // Returning false lets the focus event still reach the box.
  return false;
}

}  // namespace lumira
