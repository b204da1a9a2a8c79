/*
 * Gathers what the main window's report prints and hands it, with a PDF canvas, to the shared
 * save-report command. Texts() reads the project's own fields until a Preferences presenter is
 * set, and reads that presenter afterwards. Sources() bundles those texts with the owned picture
 * sources. The mechanics, DSP-chart and response-chart sources start as defaults and are replaced
 * through the setters. SaveReport() builds the command from the sources, the host's status label
 * and progress bar, a canvas factory and the project's save folder.
 */
#include "mainwindow/window/main_report.h"

#include "document/host_services.h"
#include "document/project_document.h"
#include "model/acoustic_project.h"
#include "preferences/options_presenter.h"
#include "projectio/save_folders.h"
#include "report/layout/report_writer.h"
#include "report/pdf/pdf_report_canvas.h"

namespace lumira {

TMainReport::TMainReport(TAcousticProject& project, TProjectDocument& document, IHostServices& host,
                         std::unique_ptr<IReportSceneViews> views, std::unique_ptr<IReportModels> models,
                         const std::string& preCaption)
    : project_(project),
      document_(document),
      host_(host),
      preCaption_(preCaption),
      views_(std::move(views)),
      models_(std::move(models)) {}

TReportTexts TMainReport::Texts() const {
  TReportTexts texts;
  texts.PreCaption = preCaption_;
  texts.ActiveProjectFileName = document_.ActiveProjectFileName();
  texts.LengthUnit = host_.LengthUnit();
  texts.MassUnit = host_.MassUnit();
  texts.TempUnit = host_.TempUnit();
  texts.HumidityUnit = host_.HumidityUnit();
  // With no Preferences window the texts come from the project, and Temperature and Humidity keep
  // whatever TReportTexts starts with.
  if (preferences_ == nullptr) {
    texts.ProjectName = project_.InstallationName;
    texts.CreatedBy = project_.PRJCreatedBy;
    texts.Description = project_.PRJDescription;
    texts.Coordinates = project_.GPSCoordinates;
    return texts;
  }
  const TProjectTexts shown = preferences_->ProjectTexts();
  texts.ProjectName = shown.Name;
  texts.CreatedBy = shown.CreatedBy;
  texts.Description = shown.Description;
  texts.Coordinates = shown.Coordinates;
  texts.Temperature = std::to_string(preferences_->Values().Temperature);
  texts.Humidity = std::to_string(preferences_->Values().Humidity);
  return texts;
}

TReportSources TMainReport::Sources() {
  // Each source is dereferenced here, so `views` and `models` must not have been passed as null,
  // and no setter may be given a null pointer.
  return {Texts(), *views_, *mechanics_, *dspCharts_, *responseChart_, *models_};
}

void TMainReport::SaveReport() {
  TReportSources sources = Sources();
  const TSaveReportCommand command{project_,
                                   sources,
                                   host_.StatusLabel(),
                                   host_.ProgressBar(),
                                   [](const std::string& fileName) {
                                     return std::make_unique<TPdfReportCanvas>(fileName);
                                   },
                                   OpenProjectSaveFolder(host_, document_.ActiveProjectFileName())};
  lumira::SaveReport(command);
}

}  // namespace lumira
