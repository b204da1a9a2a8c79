// Zones in the window: zones added by button beside the last selected
// object, their tab, frame and 3D object, their layer, and removals of
// one zone or of the whole venue through the removal hook.

#include <gtest/gtest.h>

#include "document/commit.h"
#include "model/ornament.h"
#include "scene/ze_extruded_shape3d.h"
#include "scene/ze_layer.h"
#include "venue/venue_list.h"
#include "zones/zone_frame_presenter.h"
#include "test_models.h"
#include "zones_world.h"
#include "support/needs_calc_probe.h"

namespace lumira::test {
namespace {

TEST_F(ZonesTest, ButtonZonesHaveTheirSizesAndAreSelectedAlone) {
  const struct {
    TSurfaceType Type;
    float Width, Depth;
    bool Active;
  } cases[] = {{TSurfaceType::zeaRectangle, 50, 30, true},
               {TSurfaceType::zeaTrapezium, 30, 15, true},
               {TSurfaceType::zeaPicture, 1, 1, false}};
  for (const auto& c : cases) {
    TMappingZone* zone = zones.AddNewZoneButtonClick(c.Type);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Name, "No Name");
    EXPECT_FLOAT_EQ(zone->Width(), c.Width);
    EXPECT_FLOAT_EQ(zone->Depth(), c.Depth);
    EXPECT_FLOAT_EQ(zone->Height(), 0.1f);
    EXPECT_EQ(zone->Active(), c.Active);
    EXPECT_EQ(document.SelectedObjList().Snapshot(), std::vector<TZeControl3D*>{zone});
    EXPECT_TRUE(zone->IsObjectSelected());
    ASSERT_NE(ZoneShape(*zone), nullptr);
    EXPECT_TRUE(ZoneShape(*zone)->IsSelected());
    EXPECT_EQ(zone->GraphicalInterface, zones.Frame(*zone));
    EXPECT_TRUE(project->CalcHitPointEnabled);
  }
  EXPECT_EQ(tabs.At(0).Text, "Zone 1: No Name");
  // The picture zone asked for its picture at once.
  EXPECT_EQ(fileDialogs.OpenCalls().size(), 1u);
  EXPECT_EQ(fileDialogs.OpenCalls()[0].Filter, "Images |*.png;*.jpg;*.jpeg;*.bmp");
}

TEST_F(ZonesTest, ZoneAddedByButtonStartsBesideTheLastSelectedObject) {
  EXPECT_EQ(zones.NewZonePosition(), TPoint3D(0, 0, 0));
  TMappingZone* first = Zone();  // 10 m long, begins at X 0
  first->SetXYZBegin({2, 3, 4});
  first->SetListenLevel(1.2f);
  first->SetHeight(0.1f);
  // No selection: beside the project's last zone.
  project->ZonasCrecenParriba = true;
  EXPECT_NEAR(zones.NewZonePosition().X, 3, 1e-5);
  EXPECT_NEAR(zones.NewZonePosition().Y, 5.3, 1e-5);
  EXPECT_NEAR(zones.NewZonePosition().Z, 4, 1e-5);
  project->ZonasCrecenParriba = false;
  EXPECT_NEAR(zones.NewZonePosition().Y, 5.2, 1e-5);
  // A selected cabinet: its height with the sign turned.
  TCabinet* cabinet = project->AddCabinet(test_models::MakeTestModel(space, test_models::TTestBalloon::Omni), {1, -2, 3},
                                          {0, 0, 0}, false, TCabPlacement::zeaVertical, 0, true);
  cabinet->SetRotationCenter({0.5f, 0, 0});
  Select({cabinet});
  EXPECT_NEAR(zones.NewZonePosition().X, 2.5, 1e-5);
  EXPECT_NEAR(zones.NewZonePosition().Y, 2, 1e-5);
  EXPECT_NEAR(zones.NewZonePosition().Z, 3, 1e-5);
}

TEST_F(ZonesTest, ZonesTakeTheirLayersVisibilityAndLock) {
  TZeLayer& hidden = document.Layers().Add("Hidden", 0xFF00FF00u);
  hidden.SetVisible(false);
  TNewZone spec;
  spec.Layer = &hidden;
  TMappingZone* zone = zones.CreateMappingZone(spec);
  EXPECT_FALSE(zone->Visible());
  EXPECT_FALSE(zone->Active());
  EXPECT_FALSE(zone->GraphicalObject->Visible());
  TZeLayer& locked = document.Layers().Add("Locked", 0xFF0000FFu);
  locked.SetIsLocked(true);
  spec.Layer = &locked;
  zone = zones.CreateMappingZone(spec);
  EXPECT_TRUE(zone->IsLocked());
  EXPECT_TRUE(document.LockedList().Contains(zone));
  EXPECT_EQ(zone->MyLayer(), &locked);
}

// A zone built selected (as stored in a file) is in the selection list;
// one built unselected is not.
TEST_F(ZonesTest, AZoneBuiltSelectedJoinsTheSelection) {
  TNewZone spec;
  TMappingZone* plain = zones.CreateMappingZone(spec);
  spec.IsSelected = true;
  TMappingZone* selected = zones.CreateMappingZone(spec);
  EXPECT_TRUE(selected->IsObjectSelected());
  EXPECT_EQ(document.SelectedObjList().Snapshot(), std::vector<TZeControl3D*>{selected});
  EXPECT_FALSE(plain->IsObjectSelected());
}

TEST_F(ZonesTest, NoToTheHiddenLayerQuestionAddsNothing) {
  venueHost.addOnHiddenLayer = false;
  EXPECT_EQ(zones.AddNewZoneButtonClick(TSurfaceType::zeaRectangle), nullptr);
  EXPECT_EQ(project->NMappingZones(), 0);
}

// A removed zone leaves every list, its tab, its frame and its 3D object;
// the other tabs are numbered again.
TEST_F(ZonesTest, RemovedZoneLeavesNothingBehind) {
  TMappingZone* first = Zone();
  TMappingZone* second = Zone();
  second->Name = "Second";
  document.LockedList().Add(first);
  document.CopyObjList().Add(first);
  Select({first});
  zones.RemoveSurface(first);
  EXPECT_EQ(project->NMappingZones(), 1);
  EXPECT_EQ(document.LockedList().Count(), 0);
  EXPECT_EQ(document.CopyObjList().Count(), 0);
  EXPECT_EQ(document.SelectedObjList().Count(), 0);
  EXPECT_EQ(root.ChildrenCount(), 1u);
  ASSERT_EQ(tabs.Count(), 1);
  EXPECT_EQ(tabs.At(0).Text, "Zone 1: Second");
  EXPECT_EQ(second->Tag(), 0);
}

TEST_F(ZonesTest, ClearVenueAsksThenRemovesEveryZoneButNotTheOrnaments) {
  Zone();
  TOrnament* ornament =
      project->AddOrnament(std::make_shared<TOrnaModel>(&space, project.get()), {0, 0, 0}, {0, 0, 0}, false);
  ornament->Name = "Tree";
  tabs.Add(*ornament, VenueTabText(*project, *ornament), nullptr);
  Zone();
  TFakeVenueListView view;
  TVenueList list(document, tabs, view);
  list.ListAllZonesActionExecute();
  ASSERT_EQ(list.Items().size(), 3u);

  dialogs.ScriptAnswer(TModalResult::mrNo);
  zones.DeleteVenueActionExecute();
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text, "Do you want to remove all Zones?");
  EXPECT_EQ(dialogs.Calls()[0].type, TMsgDlgType::mtWarning);
  EXPECT_EQ(dialogs.Calls()[0].buttons, TMsgDlgButtons::mbYesNo);
  EXPECT_EQ(project->NMappingZones(), 2);

