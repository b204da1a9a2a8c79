// Dragging the selection with rays from the scene's origin, where a ray's
// reach is its direction: the plain drag with its release, the Alt-drag
// copies and the pasted copies following the mouse until the release,
// each ending with the same places and every flag back.
#include "viewport_tools/selection_drag.h"

#include <gtest/gtest.h>

#include <functional>

#include "document/document_fixture.h"
#include "model/copy_offsets.h"
#include "model/zone_object.h"
#include "platform/scene3d/dummy.h"
#include "scene/ze_layer.h"
#include "viewport_tools/selection_editing.h"
#include "viewport_tools/tool_fakes.h"

namespace lumira {
namespace {

// From the origin: the objects move by the change of `dir`.
TSceneRay Ray(float x, float y, float z) { return {{0, 0, 0}, {x, y, z}}; }

// The project's builders, whose copies get 3D objects in the scene.
class TShownBuilders : public test::TProjectBuilders {
public:
  TShownBuilders(TAcousticProject& project, TDummy& scene)
      : TProjectBuilders(project), project_(project), scene_(scene) {}

protected:
  TZeControl3D* Made(TZeControl3D* copy) override {
    if (copy == nullptr) return nullptr;
    if (SelKindOf(*copy) == TSelKind::Zone) {
      auto& zone = static_cast<TMappingZone&>(*copy);
      zone.SetListenLevel(1.7f);
      BuildZoneObject(project_, zone, scene_);
    } else if (SelKindOf(*copy) == TSelKind::SingleCabinet) {
      auto& cabinet = static_cast<TCabinet&>(*copy);
      cabinet.GraphicalObject = scene_.AddObject(std::make_unique<TDummy>(&scene_));
      cabinet.GraphicalObject->SetPosition(cabinet.Position());
    }
    return copy;
  }

private:
  TAcousticProject& project_;
  TDummy& scene_;
};

class SelectionDrag : public DocumentFixture {
protected:
  SelectionDrag() {
    document.SetDisableOnChange(false);
    // Every place written, and whether the flags were back when it was heard.
    placings = document.Subscribe([this](const TChange& change) {
      if (change.Kind != TChangeKind::Changed || (change.Fields & FieldBit::Position) == 0) return;
      placedObjects.push_back(change.Object.Control());
      ++placed;
      heardDeaf = heardDeaf || document.DisableOnChange();
    });
  }
  ~SelectionDrag() override { scene.DeleteChildren(); }

  TMappingZone* Built(TMappingZone* zone) {
    zone->SetListenLevel(1.7f);
    BuildZoneObject(*project, *zone, scene);
    return zone;
  }
  void Select(std::initializer_list<TZeControl3D*> objects) {
    selection.UnSelectAllObjects();
    for (TZeControl3D* object : objects) selection.Append(*object);
    selection.UpdateAllSelection();
  }
  // A Shift-drag from the origin's ray to `to`, released.
  void PlainDrag(const TSceneRay& to) {
    drag.BeginDragSelection(Ray(0, 0, 0));
    drag.DragSelection(to);
    drag.SyncSelectionFrames(true);
    drag.EndMoveSelection();
  }
  void AltDrag(const TSceneRay& to) {
    const TShiftState alt = TShift::ssLeft | TShift::ssAlt;
    drag.AltDragDuplicate(alt, {10, 10}, {0, 0}, Ray(0, 0, 0));
    drag.AltDragDuplicate(alt, {20, 10}, {0, 0}, to);
  }
  void ExpectFlagsBack() const {
    EXPECT_FALSE(project->DontSumAllMaps.load());
    EXPECT_FALSE(project->DontCalcMICS.load());
    EXPECT_TRUE(project->CalcHitPointEnabled);
    EXPECT_TRUE(project->AllowRendering.load());
    EXPECT_TRUE(project->EventsEnabled());
    EXPECT_FALSE(document.DisableOnChange());
  }

