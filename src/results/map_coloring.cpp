// Painting the zones of a project.

#include "results/map_coloring.h"

#include <string>

#include "platform/logger.h"
#include "results/level_scale.h"
#include "results/zone_painter.h"

namespace lumira {

namespace {

bool CanPaint(const TAcousticProject& project, const TMappingZone& zone) {
  return project.TotalCabinets() > 0 && project.NMappingZones() > 0 &&
         zone.SurfaceType != TSurfaceType::zeaPicture && HasSummedMap(zone) && zone.MapSum;
}

void ShowPainted(TMappingZone& zone) {
  zone.IsMapCleared = false;
  zone.ApplyTexture();
}

}  // namespace

bool HasSummedMap(const TMappingZone& zone) {
  return zone.MappingSides() != TMappingSides::zeaNoSPLMap && zone.MapState() == TCalcState::zeaIsSumed;
}

bool PaintZoneLevels(TAcousticProject& project, TMappingZone& zone, double rangedB) {
  if (!CanPaint(project, zone)) return false;
  Logger::Log("MainForm.ApplySPLColorMappingInZone: " + std::to_string(zone.ZoneIndexID));
  if (project.MaxdBSPL < kMinMaxLevel) project.MaxdBSPL = kMinMaxLevel;
  if (!PaintLevelMap(*zone.MapSum, project.MappingColors, project.MaxdBSPL, rangedB, zone.MapBMP)) return false;
  ShowPainted(zone);
  return true;
}

bool PaintZonePhase(TAcousticProject& project, TMappingZone& zone) {
  if (!CanPaint(project, zone)) return false;
  if (!PaintPhaseMap(*zone.MapSum, project.MappingColors, project.MaxPhase, project.MinPhase, zone.MapBMP)) {
    return false;
  }
  ShowPainted(zone);
  return true;
}

}  // namespace lumira
