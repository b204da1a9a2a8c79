#include "results/developer_tools.h"

#include <gtest/gtest.h>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/headless_ui_queue.h"

namespace lumira {
namespace {

TEST(DeveloperTools, ImageSlotComesFromTheFirstThreeCharacters) {
  EXPECT_EQ(ImageSlotOfFileName("012abc.png", 50), 12);
  EXPECT_EQ(ImageSlotOfFileName("000.png", 50), 0);
  EXPECT_EQ(ImageSlotOfFileName("abc.png", 50), std::nullopt);
  EXPECT_EQ(ImageSlotOfFileName("1a2.png", 50), std::nullopt);
  EXPECT_EQ(ImageSlotOfFileName("12", 50), 12);
  // A negative number must not index the image list.
  EXPECT_EQ(ImageSlotOfFileName("-12x.png", 50), std::nullopt);
  EXPECT_EQ(ImageSlotOfFileName("050.png", 50), std::nullopt);
  EXPECT_EQ(ImageSlotOfFileName("", 50), std::nullopt);
}

TEST(DeveloperTools, CellSizeMustBePositive) {
  EXPECT_EQ(CellSizeFromText("0.2"), 0.2);
  EXPECT_EQ(CellSizeFromText("0,5"), 0.5);
  EXPECT_EQ(CellSizeFromText("0"), std::nullopt);
  EXPECT_EQ(CellSizeFromText("-1"), std::nullopt);
  EXPECT_EQ(CellSizeFromText("x"), std::nullopt);
}

TEST(DeveloperTools, ReadOutsNameTheirFlagsAndFigures) {
  THeadlessUi ui;
  TPhysicalSpace space;
  TAcousticProject project(space);
  project.SetContinuousRender(false);
  project.ForceCalculation = true;
  const std::vector<std::string> flags = MappingFlagsLines(project);
  const std::vector<std::string> expected = {"ContinuousRender: False", "EventsEnabled: True",
                                             "DontSumAllMaps: False", "ForceCalculation: True",
                                             "FAllMapsThread.Active: False"};
  EXPECT_EQ(flags, expected);
  const std::vector<std::string> memory = CalcMemUsedLines(project, 0.5);
  ASSERT_EQ(memory.size(), 8u);
  EXPECT_EQ(memory[0], "Calculo de maps: 0 MB");
  EXPECT_EQ(memory[3], "PixelToMeters : 0.5");
  EXPECT_EQ(memory[7].rfind("Available to Use: ", 0), 0u);
  project.FreeClass();
}

}  // namespace
}  // namespace lumira
