// The library scan on fixture libraries: status texts and summary, the
// report's rows and states, which files are taken, slot order and the
// templates' places, and what a rescan does to the objects in use.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "demo_pictures.h"
#include "library_fixture.h"
#include "model/beam_steering.h"
#include "model/cabinet.h"
#include "model/models_detected.h"
#include "model/ornament.h"
#include "model/source_point.h"

namespace lumira::test {
namespace {

using ::testing::ElementsAre;

// With no library files, all five counts are zero, no report rows exist and no models are detected
// or imported. The status texts and the summary still appear, with zeros.
TEST_F(LibraryTest, EmptyLibraryGivesZeroCountsAndNoRows) {
  const TLibraryCounts counts = Scan();
  EXPECT_EQ(counts.Cabinets + counts.Riggings + counts.Textures + counts.SoundSystems + counts.Ornaments, 0);
  EXPECT_EQ(statuses.texts.front(), "Reading Lybrary data");
  EXPECT_EQ(statuses.texts.back(),
            "DONE!    Rigging Models: 0;   Cabinets Models: 0;   Textures 0;   Sound Systems: 0;   Ornaments: 0");
  EXPECT_EQ(library.Report().Summary(),
            "Cabinets Available: 0      Riggings Available: 0      Textures Available: 0      Sound Systems: 0"
            "      Ornaments: 0");
  EXPECT_EQ(library.Report().RowCount(), 0u);
  EXPECT_EQ(project->ModelsDetected->NModelsDetected(), 0);
  EXPECT_TRUE(library.Models3DImported().empty());
}

TEST_F(LibraryTest, MissingFoldersCountAsEmpty) {
  // Removing the whole temporary folder removes every kind's folder as well. The scan still
  // completes and reports nothing.
  std::filesystem::remove_all(dir.Path());
  EXPECT_EQ(Scan().Cabinets, 0);
  EXPECT_EQ(library.Report().RowCount(), 0u);
}

// The status sequence runs: opening text, one file count per kind, one "Checking Lib" line per
// file, one "Reading Models" line per file, then the summary. The cabinet is handled before the
// rigging in both passes. Textures get no count line of their own before the summary.
TEST_F(LibraryTest, StatusTextsFollowTheScanSteps) {
  Write("Cabinets", "A.cabinet", Encoded(DemoCabinet(0)));
  Write("Riggings", "R.rigging", Encoded(DemoFrame(0)));
  Scan();
  EXPECT_THAT(statuses.texts,
              ElementsAre("Reading Lybrary data", "Rigging Frame Files: 1", "Cabinets Files: 1", "Ornament Files: 0",
                          "Sound System Files: 0", "Checking Lib... A.cabinet", "Checking Lib... R.rigging",
                          "Reading Models: A.cabinet", "Reading Models: R.rigging",
                          "DONE!    Rigging Models: 1;   Cabinets Models: 1;   Textures 0;   Sound "
                          "Systems: 0;   Ornaments: 0"));
}

// The demo library yields 4 cabinets, 2 riggings, 2 ornaments and 1 sound system, plus the one
// texture written here. No dialog is raised, and every imported shape has at least one mesh.
TEST_F(LibraryTest, DemoLibraryLoadsEveryKind) {
  WriteDemoLibrary();
  Write("Textures", "Checker.png", demo::CheckerTexture(16, 4));
  const TLibraryCounts counts = Scan();
  EXPECT_EQ(counts.Cabinets, 4);
  EXPECT_EQ(counts.Riggings, 2);
  EXPECT_EQ(counts.Ornaments, 2);
  EXPECT_EQ(counts.SoundSystems, 1);
  EXPECT_EQ(counts.Textures, 1);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(library.SoundSystems().size(), 1u);
  EXPECT_FALSE(library.SoundSystems()[0].Name.empty());
  EXPECT_FALSE(library.SoundSystems()[0].Picture.IsEmpty());
  EXPECT_EQ(library.TexturesList(), std::vector<std::string>{"Checker.png"});
  for (const auto* shape : library.Models3DImported()) EXPECT_GT(shape->MeshCount(), 0u);
  const auto* pictures = library.CabinetPictures(0);
  ASSERT_NE(pictures, nullptr);
  EXPECT_FALSE(pictures->ModelImage.IsEmpty());
}

TEST_F(LibraryTest, RowCellsOfACabinetWithAVariant) {
  // The edits set the model and variant names, the minor file version to 7 and the update version
  // to 3. These show up in the name, version and update columns below.
  Write("Cabinets", "A12 long.cabinet", Encoded(DemoCabinet(0, [](rCabinetFile& r) {
          r.Header.ModelName.SetText("A12");
          r.Header.VariantName.SetText("Long");
          r.Header.FileMinorVer.Set(7);
          r.Header.ModelUpdateVersion = 3;
        })));
  // The update list offers A12 at version 5, higher than the file's 3. So the scan lists A12 as
  // having a new update and flags the list entry.
  updateList = {{"A12", 5, "", "", false, false}};
  Scan();
  const TLibraryRow& row = RowOf("A12 long.cabinet");
  // A variant name is appended in parentheses after the model name.
  EXPECT_EQ(row.Cell(TLibColumn::LibModelNameColumn), "A12 (Long)");
  // Major and minor file versions are joined with a dot. The major comes from the demo record, the
  // minor 7 from the edit.
  EXPECT_EQ(row.Cell(TLibColumn::LibVersionColumn), "4.7");
  EXPECT_EQ(row.Cell(TLibColumn::LibTypeColumn), ".cabinet");
  EXPECT_EQ(row.Cell(TLibColumn::LibUpdateVerColumn), "3");
  EXPECT_EQ(row.Cell(TLibColumn::LibRemoveColumn), "Remove");
  EXPECT_EQ(row.Cell(TLibColumn::LibStateColumn), "Available");
  EXPECT_EQ(library.NewUpdateInModels(), std::vector<std::string>{"A12"});
  EXPECT_TRUE(updateList[0].IsNewVersion);
}

TEST_F(LibraryTest, UpdateListMarksOnlyHigherVersions) {
  // Two entries share the name M. Only the first, at version 2, is compared.
  TInternetLibFiles list = {{"M", 2, "", "", true, false}, {"M", 9, "", "", false, false}};
  EXPECT_FALSE(IsNewVersionUpdate(list, "M", 2));  // the first entry of the name decides
  EXPECT_FALSE(list[0].IsNewVersion);
  // A file version of 1 is lower than the entry's 2. The call returns true and sets the flag on
  // that entry.
  EXPECT_TRUE(IsNewVersionUpdate(list, "M", 1));
  EXPECT_TRUE(list[0].IsNewVersion);
  EXPECT_FALSE(IsNewVersionUpdate(list, "m", 1));  // names compare exactly
  TInternetLibFiles empty;
  // An empty list never reports an update.
  EXPECT_FALSE(IsNewVersionUpdate(empty, "M", 1));
}

// One scan case: the folder and file name to write, the major file version to stamp, the expected
// state text, and whether the file counts as loaded.
struct VersionCase {
  std::string Folder, Name;
  int Major;
  std::string State;
  bool Taken;
};

class VersionStates : public LibraryTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionStates, MajorVersionDecidesStateAndLoading) {
  const VersionCase& c = GetParam();
  // Each kind is built from its demo record with only the major version replaced. So the state and
  // the count depend on that version alone.
  if (c.Folder == "Cabinets") {
    Write(c.Folder, c.Name, Encoded(DemoCabinet(0, [&](rCabinetFile& r) { r.Header.FileMajorVer.Set(c.Major); })));
  } else if (c.Folder == "Riggings") {
    rFrameFile r = DemoFrame(0);
    r.Header.FileMajorVer.Set(c.Major);
    Write(c.Folder, c.Name, Encoded(r));
  } else if (c.Folder == "Ornaments") {
    rOrnamentFile r = DemoOrnament(0);
    r.Header.FileMajorVer.Set(c.Major);
    Write(c.Folder, c.Name, Encoded(r));
  } else {
    auto system = demo::DemoSoundSystem().Record;
    system.Header.FileMajorVer.Set(c.Major);
    Write(c.Folder, c.Name, Encoded(system));
  }
  const TLibraryCounts counts = Scan();
  EXPECT_EQ(StateOf(c.Name), c.State);
  // The case's file is the only file written, so the summed count is 1 when it is taken and 0
  // otherwise.
  EXPECT_EQ(counts.Cabinets + counts.Riggings + counts.Ornaments + counts.SoundSystems, c.Taken ? 1 : 0);
}

// Cabinets accept majors 3 to 5, riggings and ornaments 3, sound systems 1. A version above the
// current one is marked "Invalid, Higher Ver" but still loaded. Only the lowest version in each
// kind is refused.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VersionStates,
    ::testing::Values(VersionCase{"Cabinets", "c.cabinet", 2, "Invalid Version", false},
                      VersionCase{"Cabinets", "c.cabinet", 3, "Old Version", true},
                      VersionCase{"Cabinets", "c.cabinet", 4, "Available", true},
                      VersionCase{"Cabinets", "c.cabinet", 5, "Invalid, Higher Ver", true},
                      VersionCase{"Riggings", "r.rigging", 2, "Invalid Version", false},
                      VersionCase{"Riggings", "r.rigging", 3, "Available", true},
                      VersionCase{"Riggings", "r.rigging", 4, "Invalid, Higher Ver", true},
                      VersionCase{"Ornaments", "o.ornament", 2, "Invalid Version", false},
                      VersionCase{"Ornaments", "o.ornament", 3, "Available", true},
                      VersionCase{"SoundSystems", "s.system", 0, "Invalid Version", false},
                      VersionCase{"SoundSystems", "s.system", 1, "Available", true},
                      VersionCase{"SoundSystems", "s.system", 2, "Invalid, Higher Ver", true}));

