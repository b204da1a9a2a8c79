// The listening zones of the project in one table; always on a page of
// its own, also without zones. A zone's height is the surface's own, as its
// editor shows it: the listening height is kept apart (the engine adds it
// to the surface), so it is not taken off here.

#include <string>
#include <vector>

#include "model/acoustic_project.h"
#include "report/layout/report_format.h"
#include "report/layout/report_job.h"

namespace lumira {
namespace {

std::string_view SurfaceTypeName(TSurfaceType type) {
  switch (type) {
    case TSurfaceType::zeaRectangle: return "Rectangle";
    case TSurfaceType::zeaTrapezium: return "Trapezium";
    case TSurfaceType::zeaPolygon: return "Drawn";
    case TSurfaceType::zeaPicture: return "Picture";
  }
  return {};
}

std::vector<TTableCell> ZoneRow(int index, const TMappingZone& zone, std::string_view lengthUnit) {
  const TPoint3D& r = zone.RotationAngle();
  return {{Whole(index + 1) + ":" + zone.Name},
          {std::string(SurfaceTypeName(zone.SurfaceType))},
          {zone.MappingSides() == TMappingSides::zeaNoSPLMap ? "Disabled" : "Enabled"},
          {Fmt(zone.ListenLevel(), "0.00") + std::string(lengthUnit)},
          {Fmt(zone.XBegin(), "0.00")},
          {Fmt(zone.ZBegin(), "0.00")},
          {Fmt(zone.YBegin(), "0.00")},
          {Fmt(r.X, "0.0")},
          {Fmt(r.Z, "0.0")},
          {Fmt(r.Y, "0.0")},
          {Fmt(zone.Width(), "0.00")},
          {Fmt(zone.Depth(), "0.00")},
          {Fmt(zone.Height(), "0.00")}};
}

}  // namespace

void WriteZonesSection(TReportJob& job) {
  job.Step("Generating PDF Report...Zones");
  TReportLayout& layout = job.Layout;
  layout.NewReportPage();
  layout.SectionTitle("Zones List", 0);
  layout.DrawTableHeader(ZoneTableHeader());
  const auto& zones = job.Project.MappingZones;
  for (std::size_t i = 0; i < zones.size(); ++i) {
    layout.SetFont(TFontPreset::ZoneText);
    layout.DrawTableRow(ZoneTableHeader(), TFontPreset::ZoneText,
                        ZoneRow(static_cast<int>(i), *zones[i], job.Texts().LengthUnit));
  }
}

}  // namespace lumira
