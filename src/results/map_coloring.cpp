// Painting the zones of a project.

#include "results/map_coloring.h"

#include "results/level_scale.h"
#include "results/zone_painter.h"

namespace lumira {

bool CanPaintZone(const TAcousticProject& project, const TMappingZone& zone) {
  // Besides the summed state, a MapSum object must exist, because both painters dereference it.
  return project.TotalCabinets() > 0 && project.NMappingZones() > 0 &&
         zone.SurfaceType != TSurfaceType::zeaPicture && HasSummedMap(zone) && zone.MapSum;
}

void ShowZonePicture(TMappingZone& zone) {
  zone.MapShown();
  zone.ApplyTexture();
}

bool HasSummedMap(const TMappingZone& zone) {
  return zone.MappingSides() != TMappingSides::zeaNoSPLMap && zone.MapState() == TCalcState::zeaIsSumed;
}

bool RaiseMaxLevelToMinimum(TAcousticProject& project) {
  // A maximum already at or above 6 is left alone.
  if (project.MaxdBSPL >= kMinMaxLevel) return false;
  project.MaxdBSPL = kMinMaxLevel;
  return true;
}

bool PaintZoneLevels(TAcousticProject& project, TMappingZone& zone, double rangedB) {
  if (!CanPaintZone(project, zone)) return false;
  // The raise happens before PaintLevelMap reads MaxdBSPL. A project maximum of 2 is therefore
  // painted as 6, and stays 6 in the project even if painting then fails.
  RaiseMaxLevelToMinimum(project);
  // When painting fails, ShowZonePicture is skipped, so the zone keeps showing its previous
  // texture.
  if (!PaintLevelMap(*zone.MapSum, project.MappingColors, project.MaxdBSPL, rangedB, zone.MapBMP)) return false;
  ShowZonePicture(zone);
  return true;
}

bool PaintZonePhase(TAcousticProject& project, TMappingZone& zone) {
  if (!CanPaintZone(project, zone)) return false;
  // Unlike the level map, the maximum level is not raised and no range is taken.
  if (!PaintPhaseMap(*zone.MapSum, project.MappingColors, project.MaxPhase, project.MinPhase, zone.MapBMP)) {
    return false;
  }
  ShowZonePicture(zone);
  return true;
}

}  // namespace lumira
