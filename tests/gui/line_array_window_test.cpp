// Line arrays in the real window on the demo library: an array built in
// the Array Setup Wizard hangs in the scene with its tab and rows, a new
// splay moves the chain below it, and the Mechanical Info window shows its
// mechanics. With LUMIRA_SCREENSHOTS set, pictures of each step are saved
// there.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>

#include "arrays/cab_array_row_presenter.h"
#include "demo_library.h"
#include "editors/array/cab_array_frame.h"
#include "editors/array/line_array_config_frame.h"
#include "editors/mechanics/mechanical_form.h"
#include "editors/wizard/wizard_array_form.h"
#include "gui/main_form_fixture.h"
#include "gui/qt_test_environment.h"
#include "mainwindow/qtplatform/qt_picture_decoder.h"
#include "mainwindow/viewport/viewport3d.h"
#include "mainwindow/views/view_controller.h"
#include "mainwindow/window/main_actions.h"
#include "mainwindow/window/main_arrays.h"
#include "model/cab_array.h"
#include "platform/service_registry.h"

namespace lumira::test {
namespace {

// Saves a picture of the widget when a folder for them is given.
void Shot(QWidget& widget, const char* name) {
  const char* folder = std::getenv("LUMIRA_SCREENSHOTS");
  if (folder == nullptr) return;
  std::filesystem::create_directories(folder);
  widget.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

void Click(QWidget& parent, const char* name) {
  auto* button = parent.findChild<QAbstractButton*>(name);
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Drives the wizard: flown, the line element six times, no other model.
void BuildSixFlown(TWizardArrayForm& wizard) {
  Click(wizard, "FlownButton");
  Click(wizard, "NextB0");
  ASSERT_TRUE(PumpUntil([&] { return wizard.PageShown() == 2 && wizard.ListView().count() > 0; }));
  auto* quantity = wizard.findChild<QLineEdit*>("QuantityBox");
  quantity->setFocus();
  quantity->selectAll();
  QTest::keyClicks(quantity, "6");
  QTest::keyClick(quantity, Qt::Key_Return);
  QListWidget& list = wizard.ListView();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
  ASSERT_TRUE(PumpUntil([&] { return wizard.Wizard().Array()->NCabinets() == 6; }));
  PumpUntil([] { return false; }, 300);
  Shot(wizard, "1-wizard");
  Click(wizard, "NextB1");
  ASSERT_TRUE(PumpUntil([&] { return wizard.PageShown() == 3; }));
  Click(wizard, "Button2");
}

TEST_F(MainFormTest, AnArrayFromTheWizardHangsInTheSceneFollowsItsSplaysAndShowsItsMechanics) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  ASSERT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
  auto form = StartedForm();
  form->ReadLibraryFiles();
  form->OrganizeCabinetModels();
  form->resize(1500, 950);
  QAction* add = form->Actions().Find("AddLineArrayAction");
  ASSERT_TRUE(add->isEnabled());
  bool driven = false;
  WhenModalShows([&](QWidget& modal) {
    if (auto* wizard = dynamic_cast<TWizardArrayForm*>(&modal)) BuildSixFlown(*wizard);
    driven = true;
  });
  add->trigger();
  ASSERT_TRUE(driven);

  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NCabArrays(), 1);
  auto& array = static_cast<TCabArray&>(*project.CabArrays.front());
  EXPECT_EQ(array.NCabinets(), 6);
  EXPECT_FLOAT_EQ(array.Position().X, 1);
  ASSERT_NE(array.GraphicalObject, nullptr);
  EXPECT_TRUE(form->Viewport3D1().Root().IsAncestorOf(array.GraphicalObject));
  QTabWidget& tabs = form->LineArrays().LineArrayTabControl();
  ASSERT_EQ(tabs.count(), 1);
  EXPECT_EQ(tabs.tabText(0).toStdString(), "Array 1");
  auto* editor = dynamic_cast<TLineArrayConfigFr*>(tabs.widget(0));
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->RowWidgets().size(), 6u);
  form->Actions().Find("ShowArrayItem")->trigger();
  form->Views().SideViewActionExecute();
  TBoundingBox box = array.GlobalBounds();
  form->Views().ZoomToObjectBClick(&box);
  PumpUntil([] { return false; }, 300);
  Shot(*form, "2-array-in-scene");

  // A wider splay under the third cabinet swings the three below it.
  const TControl3D* last = array.CabinetList.back()->GraphicalObject;
  const TPoint3D before = last->AbsolutePosition();
  auto* splay = editor->RowWidgets()[2]->findChild<QComboBox*>("RotCabComboB");
  ASSERT_NE(splay, nullptr);
  splay->setCurrentIndex(splay->count() - 1);
  EXPECT_FLOAT_EQ(array.CabinetList[2]->RotationAngle().Z, 10.0f);
  const TPoint3D after = last->AbsolutePosition();
  EXPECT_GT(before.Distance(after), 0.05f);
  EXPECT_LT(after.Distance(array.CabinetList.back()->AbsolutePosition()), 1e-3f);
  PumpUntil([] { return false; }, 300);
  Shot(*form, "3-splay-changed");

  // Mechanical Info on the array, and nothing of it left in the project.
  bool shown = false;
  WhenModalShows([&](QWidget& modal) {
    if (auto* mechanics = dynamic_cast<TMechanicalForm*>(&modal)) {
      PumpUntil([] { return false; }, 400);
      const std::string text = mechanics->findChild<QPlainTextEdit*>("Memo")->toPlainText().toStdString();
      EXPECT_NE(text.find("CLUSTER ELEMENTS"), std::string::npos);
      EXPECT_NE(text.find("    1\t= Frame :   LD-L10 Frame"), std::string::npos);
      Shot(*mechanics, "4-mechanical-info");
      shown = true;
      mechanics->reject();
    }
  });
  Click(*editor, "MechanicalViewB");
  EXPECT_TRUE(shown);
  EXPECT_EQ(project.NCabArrays(), 1);
  EXPECT_EQ(tabs.count(), 1);
}

}  // namespace
}  // namespace lumira::test
