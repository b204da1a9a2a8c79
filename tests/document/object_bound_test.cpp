// The bounds an addition is checked against: the objects first, then each
// kind with a bound of its own.
#include "document/object_bound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumira {
namespace {

// The held counts sit just under each bound: 11990 of 12000 objects, 254 of 255 columns and of
// overlays, 5998 of 6000 column objects. A small addition therefore tips exactly the count the
// case names, for example 11990 + 11 = 12001 objects.
TEST(ObjectBound, AnAdditionIsRefusedAtTheFirstBoundItWouldPass) {
  const TAddition held{.Objects = 11990, .Columns = 254, .Overlays = 254, .ColumnObjects = 5998};
  struct Case {
    const char* name;
    TAddition added;
    std::string refusal;  // empty: it fits
  };
  // Bounds are tried in the order objects, columns, overlays, column objects, and only the first
  // one passed is reported. In "objects before columns", 254 + 2 = 256 columns would also be over,
  // yet the objects refusal is what comes back.
  const std::vector<Case> cases = {
      {"fits every bound", {.Objects = 2, .Columns = 1, .Overlays = 1, .ColumnObjects = 2}, ""},
      {"objects", {.Objects = 11}, "12001 objects are more than the 12000 a project may hold"},
      {"objects before columns", {.Objects = 11, .Columns = 2}, "12001 objects are more than the 12000 a project may hold"},
      {"columns", {.Objects = 2, .Columns = 2}, "256 beam-steering columns are more than the 255 a project may hold"},
      {"overlays", {.Objects = 2, .Overlays = 2}, "256 overlays are more than the 255 a project may hold"},
      {"objects of columns", {.Objects = 3, .ColumnObjects = 3},
       "6001 objects of beam-steering columns are more than the 6000 a project may hold"},
      {"nothing added past a bound", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RefusalToAdd(held, c.added), c.refusal);
  }
  // With nothing added, no refusal is given even though 12001 and 6001 already pass their bounds.
  // Removing objects from an over-full project is therefore never refused.
  const TAddition over{.Objects = 12001, .ColumnObjects = 6001};
  EXPECT_EQ(RefusalToAdd(over, {}), "") << "a project already past a bound may still lose objects";
}

}  // namespace
}  // namespace lumira
