// The project's add, duplicate and remove operations: placement of copies,
// numbering, what removals leave behind, banners and the events flag.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/map_bytes_ahead.h"
#include "engine/mic_point.h"
#include "platform/pages_from_heap.h"
#include "line_array_fixture.h"
#include "model/beam_steering.h"
#include "model/cluster.h"
#include "model/ornament.h"
#include "model/project_operation.h"
#include "platform/logger.h"

namespace lumira {
namespace {

class ProjectOperationsTest : public LineArrayFixture {
 protected:
  void TearDown() override {
    project->FreeClass();
    ui.ProcessMessages();
  }

  TCabinet* Single(const TPoint3D& position = {0, -1, 0}) {
    return project->AddCabinet(CabModel(), position, {0, 0, 0}, false, TCabPlacement::zeaVertical, 0, true);
  }
  TMappingZone* Zone(const std::string& name = "Zone") {
    return project->AddMappingZone(name, {0, 0, 0}, {0, 0, 0}, 4, 3, 0.1, false, TSurfaceType::zeaRectangle, true);
  }
  // A flown array: frame, then `n` cabinets.
  TCabArray* FlownArray(int n) {
    TCabArray* a = project->AddArray(std::make_unique<TCabArray>(space, project.get()));
    a->AddFrame(FrameModel());
    for (int i = 0; i < n; ++i) a->AddCabinet(CabModel(), true);
    return a;
  }
  TCluster* Cluster(int h = 2, int v = 1) {
    TCluster* c =
        project->AddCluster(std::make_unique<TCluster>(space, *project, CabModel(), TCabPlacement::zeaVertical));
    c->SetQuantityH(h);
    c->SetQuantityV(v);
    return c;
  }
};

void ExpectNear3(const TPoint3D& actual, const TPoint3D& expected) { ExpectPoint(actual, expected, 1e-4f); }

TEST_F(ProjectOperationsTest, DuplicateCabinetPlacesTheCopyByDuplicationType) {
  TGenericDSPProcess* process = project->AddDSPProcess();
  TCabinet* source = Single({2, -1, 3});
  source->SetRotationCenter({0.5f, 0, 0.25f});
  source->SetRotationAngle({0, 30, 10});
  source->SetRotX(15);
  source->SetExternalDSPProcess(process);
  const TPoint3D offset{1, 1, 1};
  const TPoint3D rotOffset{0, 5, 7};
  struct Case {
    TDuplicationType type;
    TPoint3D position, rotation;  // rotation: (RotX, Y, Z)
  };
  const Case cases[] = {
      {TDuplicationType::zeaDupOffset, {3, -2, 4}, {15, 25, 3}},
      {TDuplicationType::zeaPaste, {3, -2, 4}, {15, 25, 3}},
      {TDuplicationType::zeaDupXsym, {2, -1, -3.5f}, {-15, -30, 10}},
      {TDuplicationType::zeaDupYsym, {-3, -1, 3}, {-15, 150, 10}},
  };
  int number = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const int unique = project->UniqueID;
    TCabinet* copy = project->DuplicateCabinet(source, offset, rotOffset, c.type);
    ASSERT_NE(copy, nullptr);
    ExpectNear3(copy->Position(), c.position);
    EXPECT_NEAR(copy->RotX(), c.rotation.X, 1e-4);
    EXPECT_NEAR(copy->RotationAngle().Y, c.rotation.Y, 1e-4);
    EXPECT_NEAR(copy->RotationAngle().Z, c.rotation.Z, 1e-4);
    EXPECT_EQ(copy->NumberID, ++number);
    EXPECT_EQ(project->UniqueID, unique + 1);
    EXPECT_TRUE(copy->Active());
    EXPECT_FALSE(copy->IsObjectSelected());
    EXPECT_EQ(copy->ExternalDSPProcess(), process);
    EXPECT_EQ(copy->InternalDSPPreset(), source->InternalDSPPreset());
  }
  EXPECT_EQ(process->AppliedOn.size(), 5u);
  EXPECT_EQ(project->DuplicateCabinet(nullptr, offset, rotOffset, TDuplicationType::zeaPaste), nullptr);
}

TEST_F(ProjectOperationsTest, AnOffsetMovesSourcesDownTheSceneAxisAndOrnamentsUp) {
  const TPoint3D p{1, -2, 3};
  const TPoint3D one{1, 1, 1};
  const TPoint3D sourceMoved{2, -3, 4};

  TCabArray* array = FlownArray(2);
  TGenericDSPProcess* process = project->AddDSPProcess();
  array->CabinetList[1]->SetExternalDSPProcess(process);
  array->SetPosition(p);
  TCabArray* arrayCopy = project->DuplicateArray(array, one, {});
  ASSERT_NE(arrayCopy, nullptr);
  ExpectNear3(arrayCopy->Position(), sourceMoved);
  EXPECT_EQ(arrayCopy->NumberID, 2);
  ASSERT_EQ(arrayCopy->ArrayList.size(), array->ArrayList.size());
  EXPECT_NE(dynamic_cast<TRiggingFrame*>(arrayCopy->ArrayList[1]), nullptr);
  ASSERT_EQ(arrayCopy->NCabinets(), 2);
  EXPECT_EQ(arrayCopy->CabinetList[1]->ExternalDSPProcess(), process);
  EXPECT_EQ(arrayCopy->CabinetList[0]->ExternalDSPProcess(), project->BypassProcess.get());
  EXPECT_TRUE(project->AllowRendering);

  TCluster* cluster = Cluster(2, 2);
  cluster->SetPosition(p);
  TCluster* clusterCopy = project->DuplicateCluster(cluster, one, {}, TDuplicationType::zeaDupOffset);
  ASSERT_NE(clusterCopy, nullptr);
  ExpectNear3(clusterCopy->Position(), sourceMoved);
  EXPECT_EQ(clusterCopy->NCabinets(), 4);
  EXPECT_EQ(clusterCopy->NumberID, 2);

  auto ornaModel = std::make_shared<TOrnaModel>(&space, project.get());
  ornaModel->ModelName = "Truss";
  TOrnament* ornament = project->AddOrnament(ornaModel, p, {}, false);
  ornament->Name = "Left truss";
  ornament->SetWidth(2.5f);
  TOrnament* ornamentCopy = project->DuplicateOrnament(ornament, one, {});
  ASSERT_NE(ornamentCopy, nullptr);
  ExpectNear3(ornamentCopy->Position(), {2, -1, 4});
  EXPECT_EQ(ornamentCopy->Name, "Left truss");
  EXPECT_FLOAT_EQ(ornamentCopy->Width(), 2.5f);
  EXPECT_EQ(ornamentCopy->NumberID, 2);
}

TEST_F(ProjectOperationsTest, MirroredClusterCopiesTurnAndFlipTheirHorizontalAngle) {
  TCluster* cluster = Cluster(3, 1);
  cluster->SetClusterDistribution(TClusterDistribution::zeaAngular);
  cluster->SetAngularHAngle(12);
  cluster->SetRotationAngle({0, 20, 5});
  const TPoint3D rotOffset{0, 4, 2};
  struct Case {
    TDuplicationType type;
    float hAngle;
    TPoint3D rotation;
  };
  for (const Case& c :
       {Case{TDuplicationType::zeaDupOffset, 12, {0, 24, 3}}, Case{TDuplicationType::zeaDupXsym, -12, {0, -16, 3}},
        Case{TDuplicationType::zeaDupYsym, -12, {0, 160, 3}}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TCluster* copy = project->DuplicateCluster(cluster, {}, rotOffset, c.type);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->AngularHAngle(), c.hAngle);
    ExpectNear3(copy->RotationAngle(), c.rotation);
    EXPECT_EQ(copy->ClusterDistribution(), TClusterDistribution::zeaAngular);
    EXPECT_EQ(copy->NCabinets(), 3);
  }
}

TEST_F(ProjectOperationsTest, RemovingTheLastSourceClearsTheMapsInsteadOfSumming) {
  struct Case {
    const char* name;
    std::function<void()> addSource;
    std::function<void()> removeIt;
  };
  TCabinet* cab = nullptr;
  TCabArray* array = nullptr;
  TCluster* cluster = nullptr;
  const Case cases[] = {
      {"cabinet", [&] { cab = Single(); }, [&] { EXPECT_TRUE(project->RemoveCabinet(cab)); }},
      {"array", [&] { array = FlownArray(2); }, [&] { EXPECT_TRUE(project->RemoveArray(array)); }},
      {"cluster", [&] { cluster = Cluster(); }, [&] { EXPECT_TRUE(project->RemoveCluster(cluster)); }},
  };
  TMappingZone* zone = Zone();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With another source left, a new sum is asked for.
    TCabinet* other = Single();
    c.addSource();
    zone->MapShown();
    c.removeIt();
    EXPECT_FALSE(zone->IsMapCleared());
    EXPECT_EQ(zone->MapState(), TCalcState::zeaNeedsSum);
    // Without, the map is cleared.
    c.addSource();
    ASSERT_TRUE(project->RemoveCabinet(other));
    zone->MapShown();
    c.removeIt();
    EXPECT_TRUE(zone->IsMapCleared());
    EXPECT_EQ(project->TotalCabinets(), 0);
  }
}

