/*
 * Tests for MemoryReadout, which turns TMemoryFigures into the texts for installed, usable, used
 * and map memory and a RAM/pixel-scale label. WorkingSetMB and RAMPercentInUse supply the derived
 * figures.
 */
#include "results/memory_readout.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

TEST(MemoryReadout, TextsOfTheMachineAndTheMaps) {
  TMemoryFigures f;
  f.InstalledMB = 16000;
  f.AvailableMB = 4000;
  f.MaxMemoryToUseMB = 3500;
  // 250,999,999 bytes are truncated to 250 MB before being shown in gigabytes.
  f.WorkingSetBytes = 250'999'999;
  f.MapsMB = 120;
  f.PixelToMeters = 0.2;
  const TMemoryReadout r = MemoryReadout(f);
  EXPECT_EQ(r.Installed, "16.0 Gb");
  EXPECT_EQ(r.Usable, "3.5 Gb");
  EXPECT_EQ(r.Used, "0.3 Gb");  // 250 MB
  EXPECT_EQ(r.Maps, "120 Mb");
  // (16000 - 4000) / 16000 = 75% in use.
  EXPECT_EQ(r.RAMLabel, "RAM: 75%   |   PxPerMeter: 0.2");
}

TEST(MemoryReadout, InstalledMemoryIsShownInWholeGigabytes) {
  TMemoryFigures f;
  f.InstalledMB = 15600;
  // 15600 MB is rounded to whole gigabytes, 16, before being printed with one decimal.
  EXPECT_EQ(MemoryReadout(f).Installed, "16.0 Gb");
  EXPECT_EQ(WorkingSetMB(1'999'999), 1);
}

TEST(MemoryReadout, UnreadableMemoryFiguresGiveZeroPercent) {
  TMemoryFigures f;
  f.PixelToMeters = 0.5;
  // With no installed memory the percentage is 0 rather than a division by zero.
  EXPECT_EQ(RAMPercentInUse(0, 0), 0);
  EXPECT_EQ(MemoryReadout(f).RAMLabel, "RAM: 0%   |   PxPerMeter: 0.5");
}

}  // namespace
}  // namespace lumira
