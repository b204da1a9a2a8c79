#pragma once
// The report's pictures of the DSP processes: each process is loaded into
// the process window (as the report's section asks) and the window's
// chart drawn offscreen at 1200 x 500 as it prints (the white style, the
// bands' numbered centre points, the phase when the window shows it). The
// window's own chart is left as it was.

#include "report/layout/report_sources.h"

namespace lumira {

class TDSPProcessForm;

class TReportDspCharts final : public IReportDspCharts {
public:
  explicit TReportDspCharts(TDSPProcessForm& form) : form_(form) {}
  TBitmap ProcessChart(TGenericDSPProcess& process) override;

private:
  TDSPProcessForm& form_;
};

}  // namespace lumira