// With thousands of cabinets and zones a map for each pair would take
// gigabytes before any render: a cabinet holds an empty slot per zone, and
// its calculation makes the maps of the zones it computes.
TEST_F(ProjectOperationsTest, CabinetsHoldNoZoneMapUntilTheirCalculationNeedsIt) {
  Zone("A");
  Single();
  FlownArray(2);
  Cluster(2, 1);
  Zone("B");  // after the cabinets: each gets a slot more
  const std::vector<TCabinet*> cabinets = project->AllCabinets();
  ASSERT_EQ(cabinets.size(), 5u);
  for (TCabinet* cab : cabinets) {
    ASSERT_EQ(cab->MapData.size(), 2u);
    EXPECT_TRUE(cab->MapData[0] == nullptr);
    EXPECT_TRUE(cab->MapData[1] == nullptr);
  }
  TCabinet* computed = cabinets[1];
  ASSERT_TRUE(computed->GetMap3D(-1, 1));
  EXPECT_TRUE(computed->MapData[0] == nullptr);
  ASSERT_FALSE(computed->MapData[1] == nullptr);
  EXPECT_TRUE(computed->MapData[1]->ZoneCalculated);
  EXPECT_TRUE(computed->MapData[1]->HasStorage());
  for (TCabinet* cab : cabinets) {
    if (cab != computed) {
      EXPECT_TRUE(cab->MapData[1] == nullptr);
    }
  }
}

