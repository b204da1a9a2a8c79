#include "bench_window.h"

#include <QAction>

#include <string>
#include <vector>

#include "document/object_bound.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_project.h"
#include "projectio/project_commands.h"
#include "projectio/stored_ranges.h"
#include "row_choice.h"
#include "support_qt/repeated_objects.h"

namespace lumira::bench {

bool TBenchWindow::Start() {
  SetUp();
  return form != nullptr;
}

std::optional<TBenchWindow::TRowProject> TBenchWindow::WriteRowProject(const TRepeatedKind& kind, int n) {
  rProjectFile record;
  if (!test::SavedTemplateRecord(*form, Folder(), record)) return std::nullopt;
  TRowProject row;
  row.InTemplate = kind.Count(*form);
  form->ProjectFiles().Commands().NewProject();
  row.N = n != kLargest ? n : kind.Largest > 0 ? kind.Largest : static_cast<int>(kMostObjects - ObjectsIn(record));
  kind.Add(record, row.N);
  row.File = Folder() / (std::to_string(row.N) + ".L3DPrj");
  if (!SaveProjectFile(row.File, record)) return std::nullopt;
  return row;
}

void TBenchWindow::TriggerOpen(const std::filesystem::path& file) {
  fileDialogs_.ScriptOpen(std::vector<std::string>{file.string()});
  form->Actions().Find("OpenProjectAction")->trigger();
}

}  // namespace lumira::bench
