#pragma once
// The main window's "Save Report" command: the report's sources as far as
// the window has them (the scene views; the mechanics computed by each
// array; the cabinet models of the project's registry), the texts it
// prints, and the PDF canvas it writes on.

#include <memory>
#include <string>

#include "report/layout/default_report_sources.h"
#include "report/layout/report_sources.h"

namespace lumira {

class IHostServices;
class TAcousticProject;
class TProjectDocument;

class TMainReport {
public:
  // `views` is the window's viewport provider; the others stay the
  // defaults until their windows exist.
  TMainReport(TAcousticProject& project, TProjectDocument& document, IHostServices& host,
              std::unique_ptr<IReportSceneViews> views, const std::string& preCaption);

  // Asks for the file and writes the report; a failure is shown.
  void SaveReport();
  // The texts the report prints, as they are now.
  TReportTexts Texts() const;
  TReportSources Sources();

private:
  TAcousticProject& project_;
  TProjectDocument& document_;
  IHostServices& host_;
  const std::string& preCaption_;
  std::unique_ptr<IReportSceneViews> views_;
  TModelMechanics mechanics_;
  TNoDspCharts dspCharts_;
  TNoResponseChart responseChart_;
  TRegistryModels models_;
};

}  // namespace lumira