// The maps the cabinets have still to make are counted per zone as slots
// come and go and maps are made, and the memory they will take is
// announced to be written ahead (where maps are mapped from the system), so
// that the render after an open, a grid change or new cabinets finds it
// written: none of them is made meanwhile.
TEST_F(ProjectOperationsTest, TheMapsStillToMakeAreCountedPerZoneAndTheirMemoryAnnounced) {
  const size_t announcedBefore = AnnouncedMapBytes();
  TMappingZone* a =
      project->AddMappingZone("A", {0, 0, 0}, {0, 0, 0}, 40, 30, 0.1, false, TSurfaceType::zeaRectangle, true);
  Single();
  FlownArray(2);
  Cluster(2, 1);
  Zone("B");  // after the cabinets, as an open reads them
  const TMapsToMake& toMake = *project->MapsToMake();
  const auto counts = [&] { return std::vector<int>{toMake.MapsOf(0), toMake.MapsOf(1)}; };
  ASSERT_EQ(toMake.Zones(), 2u);
  EXPECT_EQ(counts(), (std::vector<int>{5, 5}));
  const auto bytesOfA = [&](int nFreqs) { return TZoneData::PartBytes(nFreqs, a->WidthPixels(), a->DepthPixels()); };
  // Two buffers of each map of A still to make, and of A's summed map (one
  // frequency) too: B's are too small to be mapped from the system, and in
  // some builds every map comes from the heap.
  const auto announced = [&] { return AnnouncedMapBytes() - announcedBefore; };
  const auto buffersOfA = [&](size_t maps) {
    const auto mappedBytes = [](size_t bytes) { return PagesMappedFromSystem(bytes) ? bytes : 0; };
    return 2 * maps * mappedBytes(bytesOfA(project->NFreqsAverage())) + 2 * mappedBytes(bytesOfA(1));
  };
  EXPECT_EQ(announced(), buffersOfA(5));

  const std::vector<TCabinet*> cabinets = project->AllCabinets();
  ASSERT_TRUE(cabinets[1]->GetMap3D(-1, 0));
  EXPECT_EQ(counts(), (std::vector<int>{4, 5}));
  EXPECT_EQ(announced(), buffersOfA(4));

  // A finer grid: the maps still to make are announced at their new size,
  // beside the new buffers of the one made.
  const size_t coarse = bytesOfA(1);
  space.SetPixelToMeters(space.PixelToMeters() / 2);
  project->RefreshZonesPixelGrid();
  ASSERT_GT(bytesOfA(1), coarse);
  EXPECT_EQ(announced(), buffersOfA(4 + 1));

  Single({1, -1, 0});
  EXPECT_EQ(counts(), (std::vector<int>{5, 6}));
  ASSERT_TRUE(project->RemoveCabinet(cabinets[0]));
  EXPECT_EQ(counts(), (std::vector<int>{4, 5}));
  ASSERT_TRUE(project->RemoveMappingZone(a));
  ASSERT_EQ(toMake.Zones(), 1u);
  EXPECT_EQ(toMake.MapsOf(0), 5);
  EXPECT_EQ(announced(), 0u);
  for (TCabinet* cab : project->AllCabinets()) EXPECT_TRUE(cab->MapData[0] == nullptr);

  // Zones removed together take their own counts only.
  Zone("C");
  Zone("D");
  project->AllCabinets()[0]->ZoneMap(2);
  EXPECT_EQ((std::vector<int>{toMake.MapsOf(0), toMake.MapsOf(1), toMake.MapsOf(2)}), (std::vector<int>{5, 5, 4}));
  TMappingZone* const leaving[] = {project->MappingZones[0].get(), project->MappingZones[1].get()};
  ASSERT_EQ(project->RemoveMappingZones(leaving), 2u);
  ASSERT_EQ(toMake.Zones(), 1u);
  EXPECT_EQ(toMake.MapsOf(0), 4);
}

