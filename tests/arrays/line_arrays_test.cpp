// The window's line arrays without widgets: the 3D chain hangs on the
// array and its elements, arrays come from the wizard and go with their
// tabs, cabinets are appended within the model's limit and removed from
// the end, whoever removes what.

#include <gtest/gtest.h>

#include <limits>

#include "array_world.h"
#include "document/layer_list.h"
#include "document/object_bound.h"
#include "model/cluster.h"
#include "model/group_mesh.h"
#include "scene/model3d.h"
#include "support/counting_pulse.h"
#include "support/fill_to_bound.h"

namespace lumira {
namespace {

using LineArraysTest = ArrayFixture;

void ExpectSamePlace(const TControl3D& mesh, const TControl3D& element) {
  const TPoint3D a = mesh.AbsolutePosition();
  const TPoint3D b = element.AbsolutePosition();
  EXPECT_NEAR(a.X, b.X, 1e-4);
  EXPECT_NEAR(a.Y, b.Y, 1e-4);
  EXPECT_NEAR(a.Z, b.Z, 1e-4);
}

TEST_F(LineArraysTest, EveryElementHangsItsMeshUnderTheMeshBeforeAndStandsWhereTheModelDoes) {
  TCabArray& array = NewArray(3);
  array.SetPosition({4, -8, 2});
  arrays.DrawArrayObjects(array);
  ASSERT_NE(array.GraphicalObject, nullptr);
  EXPECT_EQ(array.GraphicalObject->Parent(), &sceneRoot);
  EXPECT_EQ(array.GraphicalObject->TagObject(), &array);
  const TControl3D* before = array.GraphicalObject;
  for (int j = 1; j <= array.NObjects(); ++j) {
    TControl3D* element = array.Item(j);
    TControl3D* mesh = *Object3DLinkOf(*element);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Parent()->Parent(), before) << j;
    EXPECT_EQ(mesh->TagObject(), &array);
    EXPECT_EQ(GroupMeshName(*mesh).Cabinet, dynamic_cast<TCabinet*>(element)) << j;
    ExpectSamePlace(*mesh, *element);
    before = mesh;
  }
  // Elements take their template's size; the cabinets' meshes are copies.
  const TCabinet& first = *array.CabinetList.front();
  EXPECT_FLOAT_EQ(first.Width(), library.Model3D(Line()->ModelID)->Width());
  EXPECT_GT(static_cast<const TModel3D*>(first.GraphicalObject)->MeshCount(), 0u);
  EXPECT_EQ(ArrayTabCaption(array), "Array 1");
  EXPECT_EQ(array.GraphicalInterface, &EditorOf(array));
  ASSERT_EQ(EditorOf(array).Rows().size(), 3u);
  for (TCabinet* cabinet : array.CabinetList) EXPECT_EQ(RowOf(cabinet).AsignedCabinet(), cabinet);
}

TEST_F(LineArraysTest, TheWizardsArraysStandAtTheirNumberAndACancelledOneLeavesNothing) {
  bool accept = true;
  wizard = [&](TCabArray& array) {
    array.AddFrame(Frame());
    array.AddCabinet(Line(), false);
    array.AddCabinet(Line(), false);
    array.SetPositionsInsideArray();
    array.SetPosition({0, -7, 0});
    return accept;
  };
  TCabArray* first = arrays.NewArrayFromWizard();
  TCabArray* second = arrays.NewArrayFromWizard();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(first->Position().X, 1);
  EXPECT_FLOAT_EQ(second->Position().X, 2);
  EXPECT_FLOAT_EQ(second->Position().Y, -7);
  EXPECT_FLOAT_EQ(second->Position().Z, 0);
  // Kept selected alone, every cabinet on.
  EXPECT_TRUE(second->IsObjectSelected());
  EXPECT_TRUE(document.SelectedObjList().Contains(second));
  for (TCabinet* cabinet : second->CabinetList) EXPECT_TRUE(cabinet->Active());
  accept = false;
  EXPECT_EQ(arrays.NewArrayFromWizard(), nullptr);
  EXPECT_EQ(project->NCabArrays(), 2);
  EXPECT_EQ(tabs.size(), 2u);
  EXPECT_EQ(sceneRoot.ChildrenCount(), 2u);
}

// Adding into a hidden active layer asks first; No adds nothing and opens
// no wizard.
TEST_F(LineArraysTest, AHiddenActiveLayerAsksBeforeTheWizardOpens) {
  int runs = 0;
  wizard = [&](TCabArray& array) {
    ++runs;
    array.AddCabinet(Line(), false);
    array.SetPositionsInsideArray();
    return true;
  };
  document.SelectedLayer().SetVisible(false);
  dialogs.ScriptAnswer(TModalResult::mrNo);
  EXPECT_EQ(arrays.NewArrayFromWizard(), nullptr);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(project->NCabArrays(), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages().front(), kInvisibleLayerQuestion);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  EXPECT_NE(arrays.NewArrayFromWizard(), nullptr);
  EXPECT_EQ(runs, 1);
}

TEST_F(LineArraysTest, AnotherCabinetHangsUnderTheLastOneUpToTheModelsLimit) {
  TCabArray& array = NewArray(15);
  const TControl3D* lastMesh = array.CabinetList.back()->GraphicalObject;
  ASSERT_TRUE(arrays.ArrayAddAnotherCabinet(array));
  TCabinet* added = array.CabinetList.back();
  ASSERT_EQ(array.NCabinets(), 16);
  EXPECT_EQ(added->GraphicalObject->Parent()->Parent(), lastMesh);
  ExpectSamePlace(*added->GraphicalObject, *added);
  EXPECT_EQ(GroupMeshName(*added->GraphicalObject).Cabinet, added);
  EXPECT_EQ(RowOf(added).AsignedCabinet(), added);
  EXPECT_EQ(EditorOf(array).Rows().back().get(), &RowOf(added));
  EXPECT_TRUE(added->Active());
  EXPECT_FALSE(project->DontCalcMICS);
  // The sixteenth is the last the model allows flown.
  EXPECT_FALSE(arrays.ArrayAddAnotherCabinet(array));
  EXPECT_EQ(array.NCabinets(), 16);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), "The maximum quantity allowed for this Model is 16");
}

