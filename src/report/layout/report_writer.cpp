/*
 * Runs one report from start to end. WriteReport sets up progress, begins the document and its
 * first page, then runs the eight section writers in a fixed order over one shared job before it
 * ends the document. SaveReport wraps this with the save dialog, the canvas factory and an error
 * message.
 */
#include "report/layout/report_writer.h"

#include <exception>

#include "model/acoustic_project.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "report/layout/report_job.h"
#include "report/layout/restore_guard.h"

namespace lumira {
namespace {

TReportDocumentInfo DocumentInfo(const TReportTexts& texts, const std::string& chosenFileName) {
  return {texts.CreatedBy, texts.PreCaption, chosenFileName, texts.ProjectName, texts.ActiveProjectFileName};
}

void ShowReportFailure(const std::string& fileName, const std::exception& error) {
  MessageDlg("The report could not be written to " + fileName + ".\n" + error.what(), TMsgDlgType::mtError,
             TMsgDlgButtons::mbOK);
}

}  // namespace

void WriteReport(IReportCanvas& canvas, TAcousticProject& project, TReportSources& sources, IStatusLabel& status,
                 IProgressBar& progress, const std::string& chosenFileName) {
  status.SetText("Generating PDF Report...");
  // Ten is only the starting maximum; sections such as the single sources raise it when they find
  // more work.
  progress.SetMax(10);
  progress.SetValue(0);
  TReportLayout layout(canvas);
  layout.BeginReportDocument(DocumentInfo(sources.Texts, chosenFileName));
  layout.NewReportPage();
  TReportJob job{layout, project, sources, status, progress};
  // Every section reads and moves the same layout cursor, so this order is the page order of the
  // PDF. An exception from any section skips EndDocument and propagates.
  for (const auto section : {WriteProjectInfoSection, WriteViewsSection, WriteSingleSourcesSection,
                             WriteLineArraysSection, WriteClustersSection, WriteDspSection, WriteZonesSection,
                             WriteMeasurePointsSection}) {
    section(job);
  }
  canvas.EndDocument();
}

std::string DefaultReportName(std::string_view projectName) {
  return projectName.empty() ? std::string("Report") : "Report " + std::string(projectName);
}

std::optional<std::string> SaveReport(const TSaveReportCommand& command) {
  TSaveDialogRequest request;
  request.Filter = "PDF |*.pdf";
  request.FileName = DefaultReportName(command.Sources.Texts.ProjectName);
  request.InitialDir = command.InitialDir;
  request.Extension = ".pdf";
  request.OverwritePrompt = true;
  std::string chosenName;
  const TFileDialogResult chosen = SaveFileDialog(request, &chosenName);
  if (!chosen.Accepted) return std::nullopt;
  const std::string fileName = chosen.FileName();
  // Runs when SaveReport returns, on both the success and the failure path, after the canvas in
  // the try block has already been destroyed.
  const TRestoreGuard clearStatus([&command] {
    command.Status.SetText("");
    command.Progress.SetValue(0);
  });
  try {
    // Created inside the try, so a file that cannot be opened is reported like any other failure.
    // fileName is the final path, while chosenName, as the dialog gave it, goes into the document
    // info.
    const std::unique_ptr<IReportCanvas> canvas = command.CreateCanvas(fileName);
    WriteReport(*canvas, command.Project, command.Sources, command.Status, command.Progress, chosenName);
  } catch (const std::exception& error) {
    ShowReportFailure(fileName, error);
    return std::nullopt;
  }
  return fileName;
}

}  // namespace lumira
