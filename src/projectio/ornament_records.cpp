// Ornaments and their records.
#include "projectio/ornament_records.h"

#include "model/ornament.h"
#include "projectio/point_records.h"

namespace lumira {
// The record is reset first, so an ornament with no model stores an empty model name. Its rotation
// is stored as it is, not folded as group rotations are.
void OrnamentToProjectRecord(rPRJOrnament& record, const TOrnament& ornament) {
  record = rPRJOrnament{};
  record.Name.SetText(ornament.Name);
  if (ornament.Model()) record.ModelName.SetText(ornament.Model()->ModelName);
  record.Position = ToRecordPoint(ornament.Position());
  record.Rotation = ToRecordPoint(ornament.RotationAngle());
  record.Width = ornament.Width();
  record.Height = ornament.Height();
  record.Depth = ornament.Depth();
  record.Visible = ornament.Visible() ? 1 : 0;
  record.IsSelected = ornament.IsObjectSelected() ? 1 : 0;
  record.IsLocked = ornament.IsLocked() ? 1 : 0;
  record.LayerID = ornament.LayerNumber();
}

// Only the position is moved by `offset`; the rotation and size are taken as stored. The layer
// comes from the caller, not from the record's LayerID.
TNewOrnament OrnamentSpecFromRecord(const rPRJOrnament& record, const TPoint3D& offset, TZeLayer& layer) {
  TNewOrnament spec;
  spec.Name = record.Name.Text();
  spec.ModelName = record.ModelName.Text();
  spec.Position = OffsetRecordPoint(record.Position, offset);
  spec.Rotation = FromRecordPoint(record.Rotation);
  spec.IsSelected = record.IsSelected != 0;
  spec.IsLocked = record.IsLocked != 0;
  spec.Layer = &layer;
  spec.Width = record.Width;
  spec.Depth = record.Depth;
  spec.Height = record.Height;
  spec.Visible = record.Visible != 0;
  return spec;
}

// The spec is handed to the builder, which makes the ornament; a null from the builder is passed
// straight back to the caller.
TOrnament* CreateOrnamentFromRecord(const rPRJOrnament& record, const TPoint3D& offset, TZeLayer& layer,
                                    IRecordBuilders& builders) {
  return builders.CreateOrnament(OrnamentSpecFromRecord(record, offset, layer));
}

}  // namespace lumira
