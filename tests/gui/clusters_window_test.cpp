// Clusters and columns in a real window: a demo model chosen from the
// model menu opened by "Add Cluster" makes a cluster with its tab, editor,
// rows and meshes, and its quantity typed in its editor rebuilds them; a
// column of a steerable model grows from its editor and takes a beam.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QRegularExpression>
#include <cstdlib>

#include "demo_library.h"
#include "demo_models.h"
#include "files/byte_writer.h"
#include "files/cabinet_file.h"
#include "files/file_io.h"
#include "gui/main_form_fixture.h"
#include "gui/qt_test_environment.h"
#include "mainwindow/qtplatform/qt_picture_decoder.h"
#include "mainwindow/viewport/viewport3d.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_menus.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cluster.h"
#include "model/models_detected.h"
#include "platform/service_registry.h"

namespace lumira {
namespace {

using test::MainFormTest;

// Saves a picture of the window when LUMIRA_SCREENSHOTS names a folder.
void Screenshot(QWidget& window, const char* name) {
  if (const char* folder = std::getenv("LUMIRA_SCREENSHOTS")) {
    window.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
  }
}

// The demo library and a copy of its point source whose beams can be
// steered, "LD-P12S".
void WriteLibraryWithSteerableModel(const std::filesystem::path& root) {
  ASSERT_TRUE(demo::WriteDemoLibrary(root));
  rCabinetFile steerable = demo::DemoCabinets().at(0).Record;
  steerable.Header.ModelName.SetText("LD-P12S");
  steerable.GlobalStaticData.AllowsBeamSteering = 1;
  ByteWriter out;
  ASSERT_TRUE(EncodeCabinetFile(steerable, out));
  ASSERT_TRUE(SaveFileAtomically(root / "Cabinets" / "LD-P12S.cabinet", out.Bytes()));
}

// Types `text` into the edit and presses Enter.
void TypeIn(QLineEdit& edit, const char* text) {
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, text);
  QTest::keyClick(&edit, Qt::Key_Return);
}

// A started window with the library on disk read, showing `tab`. No
// activation is awaited: other windows may hold it while tests run side by
// side.
class ClusterWindowTest : public MainFormTest {
protected:
  std::unique_ptr<TMainForm> FormOnTab(TMainTab tab) {
    auto form = StartedForm();
    form->ReadLibraryFiles();
    form->OrganizeCabinetModels();
    form->resize(1400, 900);
    form->ShowMainTab(tab);
    return form;
  }
  std::filesystem::path LibraryRoot() const { return home_.Base().dataHome / "Lumira3D"; }
  ScopedService<IPictureDecoder> pictures_{std::make_shared<TQtPictureDecoder>()};
};

TEST_F(ClusterWindowTest, ADemoClusterIsAddedFromTheModelMenuAndGrowsFromItsEditor) {
  ASSERT_TRUE(demo::WriteDemoLibrary(LibraryRoot()));
  auto form = FormOnTab(TMainTab::LineArray);

  QMenu* models = form->Menus().Menu("PopupModels");
  QTest::mouseClick(form->findChild<QToolButton*>("NewClusterB"), Qt::LeftButton);
  ASSERT_TRUE(test::PumpUntil([&] { return models->isVisible(); }, 2000));
  QMenu* family = models->findChild<QMenu*>("DemoPointFamilyItem");
  ASSERT_NE(family, nullptr);
  models->hide();
  family->actions().at(0)->trigger();  // LD-P12
  ASSERT_EQ(form->AcousticProject().NClusters(), 1);
  auto& cluster = static_cast<TCluster&>(*form->AcousticProject().Clusters[0]);
  EXPECT_EQ(cluster.NCabinets(), 2);
  QTabWidget& tabs = form->ClusterTabs().LineArrayTabControl();
  ASSERT_EQ(tabs.count(), 1);
  EXPECT_EQ(tabs.tabText(0), "Cluster 1");
  EXPECT_TRUE(form->Viewport3D1().Root().IsAncestorOf(cluster.GraphicalObject));

  auto* quantity = tabs.widget(0)->findChild<QLineEdit*>("HQtyNB");
  ASSERT_TRUE(test::PumpUntil([&] { return quantity->isVisible(); }, 2000));
  EXPECT_EQ(quantity->text(), "2");
  TypeIn(*quantity, "3");
  EXPECT_EQ(cluster.NCabinets(), 3);
  // Leaving the field commits once more, which rebuilds the rows again.
  quantity->clearFocus();
  EXPECT_EQ(cluster.GraphicalObject->ChildrenCount(), 3u);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const auto rows = tabs.widget(0)->findChildren<QFrame*>(QRegularExpression("^CabClusterFrame"));
  ASSERT_EQ(rows.size(), 3);
  QPointer<QFrame> last = rows.back();
  EXPECT_TRUE(test::PumpUntil([&] { return last && last->isVisible(); }, 2000));
  QTest::qWait(100);
  Screenshot(*form, "cluster");
}

TEST_F(ClusterWindowTest, AColumnGrowsFromItsEditorAndTakesABeam) {
  WriteLibraryWithSteerableModel(LibraryRoot());
  auto form = FormOnTab(TMainTab::BeamSteering);
  const auto model = form->AcousticProject().ModelsDetected->FindModel("LD-P12S", "");
  ASSERT_NE(model, nullptr);
  TBeamContainer* column = form->ClusterTabs().Clusters().CreateBeamSteering(model->ModelID);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->NCabinets(), 1);
  EXPECT_TRUE(column->SingleBeams.empty()) << "two sources steer no beam";
  QTabWidget& tabs = form->ClusterTabs().BeamStTabControl();
  ASSERT_EQ(tabs.count(), 1);
  EXPECT_EQ(tabs.tabText(0), "Beam Steering 1");

  auto* quantity = tabs.widget(0)->findChild<QLineEdit*>("VQtyNB");
  ASSERT_TRUE(test::PumpUntil([&] { return quantity->isVisible(); }, 2000));
  TypeIn(*quantity, "3");
  quantity->clearFocus();
  EXPECT_EQ(column->NCabinets(), 3);
  auto* addBeam = tabs.widget(0)->findChild<QPushButton*>("AddbeamButton");
  ASSERT_TRUE(test::PumpUntil([&] { return addBeam->isVisible(); }, 2000));
  QTest::mouseClick(addBeam, Qt::LeftButton);
  ASSERT_EQ(column->SingleBeams.size(), 1u);
  EXPECT_FALSE(addBeam->isVisible()) << "one beam is the most six sources steer";
  auto* steering = tabs.widget(0)->findChild<QLineEdit*>("AngleBox");
  ASSERT_NE(steering, nullptr);
  TypeIn(*steering, "45");
  EXPECT_EQ(steering->text(), "30.0");
  QTest::qWait(100);
  Screenshot(*form, "column");
}

}  // namespace
}  // namespace lumira