// A zone's change counts one mark for all its maps, which every cabinet's
// run of the zone sees, and marks only the maps made of it: the project
// knows per zone how many were made, so a change of a zone nobody rendered
// looks at no cabinet.
TEST_F(ProjectOperationsTest, AZoneMarksItsMapsOnceAndCountsThoseMade) {
  TMappingZone* a = Zone("A");
  Zone("B");
  Single();
  FlownArray(2);
  const std::vector<TCabinet*> cabinets = project->AllCabinets();
  const TMapsToMake& toMake = *project->MapsToMake();
  const auto made = [&] { return std::vector<int>{toMake.MadeOf(0), toMake.MadeOf(1)}; };
  EXPECT_EQ(made(), (std::vector<int>{0, 0}));
  TZoneData& map = cabinets[0]->ZoneMap(0);  // the single cabinet's
  map.ZoneCalculated = true;
  cabinets[2]->ZoneMap(1);
  EXPECT_EQ(made(), (std::vector<int>{1, 1}));

  const auto marks = [&](size_t zone) {
    std::vector<std::uint64_t> all;
    for (const TCabinet* cab : cabinets) all.push_back(cab->MapData.Marks(zone));
    return all;
  };
  const std::vector<std::uint64_t> marksOfB = marks(1);
  const std::vector<std::uint64_t> marksOfA = marks(0);
  a->NeedsCalcAllCabsInZone();
  EXPECT_FALSE(map.ZoneCalculated);
  for (size_t c = 0; c < cabinets.size(); ++c) EXPECT_GT(marks(0)[c], marksOfA[c]);
  EXPECT_EQ(marks(1), marksOfB);

  ASSERT_TRUE(project->RemoveCabinet(cabinets[0]));
  EXPECT_EQ(made(), (std::vector<int>{0, 1}));
  ASSERT_TRUE(project->RemoveMappingZone(a));
  EXPECT_EQ(toMake.MadeOf(0), 1);  // B's, now first
}

