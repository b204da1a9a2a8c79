/*
 * Drives the bench's window: it starts and ends it, writes row projects from a saved template
 * record grown by a kind's objects, and opens files through the Open action with the file dialog's
 * answer scripted beforehand.
 */
#include "bench_window.h"

#include <QAction>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "document/object_bound.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_project.h"
#include "projectio/project_commands.h"
#include "projectio/stored_ranges.h"
#include "row_choice.h"
#include "support_qt/repeated_objects.h"
#include "viewport/offscreen_renderer.h"

namespace lumira::bench {

bool TBenchWindow::Start() {
  SetUp();
  return form != nullptr;
}

bool TBenchWindow::StartWithViewHidden() {
  StartWindow(false);
  return form != nullptr;
}

void TBenchWindow::EndAsTheProgramDoes() {
  if (TOffscreenRenderer::ContextsLeft() > 0) {
    std::error_code ignored;
    // When render contexts remain, the folder holding the program folder is removed before the
    // process ends, and any error is ignored.
    std::filesystem::remove_all(home_.ProgramFolder().parent_path(), ignored);
  }
  EndProgramIfContextsLeft(0);
}

std::optional<TBenchWindow::TRowProject> TBenchWindow::WriteRowProject(const TRepeatedKind& kind, int n) {
  rProjectFile record;
  if (!test::SavedTemplateRecord(*form, Folder(), record)) return std::nullopt;
  TRowProject row;
  // Counted before NewProject clears the template from the window.
  row.InTemplate = kind.Count(*form);
  form->ProjectFiles().Commands().NewProject();
  // Without kLargest, n is used as given; otherwise the kind's own bound if positive, else the
  // room left under kMostObjects after the record's objects.
  row.N = n != kLargest ? n : kind.Largest > 0 ? kind.Largest : static_cast<int>(kMostObjects - ObjectsIn(record));
  kind.Add(record, row.N);
  row.File = Folder() / (std::to_string(row.N) + ".L3DPrj");
  if (!SaveProjectFile(row.File, record)) return std::nullopt;
  return row;
}

void TBenchWindow::TriggerOpen(const std::filesystem::path& file) {
  // Queued before the trigger, so the open's file dialog takes this answer.
  fileDialogs_.ScriptOpen(std::vector<std::string>{file.string()});
  form->Actions().Find("OpenProjectAction")->trigger();
}

}  // namespace lumira::bench
