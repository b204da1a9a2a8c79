// The external DSP processes of the project, one after the other from one
// new page: title, the process window's response chart, a boxed line of
// gain, polarity and delay, and the table of the equaliser bands.

#include <string>
#include <vector>

#include "dsp/peq_type.h"
#include "dsp/sos.h"
#include "model/acoustic_project.h"
#include "report/layout/report_format.h"
#include "report/layout/report_job.h"
#include "report/layout/report_pictures.h"

namespace lumira {
namespace {

std::string SettingsLine(const TGenericDSPProcess& process) {
  // Any polarity other than zegmtInverted prints as Positive.
  const bool inverted = process.Gain->Polarity == TGainPolarity::zegmtInverted;
  return "Gain: " + Fmt(process.Gain->dB(), "0.00") + " dB           " + "Polarity: " +
         (inverted ? "Negative" : "Positive") + "            " + "Delay: " + Fmt(process.Delay->ms(), "0.00") +
         " msec";
}

// The band number is 1-based; the frequency has no decimals, and Q and gain have two.
std::vector<TTableCell> BandRow(int index, const TSOS& band) {
  return {{Whole(index + 1)},
          {band.Active ? "Yes" : "No"},
          {std::string(PeqTypeName(band.FilterType))},
          {Fmt(band.Frequency(), "0")},
          {Fmt(band.Q(), "0.00")},
          {Fmt(band.Gain(), "0.00") + " dB"}};
}

void WriteBandTable(TReportLayout& layout, const TPeqs& peqs) {
  layout.X = layout.ContentLeft;
  layout.DrawTableHeader(PeqTableHeader());
  layout.SetFont(TFontPreset::Text);
  // The row height is measured after the text font is set, so it matches the font the cells are
  // drawn in.
  layout.RowHeight = layout.MeasureRowHeight();
  for (int j = 0; j < peqs.NPeqs(); ++j) {
    // Bands for which Peq returns null are skipped, but the numbers still follow j, so the
    // numbering can have gaps.
    if (const TSOS* band = peqs.Peq(j)) layout.DrawTableRow(PeqTableHeader(), TFontPreset::Text, BandRow(j, *band));
  }
}

void WriteProcess(TReportJob& job, TGenericDSPProcess& process) {
  TReportLayout& layout = job.Layout;
  layout.SectionTitle("External DSP Process " + Whole(process.NumberID) + " : " + process.Name, 10);
  const TBitmap chart = job.Sources.DspCharts.ProcessChart(process);
  // If the chart scaled to full width would pass the content bottom, a new page starts after the
  // title, so the chart is drawn whole.
  if (layout.PassesContentBottom(layout.Y + FullWidthHeight(layout, chart))) layout.NewReportPage();
  DrawFullWidthPicture(layout, chart, 0xFFFFFFFF);
  layout.SetFont(TFontPreset::Text);
  // The box is 12 high across the content; the cursor moves by the height of the text placed in
  // it, not by the box.
  const TReportRect box{layout.ContentLeft, layout.Y, layout.ContentRight, layout.Y + 12};
  layout.Canvas().Rectangle(box);
  layout.Y += layout.TextIn(box, SettingsLine(process)).Height();
  WriteBandTable(layout, *process.PEQS);
  // The height of the last text drawn spaces the rule below the table, and the same space follows
  // the rule.
  const float h = layout.LastText.Height();
  layout.Y += h + 10;
  layout.Canvas().Line(layout.ContentLeft, layout.Y, layout.ContentRight, layout.Y);
  layout.Y += h + 10;
}

}  // namespace

void WriteDspSection(TReportJob& job) {
  job.Step("Generating PDF Report...DSPs ");
  // With no DSP processes only the progress step is shown, and no page is started.
  if (job.Project.NDSPProcess() == 0) return;
  job.Layout.NewReportPage();
  for (const auto& process : job.Project.DSPProcessList) WriteProcess(job, *process);
}

}  // namespace lumira
