// The last section of the report: the microphones' response chart (the
// stored overlays hidden for the moment of the picture) and the table of
// the microphones, each numbered on a field of its own colour.

#include <optional>
#include <string>
#include <vector>

#include "engine/mic_point.h"
#include "model/acoustic_project.h"
#include "report/layout/overlays_hidden.h"
#include "report/layout/report_format.h"
#include "report/layout/report_job.h"
#include "report/layout/report_pictures.h"

namespace lumira {
namespace {

std::vector<TTableCell> MicRow(int index, const TMicPoint& mic, std::string_view unit) {
  const TPoint3D& p = mic.Position();
  return {{Whole(index + 1), false, mic.Color},
          {mic.Visible ? "Yes" : "No"},
          {FmtUnit(UserX(p), "0.00", unit)},
          {FmtUnit(UserY(p), "0.00", unit)},
          {FmtUnit(UserZ(p), "0.00", unit)}};
}

TBitmap ChartWithoutOverlays(TReportJob& job) {
  const TOverlaysHidden hidden(job.Project, job.Sources.ResponseChart);
  return job.Sources.ResponseChart.Picture();
}

}  // namespace

void WriteMeasurePointsSection(TReportJob& job) {
  job.Step("Generating PDF Report...Mics ");
  if (job.Project.NMics() == 0) return;
  TReportLayout& layout = job.Layout;
  layout.NewReportPage();
  layout.SectionTitle("Measure Points ", 10);
  const TBitmap chart = ChartWithoutOverlays(job);
  if (layout.PassesContentBottom(layout.Y + FullWidthHeight(layout, chart))) layout.NewReportPage();
  DrawFullWidthPicture(layout, chart, 0xFFFFFFFF);
  layout.DrawTableHeader(MeasurePointTableHeader());
  layout.SetFont(TFontPreset::Text);
  layout.RowHeight = layout.MeasureRowHeight();
  const auto& mics = job.Project.Mics;
  for (std::size_t i = 0; i < mics.size(); ++i) {
    layout.DrawTableRow(MeasurePointTableHeader(), TFontPreset::Text,
                        MicRow(static_cast<int>(i), *mics[i], job.Texts().LengthUnit));
  }
}

}  // namespace lumira
