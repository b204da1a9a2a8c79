// One page per cluster: the picture of its cabinet model, its main data
// and links in the right half, and the table of its arrangement.

#include <string>
#include <vector>

#include "dsp/phase_wrap.h"
#include "model/acoustic_project.h"
#include "model/cluster.h"
#include "report/layout/data_column.h"
#include "report/layout/report_format.h"
#include "report/layout/report_job.h"
#include "report/layout/report_pictures.h"

namespace lumira {
namespace {

using TRow = std::vector<TTableCell>;

// A value outside the four cases falls through to an empty name, which prints as a blank type.
std::string_view DistributionName(TClusterDistribution distribution) {
  switch (distribution) {
    case TClusterDistribution::zeaAngular: return "Angular";
    case TClusterDistribution::zeaLinear: return "Linear";
    case TClusterDistribution::zeaAngHLinV: return "AngH LinV";
    case TClusterDistribution::zeaAngVLinH: return "AngV LinH";
  }
  return {};
}

// The rows after "QTY", by distribution.
std::vector<TRow> ArrangementRows(const TCluster& c) {
  // Columns are label, horizontal and vertical, as in the QTY row; numbers get two decimals, so
  // 3.5 shows as "3.50".
  const auto n = [](double v) { return TTableCell{Fmt(v, "0.00")}; };
  // A dash fills the axis that a quantity does not apply to.
  const TTableCell dash{"-"};
  switch (c.ClusterDistribution()) {
    case TClusterDistribution::zeaAngular:
      // A single radius serves both axes, so it is repeated in both columns.
      return {{{"Distribution"}, {"Angular"}, {"Angular"}},
              {{"Angle"}, n(c.AngularHAngle()), n(c.AngularVAngle())},
              {{"Radius"}, n(c.AngularRadius()), n(c.AngularRadius())}};
    case TClusterDistribution::zeaLinear:
      return {{{"Distribution"}, {"Linear"}, {"Linear"}},
              {{"Separation"}, n(c.LinearHSpace()), n(c.LinearVSpace())}};
    case TClusterDistribution::zeaAngHLinV:
      // Here the horizontal axis is angular and the vertical one linear, so separation is shown
      // only in the vertical column.
      return {{{"Distribution"}, {"Angular"}, {"Linear"}},
              {{"Separation"}, dash, n(c.LinearVSpace())},
              {{"Angle"}, n(c.AngularHAngle()), dash},
              {{"Radius"}, n(c.AngularRadius()), dash}};
    case TClusterDistribution::zeaAngVLinH:
      return {{{"Distribution"}, {"Linear"}, {"Angular"}},
              {{"Separation"}, n(c.LinearHSpace()), dash},
              {{"Angle"}, dash, n(c.AngularVAngle())},
              {{"Radius"}, dash, n(c.AngularRadius())}};
  }
  // A value outside the cases leaves the table with only its QTY row.
  return {};
}

void WriteMainData(TReportJob& job, const TCluster& cluster) {
  TReportLayout& layout = job.Layout;
  TDataColumn column(layout, job.Texts().LengthUnit);
  layout.SetFont(TFontPreset::Text);
  // The value column's position is measured with this label in the text font set just before.
  column.MeasureValueColumn("Aprox. Cable Weight:      ", 10);
  column.Subtitle("CLUSTER MAIN DATA");
  layout.SetFont(TFontPreset::Text);
  const TCabModel* model = cluster.Model().get();
  column.Line("Model:", model != nullptr ? model->ModelName() : std::string());
  column.Position("Position:", cluster.Position());
  const TPoint3D& r = cluster.RotationAngle();
  // The displayed Y rotation is the model's Z angle negated and wrapped, and the displayed Z
  // rotation is the Y angle: r.Z = 270 gives -270, which wraps to 90.
  column.Line("Rotation Y:", Fmt(WrapAngle180(-r.Z), "0.00") + " degrees");
  column.Line("Rotation Z:", Fmt(WrapAngle180(-r.Y), "0.00") + " degrees");
  layout.SetFont(TFontPreset::Text);
  column.Line("Type:", DistributionName(cluster.ClusterDistribution()));
  column.EndBlock();
  // Links are drawn beside the value column only when the cluster has a model.
  if (model != nullptr) DrawModelLinks(layout, *model, layout.ValueColumn);
}

void WriteArrangementTable(TReportLayout& layout, const TCluster& cluster) {
  layout.DrawTableHeader(ClusterTableHeader());
  layout.SetFont(TFontPreset::Text);
  layout.RowHeight = layout.MeasureRowHeight();
  layout.X = layout.ContentLeft;
  // When not even one row fits below the header, a new page starts with the header drawn again, so
  // the table never leaves a header alone at a page foot.
  if (layout.PassesContentBottom(layout.Y + layout.RowHeight)) {
    layout.NewReportPage();
    layout.DrawTableHeader(ClusterTableHeader());
    layout.X = layout.ContentLeft;
    layout.SetFont(TFontPreset::Text);
  }
  // The text alignment is set once, so every cell of every row is centred.
  layout.Canvas().SetTextAlign(TTextAlign::Center);
  const auto row = [&](const TRow& cells) {
    layout.DrawTableRow(ClusterTableHeader(), TFontPreset::Text, cells, false);
  };
  // The QTY row comes first, with whole numbers.
  row({{"QTY"}, {Fmt(cluster.QuantityH(), "0")}, {Fmt(cluster.QuantityV(), "0")}});
  for (const TRow& cells : ArrangementRows(cluster)) row(cells);
}

void WriteCluster(TReportJob& job, int index, const TCluster& cluster) {
  TReportLayout& layout = job.Layout;
  layout.NewReportPage();
  // Clusters are numbered from 1: index 0 gives "Cluster 1 : " followed by the name.
  layout.SectionTitle("Cluster " + Whole(index + 1) + " : " + cluster.Name, 10);
  // The picture box (145 high) and its margin need 160 layout units below the title; with less
  // room left, the cluster starts on a new page.
  if (layout.PassesContentBottom(layout.Y + 160)) layout.NewReportPage();
  const float boxHeight = 145;
  const TCabModel* model = cluster.Model().get();
  // The picture is drawn 8 units shorter than its box, 137 high; without a model the rectangle
  // stays empty.
  const TReportRect picture =
      model != nullptr ? DrawModelPicture(layout, job.Sources.Models, *model, layout.Y, boxHeight - 8) : TReportRect{};
  WriteMainData(job, cluster);
  layout.BelowPicture(picture);
  WriteArrangementTable(layout, cluster);
}

}  // namespace

void WriteClustersSection(TReportJob& job) {
  job.Step("Generating PDF Report...Clusters ");
  // Each cluster gets its own pages through WriteCluster, with its index for the title.
  ForEachOfKind<const TCluster>(job.Project.Clusters,
                                [&job](int i, const TCluster& cluster) { WriteCluster(job, i, cluster); });
}

}  // namespace lumira
