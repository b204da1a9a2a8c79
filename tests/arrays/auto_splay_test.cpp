// The automatic splay: an array flown beside the demo hall's floor finds
// its tilt and aims every cabinet from the reference one at the floor with
// allowed angles; the shares, the messages and the arrays skipped.

#include <gtest/gtest.h>

#include <algorithm>

#include "array_world.h"
#include "arrays/auto_splay.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"

namespace lumira {
namespace {

class AutoSplayTest : public ArrayFixture {
protected:
  // The demo hall's floor: 24 m along X, 26 m deep from 2 m to 28 m,
  // listened at 1.2 m.
  TMappingZone* Floor() {
    TMappingZone* zone = TMappingZone::Create(space, *project, "Floor", {-12, 0, 15}, {0, 0, 0}, 24, 26, 0.1,
                                              TSurfaceType::zeaRectangle);
    zone->SetListenLevel(1.2f);
    BuildZoneObject(*project, *zone, sceneRoot);
    return zone;
  }
  // Six elements flown 9 m high, 2 m beyond the floor's left edge, facing
  // along it, hung from their frame's pick point as the builder leaves them.
  TCabArray& Flown() {
    TCabArray& array = NewArray(6);
    array.SetArrayOrigin();
    array.SetPosition({-14, -9, 15});
    arrays.DrawArrayObjects(array);
    return array;
  }

  TArrayAutoSplay splay{arrays};
};

bool Allowed(const std::vector<double>& table, float angle) {
  return std::any_of(table.begin(), table.end(), [angle](double a) { return std::fabs(a - angle) < 1e-4; });
}

TEST_F(AutoSplayTest, EveryAimedCabinetTakesAnAllowedAngleWhoseAxisMeetsTheFloor) {
  TMappingZone* floor = Floor();
  TCabArray& array = Flown();
  splay.AutoSplayArray(array, {floor});
  const TCabinet& top = *array.CabinetList.front();
  TPoint3D local;
  TPoint3D hit;
  EXPECT_TRUE(CabinetRayIntersectInZone(top, *floor, local, hit));
  // The tilt is the highest that meets the floor, on the half degree.
  EXPECT_DOUBLE_EQ(array.Tilt() * 2, std::round(array.Tilt() * 2));
  array.SetTilt(array.Tilt() + 0.5);
  const float topSplay = top.RotationAngle().Z;
  EXPECT_FALSE(CabinetRayIntersectInZone(top, *floor, local, hit) && topSplay == 0);
  array.SetTilt(array.Tilt() - 0.5);
  for (std::size_t i = 0; i < array.CabinetList.size(); ++i) {
    SCOPED_TRACE(i);
    const TCabinet& cabinet = *array.CabinetList[i];
    const auto& table = i == 0 ? Line()->AllowedAnglesFirstCabFlown : Line()->AllowedAnglesFlown;
    EXPECT_TRUE(Allowed(table, cabinet.RotationAngle().Z));
    EXPECT_TRUE(CabinetRayIntersectInZone(cabinet, *floor, local, hit));
    EXPECT_EQ(RowOf(&cabinet).SplayList()[static_cast<std::size_t>(RowOf(&cabinet).State().Index("RotCabComboB"))],
              FormatGeneral(cabinet.RotationAngle().Z));
  }
  EXPECT_EQ(EditorOf(array).State().Text("RotZNumberBox"), FormatNumber(array.Tilt(), "0.00"));
  EXPECT_TRUE(project->EventsEnabled());
  EXPECT_FALSE(document.DisableOnChange());
}

TEST_F(AutoSplayTest, SharesRoundHalvesToEvenAndNeverExceedTheCabinets) {
  EXPECT_EQ(CabinetsPerZone({0.5, 0.5}, 3), (std::vector<int>{2, 1}));
  EXPECT_EQ(CabinetsPerZone({0.5, 0.5}, 5), (std::vector<int>{2, 2}));
  EXPECT_EQ(CabinetsPerZone({0.9, 0.1}, 4), (std::vector<int>{4, 0}));
}

TEST_F(AutoSplayTest, NoZoneInTheAxisLeavesTiltAndSplayAsTheyWere) {
  Floor();
  TCabArray& array = Flown();
  array.Name = "Main";
  array.SetRotationAngleY(180);  // facing away from the floor
  array.SetTilt(3);
  array.CabinetList.front()->SetRotationAngleZ(2);
  const std::vector<TMappingZone*> zones{project->MappingZones.front().get()};
  splay.AutoSplayArray(array, zones);
  EXPECT_DOUBLE_EQ(array.Tilt(), 3);
  EXPECT_FLOAT_EQ(array.CabinetList.front()->RotationAngle().Z, 2.0f);
  EXPECT_EQ(Messages().back(), "AutoSplay: Cannot find any predictable zone in the axis of the array 1 [Main] ");
}

TEST_F(AutoSplayTest, TheActionNeedsAPredictableZoneAndSkipsLockedStackedAndEmptyArrays) {
  TArrayAutoSplay& action = splay;
  action.ArrayAutoSplayActionExecute(false);
  EXPECT_EQ(Messages().back(), "AutoSplay: Cannot find any predictable zone.");
  TMappingZone* floor = Floor();
  TCabArray& locked = Flown();
  locked.Name = "Main";
  locked.SetIsLocked(true);
  TCabArray& stacked = NewArray(2, TArrayMounting::zeaStacked, false);
  stacked.SetTilt(1);
  TCabArray& empty = NewArray(0);
  for (TCabArray* array : {&locked, &stacked, &empty}) document.SelectedObjList().Add(array);
  dialogs.Clear();
  action.ArrayAutoSplayActionExecute(false);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Line Array 1 [Main]  is Locked. Cannot execute AutoSplay function"}));
  EXPECT_DOUBLE_EQ(stacked.Tilt(), 1);
  EXPECT_DOUBLE_EQ(empty.Tilt(), 0);
  (void)floor;
}

}  // namespace
}  // namespace lumira
