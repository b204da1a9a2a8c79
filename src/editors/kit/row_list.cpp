#include "editors/kit/row_list.h"

#include <QVBoxLayout>

namespace lumira {

TRowList::TRowList(QWidget& parent, const char* name) : QScrollArea(&parent) {
  setObjectName(name);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* holder = new QWidget(this);
  rows_ = new QVBoxLayout(holder);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  rows_->addStretch(1);
  setWidget(holder);
}

void TRowList::Add(QWidget& row) { rows_->insertWidget(rows_->count() - 1, &row); }

void TRowList::Remove(QWidget& row) { rows_->removeWidget(&row); }

void TRowList::Arrange(const std::vector<QWidget*>& rows) {
  int place = 0;
  for (QWidget* row : rows) {
    rows_->removeWidget(row);
    rows_->insertWidget(place++, row);
  }
  if (!rows.empty()) ensureWidgetVisible(rows.back(), 0, 0);
}

}  // namespace lumira