// Thousands of cabinets changed by one command each ask that every zone be
// summed again and its map cleared: the first pass does it, the others are
// skipped while it holds; a zone that leaves the state (summed, shown, or
// new) makes the next pass run.
TEST_F(ProjectOperationsTest, APassOverEveryZoneIsSkippedOnlyWhileNoZoneHasLeftItsState) {
  TMappingZone* a = Zone("A");
  TMappingZone* b = Zone("B");
  Single();
  TZonePass& toSum = project->ZonesToSum();
  TZonePass& cleared = project->ZonesCleared();
  const auto states = [&] {
    std::vector<TCalcState> all;
    for (const auto& zone : project->MappingZones) all.push_back(zone->MapState());
    return all;
  };
  const auto allToSum = [&] { return std::vector<TCalcState>(project->MappingZones.size(), TCalcState::zeaNeedsSum); };

  project->SetAllZonesNeedSum();
  EXPECT_EQ(states(), allToSum());
  EXPECT_TRUE(toSum.Holds());
  b->StoreMapState(TCalcState::zeaIsSumed);  // as the sum thread does
  EXPECT_FALSE(toSum.Holds());
  project->SetAllZonesNeedSum();
  EXPECT_EQ(states(), allToSum());
  Zone("C");
  EXPECT_FALSE(toSum.Holds());
  project->SetAllZonesNeedSum();
  EXPECT_EQ(states(), allToSum());
  EXPECT_TRUE(toSum.Holds());

  project->ClearAllMaps();
  EXPECT_TRUE(cleared.Holds());
  a->MapShown();
  EXPECT_FALSE(cleared.Holds());
  project->ClearAllMaps();
  EXPECT_TRUE(a->IsMapCleared());
  EXPECT_TRUE(cleared.Holds());
}

