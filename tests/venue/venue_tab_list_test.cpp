// The venue tabs without widgets: a tab is found by its object whether its
// Tag is its index or stale after a removal before it not yet sorted, and
// the observer hears each removal at the tab's index.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene3d/dummy.h"
#include "venue/venue_tabs.h"

namespace lumira {
namespace {

TEST(VenueTabListTest, TabsAreFoundByObjectBeforeAndAfterTheirTagsAreSorted) {
  TVenueTabs tabs;
  std::vector<std::unique_ptr<TDummy>> objects;
  for (int i = 0; i < 5; ++i) {
    objects.push_back(std::make_unique<TDummy>());
    tabs.Add(*objects.back(), "Tab " + std::to_string(i), nullptr);
  }
  std::vector<int> removing;
  tabs.SetObserver([&](TVenueTabChange change, int index) {
    if (change == TVenueTabChange::Removing) removing.push_back(index);
  });
  tabs.Remove(*objects[1]);  // the tabs after it keep their Tags until sorted
  EXPECT_EQ(objects[3]->Tag(), 3);
  EXPECT_EQ(tabs.IndexOf(*objects[3]), 2);
  EXPECT_EQ(tabs.IndexOf(*objects[1]), -1);
  objects[0]->SetTag(4);  // a Tag naming another object's tab
  EXPECT_EQ(tabs.IndexOf(*objects[0]), 0);
  tabs.Clear();
  EXPECT_EQ(removing, (std::vector<int>{1, 3, 2, 1, 0}));
  EXPECT_EQ(tabs.Count(), 0);
}

}  // namespace
}  // namespace lumira
