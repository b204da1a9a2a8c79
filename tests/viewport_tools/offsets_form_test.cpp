// The Offsets window's edits and what its OK asks for.
#include "viewport_tools/offsets_form.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

using E = TOffsetEdit;
using K = TOffsetsApply::TKind;

// Worked values: X 2500 clamps to 2000.000, rotation Y 190 folds by 360 to -170, "abc" becomes
// 0.000, and rotation Z 15 stepped by +1 shows 16.000. After validation, rotations lose their
// decimals ("16") while lengths keep three.
TEST(OffsetsForm, EditsAreValidatedClampedAndFolded) {
  TOffsetsForm form;
  EXPECT_EQ(form.Text(E::ZCabOffset), "1.000");
  EXPECT_EQ(form.Text(E::RotYOffset), "0");
  form.SetText(E::XCabOffset, "2500");
  form.SetText(E::RotYOffset, "190");
  form.SetText(E::YCabOffset, "abc");
  form.SetText(E::RotZOffset, "15");
  form.Step(E::RotZOffset, +1);
  EXPECT_EQ(form.Text(E::RotZOffset), "16.000");
  form.ValidateAll();
  EXPECT_EQ(form.Text(E::XCabOffset), "2000.000");
  EXPECT_EQ(form.Text(E::RotYOffset), "-170");
  EXPECT_EQ(form.Text(E::YCabOffset), "0.000");
  EXPECT_EQ(form.Text(E::RotZOffset), "16");
}

// With MoveRotate, all-zero offsets ask for nothing. Height 1 becomes scene Y -1, depth 1 becomes
// Z 1, and direction 90 becomes rotation Y -90. Duplicate hides rotation and keeps the last
// offsets, and CopyOffsets reports them unsigned: height 1, depth 1, direction 90.
TEST(OffsetsForm, EachOpenerShowsItsLayoutAndOkAsksForItsCommand) {
  TOffsetsForm form;
  const TOffsetsLayout move = form.Open(TOffsetsOpener::MoveRotate);
  EXPECT_EQ(move.Caption, "Move and Rotate selection");
  EXPECT_TRUE(move.RotationVisible);
  form.Activate();
  // The activated form shows zero with a comma separator, as this test expects.
  EXPECT_EQ(form.Text(E::ZCabOffset), "0,000");
  EXPECT_EQ(form.Ok().Kind, K::Nothing);  // all zero
  form.SetText(E::YCabOffset, "1");
  form.SetText(E::ZCabOffset, "1");
  form.SetText(E::RotYOffset, "90");
  const TOffsetsApply apply = form.Ok();
  EXPECT_EQ(apply.Kind, K::MoveAndRotate);
  EXPECT_EQ(apply.Rigid.Position, TPoint3D(0, -1, 1));  // height up is scene -Y
  EXPECT_EQ(apply.Rigid.Rotation, TPoint3D(0, -90, 0));

  const TOffsetsLayout dup = form.Open(TOffsetsOpener::Duplicate);
  EXPECT_EQ(dup.Caption, "Duplicate selection");
  EXPECT_FALSE(dup.RotationVisible);
  EXPECT_EQ(dup.Height, 180);
  form.Activate();  // the last offsets stay
  EXPECT_EQ(form.Text(E::YCabOffset), "1.000");
  EXPECT_EQ(form.Ok().Kind, K::Duplicate);
  const TCopyOffsets offsets = form.CopyOffsets();
  EXPECT_DOUBLE_EQ(offsets.Height, 1);
  EXPECT_DOUBLE_EQ(offsets.Depth, 1);
  EXPECT_DOUBLE_EQ(offsets.Direction, 90);
  // The second argument of the SoundSystem opener gives the 436-wide layout.
  EXPECT_EQ(form.Open(TOffsetsOpener::SoundSystem, true).Width, 436);
}

}  // namespace
}  // namespace lumira
