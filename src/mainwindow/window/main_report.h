#pragma once
// The main window's "Save Report" command: the report's sources as far as
// the window has them (the scene views, the library's models and their
// pictures; the Mechanical Info window's pictures of the arrays), the
// texts it prints, and the PDF canvas it writes on.

#include <memory>
#include <string>

#include "report/layout/default_report_sources.h"
#include "report/layout/report_sources.h"

namespace lumira {

class IHostServices;
class TAcousticProject;
class TOptionsPresenter;
class TProjectDocument;

class TMainReport {
public:
  // `views` photographs the window's viewport, `models` gives the
  // library's models; the other sources have no picture.
  TMainReport(TAcousticProject& project, TProjectDocument& document, IHostServices& host,
              std::unique_ptr<IReportSceneViews> views, std::unique_ptr<IReportModels> models,
              const std::string& preCaption);

  // The Preferences window, whose texts the report prints as they are
  // shown (the project's texts, temperature and humidity); it must
  // outlive the report's use.
  void SetPreferences(const TOptionsPresenter& preferences) { preferences_ = &preferences; }
  // The Mechanical Info window takes the place of the array's own
  // mechanics once the window exists.
  void SetMechanics(std::unique_ptr<IReportMechanics> mechanics) { mechanics_ = std::move(mechanics); }
  // The frequency-response panel's chart, once the window has it; until
  // then the measure points are reported without a chart.
  void SetResponseChart(std::unique_ptr<IReportResponseChart> chart) { responseChart_ = std::move(chart); }

  // Asks for the file and writes the report; a failure is shown.
  void SaveReport();
  // The pictures of the DSP processes (none until the DSP tab gives them).
  void SetDspCharts(std::unique_ptr<IReportDspCharts> charts) { dspCharts_ = std::move(charts); }
  // The texts the report prints, as they are now.
  TReportTexts Texts() const;
  TReportSources Sources();

private:
  TAcousticProject& project_;
  TProjectDocument& document_;
  IHostServices& host_;
  const std::string& preCaption_;
  std::unique_ptr<IReportSceneViews> views_;
  std::unique_ptr<IReportMechanics> mechanics_ = std::make_unique<TModelMechanics>();
  std::unique_ptr<IReportDspCharts> dspCharts_ = std::make_unique<TNoDspCharts>();
  std::unique_ptr<IReportResponseChart> responseChart_ = std::make_unique<TNoResponseChart>();
  std::unique_ptr<IReportModels> models_;
  const TOptionsPresenter* preferences_ = nullptr;
};

}  // namespace lumira