TEST_F(LibraryTest, AnotherBrandIsRefusedOnlyByABrandedBuild) {
  Write("Cabinets", "c.cabinet", Encoded(DemoCabinet(0)));
  Write("Riggings", "r.rigging", Encoded(DemoFrame(0)));
  Write("Ornaments", "o.ornament", Encoded(DemoOrnament(0)));
  // A brand other than the default makes cabinets and riggings fail the manufacturer check. The
  // refused row still offers Remove.
  brand = "Other Brand";
  TLibraryCounts counts = Scan();
  EXPECT_EQ(StateOf("c.cabinet"), "Invalid Manufacturer");
  EXPECT_EQ(StateOf("r.rigging"), "Invalid Manufacturer");
  EXPECT_EQ(RowOf("c.cabinet").Cell(TLibColumn::LibRemoveColumn), "Remove");
  EXPECT_EQ(counts.Cabinets + counts.Riggings, 0);
  EXPECT_EQ(counts.Ornaments, 1);  // ornaments carry no brand test

  // Going back to the default brand and rescanning the same files accepts the cabinet, so the
  // brand is read on each scan.
  brand = std::string(kDefaultBrand);
  counts = Scan();
  EXPECT_EQ(StateOf("c.cabinet"), "Available");
  EXPECT_EQ(counts.Cabinets, 1);
}

