// A command on a selection of many objects costs in proportion to them:
// the locks, a move by the arrow keys, by a drag or by the Offsets window
// each pause the workers once, refresh the frames of the objects they
// changed once each (and no other frame), and let a view that shows every
// object at once lay out once, after the workers are back.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "document/document_fixture.h"
#include "support/command_watch.h"
#include "viewport_tools/arrow_move.h"
#include "viewport_tools/key_commands.h"
#include "viewport_tools/tool_fakes.h"

namespace lumira {
namespace {

class CommandCost : public DocumentFixture {
public:
  CommandCost() {
    for (int i = 0; i < 3; ++i) cabinets.push_back(test::ShownIn(scene, Single()));
    for (int i = 0; i < 2; ++i) zones.push_back(Zone());
    ornament = test::ShownIn(scene, Ornament());
    for (TZeControl3D* object : Selected()) rig.selection.Append(*object);
    // Neither selected nor a zone: no command here changes it.
    bystander = test::ShownIn(scene, Single());
  }
  ~CommandCost() override { scene.DeleteChildren(); }

  std::vector<TZeControl3D*> Selected() const {
    return {cabinets[0], cabinets[1], cabinets[2], zones[0], zones[1], ornament};
  }
  std::vector<TZeControl3D*> All() const {
    std::vector<TZeControl3D*> all = Selected();
    all.push_back(bystander);
    return all;
  }

  TDummy scene;
  test::TProjectBuilders builders{*project};
  test::TSelectionRig rig{document, builders};
  std::vector<TCabinet*> cabinets;
  std::vector<TMappingZone*> zones;
  TOrnament* ornament = nullptr;
  TCabinet* bystander = nullptr;
};

TEST_F(CommandCost, EachCommandPausesOnceAndRefreshesTheFramesOfWhatItChangedOnce) {
  struct TCase {
    const char* Name;
    std::function<void(CommandCost&)> Before;  // not watched
    std::function<void(CommandCost&)> Command;
    // The objects changed, as indices of the selection.
    std::vector<int> Changed;
  };
  const auto lock = [](CommandCost& t) { t.rig.edit.LockSelected(); };
  const std::vector<int> everyMember{0, 1, 2, 3, 4, 5};
  const TCase cases[] = {
      {"Lock", {}, lock, everyMember},
      {"Unlock", lock, [](CommandCost& t) { t.rig.edit.UnLockSelected(); }, everyMember},
      {"Lock All Surfaces", {}, [](CommandCost& t) { t.rig.edit.LockAllZones(); }, {3, 4}},
      {"Unlock All", lock, [](CommandCost& t) { t.rig.edit.UnLockAll(); }, everyMember},
      {"Move / Rotate",
       {},
       [](CommandCost& t) {
         t.rig.edit.MoveAndRotate({{1, 0, 0}, {0, 10, 0}});
       },
       everyMember},
      {"Left arrow",
       {},
       [](CommandCost& t) { EXPECT_TRUE(MoveSelectionByArrow(t.document, TViewType::zeaTopView, vk::Left, 0.5, {})); },
       everyMember},
      // Zones without a 3D object are not carried.
      {"Drag",
       [](CommandCost& t) {
         t.rig.drag.BeginDragSelection({{0, 0, 0}, {0, 0, 0}});
       },
       [](CommandCost& t) {
         t.rig.drag.DragSelection({{0, 0, 0}, {1, 0, 0}});
         t.rig.drag.SyncSelectionFrames(true);
       },
       {0, 1, 2, 5}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    CommandCost& t = *this;
    if (c.Before) c.Before(t);
    std::vector<const TZeControl3D*> changed;
    for (int i : c.Changed) changed.push_back(Selected()[static_cast<std::size_t>(i)]);
    const test::TCommandWatch watch(document, All());
    c.Command(t);
    EXPECT_EQ(watch.Pauses(), 1u);
    EXPECT_EQ(watch.Layouts(), 1);
    EXPECT_FALSE(watch.RefreshedWhilePaused());
    for (const TZeControl3D* object : All()) {
      const bool expected = std::ranges::find(changed, object) != changed.end();
      EXPECT_EQ(watch.Refreshes(object), expected ? 1 : 0) << object->ClassName();
    }
    rig.edit.UnLockAll();
  }
}

}  // namespace
}  // namespace lumira
