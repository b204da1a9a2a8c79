/*
 * Tests for PaintZoneLevels and PaintZonePhase, which colour a zone's MapBMP cell by cell from its
 * summed map using the project's MappingColors. The fixture loads the Lumira table at
 * kColorMapRows rows with a 110 dB maximum. The tests cover level painting, the refusals that
 * leave the picture untouched, raising a too-low maximum, and phase painting when the phase span
 * is zero.
 */
#include "results/map_coloring.h"

#include <gtest/gtest.h>

#include "results/color_maps.h"
#include "results/level_scale.h"
#include "results/results_fixture.h"

namespace lumira {
namespace {

class MapColoring : public ResultsFixture {
protected:
  void SetUp() override {
    ResultsFixture::SetUp();
    const TColorMapTable lumira = *ColorMapTable("MapLumira");
    project->SetMappingColorsRes(kColorMapRows);
    project->MappingColors.assign(lumira.begin(), lumira.end());
    project->MaxdBSPL = 110;
  }
};

TEST_F(MapColoring, ASummedZoneIsPaintedCellByCell) {
  AddLoudCabinet();
  // Each cell lies 6 dB below the one before it in row-major order, from 110 dB at (0,0) down to
  // 44 dB at (3,2).
  TMappingZone* zone = SummedZone([](int x, int y) { return 110.0 - 6.0 * (x + 4 * y); });
  ASSERT_EQ(zone->WidthPixels(), 4);
  ASSERT_EQ(zone->DepthPixels(), 3);
  // A 36 dB range over 300 rows gives 50 rows per 6 dB, so a cell's row is 50 × (x + 4y). Every
  // cell at or below 74 dB is capped at the last row, 299.
  ASSERT_TRUE(PaintZoneLevels(*project, *zone, 36));
  EXPECT_FALSE(zone->IsMapCleared());
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const int row = std::min(50 * (x + 4 * y), 299);
      EXPECT_EQ(zone->MapBMP.Pixel(x, y), project->MappingColors[static_cast<size_t>(row)]) << x << ", " << y;
    }
  }
  EXPECT_EQ(zone->MapBMP.Pixel(0, 0), 0xFFFF0100u);
  EXPECT_EQ(zone->MapBMP.Pixel(1, 0), 0xFFFF6E00u);  // 104 dB: row 50
  EXPECT_EQ(zone->MapBMP.Pixel(3, 0), 0xFF72FF00u);  // 92 dB: row 150
  // Cell (2,1) has index 6: 110 - 36 = 74 dB, so its row of 300 is capped to 299.
  EXPECT_EQ(zone->MapBMP.Pixel(2, 1), 0xFF000248u);  // 74 dB: the last row
  // The texture shows the painted map.
  EXPECT_EQ(zone->MapMaterial.Texture().Pixel(0, 0), 0xFFFF0100u);
}

// Each refusal below returns false and must leave the pixels exactly as they were snapshotted
// here.
TEST_F(MapColoring, ZonesThatCannotBeShownKeepTheirTexture) {
  TMappingZone* zone = SummedZone([](int, int) { return 100.0; });
  const std::vector<TAlphaColor> before = zone->MapBMP.Pixels();
  // No cabinet.
  EXPECT_FALSE(PaintZoneLevels(*project, *zone, 36));
  AddLoudCabinet();
  // Never summed since its last change.
  zone->StoreMapState(TCalcState::zeaNeedsCalculate);
  EXPECT_FALSE(PaintZoneLevels(*project, *zone, 36));
  EXPECT_FALSE(PaintZonePhase(*project, *zone));
  // The zone is marked summed again, so that only the picture surface type makes the next call
  // refuse.
  zone->StoreMapState(TCalcState::zeaIsSumed);
  // A picture surface.
  zone->SurfaceType = TSurfaceType::zeaPicture;
  EXPECT_FALSE(PaintZoneLevels(*project, *zone, 36));
  EXPECT_EQ(zone->MapBMP.Pixels(), before);
}

TEST_F(MapColoring, AMaximumBelowSixIsRaisedFirst) {
  AddLoudCabinet();
  TMappingZone* zone = SummedZone([](int, int) { return 3.0; });
  // The maximum is set below the 6 dB floor, and painting must store the raised value back in the
  // project.
  project->MaxdBSPL = 2;
  ASSERT_TRUE(PaintZoneLevels(*project, *zone, 36));
  EXPECT_EQ(project->MaxdBSPL, 6);
  EXPECT_EQ(zone->MapBMP.Pixel(0, 0), 0xFF000248u);
}

// In a new project the phase maximum equals the minimum, so the span is zero. Negative phase cells
// take the last colour and positive ones the first.
TEST_F(MapColoring, PhaseMapOfANewProjectPaintsWithoutDividingByZero) {
  AddLoudCabinet();
  TMappingZone* zone = SummedZone([](int x, int) { return x < 2 ? -1.0 : 1.0; });
  for (int x = 0; x < 4; ++x) zone->MapSum->Imag(0, x, 0) = x < 2 ? -1.0f : 1.0f;
  ASSERT_EQ(project->MaxPhase, project->MinPhase);
  ASSERT_TRUE(PaintZonePhase(*project, *zone));
  EXPECT_EQ(zone->MapBMP.Pixel(0, 0), project->MappingColors.back());
  EXPECT_EQ(zone->MapBMP.Pixel(3, 0), project->MappingColors.front());
}

}  // namespace
}  // namespace lumira
