// Clusters in a real window: a demo model chosen from the model menu
// opened by "Add Cluster" makes a cluster with its tab, editor, rows and
// meshes; its quantity typed in its editor rebuilds them.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QRegularExpression>
#include <cstdlib>

#include "demo_library.h"
#include "gui/main_form_fixture.h"
#include "gui/qt_test_environment.h"
#include "mainwindow/qtplatform/qt_picture_decoder.h"
#include "mainwindow/viewport/viewport3d.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_menus.h"
#include "model/acoustic_project.h"
#include "model/cluster.h"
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

TEST_F(MainFormTest, ADemoClusterIsAddedFromTheModelMenuAndGrowsFromItsEditor) {
  ScopedService<IPictureDecoder> pictures(std::make_shared<TQtPictureDecoder>());
  ASSERT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
  auto form = StartedForm();
  form->ReadLibraryFiles();
  form->OrganizeCabinetModels();
  form->resize(1400, 900);
  form->ShowMainTab(TMainTab::LineArray);
  // No activation is awaited: other windows may hold it while tests run
  // side by side.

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
  quantity->setFocus();
  quantity->selectAll();
  QTest::keyClicks(quantity, "3");
  QTest::keyClick(quantity, Qt::Key_Return);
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

}  // namespace
}  // namespace lumira
