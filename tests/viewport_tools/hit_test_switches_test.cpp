// Which objects take the mouse: the input planes by view and in ruler
// mode, and the zones' surfaces in bulk.
#include "viewport_tools/hit_test_switches.h"

#include <gtest/gtest.h>

#include "engine/physical_space.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "platform/headless_ui_queue.h"
#include "platform/scene3d/dummy.h"

namespace lumira {
namespace {

// The 3D view uses the top plane. Ruler mode turns off all three planes whatever the view.
TEST(HitTestSwitches, OnlyTheCurrentViewsPlaneTakesPressesAndNoneInRulerMode) {
  TControl3D side, top, front;
  const TInputPlanes planes{&side, &top, &front};
  const struct {
    TViewType View;
    bool Side, Top, Front;
  } cases[] = {{TViewType::zeaSideView, true, false, false},
               {TViewType::zeaTopView, false, true, false},
               {TViewType::zeaThreeDView, false, true, false},
               {TViewType::zeaFrontView, false, false, true}};
  for (const auto& c : cases) {
    // The false argument means ruler mode is off, so only the plane of c.View takes presses.
    SetInputAxisAcordingViews(planes, c.View, false);
    EXPECT_EQ(side.HitTest(), c.Side);
    EXPECT_EQ(top.HitTest(), c.Top);
    EXPECT_EQ(front.HitTest(), c.Front);
    SetInputAxisAcordingViews(planes, c.View, true);
    EXPECT_FALSE(side.HitTest() || top.HitTest() || front.HitTest());
  }
  // Switches all three planes on at once, without regard to any view.
  SetInputAxesHitTest(planes, true);
  EXPECT_TRUE(side.HitTest() && top.HitTest() && front.HitTest());
}

TEST(HitTestSwitches, ZonesSurfacesSwitchTogether) {
  THeadlessUi ui;
  TPhysicalSpace space;
  auto project = std::make_unique<TAcousticProject>(space);
  project->SetContinuousRender(false);
  TDummy scene;
  for (int i = 0; i < 2; ++i) {
    TMappingZone* zone = TMappingZone::Create(space, *project, "Zone", {1, 0, 2}, {0, 0, 0}, 6, 4, 0.2,
                                              TSurfaceType::zeaRectangle);
    // Gives each zone a surface in scene, which ZoneSurface reads back below.
    BuildZoneObject(*project, *zone, scene);
  }
  // The bulk setters apply to every zone in MappingZones; the loop below checks both zones.
  SetZonesHitTest(*project, false);
  SetZonesAutoCapture(*project, true);
  for (const auto& zone : project->MappingZones) {
    EXPECT_FALSE(ZoneSurface(*zone)->HitTest());
    EXPECT_TRUE(ZoneSurface(*zone)->AutoCapture());
  }
  SetZonesHitTest(*project, true);
  // Switching back on reaches the second zone too, not only the first.
  EXPECT_TRUE(ZoneSurface(*project->MappingZones[1])->HitTest());
  // The scene's children are deleted before the project is freed, and the headless queue is run
  // once both are gone.
  scene.DeleteChildren();
  project->FreeClass();
  ui.ProcessMessages();
}

}  // namespace
}  // namespace lumira
