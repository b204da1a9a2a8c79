// The displayed state of a frame: only what was set is there, the observer
// hears every change, and change handlers run when a mark or an index
// changes.

#include "editing/frame_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumira {
namespace {

TEST(FrameState, HoldsOnlyWhatWasSetAndTellsTheObserverOfChanges) {
  TFrameState state;
  std::vector<std::string> heard;
  state.SetObserver([&](std::string_view control) { heard.emplace_back(control); });
  EXPECT_FALSE(state["Label"].Text.has_value());
  EXPECT_EQ(state.Index("Box"), -1);

  state.SetText("Label", "a");
  state.SetText("Label", "a");  // no change, nothing heard
  state.SetEnabled("Panel", false);
  state.SetRange("Spin", 0, 10);
  EXPECT_EQ(heard, (std::vector<std::string>{"Label", "Panel", "Spin", "Spin"}));
  EXPECT_EQ(state["Label"].Text, "a");
  EXPECT_EQ(state["Panel"].Enabled, false);
  EXPECT_FALSE(state["Panel"].Visible.has_value());
  EXPECT_EQ(state.Controls(), (std::vector<std::string>{"Label", "Panel", "Spin"}));
}

TEST(FrameState, ChangeHandlersRunAfterTheValueChanged) {
  TFrameState state;
  int changes = 0;
  state.OnChange("Box", [&] {
    ++changes;
    EXPECT_TRUE(state.Checked("Box"));  // the handler sees the new state
  });
  state.SetChecked("Box", false);  // unchanged from unchecked
  state.SetChecked("Box", true);
  state.SetChecked("Box", true);
  EXPECT_EQ(changes, 1);
}

TEST(FrameState, NewItemsLeaveNoItemChosen) {
  TFrameState state;
  std::vector<int> indexes;
  state.OnChange("Combo", [&] { indexes.push_back(state.Index("Combo")); });
  state.SetItems("Combo", {"a", "b"});
  state.SetIndex("Combo", 1);
  state.SetItems("Combo", {"a", "b"});  // the same items keep the index
  state.SetItems("Combo", {"c"});
  EXPECT_EQ(indexes, (std::vector<int>{1, -1}));
}

}  // namespace
}  // namespace lumira
