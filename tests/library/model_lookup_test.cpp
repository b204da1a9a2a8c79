// The model lookups by name: exact matches, one message per missing model
// name, and the adapter between two cabinet models.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/model_lookup.h"
#include "library_fixture.h"
#include "model/models_detected.h"

namespace lumira::test {
namespace {

// SetUp adds a variant "A12 Long" next to the demo library before scanning, so lookups can tell
// model and variant apart. The lookup member is built before SetUp and finds the models only
// through the scanned project.
class LookupTest : public LibraryTest {
protected:
  void SetUp() override {
    WriteDemoLibrary();
    Write("Cabinets", "A12.cabinet", Encoded(DemoCabinet(0, [](rCabinetFile& r) {
            r.Header.ModelName.SetText("A12");
            r.Header.VariantName.SetText("Long");
          })));
    Scan();
  }
  TModelLookup lookup{*project};
};

// A match needs both the model name and the variant.
TEST_F(LookupTest, FindsModelsByExactNames) {
  EXPECT_EQ(lookup.GetCabModelByName("LD-P12", "")->ModelName(), "LD-P12");
  EXPECT_EQ(lookup.GetCabModelByName("A12", "Long")->VariantName(), "Long");
  EXPECT_EQ(lookup.GetFrameModelByName("LD-L10 Frame")->ModelName(), "LD-L10 Frame");
  EXPECT_EQ(lookup.GetOrnaModelByName("Demo Stage")->ModelName, "Demo Stage");
  EXPECT_TRUE(Messages().empty());
}

// Worked: "X15 Long" asked twice gives one message, and "x15 Short" adds none, so the not-found
// list is keyed by model name alone. "A12 Short" is reported although A12 exists with another
// variant. An empty variant leaves a trailing space. After ClearModelsNotFound, X15 is reported
// again, making 4 messages.
TEST_F(LookupTest, AMissingModelIsReportedOncePerName) {
  EXPECT_EQ(lookup.GetCabModelByName("X15", "Long"), nullptr);
  EXPECT_EQ(lookup.GetCabModelByName("X15", "Long"), nullptr);
  EXPECT_EQ(lookup.GetCabModelByName("x15", "Short"), nullptr);  // the list ignores case
  EXPECT_EQ(lookup.GetCabModelByName("A12", "Short"), nullptr);
  EXPECT_EQ(lookup.GetCabModelByName("Y2", ""), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Cabinet Model \"X15 Long\" was not found in Library",
                                                  "Cabinet Model \"A12 Short\" was not found in Library",
                                                  "Cabinet Model \"Y2 \" was not found in Library"}));
  lookup.ClearModelsNotFound();
  lookup.GetCabModelByName("X15", "Long");
  EXPECT_EQ(Messages().size(), 4u);
}

// A name from a damaged file is quoted as printable text: its NUL bytes
// and line breaks are not drawn as boxes.
TEST_F(LookupTest, NamesFromDamagedFilesAreQuotedPrintable) {
  // The padded name still fails to match, so nothing is trimmed before the search. Only the
  // message drops trailing NULs and line breaks and turns an inner break into one space: "RF\r\n1"
  // becomes "RF 1".
  EXPECT_EQ(lookup.GetCabModelByName("LD-P12" + std::string(34, '\0'), ""), nullptr);
  EXPECT_EQ(lookup.GetCabModelByName("LD-P12\r", "Long\r\n"), nullptr);
  EXPECT_EQ(lookup.GetFrameModelByName("RF\r\n1"), nullptr);
  EXPECT_EQ(lookup.GetOrnaModelByName(std::string("Chair\0", 6)), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Cabinet Model \"LD-P12 \" was not found in Library",
                                                  "Cabinet Model \"LD-P12 Long\" was not found in Library",
                                                  "Rigging Frame \"RF 1\" was not found in Library",
                                                  "Ornament: \"Chair\" was not found in Library"}));
}

// Empty names return null without being recorded, so ModelsNotFound stays empty and no message
// appears.
TEST_F(LookupTest, FramesAndOrnamentsHaveTheirOwnMessagesAndIgnoreEmptyNames) {
  EXPECT_EQ(lookup.GetFrameModelByName(""), nullptr);
  EXPECT_EQ(lookup.GetOrnaModelByName(""), nullptr);
  EXPECT_TRUE(lookup.ModelsNotFound().empty());
  EXPECT_EQ(lookup.GetFrameModelByName("RF1"), nullptr);
  EXPECT_EQ(lookup.GetOrnaModelByName("Chair"), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Rigging Frame \"RF1\" was not found in Library",
                                                  "Ornament: \"Chair\" was not found in Library"}));
}

// Stacking LD-L10 on LD-L10 finds "LD-L10" at index 0 of AllowedTopAssemblies, and index 0 of
// TopAdapters names the adapter. LD-P12 is not in the list, so it gives null, and no case reports
// a message.
TEST_F(LookupTest, AdapterComesFromTheIndexOfTheAllowedAssembly) {
  const auto line = lookup.GetCabModelByName("LD-L10", "");
  ASSERT_NE(line, nullptr);
  const auto adapter = lookup.GetFrameAdapterByCabModel(*line, *line, TArrayMounting::zeaStacked);
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter->ModelName(), "LD-L10 Adapter");
  // Flown: the bottom list names an empty adapter, which is none.
  EXPECT_EQ(lookup.GetFrameAdapterByCabModel(*line, *line, TArrayMounting::zeaFlown), nullptr);
  const auto point = lookup.GetCabModelByName("LD-P12", "");
  EXPECT_EQ(lookup.GetFrameAdapterByCabModel(*line, *point, TArrayMounting::zeaStacked), nullptr);
  EXPECT_TRUE(Messages().empty());
}

// The returned model is shared, so clearing its TopAdapters changes what the lookup sees. Index 0
// then falls past the empty list.
TEST_F(LookupTest, AnAdapterIndexPastTheAdapterListGivesNone) {
  auto line = lookup.GetCabModelByName("LD-L10", "");
  line->TopAdapters.clear();  // an assembly listed without its adapter
  EXPECT_EQ(lookup.GetFrameAdapterByCabModel(*line, *line, TArrayMounting::zeaStacked), nullptr);
}

}  // namespace
}  // namespace lumira::test
