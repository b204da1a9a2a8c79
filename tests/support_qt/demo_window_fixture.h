#pragma once
// A started main window on the demo library, active, 1600 x 1000, with the
// Qt services its viewport and workers use; screenshots of the screen
// (see screenshots.h), and a modal window acted on.

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "arrays/line_arrays.h"
#include "mainwindow/window/main_arrays.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/screenshots.h"

namespace lumira {
class THeadlessFileDialogs;
}

namespace lumira::test {

// The whole screen once the window's 3D view has drawn again.
void Screenshot(TMainForm& form, const char* fileName);

// Runs `act` on the modal window once `open` has opened it.
template <class Window>
void WithModal(const std::function<void()>& open, const std::function<void(Window&)>& act) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
    if (window == nullptr) return;
    seen = true;
    act(*window);
  });
  open();
  EXPECT_TRUE(seen) << "no modal window";
}

// The demo library's model of this name, or null.
template <class Registry>
auto ModelNamed(const Registry& registry, std::string_view name) -> std::decay_t<decltype(registry.At(0))> {
  for (int i = 0; i < registry.Count(); ++i) {
    if (registry.At(i)->ModelName() == name) return registry.At(i);
  }
  return nullptr;
}

// Four cabinets of `line` on `frame`, as the wizard leaves them, placed in
// the window's project on the active layer.
inline TCabArray& InsertFourCabinetArray(TMainForm& form, const auto& line, const auto& frame) {
  TAcousticProject& project = form.AcousticProject();
  TCabArray& array = *project.AddArray(std::make_unique<TCabArray>(form.PhysicalSpace(), &project));
  array.NumberID = project.NCabArrays();
  array.AddFrame(frame);
  for (int i = 0; i < 4; ++i) array.AddCabinet(line, false);
  array.SetPositionsInsideArray();
  array.SetPosition({-3, -6, 1});
  form.LineArrays().Arrays().InsertNewArray(array, form.Document().SelectedLayer(), true);
  return array;
}

// One group of each kind in the window's project, on the active layer:
// four "LD-L10" on their frame, a cluster of "LD-P12" and a column of
// "LD-V8" (null, with a failure, where one could not be made).
struct TGroupsOfEachKind {
  TCabArray* Array = nullptr;
  TCluster* Cluster = nullptr;
  TBeamContainer* Beam = nullptr;
};
TGroupsOfEachKind InsertOneGroupOfEachKind(TMainForm& form);

// The groups, an "LD-P12" single cabinet and a rectangle zone: one object
// of every kind that has an editor of its own.
struct TOneOfEachKind {
  TZeControl3D* Cabinet = nullptr;
  TCabArray* Array = nullptr;
  TCluster* Cluster = nullptr;
  TBeamContainer* Beam = nullptr;
  TZeControl3D* Zone = nullptr;
};
TOneOfEachKind InsertOneOfEachKind(TMainForm& form);

class DemoWindowTest : public MainFormTest {
protected:
  DemoWindowTest();
  ~DemoWindowTest() override;
  void SetUp() override;
  // The window started as SetUp does; with `viewShown` false, its 3D view
  // stays hidden (and draws nothing) until shown.
  void StartWindow(bool viewShown);

  // The window's action `name` triggered, as a click on its menu item.
  void Trigger(const char* name);
  // File > Open Template of the "Demo Hall", chosen in the file dialog
  // `files` stands in for; the window's project is then the template.
  void OpenDemoHallTemplate(THeadlessFileDialogs& files);

  // No calculation thread of the window's project is running.
  bool CalculationQuiet() {
    TAcousticProject& project = form->AcousticProject();
    if (!project.AllMapsThread().Stopped()) return false;
    for (TCabinet* cabinet : project.AllCabinets()) {
      if (!cabinet->MapThread().Stopped()) return false;
    }
    return true;
  }

private:
  // The workers' results reach the window through the Qt event loop; the
  // viewport decodes pictures and draws text with Qt. They outlive the form.
  struct TQtServices;
  std::unique_ptr<TQtServices> services_;

protected:
  std::unique_ptr<TMainForm> form;
};

}  // namespace lumira::test