TEST_F(ProjectOperationsTest, RemovingAZoneRenumbersTheRestAndTakesExactlyItsMaps) {
  TMappingZone* z0 = Zone("A");
  TMappingZone* z1 = Zone("B");
  TMappingZone* z2 = Zone("C");
  TMappingZone* z3 = Zone("D");
  Single();
  FlownArray(1);
  Cluster(2, 1);
  const std::vector<TCabinet*> cabinets = project->AllCabinets();
  ASSERT_EQ(cabinets.size(), 4u);
  // Zone C's maps not made: the slots move whether made or not.
  std::vector<std::vector<TZoneData*>> kept;
  for (TCabinet* cab : cabinets) {
    ASSERT_EQ(cab->MapData.size(), 4u);
    for (const size_t z : {size_t{0}, size_t{1}, size_t{3}}) cab->ZoneMap(z);
    kept.push_back({cab->MapData[0], cab->MapData[2], cab->MapData[3]});
  }
  ASSERT_TRUE(project->RemoveMappingZone(z1));
  EXPECT_FALSE(project->RemoveMappingZone(z1));
  ASSERT_EQ(project->NMappingZones(), 3);
  EXPECT_EQ(project->MappingZones[0].get(), z0);
  EXPECT_EQ(project->MappingZones[1].get(), z2);
  EXPECT_EQ(project->MappingZones[2].get(), z3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(project->MappingZones[size_t(i)]->ZoneIndexID, i);
  for (size_t c = 0; c < cabinets.size(); ++c) {
    ASSERT_EQ(cabinets[c]->MapData.size(), 3u);
    for (size_t z = 0; z < 3; ++z) {
      EXPECT_EQ(cabinets[c]->MapData[z], kept[c][z]);
      if (kept[c][z] != nullptr) {
        EXPECT_EQ(kept[c][z]->ZoneID, static_cast<int>(z));
      }
    }
  }
  EXPECT_TRUE(project->EventsEnabled());
}

TEST_F(ProjectOperationsTest, RemovingAProcessSwitchesItsCabinetsToTheBypass) {
  TGenericDSPProcess* p1 = project->AddDSPProcess();
  TGenericDSPProcess* p2 = project->AddDSPProcess();
  EXPECT_EQ(p1->NumberID, 1);
  EXPECT_EQ(p1->Name, "No Name 1");
  EXPECT_EQ(p2->Name, "No Name 2");
  EXPECT_TRUE(p1->Active());
  TCabinet* a = Single();
  TCabinet* b = FlownArray(1)->CabinetList[0];
  TCabinet* c = Single();
  a->SetExternalDSPProcess(p1);
  b->SetExternalDSPProcess(p1);
  c->SetExternalDSPProcess(p2);

  TGenericDSPProcess* const list[] = {nullptr, p1, project->BypassProcess.get()};
  project->RemoveDSPProcess(list);
  EXPECT_EQ(a->ExternalDSPProcess(), project->BypassProcess.get());
  EXPECT_EQ(b->ExternalDSPProcess(), project->BypassProcess.get());
  EXPECT_EQ(c->ExternalDSPProcess(), p2);
  ASSERT_EQ(project->NDSPProcess(), 1);
  EXPECT_EQ(project->DSPProcessList[0].get(), p2);
  EXPECT_NE(project->BypassProcess, nullptr);
  project->RemoveDSPProcess({});  // nothing to do
  EXPECT_EQ(project->NDSPProcess(), 1);
}

TEST_F(ProjectOperationsTest, NumbersAndUniqueIdFollowTheLists) {
  const int unique = project->UniqueID;
  TMicPoint* mic0 = project->AddMeasurePoint({0, 0, 0}, 0xFF00FF00u, false, 0);
  TMicPoint* mic1 = project->AddMeasurePoint({1, 0, 0}, 0xFF00FF00u, false, 0);
  EXPECT_EQ(mic0->IDnumber, 0);
  EXPECT_EQ(mic1->IDnumber, 1);
  TCabinet* first = Single();
  TCabinet* second = Single();
  EXPECT_EQ(first->NumberID, 1);
  EXPECT_EQ(second->NumberID, 2);
  EXPECT_EQ(project->UniqueID, unique + 4);
  EXPECT_THROW(project->AddCabinet(nullptr, {}, {}, false, TCabPlacement::zeaVertical, 0, true), std::invalid_argument);
  EXPECT_EQ(project->NCabinets(), 2);
  TMappingZone* zone =
      project->AddMappingZone("Floor", {1, 0, 2}, {}, 4, 3, 0.1, true, TSurfaceType::zeaRectangle, true);
  ExpectNear3(zone->XYZBegin(), {1, 0, 2});
  EXPECT_EQ(zone->ZoneIndexID, 0);
  EXPECT_TRUE(zone->IsObjectSelected());
  EXPECT_EQ(project->UniqueID, unique + 5);
  for (TCabinet* cab : project->AllCabinets()) EXPECT_EQ(cab->MapData.size(), 1u);
  TAcousticProject other(space);
  EXPECT_THROW(project->AddArray(std::make_unique<TCabArray>(space, &other)), std::invalid_argument);
  EXPECT_TRUE(project->CabArrays.empty());
  space.SetMyAcousticProject(project.get());
  // Removals take nothing back and renumber no cabinet.
  ASSERT_TRUE(project->RemoveCabinet(first));
  EXPECT_FALSE(project->RemoveCabinet(first));
  EXPECT_EQ(second->NumberID, 2);
  EXPECT_EQ(Single()->NumberID, 2);
  EXPECT_EQ(project->UniqueID, unique + 6);

  // RemoveCabinets skips null entries and cabinets that are not single ones.
  TCabinet* inArray = FlownArray(1)->CabinetList[0];
  TCabinet* const some[] = {second, nullptr, inArray};
  project->RemoveCabinets(some);
  EXPECT_EQ(project->NCabinets(), 1);
  EXPECT_EQ(project->CabArrays.front()->CabinetList.size(), 1u);
}

TEST_F(ProjectOperationsTest, RemovingTheOnlyCabinetOfAFlownArrayTakesTheHeadFrame) {
  TCabArray* a = FlownArray(1);
  TCabinet* cab = a->CabinetList[0];
  ASSERT_TRUE(project->RemoveCabinetFromArray(cab, a));
  EXPECT_EQ(a->ArrayList, (std::vector<TControl3D*>{a}));
  EXPECT_TRUE(a->CabinetList.empty());
  EXPECT_EQ(a->ChildrenCount(), 0u);
  EXPECT_EQ(project->TotalCabinets(), 0);
}

// Elements after a removed one hang from it in the scene: they leave the
// array's lists and their processes' lists with it, and nothing freed stays
// listed anywhere.
TEST_F(ProjectOperationsTest, RemovingAMiddleElementTakesTheRestOfTheChainConsistently) {
  TGenericDSPProcess* process = project->AddDSPProcess();
  TCabArray& a = *project->AddArray(std::make_unique<TCabArray>(space, project.get()));
  TRiggingFrame* frame = a.AddFrame(FrameModel());
  TCabinet* c1 = a.AddCabinet(CabModel(), true);
  TZeDummy* spacer = a.AddDummy();
  TCabinet* c2 = a.AddCabinet(CabModel(), true);
  TCabinet* c3 = a.AddCabinet(CabModel(), true);
  for (TCabinet* c : a.CabinetList) c->SetExternalDSPProcess(process);

  ASSERT_TRUE(project->RemoveCabinetFromArray(c2, &a));
  EXPECT_EQ(a.ArrayList, (std::vector<TControl3D*>{&a, frame, c1, spacer}));
  EXPECT_EQ(a.CabinetList, (std::vector<TCabinet*>{c1}));
  EXPECT_EQ(process->AppliedOn, (std::vector<TCabinet*>{c1}));
  EXPECT_EQ(project->AllCabinets(), (std::vector<TCabinet*>{c1}));
  EXPECT_EQ(spacer->ChildrenCount(), 0u);  // its joint to c2 went with c2
  (void)c3;

  // Removing c1 takes the spacer after it too.
  ASSERT_TRUE(project->RemoveElementFromArray(c1, &a));
  EXPECT_EQ(a.ArrayList, (std::vector<TControl3D*>{&a, frame}));
  EXPECT_TRUE(a.CabinetList.empty());
  EXPECT_TRUE(process->AppliedOn.empty());
  EXPECT_FALSE(project->RemoveElementFromArray(c1, &a));  // gone already
  EXPECT_FALSE(project->RemoveElementFromArray(&a, &a));  // the array is not an element

  // The array is still whole: it grows again from its last element.
  TCabinet* again = a.AddCabinet(CabModel(), true);
  EXPECT_EQ(a.ArrayList.back(), again);
  EXPECT_EQ(project->TotalCabinets(), 1);
  EXPECT_TRUE(project->EventsEnabled());
}

TEST_F(ProjectOperationsTest, ColumnsAreCopiedWithTheirBeamsAndLoseThemOneByOne) {
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni, 10, 6);
  TBeamContainer* column =
      project->AddBeamSteering(std::make_unique<TBeamContainer>(space, *project, model, TCabPlacement::zeaVertical));
  column->SetQuantityV(3);  // 18 sources: room for 3 beams
  column->SetPosition({1, -2, 3});
  ASSERT_NE(column->AddSingleBeam(), nullptr);
  TSingleBeam* steered = column->AddSingleBeam();
  ASSERT_NE(steered, nullptr);
  steered->SetAngle(20);
  steered->SetActive(false);

  TBeamContainer* copy = project->DuplicateBeam(column, {1, 1, 1}, {}, TDuplicationType::zeaDupOffset);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->NumberID, 2);
  ExpectNear3(copy->Position(), {2, -3, 4});
  ASSERT_EQ(copy->NCabinets(), 3);
  ASSERT_EQ(copy->SingleBeams.size(), 2u);
  EXPECT_EQ(copy->SingleBeams[1]->NumberID, 1);
  EXPECT_FLOAT_EQ(copy->SingleBeams[1]->Angle(), 20);
  EXPECT_FALSE(copy->SingleBeams[1]->Active());
  for (TCabinet* cab : copy->CabinetList) EXPECT_EQ(cab->SingleBeamList.size(), 2u);

  TSingleBeam* gone = copy->SingleBeams[0];
  ASSERT_TRUE(project->RemoveSingleBeam(gone));
  EXPECT_FALSE(project->RemoveSingleBeam(nullptr));
  ASSERT_EQ(copy->SingleBeams.size(), 1u);
  EXPECT_EQ(copy->SingleBeams[0]->NSources(), 18);  // the sources are shared again
  for (TCabinet* cab : copy->CabinetList) EXPECT_EQ(cab->SingleBeamList, (std::vector<TSingleBeam*>{copy->SingleBeams[0]}));

  ASSERT_TRUE(project->RemoveBeamSteering(copy));
  EXPECT_FALSE(project->RemoveBeamSteering(copy));
  EXPECT_EQ(project->NBeamSteerings(), 1);
  EXPECT_EQ(project->TotalCabinets(), 3);
}

