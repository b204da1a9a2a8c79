// The guards give the previous value back on every way out.

#include "editing/scoped_value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "editing/recording_kit_host.h"

namespace lumira {
namespace {

// Builds a guard from the arguments and throws inside its scope, so any value seen afterwards is
// the one the guard restored while unwinding. The catch keeps the exception from leaving the test.
template <class Guard, class... Args>
void ThrowInside(Args&&... args) {
  try {
    Guard guard(std::forward<Args>(args)...);
    throw std::runtime_error("inside");
  } catch (const std::runtime_error&) {
  }
}

TEST(ScopedValue, RestoresOnLeavingEarlyAndOnAnException) {
  bool flag = false;
  const auto earlyReturn = [&](bool leave) {
    // Both the early return and the normal end leave through the guard's destructor, so flag is
    // false after either call.
    TScopedValue<bool> guard(flag, true);
    if (leave) return;
    EXPECT_TRUE(flag);
  };
  earlyReturn(true);
  EXPECT_FALSE(flag);
  earlyReturn(false);
  EXPECT_FALSE(flag);

  std::string text = "old";
  ThrowInside<TScopedValue<std::string>>(text, std::string("new"));
  EXPECT_EQ(text, "old");
}

TEST(ScopedValue, NestedGuardsUnwindInOrder) {
  int level = 0;
  {
    TScopedValue<int> a(level, 1);
    {
      TScopedValue<int> b(level, 2);
      // Previous holds the value found when this guard was built, which is the outer guard's 1,
      // not the original 0.
      EXPECT_EQ(b.Previous(), 1);
    }
    EXPECT_EQ(level, 1);
  }
  EXPECT_EQ(level, 0);
}

TEST(ScopedProperty, RestoresThroughTheSetter) {
  bool events = true;
  int sets = 0;
  const auto get = [&] { return events; };
  const auto set = [&](bool v) { events = v, ++sets; };
  ThrowInside<TScopedProperty<bool>>(get, set, false);
  EXPECT_TRUE(events);
  // There are two sets: one to false when the guard is built, and one back to true while
  // unwinding.
  EXPECT_EQ(sets, 2);
}

TEST(DisableOnChangeScope, SetsAndRestoresTheHostsFlag) {
  TRecordingKitHost host;
  {
    TDisableOnChangeScope filling(host);
    EXPECT_TRUE(host.DisableOnChange());
    {
      TDisableOnChangeScope inner(host);
    }
    EXPECT_TRUE(host.DisableOnChange());  // the inner scope found it set
  }
  EXPECT_FALSE(host.DisableOnChange());
  ThrowInside<TDisableOnChangeScope>(host);
  EXPECT_FALSE(host.DisableOnChange());
}

}  // namespace
}  // namespace lumira
