// Projects in a real window: the demo library's "Demo Hall" template
// opened with its zones and sources, saved under a name of its own and
// opened again from the recent list.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QtTest/QTest>

#include <cstdlib>

#include "demo_library.h"
#include "gui/main_form_fixture.h"
#include "gui/qt_test_environment.h"
#include "mainwindow/qtplatform/qt_picture_decoder.h"
#include "mainwindow/qtplatform/qt_ui_queue.h"
#include "mainwindow/viewport/qt_text_rasterizer.h"
#include "mainwindow/viewport/viewport3d.h"
#include "mainwindow/window/main_menus.h"
#include "mainwindow/window/main_project.h"
#include "model/mapping_zone.h"
#include "platform/picture_decoder.h"
#include "platform/service_registry.h"

namespace lumira {
namespace {

using test::MainFormTest;

void Screenshot(TMainForm& form, const char* name) {
  const char* folder = std::getenv("LUMIRA_SCREENSHOT_DIR");
  if (folder == nullptr) return;
  form.Viewport3D1().update();
  QTest::qWait(300);
  form.screen()->grabWindow(0).save(QString(folder) + "/" + name);
}

class ProjectWindowTest : public MainFormTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
    form = StartedForm();
    form->ReadLibraryFiles();
    form->OrganizeCabinetModels();
    form->resize(1600, 1000);
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(test::PumpUntil([&] { return form->isActiveWindow(); }));
  }
  // Counts of what the project holds: single cabinets, zones, layers.
  std::array<int, 3> Counts() const {
    return {form->AcousticProject().NCabinets(), form->AcousticProject().NMappingZones(),
            form->Document().Layers().Count()};
  }

  TQtUiQueue queue_;
  TScopedService<TUiQueue> queueScope_{UiQueueSlot(), queue_};
  TScopedService<TMessagePump> pumpScope_{MessagePumpSlot(), queue_};
  ScopedService<IPictureDecoder> pictures_{std::make_shared<TQtPictureDecoder>()};
  ScopedService<ITextRasterizer> text_{std::make_shared<TQtTextRasterizer>()};
  std::unique_ptr<TMainForm> form;
};

TEST_F(ProjectWindowTest, TheDemoTemplateOpensSavesAndOpensAgain) {
  TProjectCommands& commands = form->ProjectFiles().Commands();
  const auto demoHall = form->Folders().TemplatesPath() / "Demo Hall.L3DPrj";
  ASSERT_TRUE(commands.OpenFile(demoHall));
  EXPECT_EQ(Counts(), (std::array<int, 3>{2, 1, 1}));
  EXPECT_EQ(form->AcousticProject().MappingZones[0]->Name, "Floor");
  EXPECT_EQ(form->AcousticProject().InstallationName, "Demo Hall");
  EXPECT_FALSE(form->Document().IsProjectModified());
  EXPECT_TRUE(form->windowTitle().contains("Demo Hall.L3DPrj"));
  Screenshot(*form, "project_demo_hall_opened.png");

  const auto saved = home_.Base().documents / "Hall.L3DPrj";
  std::filesystem::create_directories(saved.parent_path());
  ASSERT_TRUE(commands.SaveTo(saved));
  EXPECT_TRUE(form->windowTitle().contains("Hall.L3DPrj"));
  EXPECT_EQ(form->MRU().front(), saved.string());
  QMenu* recent = form->Menus().Menu("ReOpenItem");
  ASSERT_NE(recent, nullptr);
  ASSERT_FALSE(recent->actions().isEmpty());
  EXPECT_EQ(recent->actions().front()->text().toStdString(), saved.string());

  ASSERT_TRUE(commands.NewProject());
  EXPECT_EQ(Counts(), (std::array<int, 3>{0, 0, 1}));
  recent->actions().front()->trigger();
  EXPECT_EQ(Counts(), (std::array<int, 3>{2, 1, 1}));
  EXPECT_EQ(form->Document().ActiveProjectFileName(), saved.string());
  Screenshot(*form, "project_hall_reopened.png");
}

}  // namespace
}  // namespace lumira
