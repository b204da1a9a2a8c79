// What the Demo Hall's cabinets draw over their meshes in the real window,
// following the View menu's two items and the selection; the composed
// scene picture the screenshots and the report's scene pages take.

#include <gtest/gtest.h>

#include <QAction>

#include <map>

#include "support_qt/demo_window_fixture.h"
#include "viewport/viewport3d.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_report.h"
#include "model/cabinet.h"
#include "scene/model3d.h"
#include "sources/cabinet_object3d.h"
#include "viewport_tools/overlay_geometry.h"
#include "viewport_tools/selection.h"

namespace lumira {
namespace {

using test::DemoWindowTest;
using test::Screenshot;
using TCall = TRecordingContext::TCall;

class OverlaysWindowTest : public DemoWindowTest {
protected:
  void SetUp() override {
    DemoWindowTest::SetUp();
    ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
    ASSERT_GE(form->AcousticProject().NCabinets(), 1);
  }
  // The lines the first cabinet's mesh draws, by colour.
  std::map<TAlphaColor, int> LinesOfFirstCabinet() const {
    TModel3D* mesh = CabinetModel3D(*form->AcousticProject().Cabinets.front());
    EXPECT_NE(mesh, nullptr);
    if (mesh == nullptr || !mesh->OnRender) return {};
    TRecordingContext context;
    context.SetMatrix(mesh->AbsoluteMatrix());
    mesh->OnRender(*mesh, context);
    std::map<TAlphaColor, int> lines;
    for (const TCall& call : context.Calls) {
      if (call.Kind == TRecordingContext::TCallKind::Line) ++lines[call.Color];
    }
    return lines;
  }
  void Uncheck(const char* item) {
    QAction* action = form->Actions().Find(item);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isChecked());
    action->trigger();
  }
};

TEST_F(OverlaysWindowTest, CabinetsDrawThrowAndCoverageLinesAsTheMenuSays) {
  std::map<TAlphaColor, int> lines = LinesOfFirstCabinet();
  EXPECT_EQ(lines[kThrowLineColor], 1);
  EXPECT_EQ(lines[kWideCoverageColor] + lines[kNarrowCoverageColor], 4);
  Screenshot(*form, "overlays_demo_hall_lines.png");

  Uncheck("ShowCoverageItem");
  lines = LinesOfFirstCabinet();
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[kThrowLineColor], 1);
  Uncheck("ShowThrowItem");
  EXPECT_TRUE(LinesOfFirstCabinet().empty());

  // Selected, the cabinet still draws the twelve edges of its box.
  form->Selection().SelectAllCabsAction();
  lines = LinesOfFirstCabinet();
  int edges = 0;
  for (const auto& [color, n] : lines) edges += n;
  EXPECT_EQ(edges, 12);
  Screenshot(*form, "overlays_demo_hall_selected.png");
}

TEST_F(OverlaysWindowTest, TheSceneBitmapAndTheReportsScenePagesShowLegendAndCaptionStrip) {
  const QImage shot = form->Viewport3D1().MakeScreenshot();
  const QImage picture = form->GetSceneBMP();
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(picture.height(), shot.height() + 20);
  EXPECT_GT(picture.width(), shot.width());
  // The caption strip beside the text is the strip's grey.
  EXPECT_EQ(picture.pixel(picture.width() - 10, shot.height() + 10), qRgb(0x80, 0x80, 0x80));

  IReportSceneViews& views = form->Report().Sources().Views;
  const TRestoreGuard restore = views.PrepareForPictures(TViewType::zeaThreeDView);
  const TBitmap page = views.ViewPicture(TViewType::zeaTopView);
  const QImage top = form->Viewport3D1().MakeScreenshot();
  EXPECT_EQ(page.Height(), top.height() + 20);
  EXPECT_GT(page.Width(), top.width());
}

}  // namespace
}  // namespace lumira
