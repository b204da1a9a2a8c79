#pragma once
// A started main window on the demo library, active, 1600 x 1000, with the
// Qt services its viewport and workers use; screenshots of the screen
// (see screenshots.h), and a modal window acted on.

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/screenshots.h"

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

class DemoWindowTest : public MainFormTest {
protected:
  DemoWindowTest();
  ~DemoWindowTest() override;
  void SetUp() override;

private:
  // The workers' results reach the window through the Qt event loop; the
  // viewport decodes pictures and draws text with Qt. They outlive the form.
  struct TQtServices;
  std::unique_ptr<TQtServices> services_;

protected:
  std::unique_ptr<TMainForm> form;
};

}  // namespace lumira::test
