// The window's keys: which commands each key runs, and the arrow steps.
#include "viewport_tools/key_commands.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

// A TKeyDown holds the key code, the character, the shift state and whether a text field has
// focus. Delete and the arrows act only when no text field has focus; r/R and c/C act even while
// one does.
TEST(KeyCommands, DeleteAndArrowsWaitForNoTextFieldWhileRAndCAlwaysAct) {
  TKeyDown del{vk::Delete, 0, 0, false};
  EXPECT_TRUE(FormKeyDownActions(del).Delete);
  del.TextFieldFocused = true;
  EXPECT_FALSE(FormKeyDownActions(del).Delete);
  TKeyDown left{vk::Left, 0, 0, true};
  EXPECT_FALSE(FormKeyDownActions(left).Arrow);
  left.TextFieldFocused = false;
  EXPECT_TRUE(FormKeyDownActions(left).Arrow);
  for (char16_t c : {u'r', u'R'}) EXPECT_TRUE(FormKeyDownActions({0, c, 0, true}).Render);
  for (char16_t c : {u'c', u'C'}) EXPECT_TRUE(FormKeyDownActions({0, c, 0, true}).ZoomToObject);
  EXPECT_TRUE(FormKeyDownActions({vk::Escape, 0, 0, false}).Cancel);
  // Alt with any character asks for the viewport to take focus.
  EXPECT_TRUE(FormKeyDownActions({0, u'x', TShift::ssAlt, false}).FocusViewport);
}

// Ctrl sets the viewport cursor to crMultiDrag and resets the planes' cursor. Shift returns no
// cursor change at all. Any other key, such as 'a', resets the viewport cursor to the default.
TEST(KeyCommands, CtrlShowsMultiDragShiftKeepsTheCursorsOtherKeysReset) {
  const TKeyActions ctrl = FormKeyDownActions({vk::Ctrl, 0, TShift::ssCtrl, false});
  ASSERT_TRUE(ctrl.Cursors);
  EXPECT_EQ(ctrl.Cursors->Viewport, crMultiDrag);
  EXPECT_EQ(ctrl.Cursors->Planes, crDefault);
  EXPECT_FALSE(FormKeyDownActions({vk::Shift, 0, TShift::ssShift, false}).Cursors);
  const TKeyActions other = FormKeyDownActions({65, u'a', 0, false});
  ASSERT_TRUE(other.Cursors);
  EXPECT_EQ(other.Cursors->Viewport, crDefault);
}

TEST(KeyCommands, ArrowStepsFollowTheView) {
  // Top view: Up and Down move along Z by the step, +0.1 and -0.1.
  EXPECT_EQ(ArrowStep(TViewType::zeaTopView, vk::Up, 0.1), TPoint3D(0, 0, 0.1f));
  EXPECT_EQ(ArrowStep(TViewType::zeaTopView, vk::Down, 0.1), TPoint3D(0, 0, -0.1f));
  // Side view: Up lowers Y (-0.1), and Right moves along +X.
  EXPECT_EQ(ArrowStep(TViewType::zeaSideView, vk::Up, 0.1), TPoint3D(0, -0.1f, 0));
  EXPECT_EQ(ArrowStep(TViewType::zeaSideView, vk::Right, 1), TPoint3D(1, 0, 0));
  // Front view: Left and Right move along Z, and Down raises Y (+0.1). The 3D view always gives a
  // zero step.
  EXPECT_EQ(ArrowStep(TViewType::zeaFrontView, vk::Left, 0.1), TPoint3D(0, 0, -0.1f));
  EXPECT_EQ(ArrowStep(TViewType::zeaFrontView, vk::Down, 0.1), TPoint3D(0, 0.1f, 0));
  EXPECT_EQ(ArrowStep(TViewType::zeaThreeDView, vk::Up, 1), TPoint3D(0, 0, 0));
  EXPECT_EQ(LockedObjectsMessage(1), "There are 1 objects Locked.  Cannot be moved");
}

}  // namespace
}  // namespace lumira
