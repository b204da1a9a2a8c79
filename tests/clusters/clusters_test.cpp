// Clusters and columns in the scene: a new cluster with its tab, editor,
// 3D objects and rows; quantities rebuilding them under the group's own
// container; removals with their tabs; explosion into single cabinets.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <limits>

#include "cluster_world.h"
#include "document/layer_list.h"
#include "document/object_bound.h"
#include "platform/headless_dialogs.h"
#include "library/model_relink.h"
#include "model/group_mesh.h"
#include "model/user_preset.h"
#include "sources/cabinet_object3d.h"
#include "support/counting_pulse.h"
#include "support/fill_to_bound.h"

namespace lumira {
namespace {

class Clusters : public ClusterFixture {
protected:
  // Every cabinet's 3D object hangs under the group's own container.
  static void ExpectUnderOwnContainer(const TCluster& group) {
    ASSERT_NE(group.GraphicalObject, nullptr);
    ASSERT_EQ(group.GraphicalObject->ChildrenCount(), group.CabinetList.size());
    for (const TCabinet* cabinet : group.CabinetList) {
      ASSERT_NE(cabinet->GraphicalObject, nullptr);
      EXPECT_EQ(cabinet->GraphicalObject->Parent(), group.GraphicalObject);
      EXPECT_EQ(GroupMeshName(*cabinet->GraphicalObject->Child(0)).Cabinet, cabinet) << "its mesh names it";
      EXPECT_NE(cabinet->GraphicalInterface, nullptr);
    }
  }
};

TEST_F(Clusters, ANewClusterIsTwoCabinetsWideWithItsTabEditorObjectsAndRows) {
  TCluster* cluster = clusters.NewCluster(0);
  ASSERT_NE(cluster, nullptr);
  EXPECT_EQ(cluster->QuantityH(), 2);
  EXPECT_EQ(cluster->NCabinets(), 2);
  EXPECT_EQ(cluster->NumberID, 1);
  EXPECT_EQ(cluster->Position(), (TPoint3D{0, 0, 0}));
  EXPECT_EQ(GroupTabCaption(*cluster), "Cluster 1");
  EXPECT_EQ(document.ClusterInEdition(), cluster);
  EXPECT_TRUE(document.SelectedObjList().Contains(cluster));
  EXPECT_EQ(document.SelectedObjList().Count(), 1);
  ExpectUnderOwnContainer(*cluster);
  EXPECT_EQ(EditorOf(cluster).Rows().size(), 2u);
  EXPECT_EQ(RowOf(cluster->CabinetList[1]).State().Text("NCabLabel"), "2");
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_EQ(bound[0].Kind, TMouseKind::Cluster);
  EXPECT_EQ(clusters.NewCluster(7), nullptr) << "no model at that index";
}

TEST_F(Clusters, ANewClusterStandsBesideTheLastSelectedObject) {
  TCluster* first = clusters.NewCluster(0);
  first->SetPosition({2, -1, 3});
  TCluster* second = clusters.NewCluster(0);
  EXPECT_EQ(second->Position(), (TPoint3D{2 + first->RotationCenter().X + 1, -1, 3}));
}

// A rebuild after an earlier cluster went hangs the cabinets under the
// remaining cluster's own container, not a freed one.
TEST_F(Clusters, AQuantityEditAfterARemovalRebuildsUnderTheGroupsOwnContainer) {
  TCluster* first = clusters.NewCluster(0);
  TCluster* second = clusters.NewCluster(0);
  clusters.RemoveCluster(first);
  ASSERT_EQ(second->NumberID, 1);
  ASSERT_EQ(sceneRoot.ChildrenCount(), 1u);
  Type(EditorOf(second), "HQtyNB", "3");
  EXPECT_EQ(second->NCabinets(), 3);
  ExpectUnderOwnContainer(*second);
  EXPECT_EQ(sceneRoot.ChildrenCount(), 1u);
}

// A cluster of thousands is made (from a file, or by its quantities)
// and then given its meshes and rows: each walk beats the work's pulse
// along the cabinets (which keeps the window answering), and the share the
// meshes and rows show only moves on.
TEST_F(Clusters, MakingAClustersCabinetsMeshesAndRowsBeatsTheWorksPulseAlongThem) {
  constexpr int kRows = 30;
  TCluster* cluster = clusters.NewCluster(0);
  test::TCountingPulse pulse(
      {[&] { return cluster->NCabinets(); }, [&] { return static_cast<int>(EditorOf(cluster).Rows().size()); }});
  const TPulseScope during(project->WorkPulse, pulse);
  Type(EditorOf(cluster), "VQtyNB", std::to_string(kRows));
  ASSERT_EQ(cluster->NCabinets(), 2 * kRows);
  EXPECT_GE(pulse.BeatsWhile(0, 2, 2 * kRows), kRows - 2) << "beats while the cabinets are made";
  EXPECT_GE(pulse.BeatsWhile(1, 0, 2 * kRows), 2 * kRows - 1) << "beats while the rows are built";
  const auto& beats = pulse.Beats();
  const auto meshesStart =
      std::find_if(beats.begin(), beats.end(), [](const auto& b) { return b.Read[0] == 2 * kRows; });
  ASSERT_GE(std::distance(meshesStart, beats.end()), 4 * kRows) << "a beat for each mesh and each row";
  EXPECT_TRUE(std::is_sorted(meshesStart, beats.end(), [](const auto& a, const auto& b) { return a.Share < b.Share; }));
}

TEST_F(Clusters, CopiesGetTheirOwnTabsObjectsAndRowsAndALockedCopyIsListedLocked) {
  TCluster* cluster = clusters.NewCluster(0);
  cluster->SetIsLocked(true);
  TCluster* copy = clusters.DuplicateGroup(*cluster, TDuplicationType::zeaDupOffset, {2, 0, 0, 0, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ClassName(), "TCluster");
  EXPECT_EQ(GroupTabCaption(*copy), "Cluster 2");
  ExpectUnderOwnContainer(*copy);
  EXPECT_NE(copy->GraphicalObject, cluster->GraphicalObject);
  EXPECT_EQ(copy->GraphicalObject->Position(), copy->Position());
  EXPECT_EQ(EditorOf(copy).Rows().size(), 2u);
  EXPECT_TRUE(copy->IsLocked());
  EXPECT_TRUE(document.LockedList().Contains(copy));
  picked = 1;
  TBeamContainer* column = clusters.AddBeamSteeringActionExecute();
  ASSERT_NE(column, nullptr);
  TCluster* columnCopy = clusters.DuplicateGroup(*column, TDuplicationType::zeaPaste, {});
  ASSERT_NE(columnCopy, nullptr);
  EXPECT_EQ(columnCopy->ClassName(), "TBeamContainer");
  EXPECT_EQ(document.BeamInEdition(), columnCopy);
  EXPECT_EQ(columnCopy->Position(), column->Position());
  EXPECT_EQ(columnTabs.Count(), 2);
  EXPECT_EQ(bound.back().Kind, TMouseKind::Beam);
}

TEST_F(Clusters, RemovingTheFirstOfThreeRenumbersTheTabs) {
  TCluster* first = clusters.NewCluster(0);
  TCluster* second = clusters.NewCluster(0);
  TCluster* third = clusters.NewCluster(0);
  clusters.RemoveCluster(first);
  EXPECT_EQ(clusterTabs.captions, (std::vector<std::string>{"Cluster 1", "Cluster 2"}));
  EXPECT_EQ(second->NumberID, 1);
  EXPECT_EQ(third->NumberID, 2);
  EXPECT_EQ(clusterTabs.Count(), 2);
  EXPECT_EQ(document.ClusterInEdition(), third) << "the active tab's cluster";
  EXPECT_FALSE(document.SelectedObjList().Contains(first));
}

// A cluster without an editor takes no other group's tab with it.
TEST_F(Clusters, ARemovalWithoutAnEditorLeavesTheOtherTabs) {
  TCluster* shown = clusters.NewCluster(0);
  TCluster* bare = project->AddCluster(std::make_unique<TCluster>(space, *project, point, TCabPlacement::zeaVertical));
  clusters.RemoveCluster(bare);
  EXPECT_EQ(clusterTabs.Count(), 1);
  EXPECT_EQ(clusterTabs.EditorOf(shown)->AsignedCluster(), shown);
}

TEST_F(Clusters, ARemovedClusterTakesItsObjectsRowsAndEditorAlong) {
  TCluster* cluster = clusters.NewCluster(0);
  const TCabinet* cabinet = cluster->CabinetList.front();
  TCabClusterRowPresenter& row = RowOf(cabinet);
  clusters.RemoveCluster(cluster);
  EXPECT_EQ(sceneRoot.ChildrenCount(), 0u);
  EXPECT_EQ(row.AsignedCabinet(), nullptr) << "the row let go of its cabinet";
  EXPECT_EQ(clusterTabs.released.size(), 1u);
  EXPECT_EQ(clusterTabs.released.front()->AsignedCluster(), nullptr);
}

// Each cabinet's removal is announced; what the views ask for on each (the
// memory read-out) is done once for the whole group.
TEST_F(Clusters, ARemovedClustersCabinetsAskTheViewsWorkOnce) {
  TCluster* cluster = clusters.NewCluster(0);
  ASSERT_GE(cluster->NCabinets(), 2);
  int removals = 0;
  int done = 0;
  const TOnceWork work(document, [&] { ++done; });
  const TSubscription heard = document.SubscribeRemoving([&](const TObjectRef&) {
    ++removals;
    work.Ask();
  });
  clusters.RemoveCluster(cluster);
  EXPECT_GT(removals, 2);
  EXPECT_EQ(done, 1);
}

// Growing a cluster first checks the memory its maps need, as adding
// arrays does: here nothing fits, and the user is warned.
TEST_F(Clusters, GrowingAClusterChecksTheMemoryFirst) {
  TCluster* cluster = clusters.NewCluster(0);
  project->MemMinGuaranteed = std::numeric_limits<int>::max() / 2;
  dialogs.Clear();
  Type(EditorOf(cluster), "VQtyNB", "4");
  EXPECT_EQ(cluster->NCabinets(), 8);
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls().front().text, "Not enough memory available. Render resolution will be decreased.");
  EXPECT_EQ(host.renderControlsUpdates, 1) << "the render controls show the coarser cell";
  dialogs.Clear();
  Type(EditorOf(cluster), "VQtyNB", "2");
  EXPECT_EQ(dialogs.CallCount(), 0u) << "shrinking needs no check";
}

TEST_F(Clusters, ChangingTheModelGivesEveryCabinetTheModelsDefaultPreset) {
  TCluster* cluster = clusters.NewCluster(0);
  auto withPresets = CabModel();
  withPresets->ModelID = 1;
  test_models::AddFlatPreset(*withPresets, 1, 0);
  test_models::AddFlatPreset(*withPresets, 1, 0);
  withPresets->DefaultPreset = 2;
  project->ModelsDetected->Assign({point, withPresets});
  clusters.ChangeClusterModel(*cluster, 1);
  for (const TCabinet* cabinet : cluster->CabinetList) {
    ASSERT_NE(cabinet->InternalDSPPreset(), nullptr);
    EXPECT_EQ(cabinet->InternalDSPPreset()->NumberID, 2);
  }
  withPresets->DefaultPreset = 9;  // not one of the model's: the first
  clusters.ChangeClusterModel(*cluster, 0);
  clusters.ChangeClusterModel(*cluster, 1);
  EXPECT_EQ(cluster->CabinetList.front()->InternalDSPPreset()->NumberID, 1);
  EXPECT_EQ(EditorOf(cluster).State().Text("ModelCabEdit"), withPresets->ModelName());
}

// A rescan that finds the cluster's model changed (taller, another mesh):
// the cluster moves onto the fresh model, and its cabinets take the new
// sizes and a copy of the new template's meshes.
TEST_F(Clusters, AfterARescanTheCabinetsShowTheFreshModelsTemplate) {
  TCluster* cluster = clusters.NewCluster(0);
  ASSERT_NE(cluster, nullptr);
  auto fresh = CabModel();
  fresh->SetModelName("Point");
  fresh->Height = 2;
  project->ModelsDetected->Assign({fresh, column, triple});
  TLibraryContents contents;
  for (int i = 0; i < 3; ++i) contents.Models3D.push_back(Template());
  contents.Models3D[0]->SetHeight(2);
  contents.Models3D[0]->AddMesh(Triangle());
  library.Install(std::move(contents));
  for (TControl3D* moved : RelinkPlacedModels(*project)) document.Publish({TChangeKind::Changed, moved, FieldBit::Model});
  EXPECT_EQ(cluster->Model(), fresh);
  for (const TCabinet* cabinet : cluster->CabinetList) {
    EXPECT_EQ(cabinet->Model(), fresh);
    EXPECT_FLOAT_EQ(cabinet->Height(), 2);
    const TModel3D* mesh = CabinetModel3D(*cabinet);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->MeshCount(), 2u);
    EXPECT_FLOAT_EQ(mesh->Height(), 2);
  }
  ExpectUnderOwnContainer(*cluster);
}

class Explosion : public ClusterFixture {
protected:
  Explosion() {
    createCabinet = [this](const TNewCabinet& spec) {
      made.push_back(spec);
      return project->AddCabinet(point, spec.Position, spec.Rotation, false, spec.PlacementType,
                                 spec.HornRotationIndex, spec.IsActive);
    };
  }
  std::vector<TNewCabinet> made;
};

TEST_F(Explosion, ExplodingAClusterOfFourLeavesFourSelectedCabinetsWhereItsCabinetsStood) {
  TCluster* cluster = clusters.NewCluster(0);
  Type(EditorOf(cluster), "VQtyNB", "2");
  cluster->SetPosition({1, -2, 3});
  cluster->CabinetList[2]->SetActive(false);
  std::vector<TPoint3D> where;
  for (const TCabinet* cabinet : cluster->CabinetList) where.push_back(cabinet->AbsolutePosition());
  dialogs.ScriptAnswer(TModalResult::mrYes);
  clusters.ExplodeClusterActionExecute();
  ASSERT_EQ(made.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(made[i].Position, where[i]);
  EXPECT_FALSE(made[2].IsActive);
  EXPECT_EQ(project->NClusters(), 0);
  EXPECT_EQ(clusterTabs.Count(), 0);
  EXPECT_EQ(document.SelectedObjList().Count(), 4);
  EXPECT_EQ(cabinetListsArranged, 1) << "the single cabinets' rows stand in order";
  EXPECT_EQ(dialogs.Calls().front().text, kExplodeClustersQuestion);
  EXPECT_TRUE(project->EventsEnabled());
}

TEST_F(Explosion, AnyAnswerButYesChangesNothing) {
  clusters.NewCluster(0);
  dialogs.ScriptAnswer(TModalResult::mrNo);
  clusters.ExplodeClusterActionExecute();
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(project->NClusters(), 1);
}

// Near the bound the clusters' additions that would pass it are refused
// whole with the count and the bound: a new cluster or column, more
// cabinets across or down. The quantity shown stays the group's.
TEST_F(Clusters, AdditionsPastTheBoundAreRefusedWhole) {
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  TCluster* cluster = clusters.NewCluster(0);  // 2 by 1
  picked = 1;
  TBeamContainer* column = clusters.AddBeamSteeringActionExecute();  // 1 cabinet
  ASSERT_NE(column, nullptr);
  test::FillToBound(document, 1);
  const int64_t before = ObjectsIn(document);
  struct Path {
    const char* name;
    std::function<void()> add;
    const char* refusal;
  };
  const std::vector<Path> paths = {
      {"new cluster", [&] { EXPECT_EQ(clusters.NewCluster(0), nullptr); }, "12002 objects"},
      {"new column", [&] { EXPECT_EQ(clusters.AddBeamSteeringActionExecute(), nullptr); }, "12001 objects"},
      {"cluster across", [&] { Type(EditorOf(cluster), "HQtyNB", "4"); }, "12001 objects"},
      {"cluster down", [&] { Type(EditorOf(cluster), "VQtyNB", "2"); }, "12001 objects"},
      {"column down", [&] { Type(EditorOf(column), "VQtyNB", "3"); }, "12001 objects"},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    dialogs.Clear();
    path.add();
    EXPECT_EQ(ObjectsIn(document), before);
    ASSERT_EQ(dialogs.CallCount(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, std::string(path.refusal) + " are more than the 12000 a project may hold");
  }
  EXPECT_EQ(EditorOf(cluster).State().Text("HQtyNB"), "2");
  EXPECT_EQ(EditorOf(column).State().Text("VQtyNB"), "1");
  Type(EditorOf(cluster), "HQtyNB", "3");  // one more cabinet fits
  EXPECT_EQ(ObjectsIn(document), kMostObjects);
}

// The file keeps the count of columns in one byte: the 255th column is
// made, the 256th refused with the count and the bound.
TEST_F(Clusters, AColumnPastTheColumnBoundIsRefused) {
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  while (project->NBeamSteerings() < kMostColumns - 1) {
    project->AddBeamSteering(std::make_unique<TBeamContainer>(space, *project, column, TCabPlacement::zeaVertical));
  }
  picked = 1;
  ASSERT_NE(clusters.AddBeamSteeringActionExecute(), nullptr);
  EXPECT_EQ(dialogs.CallCount(), 0u);
  const int64_t before = ObjectsIn(document);
  EXPECT_EQ(clusters.AddBeamSteeringActionExecute(), nullptr);
  EXPECT_EQ(project->NBeamSteerings(), kMostColumns);
  EXPECT_EQ(ObjectsIn(document), before);
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text, "256 beam-steering columns are more than the 255 a project may hold");
}

}  // namespace
}  // namespace lumira
