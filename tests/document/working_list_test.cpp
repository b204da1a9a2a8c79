// The document's working lists: each object once, in the order it joined,
// membership kept through every operation, and one report per operation
// however many objects it adds or removes.
#include "document/working_list.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace lumira {
namespace {

struct TItem {};

class WorkingList : public ::testing::Test {
protected:
  TItem* Item(int i) { return &items[static_cast<std::size_t>(i)]; }
  std::vector<TItem*> Items(std::initializer_list<int> indices) {
    std::vector<TItem*> out;
    for (int i : indices) out.push_back(i < 0 ? nullptr : Item(i));
    return out;
  }

  std::array<TItem, 6> items{};
  int reports = 0;
  TWorkingList<TItem> list{[this] { ++reports; }};
};

TEST_F(WorkingList, ManyObjectsAddedOrRemovedByOneOperationAreOneChange) {
  list.Add(Item(0));
  // Nulls and objects already listed, even twice in the same call, are
  // passed over; the others keep the order they came in.
  EXPECT_EQ(list.Add(Items({1, -1, 0, 2, 1, 3})), 3);
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(list.Snapshot(), Items({0, 1, 2, 3}));
  EXPECT_EQ(list.Add(Items({2, -1})), 0);  // nothing joined: no change
  EXPECT_EQ(list.Remove(Items({1, 4, 3})), 2);
  EXPECT_EQ(list.Remove(Items({4})), 0);
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(list.Snapshot(), Items({0, 2}));
  EXPECT_EQ(list.Revision(), 3u);
}

// Whatever took an object out, it is no longer listed and joins again at
// the end.
TEST_F(WorkingList, MembershipFollowsEveryOperation) {
  list.Assign(Items({3, 1, 3, -1, 2}));
  EXPECT_EQ(list.Snapshot(), Items({3, 1, 2}));
  EXPECT_TRUE(list.Contains(Item(3)));
  EXPECT_FALSE(list.Contains(Item(0)));
  EXPECT_FALSE(list.Contains(nullptr));
  EXPECT_TRUE(list.Remove(Item(3)));
  EXPECT_FALSE(list.Contains(Item(3)));
  EXPECT_TRUE(list.Add(Item(3)));
  EXPECT_EQ(list.Snapshot(), Items({1, 2, 3}));
  list.Remove(Items({1, 2}));
  EXPECT_FALSE(list.Contains(Item(1)) || list.Contains(Item(2)));
  list.Clear();
  EXPECT_FALSE(list.Contains(Item(3)));
  EXPECT_TRUE(list.Add(Item(3)));
  EXPECT_EQ(list.Last(), Item(3));
}

}  // namespace
}  // namespace lumira
