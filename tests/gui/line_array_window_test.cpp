// Line arrays in the real window on the demo library: an array built in
// the Array Setup Wizard hangs in the scene with its tab and rows, a new
// splay moves the chain below it, and the Mechanical Info window shows its
// mechanics, which the report prints with the window's picture; on the
// demo hall at the window's first size, the Line Arrays page shows its
// commands and rows whole and the automatic splay aims the array at the
// floor; at the window's smallest size the editor stands whole. With LUMIRA_SCREENSHOT_DIR set, pictures of each step
// are saved
// there.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest/QTest>
#include <algorithm>
#include <filesystem>
#include <regex>

#include "arrays/cab_array_row_presenter.h"
#include "demo_library.h"
#include "editors/array/cab_array_frame.h"
#include "editors/array/line_array_config_frame.h"
#include "editors/mechanics/mechanical_form.h"
#include "editors/wizard/wizard_array_form.h"
#include "support_qt/array_wizard_driver.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/screenshots.h"
#include "support_qt/widget_input.h"
#include "layers/layer_operations.h"
#include "mainwindow/commands/main_menus.h"
#include "scene/ze_layer.h"
#include "qtplatform/qt_picture_decoder.h"
#include "viewport/qt_text_rasterizer.h"
#include "scene/text3d.h"
#include "viewport/viewport3d.h"
#include "views/view_controller.h"
#include "mainwindow/commands/main_actions.h"
#include "editors/kit/tab_strip.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/report_mechanics.h"
#include "arrays/auto_splay.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "zones/zones.h"
#include "platform/headless_file_dialogs.h"
#include "platform/number_text.h"
#include "platform/service_registry.h"
#include "report/layout/report_pictures.h"
#include "report/poppler.h"