  TDummy scene;
  TShownBuilders builders{*project, scene};
  test::TSelectionRig rig{document, builders};
  TSelection& selection = rig.selection;
  TPasteState& paste = rig.paste;
  TSelectionEditing& edit = rig.edit;
  TSelectionDrag& drag = rig.drag;
  TPoint3D& mask = rig.dragHost.Mask;
  TCursor& cursor = rig.dragHost.Cursor;
  TSubscription placings;
  std::vector<TControl3D*> placedObjects;
  int placed = 0;
  bool heardDeaf = false;
};

TEST_F(SelectionDrag, AShiftDragCarriesEveryKindUnlockedAndItsReleaseKeepsWhatTheEditorsShow) {
  TCabinet* cabinet = test::ShownIn(scene, Single());
  TOrnament* ornament = test::ShownIn(scene, Ornament());
  TCabArray* array = test::ShownIn(scene, FlownArray(2));
  TCluster* cluster = test::ShownIn(scene, Cluster(2));
  TCabinet* onLockedLayer = test::ShownIn(scene, Single());
  TZeLayer layer;
  onLockedLayer->SetMyLayer(&layer);
  layer.SetIsLocked(true);
  Select({cabinet, ornament, array, cluster, onLockedLayer});
  drag.BeginDragSelection(Ray(0, 0, 0));
  drag.DragSelection(Ray(1.2344f, -0.5f, 2));
  // Only the 3D objects follow the mouse.
  EXPECT_EQ(cabinet->Position(), TPoint3D(0, -1, 0));
  EXPECT_NEAR(cabinet->GraphicalObject->Position().X, 1.2344f, 1e-6);
  EXPECT_EQ(onLockedLayer->GraphicalObject->Position(), TPoint3D(0, -1, 0));
  drag.SyncSelectionFrames(true);
  EXPECT_NEAR(cabinet->Position().X, 1.234f, 1e-6);
  EXPECT_NEAR(cabinet->Position().Y, -1.5f, 1e-6);
  EXPECT_NEAR(cabinet->Position().Z, 2.0f, 1e-6);
  EXPECT_NEAR(ornament->Position().X, 1.23f, 1e-6);
  for (const TZeControl3D* group : {static_cast<TZeControl3D*>(array), static_cast<TZeControl3D*>(cluster)})
    EXPECT_NEAR(group->Position().X, 1.234f, 1e-6);
  // Each kind's scene listener places its 3D object from the change (a
  // window test sees it); the tool writes the model alone.
  EXPECT_EQ(onLockedLayer->Position(), TPoint3D(0, -1, 0));
  EXPECT_EQ(placed, 4);
  // A plain drag's release ends nothing more, and the flags were never taken.
  drag.EndMoveSelection();
  EXPECT_EQ(project->Cabinets.size(), 2u);
  ExpectFlagsBack();
  onLockedLayer->SetMyLayer(nullptr);
}

TEST_F(SelectionDrag, ShownPlacesAreRoundedToFourDecimalsFirst) {
  // 1.23449 reads as 1.2345 at four decimals, then 1.235 at three.
  EXPECT_DOUBLE_EQ(AsShown(1.23449, "0.000"), 1.235);
  EXPECT_DOUBLE_EQ(AsShown(1.2344, "0.000"), 1.234);
  EXPECT_DOUBLE_EQ(AsShown(-1.23449, "0.00"), -1.23);
}

TEST_F(SelectionDrag, InTheTopViewADragNeverChangesAHeight) {
  mask = {1, 0, 1};
  TCabinet* cabinet = test::ShownIn(scene, Single());
  TMappingZone* zone = Built(Zone());
  Select({cabinet, zone});
  PlainDrag(Ray(1, -3, 1));
  EXPECT_EQ(cabinet->Position(), TPoint3D(1, -1, 1));
  EXPECT_EQ(zone->XYZBegin(), TPoint3D(1, 0, 1));
}

// One rule for a zone's begin point, whether a plain drag, an Alt-drag or
// a paste placed it: it never rises by its listening height.
TEST_F(SelectionDrag, AZoneLandsAtTheSameBeginPointWhicheverMovePlacedIt) {
  for (const bool growUp : {true, false}) {
    SCOPED_TRACE(growUp);
    project->ZonasCrecenParriba = growUp;
    TMappingZone* plain = Built(Zone());
    Select({plain});
    PlainDrag(Ray(2, -0.5f, 1));
    EXPECT_EQ(plain->XYZBegin(), TPoint3D(2, 0.5f, 1));

    TMappingZone* source = Built(Zone());
    Select({source});
    AltDrag(Ray(2, -0.5f, 1));
    drag.EndMoveSelection();
    ASSERT_EQ(document.SelectedObjList().Count(), 1);
    auto* altCopy = static_cast<TMappingZone*>(document.SelectedObjList().Last());
    EXPECT_NE(altCopy, source);
    EXPECT_EQ(altCopy->XYZBegin(), TPoint3D(2, 0.5f, 1));
    EXPECT_EQ(source->XYZBegin(), TPoint3D(0, 0, 0));

    Select({source});
    edit.CopyActionExecute();
    ASSERT_TRUE(edit.PasteActionExecute());
    drag.BeginDragSelection(Ray(0, 0, 0));
    drag.TrackPastePosition(Ray(2, -0.5f, 1));
    drag.EndMoveSelection();
    auto* pasted = static_cast<TMappingZone*>(document.SelectedObjList().Last());
    EXPECT_EQ(pasted->XYZBegin(), TPoint3D(2, 0.5f, 1));
    ExpectFlagsBack();
  }
}

TEST_F(SelectionDrag, AnAltDragCarriesCopiesWithTheFlagsHeldUntilItsRelease) {
  TCabinet* a = test::ShownIn(scene, Single());
  TCabinet* b = test::ShownIn(scene, Single());
  b->SetPosition({1, -1, 0});
  b->GraphicalObject->SetPosition(b->Position());
  Select({a, b});
  AltDrag(Ray(3, 0, 0));
  EXPECT_TRUE(drag.IsAltDuplication());
  EXPECT_EQ(cursor, crMultiDrag);
  EXPECT_TRUE(project->DontSumAllMaps.load());
  EXPECT_TRUE(document.DisableOnChange());
  ASSERT_EQ(project->Cabinets.size(), 4u);
  drag.AltDragDuplicate(TShift::ssLeft | TShift::ssAlt, {30, 10}, {0, 0}, Ray(4, 0, 0));
  EXPECT_EQ(project->Cabinets.size(), 4u);  // copies are made once
  drag.EndMoveSelection();
  ExpectFlagsBack();
  EXPECT_FALSE(drag.IsAltDuplication());
  EXPECT_FALSE(drag.DuplicationCreated());
  EXPECT_EQ(a->Position(), TPoint3D(0, -1, 0));
  EXPECT_EQ(b->Position(), TPoint3D(1, -1, 0));
  const std::vector<TZeControl3D*> copies = document.SelectedObjList().Snapshot();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->Position(), TPoint3D(4, -1, 0));
  EXPECT_EQ(copies[1]->Position(), TPoint3D(5, -1, 0));
}

TEST_F(SelectionDrag, AnAltPressReleasedWithoutMovingCopiesNothing) {
  Select({test::ShownIn(scene, Single())});
  drag.AltDragDuplicate(TShift::ssLeft | TShift::ssAlt, {5, 5}, {5, 5}, Ray(1, 0, 0));
  // Without Alt or the left button nothing starts either.
  drag.AltDragDuplicate(TShift::ssLeft, {9, 9}, {5, 5}, Ray(1, 0, 0));
  drag.AltDragDuplicate(TShift::ssAlt, {9, 9}, {5, 5}, Ray(1, 0, 0));
  drag.EndMoveSelection();
  EXPECT_FALSE(drag.IsAltDuplication());
  EXPECT_EQ(project->Cabinets.size(), 1u);
  EXPECT_EQ(placed, 0);
  ExpectFlagsBack();
}

TEST_F(SelectionDrag, APolygonZoneKeepsItsShapeWhenDragged) {
  TMappingZone* zone =
      project->AddMappingZone("Poly", {0, 0, 0}, {0, 0, 0}, 4, 3, 0.1, false, TSurfaceType::zeaPolygon, true);
  zone->PolygonPoints = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
  Built(zone);
  Select({zone});
  PlainDrag(Ray(2, 0, 1));
  EXPECT_EQ(zone->XYZBegin(), TPoint3D(2, 0, 1));
  const std::vector<TPoint3D> moved{{2, -1, 0}, {6, -1, 0}, {6, 2, 0}, {2, 2, 0}};
  EXPECT_EQ(zone->PolygonPoints, moved);
}

TEST_F(SelectionDrag, APasteFollowsTheMouseOnlyWhileItRunsAndForgetsRemovedObjects) {
  TCabinet* cabinet = test::ShownIn(scene, Single());
  Select({cabinet});
  drag.BeginDragSelection(Ray(0, 0, 0));
  drag.TrackPastePosition(Ray(1, 0, 0));
  EXPECT_EQ(cabinet->GraphicalObject->Position(), TPoint3D(0, -1, 0));
  edit.CopyActionExecute();
  ASSERT_TRUE(edit.PasteActionExecute());
  TZeControl3D* copy = document.SelectedObjList().Last();
  drag.BeginDragSelection(Ray(0, 0, 0));
  drag.TrackPastePosition(Ray(0, 0, 2));
  EXPECT_EQ(GraphicalObjectOf(*copy)->Position(), TPoint3D(0, -1, 2));
  EXPECT_EQ(cursor, crMultiDrag);
  // Esc drops the copies; a later move finds nothing to carry.
  paste.Cancel([this] { edit.DeleteSelectedObjects(); });
  drag.TrackPastePosition(Ray(0, 0, 3));
  drag.DragSelection(Ray(0, 0, 3));
  drag.EndMoveSelection();
  EXPECT_EQ(project->Cabinets.size(), 1u);
  ExpectFlagsBack();
}

// The rows of pasted copies follow the channel: each copy's place is heard
// once, when the release places it, with the flags back; the sources and
// the moves before the release are not heard.
TEST_F(SelectionDrag, APastedCopysPlaceIsHeardOnceWhenTheReleasePlacesIt) {
  TCabinet* a = test::ShownIn(scene, Single());
  TCabinet* b = test::ShownIn(scene, Single());
  Select({a, b});
  edit.CopyActionExecute();
  ASSERT_TRUE(edit.PasteActionExecute());
  const std::vector<TZeControl3D*> copies = document.SelectedObjList().Snapshot();
  drag.BeginDragSelection(Ray(0, 0, 0));
  drag.TrackPastePosition(Ray(-5.05f, 0, -8.91f));
  drag.TrackPastePosition(Ray(-5, 0, -9));
  EXPECT_EQ(placed, 0);
  drag.EndMoveSelection();
  EXPECT_EQ(placedObjects, (std::vector<TControl3D*>(copies.begin(), copies.end())));
  EXPECT_FALSE(heardDeaf);
  EXPECT_EQ(copies[0]->Position(), TPoint3D(-5, -1, -9));
  EXPECT_EQ(rig.dragHost.PlanesHitTest, false);
  // The release that follows on the viewport ends nothing more.
  drag.EndMoveSelection();
  EXPECT_EQ(placed, 2);
}

// Thousands of carried copies take a while to place: the release places
// them inside the window's progress, whose pulse their loops beat.
TEST_F(SelectionDrag, TheReleaseOfCarriedCopiesBeatsTheWindowsProgress) {
  std::vector<TZeControl3D*> zones;
  for (int i = 0; i < 4; ++i) zones.push_back(Built(Zone()));
  const auto selectZones = [&] {
    selection.UnSelectAllObjects();
    for (TZeControl3D* zone : zones) selection.Append(*zone);
    selection.UpdateAllSelection();
  };
  struct Case {
    const char* name;
    std::function<void()> carry;
  };
  const Case cases[] = {{"paste",
                         [&] {
                           selectZones();
                           edit.CopyActionExecute();
                           ASSERT_TRUE(edit.PasteActionExecute());
                           drag.BeginDragSelection(Ray(0, 0, 0));
                           drag.TrackPastePosition(Ray(1, 0, 0));
                         }},
                        {"alt-drag", [&] {
                           selectZones();
                           AltDrag(Ray(1, 0, 0));
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.carry();
    const int beats = rig.dragHost.PlacementBeats();
    drag.EndMoveSelection();
    EXPECT_GE(rig.dragHost.PlacementBeats(), beats + 4);
    ExpectFlagsBack();
  }
  EXPECT_EQ(project->MappingZones.size(), 12u);
}

}  // namespace
}  // namespace lumira
