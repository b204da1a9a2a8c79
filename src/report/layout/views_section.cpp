// The four scene views of the report, each across the content width under
// its title. The main window is readied for the pictures and given back
// as it was (view, side panel, window state) on every way out.

#include <array>

#include "model/acoustic_project.h"
#include "report/layout/report_job.h"
#include "report/layout/report_pictures.h"

namespace lumira {
namespace {

struct TViewEntry {
  TViewType View;
  std::string_view Status;
  std::string_view Title;
};

constexpr std::array<TViewEntry, 4> kViews{{
    {TViewType::zeaThreeDView, "Generating PDF Report...3D View", "3D view"},
    {TViewType::zeaTopView, "Generating PDF Report...Top View", "Top view"},
    {TViewType::zeaSideView, "Generating PDF Report...Side View", "Side view"},
    {TViewType::zeaFrontView, "Generating PDF Report...Front View", "Front view"},
}};

void WriteView(TReportJob& job, const TViewEntry& entry) {
  job.Step(entry.Status);
  TReportLayout& layout = job.Layout;
  const TBitmap picture = job.Sources.Views.ViewPicture(entry.View);
  layout.SetFont(TFontPreset::Title);
  const float titleHeight = layout.MeasureRowHeight();
  if (layout.PassesContentBottom(layout.Y + titleHeight + FullWidthHeight(layout, picture))) layout.NewReportPage();
  layout.Y += layout.TextAt(layout.X, layout.Y, entry.Title).Height() + 10;
  DrawFullWidthPicture(layout, picture, 0xFFC0C0C0);
}

}  // namespace

void WriteViewsSection(TReportJob& job) {
  TAcousticProject& project = job.Project;
  const TViewType shown = project.ViewType();
  const TRestoreGuard viewType([&project, shown] { project.SetViewType(shown); });
  const TRestoreGuard window = job.Sources.Views.PrepareForPictures(shown);
  for (const TViewEntry& entry : kViews) WriteView(job, entry);
}

}  // namespace lumira
