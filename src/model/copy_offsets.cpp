// Copies of sources and ornaments moved, turned or mirrored by the offsets typed.
#include "model/copy_offsets.h"

#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/ornament.h"

namespace lumira {
namespace {

float F(double v) { return static_cast<float>(v); }

// The project's source operations subtract the height (scene Y points down).
TPoint3D SourceShift(const TCopyOffsets& o) { return {F(o.Length), F(o.Height), F(o.Depth)}; }
TPoint3D SourceTurn(const TCopyOffsets& o) { return {0, F(o.Direction), F(o.Tilt)}; }

// The shift that takes an object's rotation centre to the other side of
// the plane Z = 0 (X symmetry) or X = 0 (Y symmetry); none for the others.
TPoint3D MirrorShift(const TZeControl3D& source, TDuplicationType type) {
  const TPoint3D p = source.Position();
  const TPoint3D k = source.RotationCenter();
  if (type == TDuplicationType::zeaDupXsym) return {0, 0, -2 * (p.Z + k.Z)};
  if (type == TDuplicationType::zeaDupYsym) return {-2 * (p.X + k.X), 0, 0};
  return {};
}

bool IsMirror(TDuplicationType type) {
  return type == TDuplicationType::zeaDupXsym || type == TDuplicationType::zeaDupYsym;
}

}  // namespace

TCabinet* DuplicateCabinetModel(TAcousticProject& project, const TCabinet& source, TDuplicationType type,
                                const TCopyOffsets& o) {
  return project.DuplicateCabinet(&source, SourceShift(o), SourceTurn(o), type);
}

TCabArray* DuplicateArrayModel(TAcousticProject& project, const TCabArray& source, TDuplicationType type,
                               const TCopyOffsets& o) {
  if (!IsMirror(type)) return project.DuplicateArray(&source, SourceShift(o), SourceTurn(o));
  TCabArray* copy = project.DuplicateArray(&source, MirrorShift(source, type), {});
  if (copy == nullptr) return nullptr;
  const TPoint3D r = copy->RotationAngle();
  const float y = type == TDuplicationType::zeaDupXsym ? -source.RotationAngle().Y : 180 - r.Y;
  copy->SetRotationAngle({r.X, y, r.Z});
  return copy;
}

TCluster* DuplicateGroupModel(TAcousticProject& project, const TCluster& source, TDuplicationType type,
                              const TCopyOffsets& o) {
  const TPoint3D shift = IsMirror(type) ? MirrorShift(source, type) : SourceShift(o);
  const TPoint3D turn = IsMirror(type) ? TPoint3D{} : SourceTurn(o);
  if (source.ClassName() == "TBeamContainer")
    return project.DuplicateBeam(&static_cast<const TBeamContainer&>(source), shift, turn, type);
  return project.DuplicateCluster(&source, shift, turn, type);
}

TOrnament* DuplicateOrnamentModel(TAcousticProject& project, const TOrnament& source, TDuplicationType type,
                                  const TCopyOffsets& o) {
  // The ornament operation adds every component as it comes.
  if (!IsMirror(type))
    return project.DuplicateOrnament(&source, {F(o.Length), -F(o.Height), F(o.Depth)}, {0, -F(o.Direction), F(o.Tilt)});
  TOrnament* copy = project.DuplicateOrnament(&source, MirrorShift(source, type), {});
  if (copy == nullptr) return nullptr;
  const TPoint3D q = source.RotationAngle();
  copy->SetRotationAngle(type == TDuplicationType::zeaDupXsym ? TPoint3D{-q.X, -q.Y, q.Z}
                                                              : TPoint3D{q.X, 180 - q.Y, q.Z});
  return copy;
}

}  // namespace lumira
