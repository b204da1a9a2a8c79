/*
 * Builds the "Insert Offset" group: two angle boxes and an Absolute/Incremental radio pair. Each
 * control writes straight into the TInsertOffset it was given, with no copy kept in the group.
 */
#include "mainwindow/window/insert_offset_group.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QRadioButton>

#include "dialogs/named_widget.h"
#include "viewport_tools/placement_tools.h"

namespace lumira {
namespace {

// Makes a spin box for a half turn either way, in tenths of a degree, starting from the stored
// angle.
QDoubleSpinBox* TurnBox(QWidget& parent, const char* name, const char* hint, double& value) {
  auto* box = Named(new QDoubleSpinBox(&parent), name, hint);
  box->setRange(-180.0, 180.0);
  box->setDecimals(1);
  box->setSuffix(QStringLiteral("º"));
  box->setValue(value);
  // value is captured by reference and the connection lives as long as parent, so each typed angle
  // lands in the offset at once.
  QObject::connect(box, &QDoubleSpinBox::valueChanged, &parent, [&value](double typed) { value = typed; });
  return box;
}

}  // namespace

TInsertOffsetGroup::TInsertOffsetGroup(QWidget& parent, TInsertOffset& offset)
    : QGroupBox(QStringLiteral("Insert Offset"), &parent) {
  setObjectName("DuplicateOffsetGroupBox");
  auto* form = new QFormLayout(this);
  // Four rows in the height of the panel's command column.
  form->setContentsMargins(4, 2, 4, 2);
  form->setVerticalSpacing(2);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->addRow(QStringLiteral("Rot Z"), TurnBox(*this, "RotZNB", "Cabinet Rotation. Z axis", offset.RotZNB));
  form->addRow(QStringLiteral("Rot Y"), TurnBox(*this, "RotYNB", "Cabinet Rotation. Y axis", offset.RotYNB));
  auto* absolute = Named(new QRadioButton(QStringLiteral("Absolute"), this), "AbsOffRB",
                         "Will apply same values for each Insertion");
  auto* incremental =
      Named(new QRadioButton(QStringLiteral("Incremental"), this), "AcumOffRB", "Will sum values for next Insertion");
  // Both buttons are children of this group, so Qt keeps them exclusive.
  absolute->setChecked(!offset.Incremental);
  incremental->setChecked(offset.Incremental);
  form->addRow(absolute);
  form->addRow(incremental);
  // Only Incremental is connected: its toggled signal fires on being checked and on being
  // unchecked by Absolute. The change goes through SetIncremental rather than the field.
  connect(incremental, &QRadioButton::toggled, this, [&offset](bool checked) { offset.SetIncremental(checked); });
}

}  // namespace lumira
