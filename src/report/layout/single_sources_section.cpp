// The single cabinets of the project, grouped by library model: for each
// group a block with the model's picture and data, then the table of its
// cabinets. A model the library no longer has gets its names only.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dsp/phase_wrap.h"
#include "library/model_menus.h"
#include "model/acoustic_project.h"
#include "model/user_preset.h"
#include "platform/number_text.h"
#include "report/layout/data_column.h"
#include "report/layout/report_format.h"
#include "report/layout/report_job.h"
#include "report/layout/report_pictures.h"

namespace lumira {
namespace {

struct TModelGroup {
  std::string ModelName;
  std::string VariantName;
  std::vector<const TCabinet*> Cabinets;
};

// Groups in the order of their first cabinets; names compared exactly.
std::vector<TModelGroup> GroupByModel(const TAcousticProject& project) {
  std::vector<TModelGroup> groups;
  for (const auto& cabinet : project.Cabinets) {
    const TCabModel* model = cabinet->Model().get();
    const std::string name = model != nullptr ? model->ModelName() : std::string();
    const std::string variant = model != nullptr ? model->VariantName() : std::string();
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const TModelGroup& g) { return g.ModelName == name && g.VariantName == variant; });
    if (it == groups.end()) it = groups.insert(groups.end(), {name, variant, {}});
    it->Cabinets.push_back(cabinet.get());
  }
  return groups;
}

void WriteModelData(TReportJob& job, const TCabModel& model) {
  TReportLayout& layout = job.Layout;
  layout.LabelValueLine("Serie: ", model.SerieName(), 10);
  layout.LabelValueLine("Weight: ", FormatGeneral(model.Weight) + " " + job.Texts().MassUnit, 10);
  layout.Y += layout.LabelParagraph("Description: ", FlattenLines(model.Comments())) + 10;
  DrawModelLinks(layout, model, layout.ValueColumn);
}

// The boxed block of the group's model: picture, names, data and links.
void WriteModelBlock(TReportJob& job, const TModelGroup& group) {
  TReportLayout& layout = job.Layout;
  const std::shared_ptr<const TCabModel> model = job.Sources.Models.CabModel(group.ModelName, group.VariantName);
  if (layout.PassesContentBottom(layout.Y + 160)) layout.NewReportPage();
  const TReportRect box{layout.ContentLeft, layout.Y - 5, layout.ContentRight, layout.Y + 140};
  layout.Canvas().Rectangle(box);
  // Without a picture the labels start 20 from the content's left edge.
  const TReportRect picture =
      model ? DrawModelPicture(layout, job.Sources.Models, *model, layout.Y, box.Height() - 8) : TReportRect{};
  layout.SetFont(TFontPreset::Text);
  layout.LabelColumn = layout.ContentLeft + picture.Width() + 20;
  layout.ValueColumn = layout.LabelColumn + layout.TextWidth("Description: ") + 10;
  layout.LabelValueLine("Model Name:", ModelItemText(group.ModelName, group.VariantName), 10);
  if (model) WriteModelData(job, *model);
  layout.Y = box.Bottom;
}

// A cabinet keeps its turn about X apart from its scene rotation (RotX).
std::vector<TTableCell> CabinetRow(const TCabinet& cabinet) {
  const TPoint3D& p = cabinet.Position();
  const TPoint3D& r = cabinet.RotationAngle();
  const TGenericDSPProcess* process = cabinet.ExternalDSPProcess();
  return {{Whole(cabinet.NumberID)},
          {Fmt(UserX(p), "0.00")},
          {Fmt(UserY(p), "0.00")},
          {Fmt(UserZ(p), "0.00")},
          {Fmt(WrapAngle180(-cabinet.RotX()), "0")},
          {Fmt(WrapAngle180(-r.Z), "0")},
          {Fmt(WrapAngle180(-r.Y), "0")},
          {cabinet.PlacementType() == TCabPlacement::zeaHorizontal ? "Horizontal" : "Vertical"},
          {cabinet.InternalDSPPreset() ? cabinet.InternalDSPPreset()->Name : std::string()},
          {process != nullptr ? process->Name : std::string()}};
}

void WriteCabinetTable(TReportLayout& layout, const TModelGroup& group) {
  layout.DrawTableHeader(CabinetTableHeader());
  layout.SetFont(TFontPreset::Text);
  layout.RowHeight = layout.MeasureRowHeight();
  for (const TCabinet* cabinet : group.Cabinets) {
    layout.DrawTableRow(CabinetTableHeader(), TFontPreset::Text, CabinetRow(*cabinet));
  }
  layout.Y += layout.LastText.Height() + 10;
}

}  // namespace

void WriteSingleSourcesSection(TReportJob& job) {
  job.Step("Generating PDF Report...Cabinets");
  if (job.Project.NCabinets() < 1) return;
  TReportLayout& layout = job.Layout;
  layout.NewReportPage();
  layout.SectionTitle("Single Sound Sources", 10);
  const std::vector<TModelGroup> groups = GroupByModel(job.Project);
  job.Progress.SetMax(job.Progress.Max() + static_cast<int>(groups.size()));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) layout.NewReportPage();
    WriteModelBlock(job, groups[g]);
    WriteCabinetTable(layout, groups[g]);
  }
}

}  // namespace lumira
