// Line arrays and their records.
#include "projectio/array_records.h"

#include <memory>

#include "library/model_lookup.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "platform/scene3d/placement_hold.h"
#include "platform/work_pulse.h"
#include "projectio/cabinet_records.h"
#include "projectio/point_records.h"
#include "projectio/record_checks.h"

namespace lumira {
namespace {

// Frames and spacers store no preset, process or horn rotation.
void NotACabinet(rPRJArrayItem& item) {
  // Each of these three fields is -1 in the element records of frames and spacers.
  item.IntPresetid = -1;
  item.ExtDSPid = -1;
  item.CoverageIndex = -1;
}

// The class name is always stored. An element that is not a cabinet, frame or spacer returns with
// only that name and no rotation.
rPRJArrayItem ElementToItem(const TControl3D& element) {
  rPRJArrayItem item{};
  item.ClassName.SetText(element.ClassName());
  if (const auto* cabinet = dynamic_cast<const TCabinet*>(&element)) {
    // Array cabinets pass -1 as the number for "no internal preset".
    CabinetToItemRecord(item, *cabinet, -1);
    if (cabinet->Model()) {
      item.ModelName.SetText(cabinet->Model()->ModelName());
      item.VariantName.SetText(cabinet->Model()->VariantName());
    }
  } else if (const auto* frame = dynamic_cast<const TRiggingFrame*>(&element)) {
    NotACabinet(item);
    if (frame->Model()) item.ModelName.SetText(frame->Model()->ModelName());
    // Only frames and cabinets store an active flag; spacers keep the zero from the empty record.
    item.Active = frame->Active() ? 1 : 0;
  } else if (dynamic_cast<const TZeDummy*>(&element) != nullptr) {
    NotACabinet(item);
  } else {
    return item;
  }
  item.Rotation = ToRecordPoint(element.RotationAngle());
  return item;
}

bool IsUsable(const rPRJCabArray& record) {
  // A single non-finite number anywhere in the record, including any element's rotation, rejects
  // the whole array.
  if (!IsFiniteRecordPoint(record.Position) || !IsFiniteRecordPoint(record.Rotation)) return false;
  if (!AllFinite({record.Tilt, record.CableWeightPerMeter})) return false;
  for (const rPRJArrayItem& item : record.ItemList) {
    if (!IsFiniteRecordPoint(item.Rotation)) return false;
  }
  return true;
}

// One stored element appended to the chain; false when a cabinet's model
// was missing (a spacer keeps its place).
bool AppendItem(const rPRJArrayItem& item, TCabArray& array, TAcousticProject& project, TModelLookup& lookup,
                const TStoredProcesses& processes) {
  const std::string kind = item.ClassName.Text();
  const TPoint3D rotation = FromRecordPoint(item.Rotation);
  // A frame whose model the library lacks is skipped without a placeholder and does not count as
  // incomplete.
  if (kind == "TRiggingFrame") {
    if (auto model = lookup.GetFrameModelByName(item.ModelName.Text())) {
      array.AddFrame(model)->SetRotationAngle(rotation);
    }
    return true;
  }
  if (kind == "TCabinet") {
    auto model = lookup.GetCabModelByName(item.ModelName.Text(), item.VariantName.Text());
    if (!model) {
      // A spacer takes the missing cabinet's place, so later elements keep their positions in the
      // chain. The array is reported incomplete.
      array.AddDummy()->SetRotationAngle(rotation);
      return false;
    }
    TCabinet* cabinet = array.AddCabinet(model, item.Active != 0);
    ApplyItemRecord(item, *cabinet, project, processes);
    cabinet->SetRotationAngle(rotation);
    return true;
  }
  // A spacer is added for "TZeDummy"; any other class name adds nothing yet still returns true.
  if (kind == "TZeDummy") array.AddDummy()->SetRotationAngle(rotation);
  return true;
}

void ApplyArraySettings(const rPRJCabArray& record, const TPoint3D& offset, TCabArray& array) {
  array.Name = record.ClusterName.Text();
  array.SetPosition(OffsetRecordPoint(record.Position, offset));
  // The stored mounting byte goes through OrdinalOr with 5 as its bound and zeaFlown as the
  // fallback.
  array.SetMountingType(OrdinalOr(record.Mounting, 5, TArrayMounting::zeaFlown));
  array.SetActive(record.Active != 0);
  array.SetIsLocked(record.IsLocked != 0);
  array.MechanicalData.CableWeightPerMeter = record.CableWeightPerMeter;
  array.MechanicalData.IncludeCableInCalculation = record.IncludeCableInCalculation != 0;
  array.MechanicalData.NMotors = record.NMotors;
  // Only a stored 0 gives two-point origin; every other byte gives one-point.
  array.SetOriginType(record.OriginType == 0 ? TOriginType::zeaFlyTwoPoints : TOriginType::zeaFlyOnePoint);
}

// Each element was turned before the next one (and its joint) hung from
// it: the absolute turns are derived again down the chain, joints included
// (an unchanged tilt would not).
void DeriveTurnsDownTheChain(TCabArray& array) {
  // Elements are numbered from 1 to NObjects() inclusive, in chain order.
  for (int k = 1; k <= array.NObjects(); ++k) {
    TControl3D& element = *array.Item(k);
    // The parent's joint is re-derived before the element, so each element's turn builds on an
    // up-to-date joint above it.
    if (element.Parent() != nullptr) element.Parent()->RotateZChanged();  // its joint
    element.RotateZChanged();
  }
}

}  // namespace

void ArrayToProjectRecord(rPRJCabArray& record, const TCabArray& array) {
  // Starting from an empty record leaves no fields or elements from an earlier use.
  record = rPRJCabArray{};
  record.ClusterName.SetText(array.Name);
  record.Position = ToRecordPoint(array.Position());
  record.Rotation = ToFoldedRotation(array.RotationAngle());
  record.Tilt = array.Tilt();
  record.Mounting = static_cast<uint8_t>(array.MountingType());
  record.Active = array.IsActive() ? 1 : 0;
  record.IsLocked = array.IsLocked() ? 1 : 0;
  record.CableWeightPerMeter = array.MechanicalData.CableWeightPerMeter;
  record.IncludeCableInCalculation = array.MechanicalData.IncludeCableInCalculation ? 1 : 0;
  record.NMotors = array.MechanicalData.NMotors;
  record.OriginType = static_cast<uint8_t>(array.OriginType());
  record.OriginPoint = ToRecordPoint(array.OriginPoint);
  // The count is stored alongside the list, with one element record per object.
  record.NObjects = array.NObjects();
  for (int k = 1; k <= array.NObjects(); ++k) record.ItemList.push_back(ElementToItem(*array.Item(k)));
  record.LayerID = array.LayerNumber();
}

TArrayFromRecord ArrayFromRecord(const rPRJCabArray& record, const TPoint3D& offset, TAcousticProject& project,
                                 TModelLookup& lookup, const TStoredProcesses& processes) {
  TArrayFromRecord built;
  if (!IsUsable(record)) {
    ReportDamaged("line array", record.ClusterName.Text());
    return built;
  }
  // The array is added to the project before anything can fail below, so an incomplete array is
  // already in the project for the caller to remove.
  TCabArray& array = *project.AddArray(std::make_unique<TCabArray>(project.PhysicalSpace(), &project));
  built.Array = &array;
  // The chain is placed once, when it is whole.
  const TPlacementHold hold(array);
  // NumberID is the array count after the add, so a project that had two arrays gives this one 3.
  array.NumberID = project.NCabArrays();
  ApplyArraySettings(record, offset, array);
  built.Complete = true;
  // AppendItem is called before the && test. Every element is therefore appended even after an
  // earlier cabinet has gone missing.
  ForEachBeating(project.Pulse(), record.ItemList, [&](const rPRJArrayItem& item) {
    built.Complete = AppendItem(item, array, project, lookup, processes) && built.Complete;
  });
  // A chain with no cabinets at all, such as only frames and spacers, counts as incomplete.
  built.Complete = built.Complete && array.NCabinets() > 0;
  DeriveTurnsDownTheChain(array);
  array.SetPositionsInsideArray();
  const bool forced = project.ForceCalculation;
  // The tilt and Y rotation are applied with ForceCalculation set to true. The project's previous
  // setting is restored afterwards.
  project.ForceCalculation = true;
  array.SetTilt(record.Tilt);
  // Only the Y part of the stored rotation is applied to the array.
  array.SetRotationAngleY(record.Rotation.Y.Get());
  project.ForceCalculation = forced;
  return built;
}

}  // namespace lumira
