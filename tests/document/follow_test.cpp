// Views follow the document: a view hears the changes of its object and of
// the lists it shows; a bulk edit's changes reach it once, after the edit,
// fields joined, and never for an object removed during the edit.

#include <vector>

#include "document/bulk_edit_guard.h"
#include "document/follow.h"
#include "document_fixture.h"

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

}  // namespace
}  // namespace lumira
