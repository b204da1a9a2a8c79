// Single cabinets and their records.
#include "projectio/cabinet_records.h"

#include "document/layer_list.h"
#include "model/acoustic_project.h"
#include "model/user_preset.h"
#include "projectio/point_records.h"
#include "projectio/record_checks.h"

namespace lumira {

void CabinetToSystemRecord(rPRJCabinet& record, const TCabinet& cabinet) {
  // Starting from an empty record leaves the model names blank when the cabinet has no model.
  record = rPRJCabinet{};
  if (cabinet.Model()) {
    record.ModelName.SetText(cabinet.Model()->ModelName());
    record.VariantName.SetText(cabinet.Model()->VariantName());
  }
  record.Position = ToRecordPoint(cabinet.Position());
  const TPoint3D angles = cabinet.RotationAngle();
  // The X angle comes from RotX(); only Y and Z are taken from RotationAngle().
  record.Rotation = ToRecordPoint({static_cast<float>(cabinet.RotX()), angles.Y, angles.Z});
  record.Active = cabinet.Active() ? 1 : 0;
  record.IsSelected = cabinet.IsObjectSelected() ? 1 : 0;
  record.IsLocked = cabinet.IsLocked() ? 1 : 0;
  record.PlacementType = static_cast<uint8_t>(cabinet.PlacementType());
  record.CoverageIndex = cabinet.HornRotationIndex();
  // A missing internal preset is stored as -1, while a missing external process is stored as 0.
  record.IntPresetid = cabinet.InternalDSPPreset() ? cabinet.InternalDSPPreset()->NumberID : -1;
  record.ExtDSPid = cabinet.ExternalDSPProcess() ? cabinet.ExternalDSPProcess()->NumberID : 0;
  record.LayerID = cabinet.LayerNumber();
}

TNewCabinet CabinetSpecOfRecord(const rPRJCabinet& record) {
  TNewCabinet spec;
  spec.ModelName = record.ModelName.Text();
  spec.VariantName = record.VariantName.Text();
  spec.Position = FromRecordPoint(record.Position);
  spec.Rotation = FromRecordPoint(record.Rotation);
  spec.IsSelected = record.IsSelected != 0;
  // The stored placement byte goes through OrdinalOr with bound 2 and zeaVertical as the fallback.
  spec.PlacementType = OrdinalOr(record.PlacementType, 2, TCabPlacement::zeaVertical);
  spec.HornRotationIndex = record.CoverageIndex;
  spec.IsActive = record.Active != 0;
  spec.IsLocked = record.IsLocked != 0;
  spec.InternalPreset = record.IntPresetid;
  spec.ExternalProcess = record.ExtDSPid;
  return spec;
}

TNewCabinet CabinetSpecFromRecord(const rPRJCabinet& record, const TLayerList& layers,
                                  const TAcousticProject& project) {
  TNewCabinet spec = CabinetSpecOfRecord(record);
  spec.Layer = &LayerAtOrGlobal(layers, record.LayerID);
  // When ProcessOrBypass resolves the stored number to the project's bypass process, 0 is kept
  // instead. An unknown number 7, for example, becomes 0, while a number the project knows is kept
  // as stored.
  spec.ExternalProcess = ProcessOrBypass(project, record.ExtDSPid) == project.BypassProcess.get() ? 0
                                                                                                  : record.ExtDSPid;
  return spec;
}

void CabinetToItemRecord(rPRJArrayItem& item, const TCabinet& cabinet, int32_t noPreset) {
  item.ClassName.SetText(cabinet.ClassName());
  item.Active = cabinet.Active() ? 1 : 0;
  // Callers choose the no-preset number: ElementToItem passes -1.
  item.IntPresetid = cabinet.InternalDSPPreset() ? cabinet.InternalDSPPreset()->NumberID : noPreset;
  item.ExtDSPid = cabinet.ExternalDSPProcess() ? cabinet.ExternalDSPProcess()->NumberID : 0;
  item.CabDirection = static_cast<uint8_t>(cabinet.CabDirection());
  item.CoverageIndex = cabinet.HornRotationIndex();
}

void ApplyItemRecord(const rPRJArrayItem& item, TCabinet& cabinet, const TAcousticProject& project,
                     const TStoredProcesses& processes) {
  cabinet.SetActive(item.Active != 0);
  // The preset number is looked up through the cabinet's own model, so the model decides what a
  // number it lacks, or -1, gives.
  cabinet.SetInternalDSPPreset(cabinet.ModelPreset(item.IntPresetid));
  cabinet.SetExternalDSPProcess(StoredProcess(project, processes, item.ExtDSPid));
  // The stored direction byte goes through OrdinalOr with bound 2 and zeaNormalDir as the
  // fallback.
  cabinet.SetCabDirection(OrdinalOr(item.CabDirection, 2, TCabDirection::zeaNormalDir));
  cabinet.SetHornRotationIndex(item.CoverageIndex);
}

}  // namespace lumira
