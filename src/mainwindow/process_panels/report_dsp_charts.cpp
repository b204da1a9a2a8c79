/*
 * Turns a DSP process into a report bitmap: the process form's presenter loads it and refreshes
 * its controls, then its print chart is rendered offscreen at 1200 x 500.
 */
#include "mainwindow/process_panels/report_dsp_charts.h"

#include "editors/dsp_forms/dsp_process_form.h"
#include "editors/dsp_forms/process_picture.h"
#include "viewport/image_convert.h"

namespace lumira {

namespace {
constexpr QSize kReportChartSize{1200, 500};
}  // namespace

TBitmap TReportDspCharts::ProcessChart(TGenericDSPProcess& process) {
  TDSPProcessPresenter& window = form_.Presenter();
  window.CreateProcessForm(process);
  window.UpdateControls();
  TBitmap picture;
  ImageToBitmap(RenderProcessChart(window.PrintChart(), kReportChartSize), picture);
  return picture;
}

}  // namespace lumira
