/*
 * Starts the fixture's window on a freshly written demo library, with Qt-backed services
 * registered for the fixture's life. Also fills the window's project with one object of each kind.
 * StartWindow's order matters: the library is written before the form is made, and read and
 * organised after the form is shown. InsertOneOfEachKind builds on InsertOneGroupOfEachKind. That
 * function looks each demo model up by name and inserts nothing when any is missing.
 */
#include "support_qt/demo_window_fixture.h"

#include <QAction>

#include <filesystem>
#include <string>
#include <vector>

#include "clusters/clusters.h"
#include "demo_library.h"
#include "document/project_document.h"
#include "identity/app_folders.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_zones.h"
#include "model/models_detected.h"
#include "platform/headless_file_dialogs.h"
#include "platform/picture_decoder.h"
#include "platform/service_registry.h"
#include "qtplatform/qt_picture_decoder.h"
#include "qtplatform/qt_ui_queue.h"
#include "sources/single_cabinets.h"
#include "viewport/qt_text_rasterizer.h"
#include "viewport/viewport3d.h"
#include "zones/zones.h"

namespace lumira::test {

void Screenshot(TMainForm& form, const char* fileName) {
  // Without a picture folder, the 3D view is not repainted either, so tests that save no pictures
  // pay nothing.
  if (!ScreenshotsWanted()) return;
  form.Viewport3D1().Repaint();
  SaveScreen(form, fileName);
}

TGroupsOfEachKind InsertOneGroupOfEachKind(TMainForm& form) {
  TAcousticProject& project = form.AcousticProject();
  auto line = ModelNamed(*project.ModelsDetected, "LD-L10");
  auto frame = ModelNamed(*project.FramesDetected, "LD-L10 Frame");
  auto point = ModelNamed(*project.ModelsDetected, "LD-P12");
  auto column = ModelNamed(*project.ModelsDetected, "LD-V8");
  TGroupsOfEachKind groups;
  // All four models are checked before anything is inserted, so a missing one leaves the project
  // untouched and every group null.
  if (!line || !frame || !point || !column) {
    ADD_FAILURE() << "a demo model is missing";
    return groups;
  }
  groups.Array = &InsertFourCabinetArray(form, line, frame);
  groups.Cluster = form.ClusterTabs().Clusters().NewCluster(point->ModelID);
  groups.Beam = form.ClusterTabs().Clusters().CreateBeamSteering(column->ModelID);
  EXPECT_TRUE(groups.Cluster && groups.Beam);
  return groups;
}

TOneOfEachKind InsertOneOfEachKind(TMainForm& form) {
  TOneOfEachKind made;
  TNewCabinet spec;
  spec.ModelName = "LD-P12";
  made.Cabinet = form.CabinetList().Cabinets().CreateCabinet(spec);
  const TGroupsOfEachKind groups = InsertOneGroupOfEachKind(form);
  made.Array = groups.Array;
  made.Cluster = groups.Cluster;
  made.Beam = groups.Beam;
  made.Zone = form.Zones().Zones().AddNewZoneButtonClick(TSurfaceType::zeaRectangle);
  EXPECT_TRUE(made.Cabinet && made.Zone);
  return made;
}

// Members are built in declaration order: the queue first, then the scopes that register it as UI
// queue and message pump. Destruction runs in reverse, so the scopes unregister before the queue
// goes.
struct DemoWindowTest::TQtServices {
  TQtUiQueue queue;
  TScopedService<TUiQueue> queueScope{UiQueueSlot(), queue};
  TScopedService<TMessagePump> pumpScope{MessagePumpSlot(), queue};
  ScopedService<IPictureDecoder> pictures{std::make_shared<TQtPictureDecoder>()};
  ScopedService<ITextRasterizer> text{std::make_shared<TQtTextRasterizer>()};
};

// services_ is declared before form, so the services are built first and destroyed after the form.
DemoWindowTest::DemoWindowTest() : services_(std::make_unique<TQtServices>()) {}

// Defaulted here, where TQtServices is complete, because the unique_ptr member needs the full type
// to destroy it.
DemoWindowTest::~DemoWindowTest() = default;

void DemoWindowTest::SetUp() { StartWindow(true); }

void DemoWindowTest::StartWindow(bool viewShown) {
  ASSERT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
  form = MakeForm();
  // Hidden before the window is shown, so the view never appears and draws nothing.
  if (!viewShown) form->Viewport3D1().hide();
  form->ShowMainWindow();
  form->ReadLibraryFiles();
  form->OrganizeCabinetModels();
  form->resize(1600, 1000);
  // Zones added or drawn are active while the window is.
  QApplication::setActiveWindow(form.get());
  // An ASSERT inside this void method only returns from it; SetUp's caller still sees the failure.
  ASSERT_TRUE(PumpUntil([&] { return form->isActiveWindow(); }));
  if (!viewShown) return;
  // A width above 100 pixels shows that the view has been laid out inside the 1600 x 1000 window,
  // not merely created.
  ASSERT_TRUE(PumpUntil([&] { return form->Viewport3D1().isVisible() && form->Viewport3D1().width() > 100; }));
}

void DemoWindowTest::Trigger(const char* name) {
  QAction* action = form->Actions().Find(name);
  ASSERT_NE(action, nullptr) << name;
  action->trigger();
}

void DemoWindowTest::OpenDemoHallTemplate(THeadlessFileDialogs& files) {
  const std::filesystem::path hall = form->Folders().TemplatesPath() / "Demo Hall.L3DPrj";
  // The scripted answer must be queued before the trigger, because the open action asks the dialog
  // while it runs.
  files.ScriptOpen(std::vector<std::string>{hall.string()});
  Trigger("OpenTemplateItem");
  // The project's active file name is what shows that the template, not some other project, was
  // opened.
  ASSERT_EQ(form->Document().ActiveProjectFileName(), hall.string());
}

}  // namespace lumira::test
