#pragma once
// A started main window on the demo library, active, 1600 x 1000, with the
// Qt services its viewport and workers use; screenshots of the screen
// into $LUMIRA_SCREENSHOT_DIR when it is set, and a modal window acted on.

#include <QApplication>
#include <QTimer>
#include <QScreen>
#include <QtTest/QTest>

#include <cstdlib>
#include <functional>
#include <memory>

#include "demo_library.h"
#include "gui/main_form_fixture.h"
#include "model/acoustic_project.h"
#include "gui/qt_test_environment.h"
#include "qtplatform/qt_picture_decoder.h"
#include "qtplatform/qt_ui_queue.h"
#include "viewport/qt_text_rasterizer.h"
#include "viewport/viewport3d.h"
#include "platform/picture_decoder.h"
#include "platform/service_registry.h"

namespace lumira::test {

inline void Screenshot(TMainForm& form, const char* name) {
  const char* folder = std::getenv("LUMIRA_SCREENSHOT_DIR");
  if (folder == nullptr) return;
  form.Viewport3D1().update();
  QTest::qWait(300);
  form.screen()->grabWindow(0).save(QString(folder) + "/" + name);
}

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

class DemoWindowTest : public MainFormTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
    form = StartedForm();
    form->ReadLibraryFiles();
    form->OrganizeCabinetModels();
    form->resize(1600, 1000);
    // Zones added or drawn are active while the window is.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(PumpUntil([&] { return form->isActiveWindow(); }));
    ASSERT_TRUE(PumpUntil([&] { return form->Viewport3D1().isValid() && form->Viewport3D1().width() > 100; }));
  }

  // No calculation thread of the window's project is running.
  bool CalculationQuiet() {
    TAcousticProject& project = form->AcousticProject();
    if (!project.AllMapsThread().Stopped()) return false;
    for (TCabinet* cabinet : project.AllCabinets()) {
      if (!cabinet->MapThread().Stopped()) return false;
    }
    return true;
  }

  // The workers' results reach the window through the Qt event loop.
  TQtUiQueue queue_;
  TScopedService<TUiQueue> queueScope_{UiQueueSlot(), queue_};
  TScopedService<TMessagePump> pumpScope_{MessagePumpSlot(), queue_};
  ScopedService<IPictureDecoder> pictures_{std::make_shared<TQtPictureDecoder>()};
  ScopedService<ITextRasterizer> text_{std::make_shared<TQtTextRasterizer>()};
  std::unique_ptr<TMainForm> form;
};

}  // namespace lumira::test
