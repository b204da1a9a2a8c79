#pragma once
// TInsertOffsetGroup: the "Insert Offset" group of the single-cabinet
// panel. RotZNB and RotYNB turn each cabinet or ornament placed with the
// mouse; "Absolute" applies them once to every insertion, "Incremental"
// once more for each object placed since it was checked.
// The controls write the placement tools' insertion offsets.

#include <QGroupBox>

namespace lumira {

struct TInsertOffset;

class TInsertOffsetGroup final : public QGroupBox {
public:
  // `offset` must outlive the group.
  TInsertOffsetGroup(QWidget& parent, TInsertOffset& offset);
};

}  // namespace lumira
