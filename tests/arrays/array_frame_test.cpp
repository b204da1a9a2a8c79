// The line array's editor: tilt and direction commits, the grouped
// position, the warning label and its message box, the scroll spacer,
// removing cabinets and the array, and the plain-text report.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "array_world.h"
#include "arrays/array_report.h"
#include "document/commit.h"
#include "editing/lock_display.h"
#include "platform/headless_file_dialogs.h"
#include "temp_dir.h"

namespace lumira {
namespace {

using ArrayFrameTest = ArrayFixture;

// Typing 95 and leaving the box limits the tilt to 90 rather than folding it back to 85. The box
// re-shows the value with two decimals, and the first cabinet's absolute Z rotation ends at -90,
// the opposite sign of the stored tilt.
TEST_F(ArrayFrameTest, ATiltBeyondNinetyIsClampedNotFolded) {
  TCabArray& array = NewArray(2);
  TLineArrayConfigPresenter& editor = EditorOf(array);
  // Typing alone is not the commit here; the value reaches the array when focus leaves the box on
  // the next line.
  editor.TextEdited("RotZNumberBox", "95");
  editor.FocusLeft("RotZNumberBox");
  EXPECT_EQ(editor.State().Text("RotZNumberBox"), "90.00");
  EXPECT_DOUBLE_EQ(array.Tilt(), 90);
  EXPECT_NEAR(array.CabinetList.front()->AbsoluteRotationZ(), -90, 1e-3);
}

// 200 degrees folds to 200 - 360 = -160 in the box, while the array stores the negation, 160, in
// both its model and its graphical object.
TEST_F(ArrayFrameTest, ADirectionIsFoldedStoredNegatedAndKeepsItsDecimals) {
  TCabArray& array = NewArray(1);
  TLineArrayConfigPresenter& editor = EditorOf(array);
  editor.TextEdited("RotYNumberBox", "200");
  editor.FocusLeft("RotYNumberBox");
  EXPECT_EQ(editor.State().Text("RotYNumberBox"), "-160.00");
  EXPECT_FLOAT_EQ(array.RotationAngle().Y, 160.0f);
  EXPECT_FLOAT_EQ(array.GraphicalObject->RotationAngle().Y, 160.0f);
  // Refreshing from the array turns the stored 160 back into the shown -160.00.
  editor.UpdateArrayValues();
  EXPECT_EQ(editor.State().Text("RotYNumberBox"), "-160.00");
  // Tabbing through a fractional direction leaves it as it is.
  array.SetRotationAngleY(-12.34f);
  // The stored -12.34 shows as 12.34, which is again the negation, keeping both decimals.
  editor.UpdateArrayValues();
  EXPECT_EQ(editor.State().Text("RotYNumberBox"), "12.34");
  // Leaving the box with no edit must not round or rewrite the angle, so it is still exactly
  // -12.34.
  editor.FocusLeft("RotYNumberBox");
  EXPECT_FLOAT_EQ(array.RotationAngle().Y, -12.34f);
}

// Y and X are typed before a single FocusLeft on Y. The commit reads all the position fields
// together, so the 2.5 in X is applied as well.
TEST_F(ArrayFrameTest, ThePositionIsCommittedFromAllThreeFields) {
  TCabArray& array = NewArray(1);
  TLineArrayConfigPresenter& editor = EditorOf(array);
  editor.TextEdited("ArraySelY", "6");   // the user's height
  editor.TextEdited("ArraySelX", "2.5");
  editor.FocusLeft("ArraySelY");
  // The typed height 6 is stored negated as -6 in the model and the graphical object, while X is
  // re-shown with three decimals.
  EXPECT_FLOAT_EQ(array.Position().X, 2.5f);
  EXPECT_FLOAT_EQ(array.Position().Y, -6.0f);
  EXPECT_FLOAT_EQ(array.GraphicalObject->Position().Y, -6.0f);
  EXPECT_EQ(editor.State().Text("ArraySelX"), "2.500");
}

// A move made elsewhere (a key, a drag, a paste) shows in the editor, so
// leaving its field afterwards writes nothing back; a splay set elsewhere
// shows in its row and swings the chain below it.
TEST_F(ArrayFrameTest, TheEditorRowsAndChainFollowWhoeverChangesTheArray) {
  TCabArray& array = NewArray(3);
  TLineArrayConfigPresenter& editor = EditorOf(array);
  // Commit with FieldBit::Position stands for a move made outside the editor, and the editor still
  // refreshes its fields from it.
  Commit(document, &array, FieldBit::Position, [&] { array.SetPosition({4, -2, 1}); });
  EXPECT_EQ(editor.State().Text("ArraySelX"), "4.000");
  EXPECT_EQ(array.GraphicalObject->Position(), array.Position());
  // The field already holds 4.000, so leaving it must not put the previous X back.
  editor.FocusLeft("ArraySelX");
  EXPECT_FLOAT_EQ(array.Position().X, 4.0f) << "the stale field wrote the old place back";

  TCabinet& second = *array.CabinetList[1];
  const TCabArrayRowPresenter& row = RowOf(&second);
  // The third row's absolute-angle text is captured now, because the second cabinet's splay
  // changes it.
  const std::string shownBefore = RowOf(array.CabinetList[2]).State().Text("AbsLabel");
  const TControl3D& last = *array.CabinetList.back()->GraphicalObject;
  const TPoint3D before = last.AbsolutePosition();
  // A splay of 10 on the second cabinet must select "10" in its row's list, change the row below,
  // and move the last cabinet's graphical object by more than 0.05. The object must also stay
  // within 1e-3 of the model's absolute position.
  Commit(document, &second, FieldBit::Rotation, [&] { second.SetRotationAngleZ(10); });
  EXPECT_EQ(row.SplayList().at(static_cast<std::size_t>(row.State().Index("RotCabComboB"))), FormatGeneral(10.0));
  EXPECT_NE(RowOf(array.CabinetList[2]).State().Text("AbsLabel"), shownBefore);
  EXPECT_GT(before.Distance(last.AbsolutePosition()), 0.05f);
  EXPECT_LT(last.AbsolutePosition().Distance(array.CabinetList.back()->AbsolutePosition()), 1e-3f);
}

// A lock of the array's layer (the layer panel's button, an opened file)
// shows in the editor, and goes again.
TEST_F(ArrayFrameTest, TheEditorShowsItsLayersLock) {
  TCabArray& array = NewArray(1);
  const TLineArrayConfigPresenter& editor = EditorOf(array);
  TZeLayer* layer = array.MyLayer();
  ASSERT_NE(layer, nullptr);
  // Locking and then unlocking disables and re-enables the panel each time and swaps the lock
  // button's image, so the editor follows both directions.
  for (const bool locked : {true, false}) {
    Commit(document, layer, FieldBit::Lock, [&] { layer->SetIsLocked(locked); });
    EXPECT_EQ(editor.State()["ArrayPanel"].Enabled, !locked);
    EXPECT_EQ(editor.State()["LockButton"].Image, locked ? kLockedImage : kUnlockedImage);
  }
}

// Pick points a metre apart along X, the middle one over the array's
// centre of gravity: the array hangs balanced.
std::vector<TRigFrameModel::TPickPoint> BalancedPickPoints(TCabArray& array) {
  // The mechanics are recalculated first so GravityCenter is current. The centre is then taken
  // relative to the absolute position of item 1.
  array.RecalcMechanics();
  const TPoint3D g = array.MechanicalData.GravityCenter - array.Item(1)->AbsolutePosition();
  // For example, g.X = 0.3 gives picks at -0.7, 0.3 and 1.3 on the Y = 0 plane, all at the
  // centre's Z.
  return {{g.X - 1, 0, g.Z}, {g.X, 0, g.Z}, {g.X + 1, 0, g.Z}};
}

TEST_F(ArrayFrameTest, WarningsShowInTheLabelAndInABoxOnlyWhenTheyArise) {
  TCabArray& array = NewArray(2);
  TLineArrayConfigPresenter& editor = EditorOf(array);
  // With picks centred under the gravity centre, the label starts empty.
  const auto balanced = BalancedPickPoints(array);
  Frame()->PickPoints = balanced;
  editor.UpdateArrayValues();
  EXPECT_EQ(editor.State().Text("WarningLabel"), "");
  // A 10 kg limit and picks at X 5 and 6, away from the centre, raise both warnings. Clearing the
  // dialogs first makes the one expected box the only message.
  Frame()->MaxSupportWeight = 10;
  Frame()->PickPoints = {{5, 0.04f, 0}, {6, 0.04f, 0}};
  dialogs.Clear();
  editor.TextEdited("RotZNumberBox", "3");
  editor.FocusLeft("RotZNumberBox");
  const std::string both = "Gravity Center is out of range! Maximum weight is exceeded.";
  EXPECT_EQ(editor.State().Text("WarningLabel"), both);
  EXPECT_EQ(Messages(), (std::vector<std::string>{both}));
  // The same warnings after another tilt: the label keeps them, no box.
  editor.TextEdited("RotZNumberBox", "4");
  editor.FocusLeft("RotZNumberBox");
  EXPECT_EQ(editor.State().Text("WarningLabel"), both);
  // Still one box, because a warning already shown does not open another box.
  EXPECT_EQ(Messages().size(), 1u);
  Frame()->PickPoints = balanced;
  // With balanced picks back, CheckArrayWarnings leaves only the weight warning, since the 10 kg
  // limit still holds.
  editor.CheckArrayWarnings(true);
  EXPECT_EQ(editor.State().Text("WarningLabel"), "Maximum weight is exceeded.");
}

TEST_F(ArrayFrameTest, TheSpacerShowsFromTheNinthCabinetAndTheLastCabinetStays) {
  TCabArray& array = NewArray(8);
  TLineArrayConfigPresenter& editor = EditorOf(array);
  EXPECT_FALSE(editor.State()["LayoutScroll"].Visible.value_or(true));
  // Adding the ninth cabinet shows the spacer, and removing one brings the count back to eight and
  // hides it.
  arrays.ArrayAddAnotherCabinet(array);
  EXPECT_TRUE(editor.State()["LayoutScroll"].Visible.value_or(false));
  editor.RemoveArrayCabBClick();
  EXPECT_FALSE(editor.State()["LayoutScroll"].Visible.value_or(true));
  TCabArray& single = NewArray(1);
  // An array of one cabinet keeps that cabinet when removal is asked.
  EditorOf(single).RemoveArrayCabBClick();
  EXPECT_EQ(single.NCabinets(), 1);
}

TEST_F(ArrayFrameTest, FlownFromChangesTheMotorsOnlyForAnArrayWithAFrame) {
  TCabArray& array = NewArray(2);
  TLineArrayConfigPresenter& editor = EditorOf(array);
  EXPECT_TRUE(editor.State()["FlownPointsGroupBox"].Visible.value_or(false));
  editor.IndexChosen("FlownFromCB", 0);
  EXPECT_EQ(array.OriginType(), TOriginType::zeaFlyTwoPoints);
  EXPECT_EQ(array.MechanicalData.NMotors, 2);
  TCabArray& bare = NewArray(2, TArrayMounting::zeaFlown, false);
  EditorOf(bare).IndexChosen("FlownFromCB", 0);
  EXPECT_EQ(bare.OriginType(), TOriginType::zeaFlyOnePoint);
}

TEST_F(ArrayFrameTest, RemovingTheArrayAsksAndTheEditorLetsGo) {
  TCabArray& first = NewArray(1);
  NewArray(1);
  TLineArrayConfigPresenter& editor = EditorOf(first);
  // The scripted "No" keeps both arrays. The scripted "Yes" removes the first array after asking
  // by its name.
  dialogs.ScriptAnswer(TModalResult::mrNo);
  editor.RemoveArrayBClick();
  EXPECT_EQ(project->NCabArrays(), 2);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  editor.RemoveArrayBClick();
  EXPECT_EQ(Messages().back(), "Remove Line Array 1?");
  EXPECT_EQ(project->NCabArrays(), 1);
  // The editor drops its array, so the FocusLeft below finds nothing to write, and the remaining
  // tab is re-captioned "Array 1".
  EXPECT_EQ(editor.AsignedArray(), nullptr);
  editor.FocusLeft("RotZNumberBox");  // nothing to commit any more
  EXPECT_EQ(captions, (std::vector<std::string>{"Array 1"}));
}

TEST_F(ArrayFrameTest, TheReportNamesTheArrayAndListsItsElements) {
  TCabArray& array = NewArray(1);
  array.SetPosition({1, -2.5f, 0});
  for (int i = 0; i < 2; ++i) NewArray(1);
  // The third array is found by its place in the project. The first array's position is set only
  // so the report cannot be mistaken for it.
  TCabArray& third = *static_cast<TCabArray*>(project->CabArrays[2].get());
  EXPECT_EQ(ArrayReportFileName(third), "Array 3 report.txt");
  third.SetPosition({1, -2.5f, 0});
  const std::vector<std::string> lines = ArrayReportLines(third, *project);
  // Three header lines, then five lines for each element. The frame and one cabinet give 3 + 2 × 5
  // = 13 lines.
  ASSERT_EQ(lines.size(), 3u + 2 * 5);
  EXPECT_EQ(lines[0], "Array 3 REPORT  :   pos X:1 Y:-2.5 Z:0");
  EXPECT_EQ(lines[1].substr(0, 10), "Pointer: $");
  EXPECT_EQ(lines[1].size(), 18u);
  EXPECT_EQ(lines[2], std::string(51, '-'));
  EXPECT_EQ(lines[3], "1: TRiggingFrame");
  EXPECT_EQ(lines[8], "2: TCabinet");
  EXPECT_EQ(lines[12], "|");
  test::TempDir dir;
  THeadlessFileDialogs files;
  TScopedFileDialogs scope(files);
  // The save dialog answers x.csv, yet the file is read back as x.txt. It is opened in binary mode
  // so the CRLF line ending can be seen.
  files.ScriptSave((dir.Path() / "x.csv").string());
  SaveArrayReport(third, *project);
  std::ifstream in(dir.Path() / "x.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().substr(0, lines[0].size() + 2), lines[0] + "\r\n");
}

}  // namespace
}  // namespace lumira
