// Ornaments in the window without widgets, on the demo library's
// ornaments: the venue tabs and their numbering, the 3D object, the
// editor frame (ranges, folds, the user's axes, the lock, the tab text),
// removals through the removal hook, and the remove button, which removes
// its own frame only after its click has returned.

#include <gtest/gtest.h>

#include "document/project_document.h"
#include "document/recording_host.h"
#include "dsp/phase_wrap.h"
#include "library/model_lookup.h"
#include "library_fixture.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "scene/ze_layer.h"
#include "venue/fake_venue_host.h"
#include "venue/ornament_frame_presenter.h"
#include "venue/ornament_object3d.h"
#include "venue/ornaments.h"
#include "venue/venue_tabs.h"

namespace lumira::test {
namespace {

// The demo library is written and scanned before any ornament is made, so model lookups find the
// demo models.
class OrnamentsTest : public LibraryTest {
protected:
  OrnamentsTest() {
    WriteDemoLibrary();
    Scan();
  }
  ~OrnamentsTest() override { project->FreeClass(); }

  // Called while ornaments is being built. document and host are declared earlier, so they already
  // exist.
  TEditorContext Context() { return {*project, space, document, host}; }
  // Rotation {0, 30, 0} and size 8 × 1 × 5 are what the 3D tests check against. The result is null
  // when the library lacks the model.
  TOrnament* Make(const std::string& model = "Demo Stage", const TPoint3D& at = {1, -0.5f, 2}) {
    TNewOrnament spec;
    spec.Name = model;
    spec.ModelName = model;
    spec.Position = at;
    spec.Rotation = {0, 30, 0};
    spec.Width = 8;
    spec.Height = 1;
    spec.Depth = 5;
    return ornaments.CreateOrnament(spec);
  }
  TOrnamentFramePresenter& FrameOf(const TOrnament& o) { return *ornaments.Frame(o); }
  // Edits then leaves focus, which is when the frames in these tests commit a typed value.
  void Type(TOrnamentFramePresenter& frame, const std::string& control, const std::string& text) {
    frame.TextEdited(control, text);
    frame.FocusLeft(control);
  }

