/*
 * Tests TFloatingWindows, which holds a list of registered windows and clears their stay-on-top
 * style while a TModalScope is open. TFakeFloatingWindow records every style it is given, so each
 * test can check both the current style and the full sequence of calls. The tests show the style
 * comes back however the scope ends: normal exit, early return or an exception. Only the outermost
 * of nested scopes restores it. Windows that register during a dialog are cleared at once, and
 * windows that leave during one are not touched again.
 */
#include "platform/floating_windows.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace lumira {
namespace {

// Records every style it is given.
class TFakeFloatingWindow final : public IFloatingWindow {
public:
  void SetStayOnTop(bool onTop) override { styles.push_back(onTop); }
  // A window that has never been given a style counts as not on top, so a fresh fake reads false.
  bool OnTop() const { return !styles.empty() && styles.back(); }
  std::vector<bool> styles;
};

class FloatingWindowsTest : public ::testing::Test {
protected:
  FloatingWindowsTest() {
    windows.Register(response);
    windows.Register(dspProcess);
  }
  TFloatingWindows windows;
  TFakeFloatingWindow response;
  TFakeFloatingWindow dspProcess;
};

// The scope is destroyed on both return paths, so each path exercises the restore. normalInside is
// true only when the watched window was off top inside the scope.
void ModalThatReturnsEarly(TFloatingWindows& windows, bool early, const TFakeFloatingWindow& watched,
                           bool& normalInside) {
  TModalScope scope(windows);
  normalInside = !watched.OnTop();
  if (early) return;
  normalInside = normalInside && windows.InModal();
}

TEST_F(FloatingWindowsTest, RegisteringChangesNoStyleOutsideAModalDialog) {
  EXPECT_EQ(windows.Count(), 2u);
  windows.Register(response);  // twice: once in the list
  EXPECT_EQ(windows.Count(), 2u);
  EXPECT_TRUE(response.styles.empty());
  EXPECT_TRUE(windows.IsRegistered(dspProcess));
}

TEST_F(FloatingWindowsTest, EveryWayOutOfAModalDialogRestoresStayOnTop) {
  // Runs the helper once with the early return and once without, so each pass adds one false and
  // one true to every registered window.
  for (const bool early : {true, false}) {
    bool normalInside = false;
    ModalThatReturnsEarly(windows, early, response, normalInside);
    EXPECT_TRUE(normalInside);
    EXPECT_TRUE(response.OnTop());
    EXPECT_TRUE(dspProcess.OnTop());
  }
  EXPECT_THROW(
      {
        TModalScope scope(windows);
        EXPECT_FALSE(dspProcess.OnTop());
        throw std::runtime_error("dialog failed");
      },
      std::runtime_error);
  EXPECT_TRUE(response.OnTop());
  EXPECT_TRUE(dspProcess.OnTop());
  EXPECT_FALSE(windows.InModal());
  // Two helper passes and the throwing block each wrote false on entry and true on exit: three
  // pairs, six entries.
  EXPECT_EQ(response.styles, (std::vector<bool>{false, true, false, true, false, true}));
}

TEST_F(FloatingWindowsTest, NestedDialogsRestoreOnlyWhenTheOutermostEnds) {
  {
    TModalScope outer(windows);
    {
      TModalScope question(windows);  // a question asked from a modal window
    }
    EXPECT_FALSE(response.OnTop());
    EXPECT_TRUE(windows.InModal());
  }
  EXPECT_TRUE(response.OnTop());
  // The inner question scope adds no entries of its own, so only the outer scope's false and true
  // are recorded.
  EXPECT_EQ(response.styles, (std::vector<bool>{false, true}));
}

TEST_F(FloatingWindowsTest, WindowsJoiningOrLeavingDuringADialog) {
  TFakeFloatingWindow late;
  {
    TModalScope scope(windows);
    windows.Register(late);
    // A window joining while a dialog is open is cleared immediately rather than at the next
    // scope.
    EXPECT_EQ(late.styles, std::vector<bool>{false});
    windows.Unregister(dspProcess);
  }
  EXPECT_TRUE(late.OnTop());
  EXPECT_FALSE(dspProcess.OnTop());  // left before the end: not touched again
  EXPECT_EQ(dspProcess.styles, std::vector<bool>{false});
  windows.Unregister(late);
  // late has been unregistered, so this call leaves it at its two entries, false then true.
  windows.SetStayOnTop(true);
  EXPECT_EQ(late.styles.size(), 2u);
}

}  // namespace
}  // namespace lumira