  dialogs.ScriptAnswer(TModalResult::mrYes);
  zones.DeleteVenueActionExecute();
  EXPECT_EQ(project->NMappingZones(), 0);
  ASSERT_EQ(tabs.Count(), 1);
  EXPECT_EQ(tabs.At(0).Text, "Orna 1: Tree");
  EXPECT_EQ(ornament->Tag(), 0);
  // The list keeps no item of a removed zone: a click selects the tab of
  // the object it shows.
  ASSERT_EQ(list.Items().size(), 1u);
  list.ZonesListBoxClick(0);
  EXPECT_EQ(tabs.ActiveObject(), ornament);
}

// A command that removes many zones holds the document's changes (a
// delete, Clear Venue): the venue list hears it once, whatever it removed,
// and the tabs are numbered again once it has ended.
TEST_F(ZonesTest, ZonesRemovedInOneCommandReachTheVenueListOnce) {
  std::vector<TMappingZone*> made;
  for (int i = 0; i < 6; ++i) made.push_back(Zone());
  TFakeVenueListView view;
  TVenueList list(document, tabs, view);
  list.ListAllZonesActionExecute();
  list.ZonesListBoxClick(1);
  const int before = view.changes;
  {
    const auto hold = document.HoldChanges();
    for (const int gone : {5, 3, 2}) zones.RemoveSurface(made[static_cast<std::size_t>(gone)]);
    EXPECT_EQ(view.changes, before);
  }
  EXPECT_EQ(view.changes, before + 1);
  ASSERT_EQ(list.Items().size(), 3u);
  EXPECT_EQ(list.Items()[2].Object, made[4]);
  EXPECT_EQ(list.Items()[2].Text, "Zone 5: Zone");  // the text it was listed with
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(tabs.At(2).Text, "Zone 3: Zone");
  EXPECT_EQ(made[4]->Tag(), 2);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  zones.DeleteVenueActionExecute();
  EXPECT_EQ(view.changes, before + 2);
  EXPECT_TRUE(list.Items().empty());
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(ZonesTest, VenueListShowsTheSelectedZonesAndChoosesTheLastTab) {
  TMappingZone* first = Zone();
  TMappingZone* second = Zone();
  TFakeVenueListView view;
  TVenueList list(document, tabs, view);
  Select({second});
  list.ShowSelection(0, true);
  ASSERT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(list.Items()[0].Object, second);
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(tabs.ActiveObject(), second);
  EXPECT_EQ(view.shown, (std::vector<std::pair<int, bool>>{{1, true}}));
  // No item chosen: the highlight goes.
  document.SetHighLight(first);
  list.ZonesListBoxClick(-1);
  EXPECT_EQ(document.HighLightObj(), nullptr);
  list.ZonesListBoxClick(0);
  EXPECT_EQ(document.HighLightObj(), second);
  // Of many selected, only the last one's tab is chosen (choosing a tab
  // builds its editor), and the list hears them once.
  TMappingZone* third = Zone();
  document.SelectedObjList().Clear();
  Select({first, third, second});
  std::vector<int> chosen;
  tabs.SetObserver([&chosen](TVenueTabChange change, int index) {
    if (change == TVenueTabChange::Activated) chosen.push_back(index);
  });
  const int changes = view.changes;
  list.ShowSelection(0, true);
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(view.changes, changes + 1);
  ASSERT_EQ(list.Items().size(), 3u);
  EXPECT_EQ(list.ItemIndex(), 2);
  tabs.SetObserver({});
}

// The remove button's frame goes with its zone: the removal waits until
// the click has returned.
TEST_F(ZonesTest, RemoveButtonRemovesItsZoneAfterItsClick) {
  TMappingZone* zone = Zone();
  TZoneFramePresenter& frame = Frame(*zone);
  const test::TNeedsCalcProbe marks(document);
  frame.Clicked("RemoveButton", true);
  EXPECT_EQ(project->NMappingZones(), 1);
  EXPECT_EQ(zones.Frame(*zone), &frame);
  ui.ProcessMessages();
  EXPECT_EQ(project->NMappingZones(), 0);
  EXPECT_EQ(tabs.Count(), 0);
  EXPECT_EQ(venueHost.listings, 1);
  EXPECT_EQ(marks.Marks(), 1);  // the zone's removal
}

// Adding a picture zone changes nothing of the zones selected before it.
TEST_F(ZonesTest, PictureZoneLeavesTheSelectedZonesListeningHeight) {
  TMappingZone* zone = Zone();
  zone->SetListenLevel(1.7f);
  Select({zone});
  TMappingZone* picture = zones.AddNewZoneButtonClick(TSurfaceType::zeaPicture);
  EXPECT_FLOAT_EQ(zone->ListenLevel(), 1.7f);
  EXPECT_FLOAT_EQ(picture->ListenLevel(), 0.0f);
  EXPECT_EQ(picture->MappingSides(), TMappingSides::zeaNoSPLMap);
}

}  // namespace
}  // namespace lumira::test
