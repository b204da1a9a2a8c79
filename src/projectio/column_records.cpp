// Beam-steering columns and their records.
#include "projectio/column_records.h"

#include <memory>

#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "projectio/cluster_records.h"
#include "projectio/record_checks.h"

namespace lumira {

// The column's group settings and cabinets go into Main, as a cluster's would. Then each beam is
// written in list order, with NSingleBeams taken from the list size.
void BeamSteeringToProjectRecord(rPRJBeamSteering& record, const TBeamContainer& column) {
  record = rPRJBeamSteering{};
  ClusterToProjectRecord(record.Main, column);
  record.NSingleBeams = static_cast<int32_t>(column.SingleBeams.size());
  for (const TSingleBeam* beam : column.SingleBeams) {
    rPRJSingleBeam& stored = record.SingleBeams.emplace_back();
    stored.Name.SetText(beam->Name);
    stored.Angle = beam->Angle();
    stored.LobesOptimize = beam->LobesOptimize() ? 1 : 0;
    stored.Active = beam->Active() ? 1 : 0;
    stored.CurvatureAngle = beam->CurvatureAngle();
  }
}

// The beams are added only after ApplyGroupRecord, so the column already has its cabinets when
// they are added.
TBeamContainer* BeamFromRecord(const rPRJBeamSteering& record, const TPoint3D& offset, TAcousticProject& project,
                               TModelLookup& lookup, const TStoredProcesses& processes) {
  const rPRJCluster& main = record.Main;
  auto model = GroupModelOfRecord(main, "beam-steering column", lookup);
  if (!model) return nullptr;
  const auto placement = OrdinalOr(main.CabOrientation, 2, TCabPlacement::zeaVertical);
  TBeamContainer* column = project.AddBeamSteering(
      std::make_unique<TBeamContainer>(project.PhysicalSpace(), project, std::move(model), placement));
  column->NumberID = project.NBeamSteerings();
  ApplyGroupRecord(main, offset, *column, project, processes);
  // Each beam's stages are designed once, for the whole column as read.
  const TBeamDesignsHeld held(*column);
  for (const rPRJSingleBeam& stored : record.SingleBeams) {
    TSingleBeam* beam = column->AddSingleBeam();
    // A null beam means the column takes no more. One message names the column and the first beam
    // left out, and every later stored beam is skipped with it.
    if (beam == nullptr) {
      ReportDamaged("beam of the column", main.ClusterName.Text() + " / " + stored.Name.Text());
      break;
    }
    beam->Name = stored.Name.Text();
    beam->SetAngle(stored.Angle);
    beam->SetCurvatureAngle(stored.CurvatureAngle);
    beam->SetLobesOptimize(stored.LobesOptimize != 0);
    beam->SetActive(stored.Active != 0);
  }
  return column;
}

}  // namespace lumira
