#pragma once
// The program's own window for a bench: started on the demo library in a
// temporary home, with scripted file dialogs, able to write the "Demo
// Hall" template grown by n objects of a kind and to open it as the user
// does, by File > Open.

#include <filesystem>
#include <optional>

#include "platform/headless_file_dialogs.h"
#include "repeated_kinds.h"
#include "support_qt/demo_window_fixture.h"

namespace lumira::bench {

class TBenchWindow : public test::DemoWindowTest {
public:
  void TestBody() override {}

  bool Start();
  // Started with the 3D view hidden: it draws its first frame, and then
  // warms up, once shown.
  bool StartWithViewHidden();
  // After the window is gone, the process ends as the program's does: at
  // once when its 3D view left a frame being drawn (the temporary home
  // removed first), else this returns.
  void EndAsTheProgramDoes();
  void Stop() { TearDown(); }

  TMainForm& Form() { return *form; }
  std::filesystem::path Folder() const { return home_.Base().documents; }

  // A row's project: the template with N objects of a kind added, written
  // in `File`; the template holds InTemplate of the kind.
  struct TRowProject {
    std::filesystem::path File;
    int N = 0;
    int InTemplate = 0;
  };
  // The row's project for n objects of `kind` (kLargest: as many as the
  // kind's bound or a project allows), written from a new project left
  // behind; none when it could not be written.
  std::optional<TRowProject> WriteRowProject(const TRepeatedKind& kind, int n);

  // File > Open on `file`, its dialog answered; returns at once the action
  // has run.
  void TriggerOpen(const std::filesystem::path& file);

protected:
  THeadlessFileDialogs fileDialogs_;

private:
  TScopedFileDialogs scope_{fileDialogs_};
};

}  // namespace lumira::bench
