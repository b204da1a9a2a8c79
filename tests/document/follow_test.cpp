// Views follow the document: a view hears the changes of its object and of
// the lists it shows; a bulk edit's changes reach it once, after the edit,
// fields joined, and never for an object removed during the edit. A frame's
// follower hears its object and the object's layer (not another object's
// lock), and never refreshes inside its own refresh.

#include <algorithm>
#include <vector>

#include "document/bulk_edit_guard.h"
#include "document/commit.h"
#include "document/follow.h"
#include "document/object_follower.h"
#include "document_fixture.h"
#include "model/scene_kinds.h"

namespace lumira {
namespace {

TEST_F(DocumentFixture, AViewHearsOnlyItsObjectsFieldsAndItsLists) {
  TCabinet* shown = Single();
  TCabinet* other = Single();
  std::vector<TFieldBits> heard;
  int lists = 0;
  const TSubscription view =
      FollowObject(document, shown, FieldBit::Position | FieldBit::Rotation, [&](TFieldBits f) { heard.push_back(f); });
  const TSubscription list = FollowLists(document, ListBit::LockedList, [&] { ++lists; });
  document.Publish({TChangeKind::Changed, shown, FieldBit::Position | FieldBit::Name});
  document.Publish({TChangeKind::Changed, shown, FieldBit::Name});
  document.Publish({TChangeKind::Changed, other, FieldBit::Position});
  document.Publish({TChangeKind::Added, shown});
  document.LockedList().Add(shown);
  document.SelectedObjList().Add(shown);
  EXPECT_EQ(heard, std::vector<TFieldBits>{FieldBit::Position});
  EXPECT_EQ(lists, 1);
}

TEST_F(DocumentFixture, ABulkEditPublishesOnceAtItsEndWithTheFlagsBack) {
  TCabinet* moved = Single();
  TCabinet* removed = Single();
  std::vector<TChangeKind> kinds;
  std::vector<TFieldBits> movedFields, settingsFields;
  bool flagsBackWhenHeard = false;
  const TSubscription all = document.Subscribe([&](const TChange& c) {
    kinds.push_back(c.Kind);
    if (c.Kind == TChangeKind::SettingsChanged) settingsFields.push_back(c.Fields);
    if (c.Kind == TChangeKind::Changed && c.Object == TObjectRef(moved)) {
      movedFields.push_back(c.Fields);
      flagsBackWhenHeard = !document.DisableOnChange();
    }
  });
  document.SetDisableOnChange(false);
  {
    const TBulkEditGuard guard(document);
    document.Publish({TChangeKind::Changed, moved, FieldBit::Position});
    document.Publish({TChangeKind::SettingsChanged, {}, SettingBit::Bands});
    document.Publish({TChangeKind::Changed, removed, FieldBit::Position});
    document.Publish({TChangeKind::SettingsChanged, {}, SettingBit::Scale});
    {
      const auto inner = document.HoldChanges();  // holds nest
      document.Publish({TChangeKind::Changed, moved, FieldBit::Rotation});
    }
    document.SelectedObjList().Add(moved);
    document.SelectedObjList().Add(removed);
    project->RemoveCabinet(removed);  // its held change is dropped; the removal goes out at once
    EXPECT_EQ(kinds, std::vector<TChangeKind>{TChangeKind::Removing});
  }
  EXPECT_EQ(movedFields, std::vector<TFieldBits>{FieldBit::Position | FieldBit::Rotation});
  EXPECT_EQ(settingsFields, std::vector<TFieldBits>{SettingBit::Bands | SettingBit::Scale});
  EXPECT_TRUE(flagsBackWhenHeard);
  // Removing at once; then the moved cabinet, the settings and the
  // selection, once each.
  EXPECT_EQ(kinds, (std::vector<TChangeKind>{TChangeKind::Removing, TChangeKind::Changed,
                                             TChangeKind::SettingsChanged, TChangeKind::ListChanged}));
}

TEST_F(DocumentFixture, AFramesFollowerHearsItsObjectAndItsLayerNotAnotherObjectsLock) {
  TCabinet* shown = Single();
  TCabinet* other = Single();
  TZeLayer& layer = document.Layers().Add("Stage", 0xFF00FF00u);
  shown->SetMyLayer(&layer);
  std::vector<TFieldBits> heard;
  TObjectFollower follower(document, FieldBit::All & ~FieldBit::Name, [&](TFieldBits f) { heard.push_back(f); });
  document.Publish({TChangeKind::Changed, shown, FieldBit::Position});  // nothing followed yet
  follower.Follow(shown);
  document.Publish({TChangeKind::Changed, shown, FieldBit::Position | FieldBit::Name});
  document.Publish({TChangeKind::Changed, other, FieldBit::Position});
  document.Publish({TChangeKind::Changed, &layer, FieldBit::Color});
  document.Publish({TChangeKind::Changed, &layer, FieldBit::Lock | FieldBit::Visible});
  document.Publish({TChangeKind::Changed, &document.GlobalLayer(), FieldBit::Color});
  Commit(document, other, FieldBit::Lock, [&] { other->SetIsLocked(true); });
  document.LockedList().Add(other);
  document.SelectedObjList().Add(shown);
  EXPECT_EQ(heard, (std::vector<TFieldBits>{FieldBit::Position, FieldBit::Layer, FieldBit::Lock | FieldBit::Visible}));
  heard.clear();
  follower.Follow(other);
  document.Publish({TChangeKind::Changed, shown, FieldBit::Position});
  document.Publish({TChangeKind::Changed, other, FieldBit::Rotation});
  follower.Follow({});
  document.Publish({TChangeKind::Changed, other, FieldBit::Rotation});
  EXPECT_EQ(heard, std::vector<TFieldBits>{FieldBit::Rotation});
}

// A refresh that writes the model again (a selector re-applying its item)
// is heard once more after it ends, with what it wrote joined.
TEST_F(DocumentFixture, AChangeDuringARefreshRefreshesAgainAfterIt) {
  TCabinet* shown = Single();
  std::vector<TFieldBits> heard;
  int depth = 0;
  int deepest = 0;
  TObjectFollower follower(document, FieldBit::All, [&](TFieldBits f) {
    deepest = std::max(deepest, ++depth);
    heard.push_back(f);
    if (heard.size() == 1) {
      document.Publish({TChangeKind::Changed, shown, FieldBit::Process});
      document.Publish({TChangeKind::Changed, shown, FieldBit::Rotation});
    }
    --depth;
  });
  follower.Follow(shown);
  Commit(document, shown, FieldBit::Model, [] {});
  EXPECT_EQ(heard, (std::vector<TFieldBits>{FieldBit::Model, FieldBit::Process | FieldBit::Rotation}));
  EXPECT_EQ(deepest, 1);
}

TEST_F(DocumentFixture, AGroupsCommitIsPublishedForItsCabinetsToo) {
  TCluster* cluster = Cluster(2);
  std::vector<TObjectRef> changed;
  const TSubscription all = FollowKind(document, TChangeKind::Changed, [&](const TChange& c) {
    EXPECT_EQ(c.Fields, FieldBit::Active);
    changed.push_back(c.Object);
  });
  EXPECT_TRUE(CommitWithMembers(document, *cluster, FieldBit::Active, [&] { SetSourceActive(*cluster, false); }));
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed[0], TObjectRef(cluster));
  EXPECT_EQ(changed[1], TObjectRef(cluster->CabinetList[0]));
  EXPECT_EQ(changed[2], TObjectRef(cluster->CabinetList[1]));
  EXPECT_FALSE(cluster->CabinetList[1]->Active());
}

}  // namespace
}  // namespace lumira
