// The kit's host made of an editor context: flags of the document, steps
// and render button of the host window, the message through the dialogs.

#include "editing/context_kit_host.h"

#include <gtest/gtest.h>

#include "editing/editor_world.h"
#include "editing/frame_presenter.h"
#include "platform/headless_dialogs.h"

namespace lumira {
namespace {

TEST(ContextKitHost, ReachesTheDocumentTheHostAndTheDialogs) {
  TEditorWorld world;
  TContextKitHost kit(world.Context());
  // Cleared first so that the true read next can only come from the kit's setter.
  world.document.SetDisableOnChange(false);
  kit.SetDisableOnChange(true);
  EXPECT_TRUE(world.document.DisableOnChange());
  // Reads go the other way: flags set on the document and steps set on the host are seen through
  // the kit.
  world.document.SetClosingApplication(true);
  EXPECT_TRUE(kit.ClosingApplication());
  world.host.posSteps = 0.5f;
  world.host.rotSteps = 5;
  EXPECT_EQ(kit.GlobalPosSteps(), 0.5f);
  EXPECT_EQ(kit.GlobalRotSteps(), 5.0f);
  kit.SetIsProjectModified(true);
  EXPECT_TRUE(world.document.IsProjectModified());
  // The kit forwards this to the host, whose counter records one call.
  kit.RenderButtonNeedsCalc();
  EXPECT_EQ(world.host.renderCalls, 1);

  // While installed, the headless dialogs record the message, so its type and text can be checked.
  THeadlessDialogs dialogs;
  TScopedDialogs installed(dialogs);
  kit.ShowInvalidNumber("abc");
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].type, TMsgDlgType::mtError);
  EXPECT_EQ(dialogs.Calls()[0].text, "'abc' is not a valid floating point value");
}

// Typing "3" and Enter write 3 through the setter. The single render call comes from the typing,
// since the frame tests show Enter adds none. The project is marked modified.
TEST(ContextKitHost, APresenterBuiltFromAContextUsesIt) {
  TEditorWorld world;
  world.document.SetDisableOnChange(false);
  double x = 0;
  TFramePresenter presenter(world.Context());
  presenter.AddField("X", NumberField(-10, 10, "0.00", [&] { return x; }, [&](double v) { x = v; }));
  presenter.TextEdited("X", "3");
  presenter.KeyDown("X", TFieldKey::Enter);
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_EQ(world.host.renderCalls, 1);
  EXPECT_TRUE(world.document.IsProjectModified());
}

}  // namespace
}  // namespace lumira