// Text in a model folder, or an empty file, gets a row with no cells filled. Nothing is counted
// and no dialog is raised.
TEST_F(LibraryTest, FilesThatAreNoModelsKeepAnEmptyRowSilently) {
  WriteText("Cabinets", "x.cabinet");
  WriteText("SoundSystems", "y.system");
  Write("Cabinets", "empty.cabinet", {});
  const TLibraryCounts counts = Scan();
  EXPECT_EQ(library.Report().RowCount(), 3u);
  for (const auto& row : library.Report().Rows()) EXPECT_TRUE(row.IsEmpty());
  EXPECT_EQ(counts.Cabinets + counts.SoundSystems, 0);
  EXPECT_TRUE(Messages().empty());
}

// A texture that does not decode still gets a report row, with state "Invalid Image format", name
// "-" and its extension as type. It is left out of the texture list.
TEST_F(LibraryTest, TexturesThatDoNotDecodeAreListedButNotOffered) {
  Write("Textures", "wood.png", demo::WoodTexture(8));
  WriteText("Textures", "notes.txt");
  const TLibraryCounts counts = Scan();
  EXPECT_EQ(counts.Textures, 1);
  EXPECT_EQ(StateOf("notes.txt"), "Invalid Image format");
  EXPECT_EQ(StateOf("wood.png"), "Available");
  const TLibraryRow& row = RowOf("notes.txt");
  EXPECT_EQ(row.Cell(TLibColumn::LibModelNameColumn), "-");
  EXPECT_EQ(row.Cell(TLibColumn::LibTypeColumn), ".txt");
  EXPECT_EQ(library.TexturesList(), std::vector<std::string>{"wood.png"});
}

