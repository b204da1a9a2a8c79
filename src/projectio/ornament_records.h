#pragma once
// Ornaments and their records, shared by project, venue and sound-system
// files.

#include "files/scene_records.h"
#include "platform/scene3d/types3d.h"
#include "projectio/record_builders.h"
#include "venue/ornaments.h"

namespace lumira {

class TOrnament;
class TZeLayer;

// Name, model name, placement, size, visibility, selection, lock and layer
// number; the kind and the acoustic material stay empty.
void OrnamentToProjectRecord(rPRJOrnament& record, const TOrnament& ornament);

// What the ornament builder makes of a record: the stored position plus
// `offset` (added per axis in double precision), on `layer`.
TNewOrnament OrnamentSpecFromRecord(const rPRJOrnament& record, const TPoint3D& offset, TZeLayer& layer);

// Builds the ornament of a record, locked as it was stored (or by its
// layer); null when the model is missing.
TOrnament* CreateOrnamentFromRecord(const rPRJOrnament& record, const TPoint3D& offset, TZeLayer& layer,
                                    IRecordBuilders& builders);

}  // namespace lumira