namespace lumira::test {
namespace {

void Click(QWidget& parent, const char* name) { ASSERT_TRUE(PressWhenShown(parent, name)) << name; }

// Types `text` into the named edit of `parent` and leaves it with Tab.
void TypeIn(QWidget& parent, const char* name, const char* text) {
  auto* edit = parent.findChild<QLineEdit*>(name);
  ASSERT_NE(edit, nullptr) << name;
  test::TypeIn(*edit, text);
}

// Whether the widget shows whole inside `window`, not lower than it can
// be, a button as wide as its text asks.
bool Whole(const QWidget& widget, const QWidget& window) {
  const QRect place(widget.mapTo(&window, QPoint(0, 0)), widget.size());
  QRect inside = window.rect();
  for (const QWidget* p = widget.parentWidget(); p != &window && p != nullptr; p = p->parentWidget()) {
    inside &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
  }
  const bool button = dynamic_cast<const QAbstractButton*>(&widget) != nullptr;
  return inside.contains(place) && widget.height() >= widget.minimumSizeHint().height() &&
         (!button || widget.width() >= widget.sizeHint().width());
}

// The page's commands and the editor's controls, and with `rows` its
// cabinet rows, that are not whole in the window.
std::vector<std::string> CutControls(const QWidget& form, const TLineArrayConfigFr& editor, bool rows) {
  std::vector<std::string> cut;
  for (const char* name : {"NewArrayB", "AutoSplayB", "NewClusterB", "OpenLibSystemB", "ExplodeClusterB",
                           "RemoveButton", "AutoSplayArrayB", "MechanicalViewB", "RemoveArrayCabB", "EditArrayCabB",
                           "RotYNumberBox", "RotZNumberBox", "FlownFromCB", "ArraySelY"}) {
    auto* control = form.findChild<QWidget*>(name);
    if (control == nullptr || !Whole(*control, form)) cut.emplace_back(name);
  }
  for (TCabArrayFr* row : editor.RowWidgets()) {
    if (rows && !Whole(*row, form)) cut.push_back(row->objectName().toStdString());
  }
  return cut;
}

// The labels of the mechanics picture that pass an edge of `view`'s
// picture, as "left,top,right,bottom" boxes.
std::vector<std::string> LabelsPastTheEdges(const TMechanicsScene& scene, const TViewProjection& view) {
  std::vector<std::string> cut;
  const auto w = static_cast<float>(view.Width());
  const auto h = static_cast<float>(view.Height());
  for (const TRectF& box : scene.LabelBoxes(view)) {
    if (box.Left < 0 || box.Top < 0 || box.Right > w || box.Bottom > h)
      cut.push_back(std::to_string(box.Left) + "," + std::to_string(box.Top) + "," + std::to_string(box.Right) +
                    "," + std::to_string(box.Bottom));
  }
  return cut;
}

// The window's picture and text services for a window on the demo library.
class LineArrayWindowTest : public MainFormTest {
protected:
  ScopedService<IPictureDecoder> pictures_{std::make_shared<TQtPictureDecoder>()};
  ScopedService<ITextRasterizer> texts_{std::make_shared<TQtTextRasterizer>()};
};

TEST_F(LineArrayWindowTest, AnArrayFromTheWizardHangsInTheSceneFollowsItsSplaysAndShowsItsMechanics) {
  auto form = FormOnDemoLibrary(1500, 950);
  QAction* add = form->Actions().Find("AddLineArrayAction");
  ASSERT_TRUE(add->isEnabled());
  bool driven = false;
  WhenModalShows([&](QWidget& modal) {
    if (auto* wizard = dynamic_cast<TWizardArrayForm*>(&modal)) BuildFlownArray(*wizard, 6, "1-wizard.png");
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
  TGroupTabControl& tabs = form->LineArrays().LineArrayTabControl();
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
  test::SaveWidget(*form, "2-array-in-scene.png");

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
  test::SaveWidget(*form, "3-splay-changed.png");

  // Mechanical Info on the array, and nothing of it left in the project.
  bool shown = false;
  WhenModalShows([&](QWidget& modal) {
    if (auto* mechanics = dynamic_cast<TMechanicalForm*>(&modal)) {
      PumpUntil([] { return false; }, 400);
      const auto* memo = mechanics->findChild<QPlainTextEdit*>("Memo");
      EXPECT_EQ(memo->font().pointSize(), 12);
      const std::string text = memo->toPlainText().toStdString();
      EXPECT_NE(text.find("CLUSTER ELEMENTS"), std::string::npos);
      EXPECT_NE(text.find("    1\t= Frame :   LD-L10 Frame"), std::string::npos);
      // Every label whole in the window's picture, the heights' values too.
      TMechanicsScene& scene = mechanics->Scene();
      EXPECT_GE(scene.LabelBoxes(mechanics->Viewport().Projection()).size(), 8u);
      EXPECT_EQ(LabelsPastTheEdges(scene, mechanics->Viewport().Projection()), std::vector<std::string>{});
      test::SaveWidget(*mechanics, "4-mechanical-info.png");
      shown = true;
      mechanics->reject();
    }
  });
  Click(*editor, "MechanicalViewB");
  EXPECT_TRUE(shown);
  EXPECT_EQ(project.NCabArrays(), 1);
  EXPECT_EQ(tabs.count(), 1);

  // The report's picture of the array is the window's, drawn off screen.
  TWindowReportMechanics source(form->LineArrays().Mechanics());
  const auto size = MechanicsPictureSize(array.NCabinets());
  ASSERT_TRUE(size.has_value());
  {
    const TRestoreGuard guard = source.ShowArray(array);
    const TBitmap picture = source.Picture(size->Width, size->Height);
    ASSERT_EQ(picture.Width(), size->Width);
    TMechanicsScene& scene = form->LineArrays().Mechanics().Scene();
    const TViewProjection view(scene.Camera(), size->Width, size->Height);
    EXPECT_EQ(LabelsPastTheEdges(scene, view), std::vector<std::string>{});
    const auto& pixels = picture.Pixels();
    const TAlphaColor corner = pixels.front();
    EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [corner](TAlphaColor c) { return c != corner; }), 1000);
    test::SaveImage(QImage(reinterpret_cast<const uchar*>(pixels.data()), picture.Width(), picture.Height(),
                           QImage::Format_ARGB32),
                    "5-report-mechanics.png");
  }
  EXPECT_EQ(form->LineArrays().Mechanics().Presenter().ShownArray(), nullptr);
  THeadlessFileDialogs files;
  const TScopedFileDialogs scopedFiles(files);
  const std::filesystem::path target = home_.Base().dataHome / "arrays-report";
  files.ScriptSave(target.string());
  form->Actions().Find("SaveReportAction")->trigger();
  const std::string file = target.string() + ".pdf";
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::string text = PdfText(file);
  EXPECT_NE(text.find("Line Array 1 : No Name"), std::string::npos) << text;
  const std::regex mechanicsImage(" " + std::to_string(size->Width) + " +" + std::to_string(size->Height) + " ");
  EXPECT_TRUE(std::regex_search(PdfImages(file), mechanicsImage)) << PdfImages(file);
}

// At the window's first size (1000 x 700), beside a floor the size of the
// demo hall's: the page's commands and the editor's buttons are whole, six
// rows show, and the editor's "AutoSplay" tilts the array down onto the
// floor and turns every cabinet, within its model's angles, toward it.
TEST_F(LineArrayWindowTest, AutoSplayFromTheEditorAimsAWizardArrayAtTheDemoFloor) {
  auto form = FormOnDemoLibrary(1000, 700);
  TNewZone spec;
  spec.Name = "Floor";
  spec.Position = {-12, 0, 15};
  spec.Width = 24;
  spec.Depth = 26;
  TMappingZone* floor = form->Zones().Zones().CreateMappingZone(spec);
  ASSERT_NE(floor, nullptr);
  floor->SetListenLevel(1.2f);
  TAcousticProject& project = form->AcousticProject();
  WhenModalShows([&](QWidget& modal) {
    if (auto* wizard = dynamic_cast<TWizardArrayForm*>(&modal)) BuildFlownArray(*wizard, 6);
  });
  form->Actions().Find("AddLineArrayAction")->trigger();
  ASSERT_EQ(project.NCabArrays(), 1);
  auto& array = static_cast<TCabArray&>(*project.CabArrays.front());
  form->Actions().Find("ShowArrayItem")->trigger();
  TGroupTabControl& tabs = form->LineArrays().LineArrayTabControl();
  auto* editor = dynamic_cast<TLineArrayConfigFr*>(tabs.widget(0));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return editor->isVisible(); }));

  // 9 m high beside the floor's left edge, halfway along it.
  TypeIn(*editor, "ArraySelX", "-14");
  TypeIn(*editor, "ArraySelZ", "15");
  TypeIn(*editor, "ArraySelY", "9");
  EXPECT_FLOAT_EQ(array.Position().Y, -9);
  // What is not whole once the window has taken its size and laid out.
  std::vector<std::string> cut;
  const auto findCut = [&] {
    cut = CutControls(*form, *editor, true);
    return form->size() == QSize(1000, 700) && cut.empty();
  };
  EXPECT_TRUE(PumpUntil(findCut, 3000)) << ::testing::PrintToString(cut);

  // A tilt typed first hangs the array from the pick point over its centre
  // of gravity (the wizard leaves it on its frame's hinge), as the aim then
  // leaves it.
  TypeIn(*editor, "RotZNumberBox", "-10");
  const std::size_t calls = dialogs_.CallCount();
  Click(*editor, "AutoSplayArrayB");
  EXPECT_EQ(dialogs_.CallCount(), calls) << dialogs_.Calls().back().text;
  EXPECT_LT(array.Tilt(), 0);
  EXPECT_EQ(editor->findChild<QLineEdit*>("RotZNumberBox")->text().toStdString(), FormatNumber(array.Tilt(), "0.00"));
  const std::vector<TCabArrayFr*> rows = editor->RowWidgets();
  ASSERT_EQ(rows.size(), array.CabinetList.size());
  bool turned = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const TCabinet& cabinet = *array.CabinetList[i];
    TPoint3D local;
    TPoint3D hit;
    EXPECT_TRUE(CabinetRayIntersectInZone(cabinet, *floor, local, hit));
    const auto* splay = rows[i]->findChild<QComboBox*>("RotCabComboB");
    EXPECT_EQ(splay->currentText().toStdString(), FormatGeneral(cabinet.RotationAngle().Z));
    turned = turned || cabinet.RotationAngle().Z != 0;
  }
  EXPECT_TRUE(turned);
  form->Views().SideViewActionExecute();
  PumpUntil([] { return false; }, 300);
  test::SaveWidget(*form, "6-autosplay-default-size.png");
}

