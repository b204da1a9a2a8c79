// Sound-system groups: the counts by kind, the bounds of the members and
// the release that leaves the members in the project.

#include "model/sound_system.h"

#include <memory>

#include "cluster_fixture.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/ornament.h"

namespace lumira {
namespace {

// Each helper hands the new member to the project, which keeps it, and returns a raw pointer for
// the group's ObjectList, so a test never owns a member itself.
class SoundSystemTest : public ClusterFixture {
protected:
  template <typename T>
  T* AddGroup(std::vector<std::unique_ptr<TCabinetGroup>>& list, std::unique_ptr<T> group) {
    // The pointer is taken before the move, because the unique_ptr is empty afterwards; the object
    // itself lives on in the list.
    T* raw = group.get();
    list.push_back(std::move(group));
    return raw;
  }
  TCluster* AddCluster() {
    return AddGroup(project->Clusters,
                    std::make_unique<TCluster>(space, *project, MakeModel(), TCabPlacement::zeaVertical));
  }
  // The column goes into project->Beams and the cluster into project->Clusters; the group later
  // tells them apart by kind.
  TBeamContainer* AddColumn() {
    return AddGroup(project->Beams,
                    std::make_unique<TBeamContainer>(space, *project, MakeModel(2), TCabPlacement::zeaVertical));
  }
  TCabinet* AddCabinet(const TPoint3D& position) {
    return project->InsertCabinet(std::make_unique<TCabinet>(space, MakeModel(), project.get(), position,
                                                             TPoint3D{}, false, TCabPlacement::zeaVertical,
                                                             project->BypassProcess.get(), 1));
  }
  // The ornament's model takes its width, height and depth from the X, Y and Z of size.
  TOrnament* AddOrnament(const TPoint3D& position, const TPoint3D& size) {
    auto model = std::make_shared<TOrnaModel>(&space, project.get());
    model->Width = size.X;
    model->Height = size.Y;
    model->Depth = size.Z;
    return project->AddOrnament(model, position, {}, false);
  }
};

// One member of each kind plus a second cluster: each count must pick out its own kind from the
// mixed list, and NObjects counts all seven. A fresh group also starts at update version 0.
TEST_F(SoundSystemTest, CountsByKindTellClustersFromColumns) {
  TSystem group(*project);
  EXPECT_EQ(group.UpdateVersion(), 0);
  group.ObjectList = {AddCluster(), AddColumn(), AddCluster(), AddCabinet({}),
                      AddGroup(project->CabArrays, std::make_unique<TCabArray>(space, project.get())),
                      TMappingZone::Create(space, *project, "Zone", {}, {}, 4, 4, 0.1, TSurfaceType::zeaRectangle),
                      AddOrnament({}, {1, 1, 1})};
  EXPECT_EQ(group.NObjects(), 7);
  EXPECT_EQ(group.NClusters(), 2);
  EXPECT_EQ(group.NBeams(), 1);
  EXPECT_EQ(group.NCabinets(), 1);  // the cabinets inside the groups are not members
  EXPECT_EQ(group.NCabArrays(), 1);
  EXPECT_EQ(group.NMappingZones(), 1);
  EXPECT_EQ(group.NOrnaments(), 1);

  // A group with no members reports zero for every count and default boxes for both bounds.
  TSystem empty(*project);
  for (int n : {empty.NObjects(), empty.NCabinets(), empty.NCabArrays(), empty.NClusters(), empty.NBeams(),
                empty.NMappingZones(), empty.NOrnaments()}) {
    EXPECT_EQ(n, 0);
  }
  EXPECT_EQ(empty.GlobalBounds(), TBoundingBox{});
  EXPECT_EQ(empty.LocalBounds(), TBoundingBox{});
}

// Only the members count: a group away from the origin is not stretched
// to it, and a cluster is boxed by its cabinets.
TEST_F(SoundSystemTest, BoundsAreTheUnionOfTheMembersInTheScene) {
  TSystem group(*project);
  TCabinet* cab = AddCabinet({10, -2, 4});  // the platform's unit box
  TOrnament* ornament = AddOrnament({14, -3, 6}, {2, 1, 4});
  group.ObjectList = {cab, ornament};
  // The cabinet's unit box spans 9.5..10.5, -2.5..-1.5, 3.5..4.5; the ornament spans 13..15,
  // -3.5..-2.5, 4..8. Their union is 9.5..15, -3.5..-1.5, 3.5..8.
  EXPECT_EQ(group.GlobalBounds(), (TBoundingBox{{9.5f, -3.5f, 3.5f}, {15, -1.5f, 8}}));
  // The local box is the global one centred on the origin: sizes 5.5, 2 and 4.5 give half sizes
  // 2.75, 1 and 2.25.
  EXPECT_EQ(group.LocalBounds(), (TBoundingBox{{-2.75f, -1, -2.25f}, {2.75f, 1, 2.25f}}));

  TCluster* cluster = AddCluster();
  cluster->SetPosition({12, -6, 5});
  group.ObjectList = {cluster};
  // The box lies one unit wide around the cluster's position (12, -6, 5); the origin stays outside
  // it.
  EXPECT_EQ(group.GlobalBounds(), (TBoundingBox{{11.5f, -6.5f, 4.5f}, {12.5f, -5.5f, 5.5f}}));
  EXPECT_FLOAT_EQ(cluster->GetHeight(), 1);
}

TEST_F(SoundSystemTest, ReleaseKeepsTheMembersAndDropsTheirBackLinks) {
  TCabinet* imported = AddCabinet({});
  TCabinet* other = AddCabinet({1, 0, 0});
  TSystem elsewhere(*project);
  other->SetMySystem(&elsewhere);
  {
    TSystem group(*project);
    group.ObjectList = {imported, other};
    // Only the imported cabinet links back to this group; the other one points to a different
    // group.
    imported->SetMySystem(&group);
  }
  // Destroying the group clears the back link of the member that pointed to it, but not the link
  // of a member that belongs to another group.
  EXPECT_EQ(imported->MySystem(), nullptr);
  EXPECT_EQ(other->MySystem(), &elsewhere);
  // Both cabinets stay in the project after the group is gone.
  EXPECT_EQ(project->NCabinets(), 2);

  // A group the project still holds at its release goes before its members.
  auto kept = std::make_unique<TSystem>(*project);
  kept->ObjectList = {imported, AddCluster()};
  imported->SetMySystem(kept.get());
  project->SoundSystems.push_back(std::move(kept));
  // The link to elsewhere is cleared because elsewhere is destroyed at the end of the test body,
  // while the project and its cabinets outlive it.
  other->SetMySystem(nullptr);
}

}  // namespace
}  // namespace lumira