  TProjectDocument document{*project};
  TRecordingHost host;
  TModelLookup lookup{*project};
  TVenueTabs tabs;
  TFakeVenueHost venueHost{document};
  // Declared last, after every member it takes by reference.
  TOrnaments ornaments{Context(), venueHost, lookup, library, sceneRoot, tabs};
};

// Ornament tabs are numbered among ornaments alone, so the zone's tab between them takes no
// number. The newest tab becomes active, and an ornament's Tag follows its tab index: b goes from
// 2 to 1 once the zone's tab is removed and the tabs are sorted.
TEST_F(OrnamentsTest, TwoOrnamentsGetNumberedTabsThatAZoneRemovalLeavesAsTheyAre) {
  TOrnament* a = Make();
  TMappingZone* zone = project->AddMappingZone("Floor", {0, 0, 0}, {0, 0, 0}, 4, 3, 0.1, false,
                                               TSurfaceType::zeaRectangle, true);
  tabs.Add(*zone, VenueTabText(*project, *zone), nullptr);
  TOrnament* b = Make("Demo Column");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(tabs.At(0).Text, "Orna 1: Demo Stage");
  EXPECT_EQ(tabs.At(2).Text, "Orna 2: Demo Column");
  EXPECT_EQ(tabs.ActiveIndex(), 2);
  EXPECT_EQ(b->Tag(), 2);
  tabs.Remove(*zone);
  project->RemoveMappingZone(zone);
  tabs.SortVenueTabs(*project);
  EXPECT_EQ(tabs.At(0).Text, "Orna 1: Demo Stage");
  EXPECT_EQ(tabs.At(1).Text, "Orna 2: Demo Column");
  EXPECT_EQ(b->Tag(), 1);
}

TEST_F(OrnamentsTest, AnOrnamentOfAModelTheLibraryLacksIsNotMade) {
  // A missing model adds no ornament and no tab, and shows one report.
  EXPECT_EQ(Make("No Such Prop"), nullptr);
  EXPECT_EQ(project->NOrnaments(), 0);
  EXPECT_EQ(tabs.Count(), 0);
  EXPECT_EQ(dialogs.CallCount(), 1u);  // the lookup's report
}

TEST_F(OrnamentsTest, TheThreeDObjectHoldsACopyOfTheModelTurnedAndSizedAsTheOrnament) {
  TOrnament* o = Make();
  ASSERT_NE(o->GraphicalObject, nullptr);
  EXPECT_EQ(o->GraphicalObject->Position(), (TPoint3D{1, -0.5f, 2}));
  TModel3D* copy = OrnamentModel3D(*o);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->TagObject(), o);
  EXPECT_EQ(copy->Width(), 8.0f);
  EXPECT_EQ(copy->Depth(), 5.0f);
  // The scene turns the copy the other way: 30 becomes -30 on Y.
  EXPECT_EQ(copy->RotationAngle(), (TPoint3D{0, -30, 0}));
  EXPECT_EQ(copy->MeshCount(), library.Ornament3D(o->Model()->ModelID)->MeshCount());
  ASSERT_GT(copy->MeshCount(), 0u);
  EXPECT_EQ(copy->Mesh(0)->MaterialSource(), library.OrnamentMaterial(o->Model()->ModelID));
  EXPECT_EQ(o->RotationCenter(), o->Model()->OriginCenter);
  EXPECT_EQ(document.AcousticPrjItemClicked(), o);
  EXPECT_EQ(o->MyLayer(), &document.GlobalLayer());
}

// 270 is shown as -90. A typed Z of 100 becomes 90 and a length of 3000 becomes 2000. The scene
// copy has both Y and Z negated: (0, -90, 90) shows as (0, 90, -90).
TEST_F(OrnamentsTest, TheFrameFoldsRotationsAndClampsTypedValues) {
  TOrnament* o = Make();
  TOrnamentFramePresenter& frame = FrameOf(*o);
  o->SetRotationAngle({0, 270, 0});
  document.Publish({TChangeKind::Changed, o, FieldBit::Rotation});
  EXPECT_EQ(frame.State().Text("RotAngleYEdit"), "-90.00");
  Type(frame, "RotAngleZEdit", "100");
  EXPECT_EQ(frame.State().Text("RotAngleZEdit"), "90.00");
  EXPECT_FLOAT_EQ(o->RotationAngle().Z, 90);
  EXPECT_EQ(OrnamentModel3D(*o)->RotationAngle(), (TPoint3D{0, 90, -90}));
  Type(frame, "LengthEdit", "3000");
  EXPECT_EQ(frame.State().Text("LengthEdit"), "2000.00");
  EXPECT_FLOAT_EQ(OrnamentModel3D(*o)->Width(), 2000);
  EXPECT_EQ(host.renderCalls, 0);
}

TEST_F(OrnamentsTest, AHeightTypedUnderZIsStoredAsTheNegatedSceneY) {
  TOrnament* o = Make();
  TOrnamentFramePresenter& frame = FrameOf(*o);
  // The PosY edit shows the negated scene Y: -0.5 is shown as 0.500.
  EXPECT_EQ(frame.State().Text("PosY"), "0.500");
  EXPECT_EQ(frame.State().Text("PosZ"), "2.000");
  Type(frame, "PosY", "2.5");
  EXPECT_FLOAT_EQ(o->Position().Y, -2.5f);
  EXPECT_FLOAT_EQ(o->GraphicalObject->Position().Y, -2.5f);
  // Up adds the position step and writes two decimals.
  host.posSteps = 0.25f;
  frame.KeyDown("PosX", TFieldKey::Up);
  // Traced: 1 + 0.25 = 1.25, shown as "1.250".
  EXPECT_FLOAT_EQ(o->Position().X, 1.25f);
  EXPECT_EQ(frame.State().Text("PosX"), "1.250");
}

// The frame and the 3D object follow the ornament whoever changes it (an
// arrow move, a drag, a paste), and its layer's name and lock.
TEST_F(OrnamentsTest, AChangeMadeOutsideTheFrameShowsInItAndInThe3DObject) {
  TOrnament* o = Make();
  TOrnamentFramePresenter& frame = FrameOf(*o);
  o->SetPosition({4, -1.5f, 3});
  o->SetRotationAngle({0, 45, 0});
  document.Publish({TChangeKind::Changed, o, FieldBit::Position | FieldBit::Rotation});
  EXPECT_EQ(frame.State().Text("PosX"), "4.000");
  EXPECT_EQ(frame.State().Text("PosY"), "1.500");
  EXPECT_EQ(frame.State().Text("RotAngleYEdit"), "45.00");
  EXPECT_EQ(o->GraphicalObject->Position(), (TPoint3D{4, -1.5f, 3}));
  EXPECT_EQ(OrnamentModel3D(*o)->RotationAngle().Y, -45);  // the scene turns the other way
  // Leaving the position edit writes back what it shows: the ornament stays.
  frame.FocusLeft("PosX");
  EXPECT_FLOAT_EQ(o->Position().X, 4);

  // A published change of the layer's name reaches the frame's label.
  TZeLayer& layer = *o->MyLayer();
  layer.SetName("Stage props");
  document.Publish({TChangeKind::Changed, &layer, FieldBit::Name});
  EXPECT_EQ(frame.State().Text("LayerNameLabel"), "Stage props");
}

// While events are off a typed value is dropped, and turning them back on does not apply it.
TEST_F(OrnamentsTest, NothingIsCommittedWhileTheProjectsEventsAreOff) {
  TOrnament* o = Make();
  project->SetEventsEnabled(false);
  Type(FrameOf(*o), "PosX", "9");
  project->SetEventsEnabled(true);
  EXPECT_FLOAT_EQ(o->Position().X, 1);
}

TEST_F(OrnamentsTest, RenamingAnOrnamentGivesItsTabTheNameAlone) {
  TOrnament* o = Make();
  TOrnamentFramePresenter& frame = FrameOf(*o);
  frame.TextEdited("ZoneNameEdit", "Stage");
  // Enter commits the name, and the tab then shows the name without the "Orna N:" prefix.
  frame.KeyDown("ZoneNameEdit", TFieldKey::Enter);
  EXPECT_EQ(o->Name, "Stage");
  EXPECT_EQ(tabs.At(0).Text, "Stage");
}

TEST_F(OrnamentsTest, AModelThatIsNotSizeableLeavesTheSizeEditsDisabled) {
  TOrnament* o = Make();
  TOrnamentFramePresenter& frame = FrameOf(*o);
  EXPECT_EQ(frame.State()["DimmenGroupBox"].Enabled, true);
  // The flag is read again only by UpdateValues.
  o->Model()->IsSizeable = false;
  frame.UpdateValues();
  EXPECT_EQ(frame.State()["DimmenGroupBox"].Enabled, false);
}

TEST_F(OrnamentsTest, AnOrnamentOnALockedLayerIsLockedAndShowsIt) {
  // The fake host's JoinLayer puts every object joining a locked layer on the locked list.
  document.GlobalLayer().SetIsLocked(true);
  TOrnament* o = Make();
  EXPECT_TRUE(o->IsLocked());
  EXPECT_TRUE(document.LockedList().Contains(o));
  EXPECT_EQ(FrameOf(*o).State()["LockButton"].Hint, "Ornament Locked - Press to Unlock");
  EXPECT_EQ(FrameOf(*o).State()["Panel1"].Enabled, false);
}

TEST_F(OrnamentsTest, RemovingAnOrnamentPurgesItFromTheLockAndCopyListsAndFreesItsInterface) {
  document.GlobalLayer().SetIsLocked(true);
  TOrnament* a = Make();
  TOrnament* b = Make("Demo Column");
  document.CopyObjList().Add(a);
  document.SelectedObjList().Add(a);
  // Counted after both ornaments exist, so removing one drops exactly one node.
  const std::size_t nodes = sceneRoot.ChildrenCount();
  ornaments.RemoveOrnament(a);
  EXPECT_FALSE(document.LockedList().Contains(a));
  EXPECT_EQ(document.CopyObjList().Count(), 0);
  EXPECT_EQ(document.SelectedObjList().Count(), 0);
  EXPECT_EQ(sceneRoot.ChildrenCount(), nodes - 1);
  ASSERT_EQ(tabs.Count(), 1);
  EXPECT_EQ(tabs.At(0).Text, "Orna 1: Demo Column");
  // The remaining ornament is renumbered: NumberID 0 and tab "Orna 1".
  EXPECT_EQ(b->NumberID, 0);
  EXPECT_EQ(document.GlobalLayer().ObjListInLayer.size(), 1u);
}

TEST_F(OrnamentsTest, ACopyHasItsOwnObjectTabAndFrameOnTheActiveLayerAndGoesAlone) {
  TOrnament* source = Make();
  const std::size_t nodes = sceneRoot.ChildrenCount();
  // Offset 1 on X and 2 upward, so (1, -0.5, 2) becomes (2, -2.5, 2).
  TOrnament* copy = ornaments.DuplicateOrnament(*source, TDuplicationType::zeaDupOffset, {1, 2, 0, 0, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Position(), (TPoint3D{2, -2.5f, 2}));
  ASSERT_NE(copy->GraphicalObject, nullptr);
  EXPECT_NE(copy->GraphicalObject, source->GraphicalObject);
  EXPECT_EQ(OrnamentModel3D(*copy)->TagObject(), copy);
  EXPECT_EQ(sceneRoot.ChildrenCount(), nodes + 1);
  EXPECT_EQ(tabs.Count(), 2);
  EXPECT_NE(ornaments.Frame(*copy), nullptr);
  EXPECT_EQ(copy->MyLayer(), &document.SelectedLayer());
  EXPECT_EQ(document.AcousticPrjItemClicked(), copy);
  // Removing the copy leaves the source's 3D object tagged to the source.
  ornaments.RemoveOrnament(copy);
  EXPECT_EQ(sceneRoot.ChildrenCount(), nodes);
  EXPECT_EQ(OrnamentModel3D(*source)->TagObject(), source);
  EXPECT_EQ(tabs.Count(), 1);
}

TEST_F(OrnamentsTest, TheRemoveButtonRemovesTheOrnamentAfterItsClickHasReturned) {
  Make();
  TOrnament* b = Make("Demo Column");
  TOrnamentFramePresenter& frame = FrameOf(*b);
  // The click only queues the removal. ui.ProcessMessages runs it, removing the ornament and its
  // frame and listing the venue objects once.
  frame.Clicked("RemoveButton", false);
  // The frame is still whole when its click handler returns.
  EXPECT_EQ(project->NOrnaments(), 2);
  EXPECT_EQ(frame.AsignedOrna(), b);
  ui.ProcessMessages();
  EXPECT_EQ(project->NOrnaments(), 1);
  EXPECT_EQ(ornaments.Frame(*b), nullptr);
  EXPECT_NE(ornaments.Frame(*project->Ornaments.front()), nullptr);
  EXPECT_EQ(tabs.Count(), 1);
  EXPECT_EQ(venueHost.listings, 1);
}

// A listing of the venue objects leaves no tab active while a frame is in
// view: its remove button still removes its ornament.
TEST_F(OrnamentsTest, TheRemoveButtonRemovesItsOwnOrnamentWhateverTabIsActive) {
  TOrnament* a = Make();
  Make("Demo Column");
  // -1 stands for no active tab.
  tabs.SetActiveIndex(-1);
  FrameOf(*a).Clicked("RemoveButton", false);
  ui.ProcessMessages();
  ASSERT_EQ(project->NOrnaments(), 1);
  EXPECT_EQ(project->Ornaments.front()->Name, "Demo Column");
  EXPECT_EQ(venueHost.listings, 1);
}

TEST_F(OrnamentsTest, ARemovalQueuedByAFrameThatWentMeanwhileIsDropped) {
  TOrnament* a = Make();
  Make("Demo Column");
  // The ornament is removed directly while its frame's removal is still queued. The queued removal
  // then finds nothing and is dropped, and the direct removal lists nothing.
  FrameOf(*a).Clicked("RemoveButton", false);
  ornaments.RemoveOrnament(a);
  ui.ProcessMessages();
  EXPECT_EQ(project->NOrnaments(), 1);
  EXPECT_EQ(venueHost.listings, 0);
}

}  // namespace
}  // namespace lumira::test
