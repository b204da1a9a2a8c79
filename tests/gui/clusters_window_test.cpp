// Clusters and columns in a real window: a demo model chosen from the
// model menu opened by "Add Cluster" makes a cluster with its tab, editor,
// rows and meshes, and its quantity typed in its editor rebuilds them; a
// column picked in the library grows from its editor and takes a beam.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QRegularExpression>
#include <QCheckBox>
#include <QScrollBar>
#include "clusters/cab_cluster_row_presenter.h"
#include "editors/cluster/cab_cluster_frame.h"
#include "editors/kit/rows_in_sight.h"
#include "model/cabinet.h"

#include "demo_library.h"
#include "dialogs/texture_pick_form.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/screenshots.h"
#include "support_qt/widget_input.h"
#include "qtplatform/qt_picture_decoder.h"
#include "viewport/viewport3d.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/commands/main_menus.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cluster.h"
#include "platform/service_registry.h"

namespace lumira {
namespace {

using test::MainFormTest;
using test::SaveWidget;
using test::TypeIn;
using test::WhenModalShows;

// A started window with the library on disk read, showing `tab`. No
// activation is awaited: other windows may hold it while tests run side by
// side.
class ClusterWindowTest : public MainFormTest {
protected:
  std::unique_ptr<TMainForm> FormOnTab(TMainTab tab) {
    auto form = StartedForm();
    form->ReadLibraryFiles();
    form->OrganizeCabinetModels();
    form->resize(1000, 700);
    form->ShowMainTab(tab);
    return form;
  }
  std::filesystem::path LibraryRoot() const { return home_.Base().dataHome / "Lumira3D"; }
  // The demo point-source model's first entry (LD-P12) picked from the
  // models' menu of "New Cluster".
  static void AddDemoCluster(TMainForm& form) {
    QMenu* models = form.Menus().Menu("PopupModels");
    QTest::mouseClick(form.findChild<QToolButton*>("NewClusterB"), Qt::LeftButton);
    ASSERT_TRUE(test::PumpUntil([&] { return models->isVisible(); }, 2000));
    QMenu* family = models->findChild<QMenu*>("DemoPointFamilyItem");
    ASSERT_NE(family, nullptr);
    models->hide();
    family->actions().at(0)->trigger();
  }
  ScopedService<IPictureDecoder> pictures_{std::make_shared<TQtPictureDecoder>()};
};

TEST_F(ClusterWindowTest, ADemoClusterIsAddedFromTheModelMenuAndGrowsFromItsEditor) {
  ASSERT_TRUE(demo::WriteDemoLibrary(LibraryRoot()));
  auto form = FormOnTab(TMainTab::LineArray);
  ASSERT_NO_FATAL_FAILURE(AddDemoCluster(*form));
  ASSERT_EQ(form->AcousticProject().NClusters(), 1);
  auto& cluster = static_cast<TCluster&>(*form->AcousticProject().Clusters[0]);
  EXPECT_EQ(cluster.NCabinets(), 2);
  TGroupTabControl& tabs = form->ClusterTabs().LineArrayTabControl();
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
  SaveWidget(*form, "cluster.png");
}

// A cluster of 2,000 cabinets: its list holds widgets only for the rows in
// sight and a screenful around them; scrolled to the end it shows the last
// cabinet's row; a row keeping the focus while it scrolls away stays, and
// what is done in it goes to its own cabinet.
TEST_F(ClusterWindowTest, AClusterOfThousandsOfCabinetsBuildsOnlyTheRowsInSight) {
  ASSERT_TRUE(demo::WriteDemoLibrary(LibraryRoot()));
  auto form = FormOnTab(TMainTab::LineArray);
  ASSERT_NO_FATAL_FAILURE(AddDemoCluster(*form));
  auto& cluster = static_cast<TCluster&>(*form->AcousticProject().Clusters[0]);
  QWidget& editor = *form->ClusterTabs().LineArrayTabControl().widget(0);
  auto* horizontal = editor.findChild<QLineEdit*>("HQtyNB");
  ASSERT_TRUE(test::PumpUntil([&] { return horizontal->isVisible(); }, 2000));
  TypeIn(*horizontal, "20");
  auto* vertical = editor.findChild<QLineEdit*>("VQtyNB");
  TypeIn(*vertical, "100");
  vertical->clearFocus();  // commits once more: the rows are made again
  ASSERT_EQ(cluster.NCabinets(), 2000);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto* list = editor.findChild<TRowsInSight*>("FramedScrollBox");
  ASSERT_NE(list, nullptr);
  const int screenful = std::max(list->viewport()->height(), TRowsInSight::kMinSightRows * kCabClusterRowHeight);
  const int mostRows = 3 * screenful / kCabClusterRowHeight + 2;
  // The rows' class has no meta-object of its own: found by their names.
  const auto rows = [&] { return editor.findChildren<QFrame*>(QRegularExpression("^CabClusterFrame")); };
  const auto rowOf = [&](const TCabinet* cabinet) -> TCabClusterFr* {
    for (QFrame* frame : rows()) {
      auto* row = static_cast<TCabClusterFr*>(frame);
      if (row->Presenter().AsignedCabinet() == cabinet) return row;
    }
    return nullptr;
  };
  const auto builtRows = [&] { return static_cast<int>(rows().size()); };
  EXPECT_LE(builtRows(), mostRows);

  QScrollBar& bar = *list->verticalScrollBar();
  bar.setValue(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_LE(builtRows(), mostRows);
  QPointer<TCabClusterFr> first = rowOf(cluster.CabinetList.front());
  ASSERT_NE(first, nullptr);
  QPointer<QCheckBox> active = first->findChild<QCheckBox*>("ActiveCabCheckBox");
  form->activateWindow();
  active->setFocus();
  ASSERT_TRUE(test::PumpUntil([&] { return active.isNull() || active->hasFocus(); }, 2000));
  ASSERT_FALSE(active.isNull());

  bar.setValue(bar.maximum());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_LE(builtRows(), mostRows + 1);
  const TCabClusterFr* last = rowOf(cluster.CabinetList.back());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->findChild<QLabel*>("NCabLabel")->text().toStdString(),
            std::to_string(cluster.CabinetList.back()->ArrayCabinetPosID));
  EXPECT_TRUE(last->isVisible());

  ASSERT_FALSE(first.isNull()) << "the row with the focus stays while it is out of sight";
  QTest::keyClick(active, Qt::Key_Space);
  EXPECT_FALSE(cluster.CabinetList.front()->Active());
  EXPECT_TRUE(cluster.CabinetList.back()->Active());
  EXPECT_TRUE(cluster.CabinetList[1]->Active());
}

// "Add Beam Steering" opens the library picker on the steerable models;
// the demo column picked there stands in its tab with one cabinet of eight
// sources and one beam, and grows from its editor to take a second beam.
TEST_F(ClusterWindowTest, AColumnPickedInTheLibraryGrowsFromItsEditorAndTakesABeam) {
  ASSERT_TRUE(demo::WriteDemoLibrary(LibraryRoot()));
  auto form = FormOnTab(TMainTab::BeamSteering);
  bool picked = false;
  WhenModalShows([&](QWidget& modal) {
    auto* picker = dynamic_cast<TTexturePickForm*>(&modal);
    if (picker == nullptr) return;
    QListWidget& list = picker->LibListView();
    ASSERT_EQ(list.count(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    QTest::mouseClick(&picker->OkButton(), Qt::LeftButton);
    picked = true;
  });
  QTest::mouseClick(form->findChild<QToolButton*>("AddBeamSteeringB"), Qt::LeftButton);
  ASSERT_TRUE(picked);
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NBeamSteerings(), 1);
  auto* column = dynamic_cast<TBeamContainer*>(project.Beams[0].get());
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->Model()->ModelName(), "LD-V8");
  EXPECT_EQ(column->NCabinets(), 1);
  EXPECT_EQ(column->SingleBeams.size(), 1u) << "eight sources steer one beam";
  TGroupTabControl& tabs = form->ClusterTabs().BeamStTabControl();
  ASSERT_EQ(tabs.count(), 1);
  EXPECT_EQ(tabs.tabText(0), "Beam Steering 1");
  EXPECT_TRUE(form->Viewport3D1().Root().IsAncestorOf(column->GraphicalObject));

  auto* quantity = tabs.widget(0)->findChild<QLineEdit*>("VQtyNB");
  ASSERT_TRUE(test::PumpUntil([&] { return quantity->isVisible(); }, 2000));
  auto* addBeam = tabs.widget(0)->findChild<QPushButton*>("AddbeamButton");
  EXPECT_FALSE(addBeam->isVisible());
  TypeIn(*quantity, "2");
  quantity->clearFocus();
  EXPECT_EQ(column->NCabinets(), 2);
  ASSERT_TRUE(test::PumpUntil([&] { return addBeam->isVisible(); }, 2000));
  QTest::mouseClick(addBeam, Qt::LeftButton);
  ASSERT_EQ(column->SingleBeams.size(), 2u);
  EXPECT_FALSE(addBeam->isVisible()) << "two beams are the most sixteen sources steer";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the rows made before the beam
  auto* steering = tabs.widget(0)->findChild<QLineEdit*>("AngleBox");
  ASSERT_NE(steering, nullptr);
  TypeIn(*steering, "45");
  EXPECT_EQ(steering->text(), "30.0");
  // The small view of the column's layout is there; its expand path
  // does nothing.
  auto* view = tabs.widget(0)->findChild<QLabel*>("ViewportBeam");
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->pixmap().isNull());
  QTest::mouseClick(tabs.widget(0)->findChild<QToolButton*>("ExpandPath"), Qt::LeftButton);
  EXPECT_EQ(column->SingleBeams.size(), 2u);
  QTest::qWait(100);
  SaveWidget(*form, "column.png");

  // Back to one cabinet: the second beam goes with its row.
  TypeIn(*quantity, "1");
  quantity->clearFocus();
  EXPECT_EQ(column->SingleBeams.size(), 1u);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(tabs.widget(0)->findChildren<QFrame*>(QRegularExpression("^SingleBeamFrame")).size(), 1);
}

}  // namespace
}  // namespace lumira