// A cabinet whose maps do not fit coarsens the map cell; the render
// controls show it.
TEST_F(LineArraysTest, AnotherCabinetThatDoesNotFitShowsTheCoarserCellInTheRenderControls) {
  TCabArray& array = NewArray(2);
  project->MemMinGuaranteed = std::numeric_limits<int>::max() / 2;
  dialogs.Clear();
  ASSERT_TRUE(arrays.ArrayAddAnotherCabinet(array));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(host.renderControlsUpdates, 1);
}

TEST_F(LineArraysTest, AnArrayWithoutCabinetsGetsNoCabinetAndAHorizontalClusterNoLimit) {
  TCabArray& empty = NewArray(0);
  EXPECT_FALSE(arrays.ArrayAddAnotherCabinet(empty));
  TCabArray& cluster = NewArray(16, TArrayMounting::zeaHorizCluster);
  EXPECT_TRUE(arrays.ArrayAddAnotherCabinet(cluster));
  EXPECT_EQ(cluster.NCabinets(), 17);
}

TEST_F(LineArraysTest, RemovingAnArrayRenumbersTheOthersAndKeepsTheirChains) {
  TCabArray& a = NewArray(2);
  TCabArray& b = NewArray(2);
  TCabArray& c = NewArray(2);
  arrays.RemoveArray(&a);
  EXPECT_EQ(project->NCabArrays(), 2);
  EXPECT_EQ(b.NumberID, 1);
  EXPECT_EQ(c.NumberID, 2);
  EXPECT_EQ(captions, (std::vector<std::string>{"Array 1", "Array 2"}));
  EXPECT_EQ(b.Tag(), 0);
  EXPECT_EQ(sceneRoot.ChildrenCount(), 2u);
  EXPECT_EQ(document.ArrayInEdition(), &c);
  // A cabinet appended to the first remaining array hangs in its own chain.
  const TControl3D* lastOfB = b.CabinetList.back()->GraphicalObject;
  ASSERT_TRUE(arrays.ArrayAddAnotherCabinet(b));
  EXPECT_EQ(b.CabinetList.back()->GraphicalObject->Parent()->Parent(), lastOfB);
  EXPECT_EQ(c.NCabinets(), 2);
}

