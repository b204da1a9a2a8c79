#include "support_qt/demo_window_fixture.h"

#include "clusters/clusters.h"
#include "demo_library.h"
#include "mainwindow/window/main_clusters.h"
#include "model/models_detected.h"
#include "platform/picture_decoder.h"
#include "platform/service_registry.h"
#include "qtplatform/qt_picture_decoder.h"
#include "qtplatform/qt_ui_queue.h"
#include "viewport/qt_text_rasterizer.h"
#include "viewport/viewport3d.h"

namespace lumira::test {

void Screenshot(TMainForm& form, const char* fileName) {
  if (!ScreenshotsWanted()) return;
  form.Viewport3D1().Repaint();
  SaveScreen(form, fileName);
}

void InsertOneGroupOfEachKind(TMainForm& form) {
  TAcousticProject& project = form.AcousticProject();
  auto line = ModelNamed(*project.ModelsDetected, "LD-L10");
  auto frame = ModelNamed(*project.FramesDetected, "LD-L10 Frame");
  auto point = ModelNamed(*project.ModelsDetected, "LD-P12");
  auto column = ModelNamed(*project.ModelsDetected, "LD-V8");
  ASSERT_TRUE(line && frame && point && column);
  InsertFourCabinetArray(form, line, frame);
  ASSERT_NE(form.ClusterTabs().Clusters().NewCluster(point->ModelID), nullptr);
  ASSERT_NE(form.ClusterTabs().Clusters().CreateBeamSteering(column->ModelID), nullptr);
}

struct DemoWindowTest::TQtServices {
  TQtUiQueue queue;
  TScopedService<TUiQueue> queueScope{UiQueueSlot(), queue};
  TScopedService<TMessagePump> pumpScope{MessagePumpSlot(), queue};
  ScopedService<IPictureDecoder> pictures{std::make_shared<TQtPictureDecoder>()};
  ScopedService<ITextRasterizer> text{std::make_shared<TQtTextRasterizer>()};
};

DemoWindowTest::DemoWindowTest() : services_(std::make_unique<TQtServices>()) {}

DemoWindowTest::~DemoWindowTest() = default;

void DemoWindowTest::SetUp() {
  ASSERT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
  form = StartedForm();
  form->ReadLibraryFiles();
  form->OrganizeCabinetModels();
  form->resize(1600, 1000);
  // Zones added or drawn are active while the window is.
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(PumpUntil([&] { return form->isActiveWindow(); }));
  ASSERT_TRUE(PumpUntil([&] { return form->Viewport3D1().isVisible() && form->Viewport3D1().width() > 100; }));
}

}  // namespace lumira::test