// At the window's smallest size the page's commands and the editor's
// controls stand whole, the command that adds a cabinet under its full
// caption; the rows scroll in what height is left.
TEST_F(LineArrayWindowTest, TheEditorStandsWholeAtTheWindowsSmallestSize) {
  auto form = FormOnDemoLibrary(640, 480);
  const QSize smallest = form->minimumSize();
  ASSERT_EQ(form->size(), smallest);
  WhenModalShows([&](QWidget& modal) {
    if (auto* wizard = dynamic_cast<TWizardArrayForm*>(&modal)) BuildFlownArray(*wizard, 6);
  });
  form->Actions().Find("AddLineArrayAction")->trigger();
  form->Actions().Find("ShowArrayItem")->trigger();
  auto* editor = dynamic_cast<TLineArrayConfigFr*>(form->LineArrays().LineArrayTabControl().widget(0));
  ASSERT_NE(editor, nullptr);
  const auto* add = editor->findChild<QToolButton*>("EditArrayCabB");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->text().toStdString(), "Add another cabinet in the selected Array");
  EXPECT_EQ(add->toolTip().toStdString(), "Add one more cabinet to the Array");
  std::vector<std::string> cut;
  const auto whole = [&] {
    cut = CutControls(*form, *editor, false);
    return editor->isVisible() && form->size() == smallest && cut.empty();
  };
  EXPECT_TRUE(PumpUntil(whole, 3000)) << ::testing::PrintToString(cut);
  test::SaveWidget(*form, "7-editor-at-the-smallest-size.png");
}