// Slots are shared: the two cabinets take 0 and 1 in file-name order, and the frame continues at
// 2. The imported shape list holds only these three. The ornament keeps its own numbering from 0
// and its own shape and material.
TEST_F(LibraryTest, SlotsRunCabinetsThenRiggingsAndTemplatesSitInARow) {
  Write("Cabinets", "b.cabinet", Encoded(DemoCabinet(1)));
  Write("Cabinets", "A.cabinet", Encoded(DemoCabinet(0)));
  Write("Riggings", "frame.rigging", Encoded(DemoFrame(0)));
  Write("Ornaments", "o.ornament", Encoded(DemoOrnament(0)));
  Scan();
  const auto& cabinets = *project->ModelsDetected;
  ASSERT_EQ(cabinets.NModelsDetected(), 2);
  EXPECT_EQ(cabinets.CabModel(0)->ModelName(), "LD-P12");  // "A.cabinet" before "b.cabinet"
  EXPECT_EQ(cabinets.CabModel(1)->ModelName(), "LD-S18");
  const auto& frame = *project->FramesDetected->FrameModel(0);
  EXPECT_EQ(frame.ModelID, 2);
  ASSERT_EQ(library.Models3DImported().size(), 3u);
  EXPECT_EQ(frame.Object3D, library.Model3D(2));
  const TModel3D& shape = *library.Model3D(2);
  // The frame's template shape sits at (0.4, −0.5) and stays hidden.
  EXPECT_FLOAT_EQ(shape.Position().X, 0.4f);
  EXPECT_FLOAT_EQ(shape.Position().Y, -0.5f);
  EXPECT_FALSE(shape.Visible());
  EXPECT_EQ(cabinets.CabModel(1)->ModelID, 1);
  const auto& ornament = *project->OrnasDetected->OrnamentModel.at(0);
  EXPECT_EQ(ornament.ModelID, 0);
  EXPECT_FLOAT_EQ(library.Ornament3D(0)->Position().X, 0.2f);
  ASSERT_NE(library.OrnamentMaterial(0), nullptr);
  EXPECT_EQ(library.OrnamentMaterial(0)->Specular(), 0xFFFFFFFFu);
  // The ornament template's mesh draws with the material the scan created for that ornament, whose
  // specular is opaque white.
  EXPECT_EQ(library.Ornament3D(0)->Mesh(0)->MaterialSource(), library.OrnamentMaterial(0));
}

// A file whose header is fine but whose body is cut short.
std::vector<uint8_t> CutAfterHeader(std::vector<uint8_t> bytes) {
  // The encoded demo files are assumed longer than 600 bytes, so this cuts each one short.
  bytes.resize(600);
  return bytes;
}

// Damaged files get the state "Damaged File" and no slot. The intact b.cabinet takes slot 0, so no
// gap is left for a.cabinet.
TEST_F(LibraryTest, AFileDamagedAfterItsHeaderIsLeftOutAndMarked) {
  Write("Cabinets", "a.cabinet", CutAfterHeader(Encoded(DemoCabinet(0))));
  Write("Cabinets", "b.cabinet", Encoded(DemoCabinet(1)));
  Write("Riggings", "r.rigging", CutAfterHeader(Encoded(DemoFrame(0))));
  Write("Ornaments", "o.ornament", CutAfterHeader(Encoded(DemoOrnament(0))));
  const TLibraryCounts counts = Scan();
  EXPECT_EQ(StateOf("a.cabinet"), "Damaged File");
  EXPECT_EQ(StateOf("r.rigging"), "Damaged File");
  EXPECT_EQ(StateOf("o.ornament"), "Damaged File");
  EXPECT_EQ(counts.Cabinets, 1);
  EXPECT_EQ(counts.Riggings + counts.Ornaments, 0);
  ASSERT_EQ(project->ModelsDetected->NModelsDetected(), 1);
  EXPECT_EQ(project->ModelsDetected->CabModel(0)->ModelName(), "LD-S18");
  EXPECT_EQ(project->ModelsDetected->CabModel(0)->ModelID, 0);
}

TEST_F(LibraryTest, SoundSystemNamesStayAlignedWithTheirSlots) {
  auto good = demo::DemoSoundSystem().Record;
  auto other = good;
  other.Header.Name.SetText("Second");
  std::vector<uint8_t> damaged = Encoded(good);
  // With the body cut off, a.system loads no entry. The one listed system must then pair
  // b.system's file name with its own name "Second", not with a.system's.
  damaged.resize(400);  // the header reads, the body does not
  Write("SoundSystems", "a.system", damaged);
  Write("SoundSystems", "b.system", Encoded(other));
  const TLibraryCounts counts = Scan();
  EXPECT_EQ(StateOf("a.system"), "Damaged File");
  EXPECT_EQ(counts.SoundSystems, 1);
  ASSERT_EQ(library.SoundSystems().size(), 1u);
  EXPECT_EQ(library.SoundSystems()[0].FileName, "b.system");
  EXPECT_EQ(library.SoundSystems()[0].Name, "Second");
}