TEST_F(LineArraysTest, AnArrayWithoutEditorLeavesTheOtherTabsAlone) {
  TCabArray& shown = NewArray(1);
  TCabArray* bare = project->AddArray(std::make_unique<TCabArray>(space, project.get()));
  bare->NumberID = 2;
  arrays.RemoveArray(bare);
  EXPECT_EQ(tabs, (std::vector<TCabArray*>{&shown}));
  EXPECT_EQ(shown.GraphicalInterface, &EditorOf(shown));
}

TEST_F(LineArraysTest, AnArrayRemovedByTheProjectTakesItsTabRowsAndMeshesAlong) {
  TCabArray& array = NewArray(2);
  TLineArrayConfigPresenter& editor = EditorOf(array);
  const std::shared_ptr<TCabArrayRowPresenter> row = editor.Rows().front();
  project->RemoveArray(&array);
  EXPECT_TRUE(tabs.empty());
  EXPECT_EQ(sceneRoot.ChildrenCount(), 0u);
  EXPECT_EQ(editor.AsignedArray(), nullptr);
  EXPECT_EQ(row->AsignedCabinet(), nullptr);
  EXPECT_TRUE(editor.Rows().empty());
}

TEST_F(LineArraysTest, TheLastCabinetGoesWithItsRowAndMeshButTheOnlyOneStays) {
  TCabArray& array = NewArray(3);
  TControl3D* secondMesh = array.CabinetList[1]->GraphicalObject;
  ASSERT_TRUE(arrays.RemoveLastCabinet(array));
  EXPECT_EQ(array.NCabinets(), 2);
  EXPECT_EQ(EditorOf(array).Rows().size(), 2u);
  // The third's joint is gone; the mesh keeps only its own sub-meshes.
  for (std::size_t i = 0; i < secondMesh->ChildrenCount(); ++i) {
    EXPECT_EQ(dynamic_cast<TDummy*>(secondMesh->Child(i)), nullptr);
  }
  ASSERT_TRUE(arrays.RemoveLastCabinet(array));
  EXPECT_FALSE(arrays.RemoveLastCabinet(array));
  EXPECT_EQ(array.NCabinets(), 1);
}

TEST_F(LineArraysTest, TheActiveTabNamesTheObjectInEditionAndMechanicsOnlyOpenOnAnArray) {
  TCabArray& array = NewArray(1);
  TCluster* cluster = project->AddCluster(std::make_unique<TCluster>(space, *project, Line(), TCabPlacement::zeaVertical));
  arrays.LineArrayTabChange(cluster);
  EXPECT_EQ(document.ClusterInEdition(), cluster);
  arrays.LineArrayTabChange(&array);
  EXPECT_EQ(document.ArrayInEdition(), &array);
  arrays.ShowMechanicalItemClick();
  active = nullptr;
  arrays.ShowMechanicalItemClick();
  EXPECT_EQ(mechanicsShown, (std::vector<TCabArray*>{&array}));
}