// Arrays and clusters share one tab control, its texts in 12-point type:
// with the tabs Array 1, Cluster 1 and Array 2, removing the first array
// leaves Cluster 1 and Array 1 tagged with their places, and a click on
// the latter edits the array that was the second. The array's editor
// opens "Change to Layer"; a new array on a hidden layer is asked about.
TEST_F(LineArrayWindowTest, ArraysAndClustersShareTheTabsThatRemovalsRenumber) {
  auto form = FormOnDemoLibrary(1000, 700);
  const auto newArray = [&] {
    WhenModalShows([&](QWidget& modal) {
      if (auto* wizard = dynamic_cast<TWizardArrayForm*>(&modal)) BuildFlownArray(*wizard, 6);
    });
    form->Actions().Find("AddLineArrayAction")->trigger();
  };
  newArray();
  const auto model = form->Library().Lookup().GetCabModelByName("LD-P12", "");
  ASSERT_NE(model, nullptr);
  TCluster* cluster = form->ClusterTabs().Clusters().NewCluster(model->ModelID);
  ASSERT_NE(cluster, nullptr);
  newArray();
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NCabArrays(), 2);
  auto* second = static_cast<TCabArray*>(project.CabArrays[1].get());
  TGroupTabControl& tabs = form->LineArrays().LineArrayTabControl();
  ASSERT_EQ(tabs.count(), 3);
  EXPECT_EQ(tabs.Strip().font().pointSize(), 12);
  EXPECT_EQ(tabs.tabText(1).toStdString(), "Cluster 1");

  form->LineArrays().Arrays().RemoveArray(static_cast<TCabArray*>(project.CabArrays[0].get()));
  ASSERT_EQ(tabs.count(), 2);
  EXPECT_EQ(tabs.tabText(0).toStdString(), "Cluster 1");
  EXPECT_EQ(tabs.tabText(1).toStdString(), "Array 1");
  EXPECT_EQ(cluster->Tag(), 0);
  EXPECT_EQ(second->Tag(), 1);
  tabs.setCurrentIndex(0);
  form->Actions().Find("ShowArrayItem")->trigger();
  ASSERT_TRUE(PumpUntil([&] { return tabs.Strip().isVisible(); }));
  TTabStrip& strip = tabs.Strip();
  for (const QWidget* button : strip.ButtonsInSight()) {
    if (strip.TabAt(button->geometry().center()) == 1) QTest::mouseClick(const_cast<QWidget*>(button), Qt::LeftButton);
  }
  EXPECT_EQ(form->Document().ArrayInEdition(), second);
  PumpUntil([] { return false; }, 200);
  test::SaveWidget(*form, "7-array-and-cluster-tabs.png");

  // A press on the array's layer opens "Change to Layer" for the array, and
  // its editor shows the layer it went to.
  auto* editor = dynamic_cast<TLineArrayConfigFr*>(tabs.widget(1));
  ASSERT_NE(editor, nullptr);
  form->Actions().Find("AddLayerAction")->trigger();
  TZeLayer& stage = form->Document().SelectedLayer();
  QTest::mouseClick(editor->findChild<QWidget*>("LayerColorRect"), Qt::LeftButton);
  EXPECT_EQ(form->Document().PopupTagObject(TPopupTag::PopupChangeLayer).Control(), second);
  form->Menus().Menu("ChangeToLayerMenuItem")->actions().at(1)->trigger();  // "1: Layer 1"
  form->Menus().Menu("PopupChangeLayer")->hide();
  EXPECT_EQ(second->MyLayer(), &stage);
  EXPECT_EQ(editor->findChild<QLabel*>("LayerNameLabel")->text().toStdString(), stage.Name());

  // On a hidden active layer the window asks before the wizard opens; No
  // adds nothing.
  stage.SetVisible(false);
  bool wizardShown = false;
  WhenModalShows([&](QWidget& modal) {
    if (auto* wizard = dynamic_cast<TWizardArrayForm*>(&modal)) {
      wizardShown = true;
      wizard->reject();
    }
  });
  dialogs_.ScriptAnswer(TModalResult::mrNo);
  form->Actions().Find("AddLineArrayAction")->trigger();
  ASSERT_GT(dialogs_.CallCount(), 0u);
  EXPECT_EQ(dialogs_.Calls().back().text, kInvisibleLayerQuestion);
  EXPECT_FALSE(wizardShown);
  EXPECT_EQ(project.NCabArrays(), 1);
}

}  // namespace
}  // namespace lumira::test