// A rescan builds new model objects rather than overwriting the ones in use. Placed cabinets and
// ornaments are pointed at the new models, and their placement is kept.
TEST_F(LibraryTest, RescanLeavesModelsInUseUntouchedAndMovesObjectsToTheNewOnes) {
  Write("Cabinets", "a.cabinet", Encoded(DemoCabinet(0)));
  Write("Ornaments", "o.ornament", Encoded(DemoOrnament(0)));
  Scan();
  const std::shared_ptr<TCabModel> before = project->ModelsDetected->CabModel(0);
  // The cabinet is placed at (1, 2, 3), so the position check after the rescan can tell whether
  // its placement survived.
  TCabinet* cabinet = project->AddCabinet(before, {1, 2, 3}, {0, 0, 0}, false, TCabPlacement::zeaVertical, 0, true);
  const auto ornamentModel = project->OrnasDetected->OrnamentModel.at(0);
  TOrnament* ornament = project->AddOrnament(ornamentModel, {0, 0, 0}, {0, 0, 0}, false);

  // Another file comes first now: same count, other order.
  Write("Cabinets", "0.cabinet", Encoded(DemoCabinet(1)));
  // Renaming the ornament file still gives an ornament model at slot 0, but a new object from the
  // new file.
  std::filesystem::remove(dir.Path() / "Ornaments" / "o.ornament");
  Write("Ornaments", "o2.ornament", Encoded(DemoOrnament(0)));
  Scan();
  EXPECT_EQ(before->ModelName(), "LD-P12");  // never written over
  EXPECT_EQ(before->ModelID, 0);
  const auto fresh = project->ModelsDetected->FindModel("LD-P12", "");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, before);
  EXPECT_EQ(fresh->ModelID, 1);
  EXPECT_EQ(cabinet->Model(), fresh);
  EXPECT_FLOAT_EQ(cabinet->Position().X, 1.0f);  // placement kept
  EXPECT_NE(ornament->Model(), ornamentModel);
  EXPECT_EQ(ornament->Model(), project->OrnasDetected->OrnamentModel.at(0));
  // Relinked objects are reported in the order cabinets, then ornaments.
  EXPECT_EQ(relinked, (std::vector<TControl3D*>{cabinet, ornament}));
  EXPECT_EQ(sceneRoot.Child(0)->ChildrenCount(), 3u);  // the old templates are gone
}

// A column moves with its cabinets, and its beams take the cabinets' new
// sources (the old ones are freed).
TEST_F(LibraryTest, RescanMovesAColumnAndItsBeamsOntoTheNewModel) {
  // The edit marks the demo point source as allowing beam steering.
  const auto steerable = [](rCabinetFile& f) { f.GlobalStaticData.AllowsBeamSteering = 1; };
  Write("Cabinets", "a.cabinet", Encoded(DemoCabinet(0, steerable)));
  Scan();
  const std::shared_ptr<TCabModel> before = project->ModelsDetected->CabModel(0);
  auto made = std::make_unique<TBeamContainer>(space, *project, before, before->DefaultPlacement);
  TBeamContainer* column = project->AddBeamSteering(std::move(made));
  column->SetQuantityV(6);  // 12 sources: two beams
  ASSERT_NE(column->AddSingleBeam(), nullptr);
  ASSERT_NE(column->AddSingleBeam(), nullptr);

  Write("Cabinets", "0.cabinet", Encoded(DemoCabinet(1)));
  Scan();
  const auto fresh = project->ModelsDetected->FindModel("LD-P12", "");
  ASSERT_NE(fresh, before);
  EXPECT_EQ(column->Model(), fresh);
  // Gathers the sources of the column's cabinets after the rescan. Every beam source must be one
  // of them, not a source from before the rescan.
  std::set<const TSourcePoint*> sources;
  for (const TCabinet* cabinet : column->CabinetList) {
    EXPECT_EQ(cabinet->Model(), fresh);
    for (const auto& source : cabinet->SourcePoints) sources.insert(source.get());
  }
  for (const TSingleBeam* beam : column->SingleBeams) {
    // Each of the two beams still holds six sources, half of the twelve.
    ASSERT_EQ(beam->pSourcePoints.size(), 6u);
    for (const TSourcePoint* source : beam->pSourcePoints) EXPECT_EQ(sources.count(source), 1u);
  }
  // Only the column is reported as relinked. Its cabinets move with it and are not listed on their
  // own.
  EXPECT_EQ(relinked, (std::vector<TControl3D*>{column}));
}

}  // namespace
}  // namespace lumira::test
