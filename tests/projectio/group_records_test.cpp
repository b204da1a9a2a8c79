// Line arrays, clusters and columns through their records and the file's
// bytes and back, field by field; models missing from the library and
// damaged records; and sound systems carrying groups with the processes
// of their cabinets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "arrays/array_world.h"
#include "clusters/cluster_world.h"
#include "fake_file_builders.h"
#include "files/project_file.h"
#include "files/system_files.h"
#include "library/model_lookup.h"
#include "model/beam_steering.h"
#include "model/user_preset.h"
#include "projectio/array_records.h"
#include "projectio/cluster_records.h"
#include "projectio/column_records.h"
#include "projectio/point_records.h"
#include "projectio/project_opener.h"
#include "projectio/project_saver.h"
#include "projectio/record_checks.h"
#include "projectio/sound_system_records.h"
#include "projectio/source_groups.h"
#include "support/counting_pulse.h"
#include "temp_dir.h"
#include "through_bytes.h"

namespace lumira {
namespace {

using test::ThroughBytes;

// Only the tail of the message is matched, so the check holds whichever record it names.
constexpr const char* kDamaged = "of the file is damaged and was left out.";

// True as soon as any recorded dialog's text contains text; the order and number of calls do not
// matter, and no calls gives false.
bool Said(const THeadlessDialogs& dialogs, std::string_view text) {
  for (const auto& call : dialogs.Calls()) {
    if (call.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// --- line arrays -----------------------------------------------------------------

class ArrayRecords : public ArrayFixture {
protected:
  // Rebuilds against the fixture's project and lookup with an empty TStoredProcesses; the offset
  // defaults to none.
  TArrayFromRecord Rebuilt(const rPRJCabArray& stored, TPoint3D offset = {}) {
    return ArrayFromRecord(stored, offset, *project, lookup, TStoredProcesses{});
  }
  // The array's record through a project file's bytes.
  static rPRJCabArray ThroughFile(const TCabArray& array) {
    rProjectFile rec;
    rec.CabArrays.resize(1);
    ArrayToProjectRecord(rec.CabArrays[0], array);
    // at(0) fails the test if the decoded record lost its array, instead of reading past the end.
    return ThroughBytes(rec).CabArrays.at(0);
  }
  // ForceCalculation is switched on only around SetTilt and is left false afterwards, whatever it
  // was before.
  TCabArray& Tilted(TCabArray& array, double tilt) {
    project->ForceCalculation = true;
    array.SetTilt(tilt);
    project->ForceCalculation = false;
    return array;
  }
};

TEST_F(ArrayRecords, AnArrayComesBackFieldByField) {
  project->AddDSPProcess();
  TGenericDSPProcess* second = project->AddDSPProcess();
  TZeLayer& stage = document.Layers().Add("Stage", 0xFF00FF00u);
  document.Layers().SetSelectedLayer(&stage);
  TCabArray& array = NewArray(4);
  array.Name = "Left Hang";
  array.SetPosition({-6.5f, -9, 2.25f});
  array.SetRotationAngleY(270);
  array.SetIsLocked(true);
  array.MechanicalData.CableWeightPerMeter = 1.75;
  array.MechanicalData.IncludeCableInCalculation = true;
  array.MechanicalData.NMotors = 2;
  array.SetOriginType(TOriginType::zeaFlyTwoPoints);
  TCabinet& off = *array.CabinetList[1];
  off.SetRotationAngleZ(-4);
  off.SetActive(false);
  off.SetExternalDSPProcess(second);
  const int presets = off.Model()->NDSPPresets();
  // Picks the model's last preset, so the stored id equals the preset count (checked below); a
  // model without presets keeps -1.
  if (presets > 0) off.SetInternalDSPPreset(off.ModelPreset(presets));
  array.SetPositionsInsideArray();

  const rPRJCabArray stored = ThroughFile(array);
  // The stored angle is folded: 270 is written as -90.
  EXPECT_FLOAT_EQ(stored.Rotation.Y.Get(), -90) << "folded";
  EXPECT_EQ(stored.IsSelected, 0);
  // Stage, the one layer this test adds, is stored as id 1.
  EXPECT_EQ(stored.LayerID, 1);
  // Four cabinets plus the rigging frame at index 0 make five items.
  ASSERT_EQ(stored.NObjects, 5);
  EXPECT_EQ(stored.ItemList[0].ClassName.Text(), "TRiggingFrame");
  EXPECT_EQ(stored.ItemList[0].ModelName.Text(), Frame()->ModelName());
  EXPECT_EQ(stored.ItemList[0].ExtDSPid, -1);
  EXPECT_EQ(stored.ItemList[2].ClassName.Text(), "TCabinet");
  // off is CabinetList[1], which sits at item 2 after the frame and the first cabinet; its
  // process, the second one added, is stored as id 2.
  EXPECT_EQ(stored.ItemList[2].ExtDSPid, 2);
  EXPECT_EQ(stored.ItemList[2].IntPresetid, presets > 0 ? presets : -1);

  // Built as a file is read: with the project's events off.
  project->SetEventsEnabled(false);
  const TArrayFromRecord made = Rebuilt(stored);
  // Events come back on before the first ASSERT, which would otherwise return with them still off.
  project->SetEventsEnabled(true);
  ASSERT_TRUE(made.Complete);
  TCabArray& again = *made.Array;
  // The rebuilt array joins the same project after the original, so it takes number 2.
  EXPECT_EQ(again.NumberID, 2);
  EXPECT_EQ(again.Name, "Left Hang");
  EXPECT_EQ(again.Position(), array.Position());
  EXPECT_FLOAT_EQ(again.RotationAngle().Y, -90);
  // The tilt comes back as 0 because the array was never tilted.
  EXPECT_DOUBLE_EQ(again.Tilt(), 0);
  EXPECT_EQ(again.MountingType(), array.MountingType());
  EXPECT_TRUE(again.IsLocked());
  EXPECT_EQ(again.IsActive(), array.IsActive());
  EXPECT_DOUBLE_EQ(again.MechanicalData.CableWeightPerMeter, 1.75);
  EXPECT_TRUE(again.MechanicalData.IncludeCableInCalculation);
  EXPECT_EQ(again.MechanicalData.NMotors, 2);
  EXPECT_EQ(again.OriginType(), TOriginType::zeaFlyTwoPoints);
  ASSERT_EQ(again.NObjects(), array.NObjects());
  // Items are numbered from 1 to NObjects, the frame first.
  for (int k = 1; k <= array.NObjects(); ++k) {
    EXPECT_EQ(again.Item(k)->ClassName(), array.Item(k)->ClassName()) << k;
    EXPECT_EQ(again.Item(k)->RotationAngle(), array.Item(k)->RotationAngle()) << k;
  }
  // Hung from its pick point as the saved one was, as the window hangs it.
  again.RecalcMechanics();
  EXPECT_TRUE(again.SetArrayOrigin());
  for (int i = 0; i < array.NCabinets(); ++i) {
    const TCabinet& a = *array.CabinetList[static_cast<std::size_t>(i)];
    const TCabinet& b = *again.CabinetList[static_cast<std::size_t>(i)];
    EXPECT_EQ(b.Active(), a.Active()) << i;
    EXPECT_EQ(b.InternalDSPPreset(), a.InternalDSPPreset()) << i;
    EXPECT_EQ(b.ExternalDSPProcess(), a.ExternalDSPProcess()) << i;
    EXPECT_EQ(b.CabDirection(), a.CabDirection()) << i;
    EXPECT_EQ(b.HornRotationIndex(), a.HornRotationIndex()) << i;
    EXPECT_NEAR(b.AbsoluteRotationRadZ(), a.AbsoluteRotationRadZ(), 1e-6) << i << " (splays follow down the chain)";
    EXPECT_NEAR(b.XpixAbs(), a.XpixAbs(), 1e-3) << i;
    EXPECT_NEAR(b.YpixAbs(), a.YpixAbs(), 1e-3) << i;
  }

  // The original array already had its tab, so inserting the rebuilt one brings the count to two.
  arrays.InsertNewArray(again, stage, again.IsActive());
  EXPECT_EQ(tabs.size(), 2u);
  ASSERT_NE(TLineArrays::EditorOf(again), nullptr);
  EXPECT_EQ(again.MyLayer(), &stage);
  EXPECT_NE(again.GraphicalObject, nullptr);
}

// An unknown mounting falls back to flown, an origin type above 1 is one
// pick point, an offset moves the array per axis; the tilt comes back.
TEST_F(ArrayRecords, StoredOrdinalsFallBackAndTheOffsetMovesTheArray) {
  // A stacked array tilted by -3.5. Its stored mounting, origin type and first cabinet's direction
  // are then overwritten with values outside their ranges.
  rPRJCabArray stored = ThroughFile(Tilted(NewArray(2, TArrayMounting::zeaStacked), -3.5));
  stored.Mounting = 9;
  stored.OriginType = 5;
  // ItemList[0] is the frame, so item 1 is CabinetList[0], as checked below.
  stored.ItemList[1].CabDirection = 7;
  // The offset is added per axis: X gains 10, Z loses 4, Y is unchanged.
  const TArrayFromRecord made = Rebuilt(stored, {10, 0, -4});
  ASSERT_TRUE(made.Complete);
  EXPECT_EQ(made.Array->MountingType(), TArrayMounting::zeaFlown);
  EXPECT_DOUBLE_EQ(made.Array->Tilt(), -3.5);
  EXPECT_EQ(made.Array->OriginType(), TOriginType::zeaFlyOnePoint);
  EXPECT_EQ(made.Array->CabinetList[0]->CabDirection(), TCabDirection::zeaNormalDir);
  EXPECT_FLOAT_EQ(made.Array->Position().X, stored.Position.X.Get() + 10);
  EXPECT_FLOAT_EQ(made.Array->Position().Z, stored.Position.Z.Get() - 4);
}

// A chain of thousands read from a file beats the work's pulse (which
// keeps the window answering) as its elements are made, not once at the
// end.
TEST_F(ArrayRecords, AnArrayReadBeatsTheWorksPulseAlongItsElements) {
  // Forty cabinets is enough to tell beats along the chain from a single beat at the end.
  constexpr int kCabinets = 40;
  const rPRJCabArray stored = ThroughFile(NewArray(kCabinets));
  const int before = project->NCabArrays();
  // The probe reads 0 until a new array joins the project. After that it reads the length of that
  // array's cabinet list, so each beat carries how far the chain had grown.
  test::TCountingPulse pulse({[&] {
    return project->NCabArrays() > before ? static_cast<int>(project->CabArrays.back()->CabinetList.size()) : 0;
  }});
  // pulse is the project's work pulse while during lives.
  const TPulseScope during(project->WorkPulse, pulse);
  ASSERT_TRUE(Rebuilt(stored).Complete);
  // With 40 cabinets, at least 39 beats must fall while the chain is being filled.
  EXPECT_GE(pulse.BeatsWhile(0, 0, kCabinets), kCabinets - 1) << "beats while the cabinets are made";
}

// A missing cabinet model: the array goes whole, its model named once; a
// missing frame is left out of the chain; a damaged record builds nothing
// and says so.
TEST_F(ArrayRecords, MissingModelsAndDamagedRecords) {
  const rPRJCabArray good = ThroughFile(NewArray(3));
  const int before = project->NCabArrays();
  // Counts insertions without building any window parts.
  struct TCountingBuilders final : test::TFakeFileBuilders {
    void InsertArray(TCabArray&, TZeLayer&) override { ++inserted; }
    int inserted = 0;
  } builders;
  builders.lookup = &lookup;
  const TPoint3D origin{};
  const TStoredProcesses processes;
  // Every record's layer id maps to the global layer, so layers play no part here.
  const TLayerOfRecord layerOf = [this](int32_t) -> TZeLayer& { return document.Layers().GlobalLayer(); };
  const TGroupRebuild rebuild{origin, *project, layerOf, processes, builders};

  rPRJCabArray noCabinet = good;
  // ItemList[2] is the second cabinet; no model named "Gone" exists in the lookup.
  noCabinet.ItemList[2].ModelName.SetText("Gone");
  rPRJCabArray noFrame = good;
  noFrame.ItemList[0].ModelName.SetText("No Frame");
  rPRJCabArray damaged = good;
  // A NaN tilt is enough to mark the record damaged.
  damaged.Tilt = std::numeric_limits<double>::quiet_NaN();
  // Four records go in: the missing-cabinet array twice, the missing-frame array and the damaged
  // one. Only the missing-frame array is built and inserted.
  const auto built = RebuildArrays({noCabinet, noCabinet, noFrame, damaged}, rebuild);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(builders.inserted, 1);
  EXPECT_EQ(project->NCabArrays(), before + 1);
  const auto& framed = static_cast<TCabArray&>(*built[0]);
  // The three cabinets remain without the frame, so item 1 is a cabinet.
  EXPECT_EQ(framed.NObjects(), 3);
  EXPECT_EQ(framed.Item(1)->ClassName(), "TCabinet");
  // Two names: "Gone" once, though two arrays asked for it, and "No Frame".
  EXPECT_EQ(lookup.ModelsNotFound().size(), 2u);
  EXPECT_TRUE(Said(dialogs, kDamaged));
}

// A saved project opens with its array on its layer and its cabinets on
// their processes, the processes rebuilt first.
TEST_F(ArrayRecords, AProjectWithAnArraySavesAndOpens) {
  TGenericDSPProcess* fill = project->AddDSPProcess();
  fill->Name = "Fill";
  TZeLayer& stage = document.Layers().Add("Stage", 0xFF00FF00u);
  document.Layers().SetSelectedLayer(&stage);
  TCabArray& array = NewArray(3);
  array.CabinetList[2]->SetExternalDSPProcess(fill);
  test::TempDir dir;
  const auto file = dir / "Hall.L3DPrj";
  TSaveRequest request;
  request.File = file;
  request.SoftwareName = "Lumira3D";
  request.Version = {1, 4, 0, 0};
  // Saved with the same software name that LoadProjectFile is given below.
  ASSERT_TRUE(SaveProject(*project, document.Layers(), request));

  rProjectFile record;
  ASSERT_TRUE(LoadProjectFile(file, record, "Lumira3D"));
  // A second world, so the reopened project shares nothing with the saved one.
  TArrayWorld other;
  TWindowSettings window;
  test::TFakeFileBuilders open;
  // Only the lookup and arrays are set, so no other kind of object is built on opening.
  open.lookup = &other.lookup;
  open.arrays = &other.arrays;
  RebuildProject(record, file, *other.project, other.document.Layers(), window, open);
  ASSERT_EQ(other.project->NCabArrays(), 1);
  const auto& again = static_cast<const TCabArray&>(*other.project->CabArrays[0]);
  EXPECT_EQ(again.NCabinets(), 3);
  ASSERT_NE(again.MyLayer(), nullptr);
  EXPECT_EQ(again.MyLayer()->Name(), "Stage");
  // The other project had no processes of its own, so "Fill" comes back as its first.
  EXPECT_EQ(again.CabinetList[2]->ExternalDSPProcess(), other.project->DSPProcessList.at(0).get());
  // A cabinet that had no process is given the bypass.
  EXPECT_EQ(again.CabinetList[0]->ExternalDSPProcess(), other.project->BypassProcess.get());
  // One tab: the reopened array is the only one in that world.
  EXPECT_EQ(other.tabs.size(), 1u);
}

// --- clusters and columns ------------------------------------------------------------

class GroupRecords : public ClusterFixture {
protected:
  // Empty, so process ids in these records resolve against no stored processes.
  TStoredProcesses processes;
  TModelLookup lookup{*project};
  test::TempDir dir;
};

TEST_F(GroupRecords, AClusterComesBackFieldByField) {
  project->AddDSPProcess();
  TGenericDSPProcess* second = project->AddDSPProcess();
  TCluster& cluster = *clusters.NewCluster(0);
  cluster.Name = "Centre";
  cluster.SetPosition({1.25f, -7, 3});
  cluster.SetRotationAngle({0, 270, 12});
  cluster.SetClusterDistribution(TClusterDistribution::zeaAngHLinV);
  cluster.SetClusterMounting(TArrayMounting::zeaHorizCluster);
  cluster.SetIsInvDirection(true);
  cluster.SetAngularHAngle(22.5f);
  cluster.SetAngularVAngle(-8);
  cluster.SetAngularRadius(2.5f);
  cluster.SetLinearHSpace(0.1f);
  cluster.SetLinearVSpace(0.35f);
  cluster.SetIsLocked(true);
  cluster.SetQuantityH(3);
  cluster.SetQuantityV(2);
  // A 3 by 2 grid gives six cabinets.
  ASSERT_EQ(cluster.NCabinets(), 6);
  cluster.CabinetList[4]->SetActive(false);
  cluster.CabinetList[4]->SetExternalDSPProcess(second);
  cluster.CabinetList[5]->SetCabDirection(TCabDirection::zeaInvertedDir);

  rProjectFile rec;
  rec.Clusters.resize(1);
  ClusterToProjectRecord(rec.Clusters[0], cluster);
  const rPRJCluster stored = ThroughBytes(rec).Clusters.at(0);
  EXPECT_FLOAT_EQ(stored.Rotation.Y.Get(), -90);
  EXPECT_EQ(stored.NCabinets, 6);
  // Cluster records write 0 for no preset, where array records write -1.
  EXPECT_EQ(stored.CabinetList[0].IntPresetid, 0) << "no preset";
  EXPECT_EQ(stored.CabinetList[4].ExtDSPid, 2);
  // Cabinet entries carry no model name; the model is stored on the cluster record itself.
  EXPECT_EQ(stored.CabinetList[4].ModelName.Text(), "");

  TCluster* again = ClusterFromRecord(stored, {}, *project, lookup, processes);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->NumberID, 2);
  EXPECT_EQ(again->Name, "Centre");
  EXPECT_EQ(again->Model(), cluster.Model());
  EXPECT_EQ(again->Position(), cluster.Position());
  // Read back as stored, with Y at -90 rather than 270.
  EXPECT_EQ(again->RotationAngle(), (TPoint3D{0, -90, 12}));
  EXPECT_EQ(again->ClusterDistribution(), TClusterDistribution::zeaAngHLinV);
  EXPECT_EQ(again->ClusterMounting(), TArrayMounting::zeaHorizCluster);
  EXPECT_TRUE(again->IsInvDirection());
  EXPECT_EQ(again->Orientation(), cluster.Orientation());
  EXPECT_FLOAT_EQ(again->AngularHAngle(), 22.5f);
  EXPECT_FLOAT_EQ(again->AngularVAngle(), -8);
  EXPECT_FLOAT_EQ(again->AngularRadius(), 2.5f);
  EXPECT_FLOAT_EQ(again->LinearHSpace(), 0.1f);
  EXPECT_FLOAT_EQ(again->LinearVSpace(), 0.35f);
  EXPECT_EQ(again->QuantityH(), 3);
  EXPECT_EQ(again->QuantityV(), 2);
  EXPECT_TRUE(again->IsLocked());
  EXPECT_EQ(again->IsObjectSelected(), cluster.IsObjectSelected());
  ASSERT_EQ(again->NCabinets(), 6);
  for (std::size_t i = 0; i < 6; ++i) {
    const TCabinet& a = *cluster.CabinetList[i];
    const TCabinet& b = *again->CabinetList[i];
    EXPECT_EQ(b.Active(), a.Active()) << i;
    EXPECT_EQ(b.ExternalDSPProcess(), a.ExternalDSPProcess()) << i;
    EXPECT_EQ(b.CabDirection(), a.CabDirection()) << i;
    EXPECT_EQ(b.Position(), a.Position()) << i;
  }

  clusters.InsertNewCluster(*again, document.SelectedLayer(), again->Active());
  ASSERT_NE(TClusters::EditorOf(*again), nullptr);
  // The original cluster's tab plus this one's.
  EXPECT_EQ(clusterTabs.Count(), 2);
  EXPECT_NE(again->GraphicalObject, nullptr);
}

TEST_F(GroupRecords, AColumnComesBackWithItsBeams) {
  picked = 1;  // six sources
  TBeamContainer& column = *clusters.AddBeamSteeringActionExecute();
  // Two rows allow two beams.
  column.SetQuantityV(2);
  ASSERT_EQ(column.MaxSingleBeams(), 2);
  // The column starts with one beam; this adds the second and reaches the maximum.
  column.AddSingleBeam();
  column.SingleBeams[0]->Name = "Front";
  column.SingleBeams[0]->SetAngle(-12.5f);
  column.SingleBeams[1]->Name = "Balcony";
  column.SingleBeams[1]->SetAngle(20);
  column.SingleBeams[1]->SetLobesOptimize(true);
  column.SingleBeams[1]->SetActive(false);
  column.SingleBeams[1]->SetCurvatureAngle(30);

  rProjectFile rec;
  rec.Beams.resize(1);
  BeamSteeringToProjectRecord(rec.Beams[0], column);
  const rPRJBeamSteering stored = ThroughBytes(rec).Beams.at(0);
  EXPECT_EQ(stored.NSingleBeams, 2);

  TBeamContainer* again = BeamFromRecord(stored, {}, *project, lookup, processes);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->NumberID, 2);
  EXPECT_EQ(again->NCabinets(), 2);
  ASSERT_EQ(again->SingleBeams.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TSingleBeam& a = *column.SingleBeams[i];
    const TSingleBeam& b = *again->SingleBeams[i];
    EXPECT_EQ(b.Name, a.Name) << i;
    EXPECT_FLOAT_EQ(b.Angle(), a.Angle()) << i;
    EXPECT_FLOAT_EQ(b.CurvatureAngle(), a.CurvatureAngle()) << i;
    EXPECT_EQ(b.LobesOptimize(), a.LobesOptimize()) << i;
    EXPECT_EQ(b.Active(), a.Active()) << i;
    EXPECT_EQ(b.NSources(), a.NSources()) << i;
  }

  clusters.InsertNewBeamSteeringInterface(*again, document.SelectedLayer(), again->Active());
  EXPECT_EQ(columnTabs.Count(), 2);
  EXPECT_EQ(EditorOf(again).BeamRows().size(), 2u);
}

// A grid that does not match its stored cabinets, or numbers that are not
// numbers, build nothing and say so; a missing model is the lookup's
// message; a stored process the project lacks is the bypass.
TEST_F(GroupRecords, DamagedRecordsAndMissingModelsBuildNothing) {
  TCluster& cluster = *clusters.NewCluster(0);
  rPRJCluster good;
  ClusterToProjectRecord(good, cluster);
  // Id 7 names a process the project does not have; the last case checks that it falls to the
  // bypass.
  good.CabinetList[0].ExtDSPid = 7;
  // Each case copies the good record and changes one thing.
  const auto damage = [&](auto change) {
    rPRJCluster record = good;
    change(record);
    return record;
  };
  const int before = project->NClusters();
  for (const rPRJCluster& record :
       {damage([](rPRJCluster& r) { r.QuantityH = 5; }), damage([](rPRJCluster& r) { r.QuantityV = 0; }),
        damage([](rPRJCluster& r) { r.AngularRadius = std::numeric_limits<float>::infinity(); }),
        damage([](rPRJCluster& r) { r.Position.X.Set(std::nanf("")); })}) {
    // Cleared for each case, so an earlier message cannot satisfy the check.
    dialogs.Clear();
    EXPECT_EQ(ClusterFromRecord(record, {}, *project, lookup, processes), nullptr);
    EXPECT_TRUE(Said(dialogs, kDamaged));
  }
  dialogs.Clear();
  EXPECT_EQ(ClusterFromRecord(damage([](rPRJCluster& r) { r.ModelName.SetText("Gone"); }), {}, *project, lookup,
                              processes),
            nullptr);
  EXPECT_TRUE(Said(dialogs, "Gone"));
  // None of the refused records added a cluster.
  EXPECT_EQ(project->NClusters(), before);

  TCluster* built = ClusterFromRecord(damage([](rPRJCluster& r) { r.ClusterDistribution = 40; }), {}, *project,
                                      lookup, processes);
  ASSERT_NE(built, nullptr);
  // An unknown distribution is not damage: it falls back to linear and the cluster is built.
  EXPECT_EQ(built->ClusterDistribution(), TClusterDistribution::zeaLinear);
  EXPECT_EQ(built->CabinetList[0]->ExternalDSPProcess(), project->BypassProcess.get());
}

// A project holding a cluster and a column with one byte of their records
// set to 0xFF at every place: what the reader accepts builds groups whose cabinets fill
// their grid, or nothing, without a crash.
TEST_F(GroupRecords, EveryDamagedByteBuildsAWholeGroupOrNothing) {
  clusters.NewCluster(0);
  picked = 1;
  clusters.AddBeamSteeringActionExecute();
  rProjectFile rec;
  rec.Clusters = ClusterRecordsOf(*project);
  rec.Beams = BeamRecordsOf(*project);
  ByteWriter out;
  ASSERT_TRUE(EncodeProjectFile(ThroughBytes(rec), out));
  const std::vector<uint8_t> bytes = out.Bytes();
  ByteWriter empty;
  // The same layout with no groups; the size difference is the bytes the groups' records take.
  ASSERT_TRUE(EncodeProjectFile(ThroughBytes({}), empty));
  // The groups' records stand before the overlay size and the tail size.
  const std::size_t end = bytes.size() - 8;
  // For example, a 1000-byte file whose empty counterpart is 600 bytes gives end 992 and begin
  // 592.
  const std::size_t begin = end - (bytes.size() - empty.Bytes().size());
  test::TFakeFileBuilders builders;
  builders.lookup = &lookup;
  const TPoint3D origin{};
  const TLayerOfRecord layerOf = [this](int32_t) -> TZeLayer& { return document.Layers().GlobalLayer(); };
  const TGroupRebuild rebuild{origin, *project, layerOf, processes, builders};
  int built = 0;
  for (std::size_t at = begin; at < end; ++at) {
    std::vector<uint8_t> damaged = bytes;
    damaged[at] = 0xFF;
    ByteReader in(damaged);
    rProjectFile read;
    // A copy the decoder refuses is skipped; only accepted ones must rebuild soundly.
    if (!DecodeProjectFile(in, read, "Lumira3D")) continue;
    for (TZeControl3D* group : RebuildClusters(read.Clusters, rebuild)) {
      const auto& made = static_cast<const TCluster&>(*group);
      EXPECT_EQ(made.NCabinets(), made.QuantityH() * made.QuantityV()) << at;
      ++built;
      // Each group is removed once checked, so later copies start from the same project.
      project->RemoveCluster(static_cast<TCluster*>(group));
    }
    for (TZeControl3D* group : RebuildBeams(read.Beams, rebuild)) {
      auto& made = static_cast<TBeamContainer&>(*group);
      // One beam is allowed even where MaxSingleBeams reports 0.
      EXPECT_LE(static_cast<int>(made.SingleBeams.size()), std::max(1, made.MaxSingleBeams())) << at;
      ++built;
      project->RemoveBeamSteering(&made);
    }
  }
  // At least one damaged copy must build something, so the checks above did run.
  EXPECT_GT(built, 0);
}

// Groups travel in a sound system with the processes of their cabinets,
// referred to by their place among the system's processes; the importing
// project appends them after its own, centres the system and selects it.
TEST_F(GroupRecords, ASoundSystemCarriesGroupsAndTheirProcesses) {
  project->AddDSPProcess();
  // The second process added, so its number in the project is 2.
  TGenericDSPProcess* shared = project->AddDSPProcess();
  shared->Name = "Fill";
  TCluster& cluster = *clusters.NewCluster(0);
  cluster.SetPosition({6, -3, 2});
  cluster.CabinetList[1]->SetExternalDSPProcess(shared);
  picked = 1;
  TBeamContainer& column = *clusters.AddBeamSteeringActionExecute();
  column.SetPosition({8, -3, 2});
  column.CabinetList[0]->SetExternalDSPProcess(shared);
  std::vector<TZeControl3D*> group = {&cluster, &column};
  rSystemFile record;
  ASSERT_TRUE(BuildSystemRecord(group, {}, {"Lumira", "Lumira3D"}, {1, 4, 0, 0}, record));
  // Only the process the groups use travels with them.
  ASSERT_EQ(record.DSPProcess.size(), 1u);
  // Ids count from 1 among the system's processes; 0 means no process, as in the next check.
  EXPECT_EQ(record.Clusters.at(0).CabinetList[1].ExtDSPid, 1);
  EXPECT_EQ(record.Clusters[0].CabinetList[0].ExtDSPid, 0);
  EXPECT_EQ(record.Beams.at(0).Main.CabinetList[0].ExtDSPid, 1);
  EXPECT_EQ(shared->NumberID, 2) << "the project's numbers stay";
  const auto file = dir / "groups.system";
  ASSERT_TRUE(SaveSystemFile(file, record));
  rSystemFile back;
  ASSERT_TRUE(LoadSystemFile(file, back));

  TClusterWorld other;
  // Three processes of its own, so the imported one is appended as the fourth, at index 3.
  for (int i = 0; i < 3; ++i) other.project->AddDSPProcess();
  TModelLookup otherLookup{*other.project};
  TZeLayer& active = other.document.Layers().Add("Here", 0xFF0000FFu);
  // The layer each group is given.
  struct TLayerNoting final : test::TFakeFileBuilders {
    void InsertCluster(TCluster& made, TZeLayer& layer) override {
      layers.push_back(&layer);
      TFakeFileBuilders::InsertCluster(made, layer);
    }
    void InsertBeam(TBeamContainer& made, TZeLayer& layer) override {
      layers.push_back(&layer);
      TFakeFileBuilders::InsertBeam(made, layer);
    }
    std::vector<TZeLayer*> layers;
  } builders;
  builders.lookup = &otherLookup;
  builders.clusters = &other.clusters;
  const auto built = ImportSoundSystem(back, *other.project, active, builders);
  ASSERT_EQ(built.size(), 2u);
  // Both groups are put on the layer passed to the import.
  EXPECT_EQ(builders.layers, (std::vector<TZeLayer*>{&active, &active}));
  const auto& cluster2 = static_cast<const TCluster&>(*built[0]);
  const auto& column2 = static_cast<const TBeamContainer&>(*built[1]);
  EXPECT_EQ(cluster2.CabinetList[1]->ExternalDSPProcess(), other.project->DSPProcessList[3].get());
  // The cabinet that had no process gets the importing project's bypass.
  EXPECT_EQ(cluster2.CabinetList[0]->ExternalDSPProcess(), other.project->BypassProcess.get());
  EXPECT_EQ(column2.CabinetList[0]->ExternalDSPProcess(), other.project->DSPProcessList[3].get());
  EXPECT_TRUE(cluster2.IsObjectSelected());
  EXPECT_TRUE(column2.IsObjectSelected());
  const TPoint3D centre = FromRecordPoint(back.GlobalStaticData.CenterPoint);
  // Positions are moved by the system's stored centre point; Y is checked to stay at -3.
  EXPECT_FLOAT_EQ(cluster2.Position().X, 6 - centre.X);
  EXPECT_FLOAT_EQ(column2.Position().Z, 2 - centre.Z);
  EXPECT_FLOAT_EQ(column2.Position().Y, -3);
}

}  // namespace
}  // namespace lumira
