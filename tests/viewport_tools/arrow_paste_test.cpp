// The arrow keys moving the selection, and the end of a paste by Esc.
#include <gtest/gtest.h>

#include "document/document_fixture.h"
#include "scene/ze_layer.h"
#include "viewport_tools/arrow_move.h"
#include "viewport_tools/key_commands.h"
#include "viewport_tools/paste_state.h"

namespace lumira {
namespace {

// Move runs MoveSelectionByArrow on the fixture's document and keeps whatever text the function
// reports in message. It returns whether the selection was moved.
class ArrowMove : public DocumentFixture {
protected:
  bool Move(TViewType view, int key, double step) {
    return MoveSelectionByArrow(document, view, key, step, [this](const std::string& m) { message = m; });
  }
  // Stays empty until the function reports a text, such as the count of locked objects; each
  // report replaces the previous one.
  std::string message;
};

TEST_F(ArrowMove, TheStepFollowsTheViewInSceneAxes) {
  TCabinet* cabinet = Single();
  cabinet->SetPosition({1, -2, 3});
  document.SelectedObjList().Add(cabinet);
  // In the top view, Up adds the step to the depth: Z goes from 3 to 3.1.
  EXPECT_TRUE(Move(TViewType::zeaTopView, vk::Up, 0.1));
  EXPECT_NEAR(cabinet->Position().Z, 3.1f, 1e-5);
  // In the side view, Up subtracts from the scene's Y: -2 becomes -2.1.
  EXPECT_TRUE(Move(TViewType::zeaSideView, vk::Up, 0.1));
  EXPECT_NEAR(cabinet->Position().Y, -2.1f, 1e-5);
  // The 3D view has no arrow step, so nothing moves and the call returns false; the hit-point flag
  // is still on afterwards.
  EXPECT_FALSE(Move(TViewType::zeaThreeDView, vk::Up, 0.1));
  EXPECT_TRUE(project->CalcHitPointEnabled);
  TMappingZone* zone = Zone();
  document.SelectedObjList().Assign(std::vector<TZeControl3D*>{zone});
  const double y = zone->XYZBegin().Y;
  // The same side-view Up that lowered the cabinet's Position().Y raises the zone's XYZBegin().Y
  // by the step, here from y to y + 1.
  EXPECT_TRUE(Move(TViewType::zeaSideView, vk::Up, 1.0));
  EXPECT_NEAR(zone->XYZBegin().Y, y + 1.0, 1e-5);
}

// The rows of the moved objects follow the channel: each moved object's
// place is heard once per key, whatever its kind.
TEST_F(ArrowMove, EachMovedObjectsPlaceIsHeardOnce) {
  // Notifications are switched on so that the Changed events below reach the subscription.
  document.SetDisableOnChange(false);
  TCabinet* cabinet = Single();
  TMappingZone* zone = Zone();
  document.SelectedObjList().Assign(std::vector<TZeControl3D*>{cabinet, zone});
  std::vector<TControl3D*> heard;
  const TSubscription places = document.Subscribe([&heard](const TChange& change) {
    // Only Changed events that carry the Position field count, so each object has to appear
    // exactly once, in selection order.
    if (change.Kind == TChangeKind::Changed && (change.Fields & FieldBit::Position) != 0)
      heard.push_back(change.Object.Control());
  });
  EXPECT_TRUE(Move(TViewType::zeaTopView, vk::Right, 0.5));
  EXPECT_EQ(heard, (std::vector<TControl3D*>{cabinet, zone}));
}

TEST_F(ArrowMove, AnObjectLockedByItsLayerBlocksTheMoveLikeItsOwnLock) {
  TCabinet* free = Single();
  TCabinet* onLockedLayer = Single();
  TZeLayer layer;
  onLockedLayer->SetMyLayer(&layer);
  layer.SetIsLocked(true);
  document.SelectedObjList().Assign(std::vector<TZeControl3D*>{free, onLockedLayer});
  const TPoint3D before = free->Position();
  // A single locked member is enough to stop the whole move: the free cabinet keeps its position,
  // and the message counts 1.
  EXPECT_FALSE(Move(TViewType::zeaTopView, vk::Left, 1.0));
  EXPECT_EQ(message, "There are 1 objects Locked.  Cannot be moved");
  EXPECT_EQ(free->Position(), before);
  free->SetIsLocked(true);
  // The cabinet's own lock and its layer's lock are counted alike, so the message counts 2.
  EXPECT_FALSE(Move(TViewType::zeaTopView, vk::Left, 1.0));
  EXPECT_EQ(message, "There are 2 objects Locked.  Cannot be moved");
  // Detached so the cabinet no longer points at the local layer once that layer is destroyed at
  // the end of this body.
  onLockedLayer->SetMyLayer(nullptr);
}

TEST_F(ArrowMove, EscDuringAPasteRestoresEveryFlag) {
  document.SetDisableOnChange(false);
  TPasteState paste(document);
  paste.Begin();
  EXPECT_TRUE(paste.IsPasting());
  EXPECT_TRUE(paste.DuplicationCreated());
  EXPECT_TRUE(project->DontSumAllMaps.load());
  EXPECT_FALSE(project->AllowRendering.load());
  EXPECT_TRUE(document.DisableOnChange());
  int deleted = 0;
  // Cancel calls the deleter once for the duplicate that Begin created, then restores each flag
  // that Begin changed.
  paste.Cancel([&deleted] { ++deleted; });
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(paste.IsPasting());
  EXPECT_FALSE(paste.DuplicationCreated());
  EXPECT_FALSE(project->DontSumAllMaps.load());
  EXPECT_FALSE(project->DontCalcMICS.load());
  EXPECT_TRUE(project->CalcHitPointEnabled);
  EXPECT_TRUE(project->AllowRendering.load());
  EXPECT_TRUE(project->EventsEnabled());
  EXPECT_FALSE(document.DisableOnChange());
  paste.Cancel([&deleted] { ++deleted; });  // nothing left to cancel
  EXPECT_EQ(deleted, 1);
}

}  // namespace
}  // namespace lumira
