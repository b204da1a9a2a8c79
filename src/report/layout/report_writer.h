#pragma once
// The report from start to end: the document set up and begun, the first
// page, the eight sections in their order and the document ended; and the
// "Save Report" command around it, from the save dialog to the written
// file.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/progress_reporting.h"
#include "report/layout/report_canvas.h"
#include "report/layout/report_sources.h"

namespace lumira {

class TAcousticProject;

// Writes the report onto the canvas. `chosenFileName` is the name as the
// save dialog returned it (its file part is the document's title). Throws
// what the canvas or a section throws.
void WriteReport(IReportCanvas& canvas, TAcousticProject& project, TReportSources& sources, IStatusLabel& status,
                 IProgressBar& progress, const std::string& chosenFileName);

// A canvas that writes the document into the file (created for one report).
using TReportCanvasFactory = std::function<std::unique_ptr<IReportCanvas>(const std::string& fileName)>;

struct TSaveReportCommand {
  TAcousticProject& Project;
  TReportSources& Sources;
  IStatusLabel& Status;
  IProgressBar& Progress;
  TReportCanvasFactory CreateCanvas;
  // Where the save dialog starts.
  std::string InitialDir;
};

// "Report " and the project name, or "Report" for a project without one.
std::string DefaultReportName(std::string_view projectName);

// Asks for the file (filter "PDF |*.pdf"; the name given ".pdf" on its
// file part, the overwrite question about that final name), then writes
// the report. Returns the file written; nothing when the user cancelled or
// the report failed, which is then shown in an error message (no file is
// left behind). The status line and the progress bar are cleared on every
// way out.
std::optional<std::string> SaveReport(const TSaveReportCommand& command);

}  // namespace lumira