TEST_F(LineArraysTest, ACopyHangsItsOwnChainTabAndRowsAndItsMeshesTakeTheMouse) {
  TCabArray& source = NewArray(2);
  source.SetPosition({3, -6, 1});
  arrays.DrawArrayObjects(source);
  TCabArray* copy = arrays.DuplicateArray(source, TDuplicationType::zeaDupYsym, {});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->NumberID, 2);
  EXPECT_NEAR(copy->Position().X, -3 - 2 * source.RotationCenter().X, 1e-5);
  ASSERT_NE(copy->GraphicalObject, nullptr);
  EXPECT_NE(copy->GraphicalObject, source.GraphicalObject);
  EXPECT_EQ(copy->GraphicalObject->Position(), copy->Position());
  EXPECT_EQ(meshesBound, 6);
  EXPECT_EQ(ArrayTabCaption(*copy), "Array 2");
  ASSERT_EQ(EditorOf(*copy).Rows().size(), 2u);
  for (int j = 1; j <= copy->NObjects(); ++j) ExpectSamePlace(**Object3DLinkOf(*copy->Item(j)), *copy->Item(j));
  EXPECT_EQ(document.AcousticPrjItemClicked(), copy);
  arrays.RemoveArray(copy);
  EXPECT_EQ(tabs.size(), 1u);
  EXPECT_EQ(source.GraphicalObject->Parent(), &sceneRoot);
}

TEST_F(LineArraysTest, ArrayMeshesTakeTheMouseHandlersAndTheirCapture) {
  TCabArray& array = NewArray(2);
  EXPECT_EQ(meshesBound, 3);
  arrays.SetArraysAutoCapture(false);
  EXPECT_FALSE(array.CabinetList.front()->GraphicalObject->AutoCapture());
  arrays.SetEventsInArrayObjects();
  EXPECT_EQ(meshesBound, 6);
}

// Opening a chain of thousands builds its meshes and then its rows in
// one go: both walks beat the work's pulse (which keeps the window
// answering) along the chain, and the share they show only moves on.
TEST_F(LineArraysTest, AnArraysInterfaceBeatsTheWorksPulseAlongItsMeshesAndRows) {
  constexpr int kCabinets = 60;
  test::TCountingPulse pulse({[&] { return editors.empty() ? 0 : static_cast<int>(editors.back()->Rows().size()); }});
  const TPulseScope during(project->WorkPulse, pulse);
  NewArray(kCabinets);
  EXPECT_GE(pulse.Beats().size(), 2u * kCabinets);
  EXPECT_GE(pulse.BeatsWhile(0, 0, kCabinets), kCabinets - 1) << "beats while the rows are built";
  EXPECT_TRUE(pulse.SharesNeverFall());
  EXPECT_GT(pulse.Beats().back().Share, 0.95);
}

// A cabinet's row draws its mesh in its material, and each mesh hangs
// under the one before: were each row's drawing to ask for a repaint, each
// ask would walk up a chain as long as the array, and an array of
// thousands would be built in time of its square. The rows are held and
// the scene is repainted as often for a long array as for a short one.
TEST_F(LineArraysTest, AnArraysRowsRepaintTheSceneAsOftenForALongArrayAsForAShortOne) {
  int repaints = 0;
  sceneRoot.SetOnRepaint([&repaints](TControl3D&) { ++repaints; });
  const auto repaintsOf = [&](int cabinets) {
    repaints = 0;
    NewArray(cabinets);
    return repaints;
  };
  const int shortArray = repaintsOf(4);
  EXPECT_EQ(repaintsOf(40), shortArray);
  sceneRoot.SetOnRepaint(nullptr);
}

// At the bound a new array is refused before the wizard opens and another
// cabinet is refused, each with the count and the bound.
TEST_F(LineArraysTest, ArraysAndCabinetsPastTheBoundAreRefused) {
  int runs = 0;
  wizard = [&](TCabArray& array) {
    ++runs;
    array.AddCabinet(Line(), false);
    return true;
  };
  TCabArray& array = NewArray(2);
  test::FillToBound(document, 1);
  dialogs.Clear();
  EXPECT_EQ(arrays.NewArrayFromWizard(), nullptr);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(project->NCabArrays(), 1);
  ASSERT_TRUE(arrays.ArrayAddAnotherCabinet(array));  // the last object that fits
  EXPECT_FALSE(arrays.ArrayAddAnotherCabinet(array));
  EXPECT_EQ(array.NCabinets(), 3);
  EXPECT_EQ(ObjectsIn(document), kMostObjects);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"12001 objects are more than the 12000 a project may hold",
                                                  "12001 objects are more than the 12000 a project may hold"}));
}

}  // namespace
}  // namespace lumira
