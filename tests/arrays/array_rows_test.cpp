// The cabinet rows of a line array: the splay list by mounting and
// carrier, splays found within a tolerance and signed by mounting, the
// chain following a new splay, directions, the absolute angle and on/off.

#include <gtest/gtest.h>

#include "array_world.h"
#include "document/commit.h"
#include "arrays/splay_angles.h"
#include "support/needs_calc_probe.h"

namespace lumira {
namespace {

using ArrayRowsTest = ArrayFixture;

// The flown first cabinet gets "0", "2" and "4", while the second cabinet has nine entries.
TEST_F(ArrayRowsTest, TheListComesFromTheTableOfTheMountingAndTheCarrier) {
  Line()->AllowedAnglesBotFlange = {0, 5};
  TCabArray& flown = NewArray(2);
  EXPECT_EQ(RowOf(flown.CabinetList[0]).SplayList(), (std::vector<std::string>{"0", "2", "4"}));
  EXPECT_EQ(RowOf(flown.CabinetList[1]).SplayList().size(), 9u);
  // A frame for a downward top hat gives the first cabinet its flange's.
  Frame()->IsForTopHatDown = true;
  TCabArray& hat = NewArray(1);
  EXPECT_EQ(RowOf(hat.CabinetList[0]).SplayList(), (std::vector<std::string>{"0", "5"}));
  // A stacked array on a dummy offers only "0", and a vertical cluster offers an empty list.
  TCabArray& stacked = NewArray(1, TArrayMounting::zeaStacked, false);
  EXPECT_EQ(RowOf(stacked.CabinetList[0]).SplayList(), (std::vector<std::string>{"0"}));
  TCabArray& vertical = NewArray(1, TArrayMounting::zeaVertCluster);
  EXPECT_TRUE(RowOf(vertical.CabinetList[0]).SplayList().empty());
}

// 0.7 cannot be held exactly as a float, so the stored Z only matches a list entry within a
// tolerance. After the row refresh and the redraw, index 1 is still selected and the angle is
// still 0.7f.
TEST_F(ArrayRowsTest, ASplayThatIsNotExactInSinglePrecisionSurvivesARefresh) {
  Line()->AllowedAnglesFlown = {0, 0.7, 1.4};
  TCabArray& array = NewArray(2);
  TCabArrayRowPresenter& row = RowOf(array.CabinetList[1]);
  row.IndexChosen("RotCabComboB", 1);
  EXPECT_FLOAT_EQ(array.CabinetList[1]->RotationAngle().Z, 0.7f);
  row.UpdateCabinet();
  arrays.DrawArrayObjects(array);
  EXPECT_EQ(row.State().Index("RotCabComboB"), 1);
  EXPECT_FLOAT_EQ(array.CabinetList[1]->RotationAngle().Z, 0.7f);
}

// A stored -5 is found at index 1 and shown as "5". Choosing index 2 stores "7" as -7, the stacked
// sign.
TEST_F(ArrayRowsTest, AStackedSplayShowsWithoutItsSignAndIsStoredNegated) {
  Line()->AllowedAnglesStack = {0, 5, 7};
  TCabArray& array = NewArray(2, TArrayMounting::zeaStacked, false);
  TCabinet& cabinet = *array.CabinetList[1];
  cabinet.SetRotationAngleZ(-5);
  TCabArrayRowPresenter& row = RowOf(&cabinet);
  row.UpdateCabinet();
  EXPECT_EQ(row.State().Index("RotCabComboB"), 1);
  EXPECT_EQ(row.SplayList()[1], "5");
  row.IndexChosen("RotCabComboB", 2);
  EXPECT_FLOAT_EQ(cabinet.RotationAngle().Z, -7.0f);
}

TEST_F(ArrayRowsTest, ASplayTheListLacksTakesTheFirstItemSignedAndAnEmptyListLeavesIt) {
  Line()->AllowedAnglesStack = {3, 5};
  TCabArray& stacked = NewArray(2, TArrayMounting::zeaStacked, false);
  TCabinet& cabinet = *stacked.CabinetList[1];
  // -4 is not in {3, 5}, so the refresh selects index 0 and rewrites the angle to -3, the first
  // item with the stacked sign.
  cabinet.SetRotationAngleZ(-4);
  RowOf(&cabinet).UpdateCabinet();
  EXPECT_EQ(RowOf(&cabinet).State().Index("RotCabComboB"), 0);
  EXPECT_FLOAT_EQ(cabinet.RotationAngle().Z, -3.0f);
  TCabArray& vertical = NewArray(1, TArrayMounting::zeaVertCluster);
  // A vertical cluster has no list, so its 6.5 stays as it is.
  vertical.CabinetList[0]->SetRotationAngleZ(6.5f);
  RowOf(vertical.CabinetList[0]).UpdateCabinet();
  EXPECT_FLOAT_EQ(vertical.CabinetList[0]->RotationAngle().Z, 6.5f);
}

TEST_F(ArrayRowsTest, ANewSplayMovesTheChainBelowAndTheSameOneDoesNothing) {
  TCabArray& array = NewArray(3);
  TCabinet& second = *array.CabinetList[1];
  TCabinet& third = *array.CabinetList[2];
  const TPoint3D before = third.GraphicalObject->AbsolutePosition();
  // The probe counts the document's recalculation marks from here on.
  const test::TNeedsCalcProbe marks(document);
  // Index 8 of the second cabinet's nine-entry flown list holds 10 degrees.
  RowOf(&second).IndexChosen("RotCabComboB", 8);  // 10 degrees
  EXPECT_FLOAT_EQ(second.RotationAngle().Z, 10.0f);
  const TPoint3D after = third.GraphicalObject->AbsolutePosition();
  EXPECT_GT(before.Distance(after), 0.01f);
  EXPECT_NEAR(after.Distance(third.AbsolutePosition()), 0, 1e-4);
  // The absolute angle shows negated, with one decimal and a degree sign.
  EXPECT_EQ(RowOf(&third).State().Text("AbsLabel"), FormatNumber(-third.AbsoluteRotationZ(), "0.0") + "\u00ba");
  EXPECT_GT(marks.Marks(), 0);
  const int afterMarks = marks.Marks();
  // Closing the popup without a new choice must add no marks.
  RowOf(&second).PopupClosed("RotCabComboB");
  EXPECT_EQ(marks.Marks(), afterMarks);
}

TEST_F(ArrayRowsTest, ADirectionIsTurnedAgainstTheCabinetBefore) {
  // Changing direction must be allowed for flown arrays, or the checkbox is not shown.
  Line()->CanChangeDirectionFlown = true;
  TCabArray& array = NewArray(2);
  TCabinet& first = *array.CabinetList[0];
  TCabinet& second = *array.CabinetList[1];
  EXPECT_TRUE(RowOf(&second).State()["InvDirectionCB"].Visible.value_or(false));
  RowOf(&second).Clicked("InvDirectionCB", true);
  EXPECT_FLOAT_EQ(second.Parent()->RotationAngle().Y, 180.0f);
  // Once the first cabinet is inverted, the second's own 180 drops to 0. Each turn is held against
  // the cabinet before it, so the second still faces the same way.
  RowOf(&first).Clicked("InvDirectionCB", true);
  EXPECT_FLOAT_EQ(first.Parent()->RotationAngle().Y, 180.0f);
  EXPECT_FLOAT_EQ(second.Parent()->RotationAngle().Y, 0.0f);
}

TEST_F(ArrayRowsTest, TheAbsoluteAngleIsShownNegatedWithOneDecimal) {
  TCabArray& array = NewArray(2);
  // A tilt of 12.5 puts the first cabinet at absolute Z -12.5, and its row shows 12.5º.
  Commit(document, &array, FieldBit::Rotation, [&] { array.SetTilt(12.5); });
  const TCabinet& first = *array.CabinetList[0];
  EXPECT_NEAR(first.AbsoluteRotationZ(), -12.5, 1e-4);
  EXPECT_EQ(RowOf(&first).State().Text("AbsLabel"), "12.5\u00ba");
}

TEST_F(ArrayRowsTest, ACabinetSwitchedOnSwitchesItsArrayOn) {
  TCabArray& array = NewArray(2);
  // Button4Click switches the array and every cabinet off, and the rows' checkboxes clear to
  // match.
  EditorOf(array).Button4Click();
  EXPECT_FALSE(array.Active);
  for (TCabinet* cabinet : array.CabinetList) EXPECT_FALSE(cabinet->Active());
  EXPECT_FALSE(RowOf(array.CabinetList[0]).State().Checked("ActiveCabCheckBox"));
  // Checking the second cabinet turns the array back on with that cabinet, while the first cabinet
  // stays off.
  RowOf(array.CabinetList[1]).Clicked("ActiveCabCheckBox", true);
  EXPECT_TRUE(array.Active);
  EXPECT_TRUE(array.CabinetList[1]->Active());
  EXPECT_FALSE(array.CabinetList[0]->Active());
}

TEST_F(ArrayRowsTest, TheProcessSelectorFollowsTheProjectsProcesses) {
  TCabArray& array = NewArray(1);
  TCabArrayRowPresenter& row = RowOf(array.CabinetList[0]);
  project->AddDSPProcess();
  // After a process is added and the names are updated, the selector has two items and starts at
  // index 0. Index 1 maps to the first process in DSPProcessList.
  document.UpdateExtDSPProcessNames();
  EXPECT_EQ(row.State()["ExtProcessComboBox"].Items->size(), 2u);
  EXPECT_EQ(row.State().Index("ExtProcessComboBox"), 0);
  row.IndexChosen("ExtProcessComboBox", 1);
  EXPECT_EQ(array.CabinetList[0]->ExternalDSPProcess(), project->DSPProcessList.front().get());
  // An element's row skips the process or preset it already has.
  int changed = 0;
  // Only Changed notifications are counted, so closing both popups with their current choice must
  // send none.
  const TSubscription changes = document.Subscribe([&](const TChange& c) {
    if (c.Kind == TChangeKind::Changed) ++changed;
  });
  row.PopupClosed("ExtProcessComboBox");
  row.PopupClosed("IntProcessComboBox");
  EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace lumira