TEST_F(ProjectOperationsTest, OperationsWriteTheirBannerAndPutEventsBack) {
  const std::string tail(42, '-');
  const auto banner = [&](const std::string& tag) {
    return std::string(21, '-') + "AcousticProject." + tag + " " + tail;
  };
  EXPECT_EQ(banner("AddArray"),
            "---------------------AcousticProject.AddArray ------------------------------------------");
  EXPECT_EQ(OperationBanner("AddArray"), banner("AddArray"));
  Zone();
  struct Case {
    std::string line;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {banner("AddCabinet"), [&] { Single(); }},
      {banner("AddArray"), [&] { FlownArray(1); }},
      {banner("AddCluster"), [&] { Cluster(); }},
      {banner("AddMappingZone"), [&] { Zone(); }},
      {banner("AddDSPPRocess"), [&] { project->AddDSPProcess(); }},
      {banner("DuplicateCabinet"),
       [&] { project->DuplicateCabinet(project->Cabinets[0].get(), {}, {}, TDuplicationType::zeaPaste); }},
      {banner("DuplicateArray"),
       [&] { project->DuplicateArray(dynamic_cast<TCabArray*>(project->CabArrays[0].get()), {}, {}); }},
      {banner("DuplicateClusters"),
       [&] {
         project->DuplicateCluster(dynamic_cast<TCluster*>(project->Clusters[0].get()), {}, {},
                                   TDuplicationType::zeaDupOffset);
       }},
      {banner("RemoveZone"), [&] { project->RemoveMappingZone(project->MappingZones.back().get()); }},
      {banner("RemoveCabinets"), [&] { project->RemoveCabinets({}); }},
      {banner("RemoveArray"), [&] { project->RemoveArray(dynamic_cast<TCabArray*>(project->CabArrays.back().get())); }},
      {banner("RemoveCluster"),
       [&] { project->RemoveCluster(dynamic_cast<TCluster*>(project->Clusters.back().get())); }},
      {std::string(21, '-') + "AcousticProject.RemoveCabinet" + std::string(21, '-'),
       [&] { project->RemoveCabinet(nullptr); }},
  };
  for (const bool events : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.line);
      project->SetEventsEnabled(events);
      LogCapture log;
      c.run();
      EXPECT_TRUE(log.Contains(c.line));
      EXPECT_EQ(project->EventsEnabled(), events);
    }
  }
  project->SetEventsEnabled(true);
}

}  // namespace
}  // namespace lumira
