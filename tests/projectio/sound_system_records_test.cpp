// Sound-system files: single cabinets with the processes they share, the
// file's own process numbers shifted behind the importing project's, the
// system centred on the origin in plan, and missing models left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_file_builders.h"
#include "files/file_io.h"
#include "model/user_preset.h"
#include "projectio/sound_system_records.h"
#include "sources/cabinet_world.h"
#include "temp_dir.h"

namespace lumira {
namespace {

// dynamic_cast gives null for any object that is not a TCabinet. The tests apply it only to
// objects an import built from cabinet records.
TCabinet* Cab(TZeControl3D* object) { return dynamic_cast<TCabinet*>(object); }

class SoundSystemRecords : public CabinetFixture {
protected:
  // Makes a selected "Alpha" cabinet at height -2, tied to the external process numbered
  // `process`. As the first test checks, 0 ends up on the bypass process.
  TCabinet* At(float x, float z, int process) {
    TNewCabinet spec;
    spec.ModelName = "Alpha";
    spec.Position = {x, -2, z};
    spec.ExternalProcess = process;
    spec.IsSelected = true;
    return cabinets.CreateCabinet(spec);
  }
  const TBlockIdentity identity{"Lumira", "Lumira3D"};
  const TProgramVersion version{1, 4, 0, 0};
  test::TempDir dir;
};

TEST_F(SoundSystemRecords, SharedProcessesTravelOnceAndFollowTheImportingProject) {
  // The second process, named "Shared", takes project number 2, which the cabinets below refer to.
  project->AddDSPProcess();
  project->AddDSPProcess()->Name = "Shared";
  // Two cabinets share process 2 and one uses 0. The shared process must therefore be written
  // once.
  std::vector<TZeControl3D*> group = {At(8, 3, 2), At(12, 5, 2), At(10, 4, 0)};
  group.push_back(nullptr);  // null entries are skipped
  const auto file = dir / "pair.system";
  TSystemInfo info;
  info.Name = "Pair";
  ASSERT_TRUE(ExportSoundSystem(group, info, identity, version, file));
  // Exporting renumbers processes only inside the file. The project's own numbers stay as they
  // were.
  EXPECT_EQ(project->DSPProcessList[1]->NumberID, 2);  // the project's numbers stay

  rSystemFile record;
  ASSERT_TRUE(LoadSystemFile(file, record));
  // The file holds just the shared process, renumbered 1. The cabinet on process 0 keeps 0 and
  // brings no process of its own.
  ASSERT_EQ(record.DSPProcess.size(), 1u);
  EXPECT_EQ(record.Cabinets[0].ExtDSPid, 1);
  EXPECT_EQ(record.Cabinets[1].ExtDSPid, 1);
  EXPECT_EQ(record.Cabinets[2].ExtDSPid, 0);
  EXPECT_EQ(record.Header.Name.Text(), "Pair");
  // The third cabinet sits at index 2 of the group. The trailing null entry and the group's size
  // of four do not change this number.
  EXPECT_EQ(record.GlobalStaticData.NumID.Get(), 2);  // the last cabinet's place, not the group's size

  TCabinetWorld other;
  // The importing project already has three processes. The file's process is appended after them,
  // at index 3, instead of reusing its file number 1.
  for (int i = 0; i < 3; ++i) other.project->AddDSPProcess();
  test::TFakeFileBuilders hooks;
  hooks.cabinets = &other.cabinets;
  const auto built = ImportSoundSystem(record, *other.project, other.document.Layers().GlobalLayer(), hooks);
  ASSERT_EQ(built.size(), 3u);
  ASSERT_EQ(other.project->NDSPProcess(), 4);
  EXPECT_EQ(other.project->DSPProcessList[3]->Name, "Shared");
  EXPECT_EQ(Cab(built[0])->ExternalDSPProcess(), other.project->DSPProcessList[3].get());
  EXPECT_EQ(Cab(built[1])->ExternalDSPProcess(), other.project->DSPProcessList[3].get());
  EXPECT_EQ(Cab(built[2])->ExternalDSPProcess(), other.project->BypassProcess.get());
  // The record's centre point is subtracted in X and Z only. Height Y stays at -2, and the
  // selection state carries over.
  const float centreX = record.GlobalStaticData.CenterPoint.X.Get();
  const float centreZ = record.GlobalStaticData.CenterPoint.Z.Get();
  EXPECT_FLOAT_EQ(built[0]->Position().X, 8 - centreX);
  EXPECT_FLOAT_EQ(built[0]->Position().Z, 3 - centreZ);
  EXPECT_FLOAT_EQ(built[0]->Position().Y, -2);
  EXPECT_TRUE(built[0]->IsObjectSelected());
}

// Zones in the selection stay out of the group but count in its number.
TEST_F(SoundSystemRecords, TheGroupIsNumberedByThePlaceOfItsLastObjectInTheSelection) {
  const auto zone = [this] { return project->AddMappingZone("Floor", {}, {}, 6, 4, 0.1, true, {}, true); };
  // Zones sit at places 0, 1 and 4, and cabinets at 2 and 3. Only the cabinets are written, and
  // the number is 3, the place of the last cabinet. The zone after it does not count.
  const std::vector<TZeControl3D*> selection = {zone(), zone(), At(0, 0, 0), At(1, 0, 0), zone()};
  rSystemFile record;
  ASSERT_TRUE(BuildSystemRecord(selection, {}, identity, version, record));
  EXPECT_EQ(record.Cabinets.size(), 2u);
  EXPECT_EQ(record.GlobalStaticData.NumID.Get(), 3);
}

TEST_F(SoundSystemRecords, MissingModelsAndUnknownProcessNumbersAreLeftOut) {
  std::vector<TZeControl3D*> group = {At(0, 0, 0), At(1, 0, 0)};
  rSystemFile record;
  ASSERT_TRUE(BuildSystemRecord(group, {}, identity, version, record));
  // The built record is edited directly. The first cabinet names a model the lookup lacks, and the
  // second points at process 9, which the file does not carry.
  record.Cabinets[0].ModelName.SetText("Gone");
  record.Cabinets[1].ExtDSPid = 9;
  TCabinetWorld other;
  other.project->AddDSPProcess();
  test::TFakeFileBuilders hooks;
  hooks.cabinets = &other.cabinets;
  hooks.lookup = &other.lookup;
  const auto built = ImportSoundSystem(record, *other.project, other.document.Layers().GlobalLayer(), hooks);
  // Only the second cabinet is built. Its unknown process number falls back to the bypass process.
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(Cab(built[0])->ExternalDSPProcess(), other.project->BypassProcess.get());
  EXPECT_EQ(other.project->NCabinets(), 1);
  // Each import reports the missing model again.
  ImportSoundSystem(record, *other.project, other.document.Layers().GlobalLayer(), hooks);
  const std::vector<TDialogCall> calls = other.dialogs.Calls();
  // Reports are counted by the quoted model name in the dialog text. Two imports give two reports.
  const auto reports = std::count_if(calls.begin(), calls.end(), [](const TDialogCall& call) {
    return call.text.find("\"Gone ") != std::string::npos;
  });
  EXPECT_EQ(reports, 2);

  TSystemInfo tooNew;
  // An update version of 256 does not fit its byte, so building the record is refused.
  tooNew.UpdateVersion = 256;
  EXPECT_EQ(BuildSystemRecord(group, tooNew, identity, version, record).Code(), FileStatusCode::InvalidData);
}

// A file the user chose that was cut inside its header, is gone or is
// another program's says what is wrong, and the record stays as it was.
TEST_F(SoundSystemRecords, AChosenFileThatCannotBeReadSaysWhy) {
  const std::vector<TZeControl3D*> group = {At(0, 0, 0)};
  const auto whole = dir / "whole.system";
  ASSERT_TRUE(ExportSoundSystem(group, {}, identity, version, whole));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(whole, bytes));
  const auto cut = dir / "cut.system";
  // The file is cut one byte short of the header, so reading fails at byte 0.
  ASSERT_TRUE(SaveFileAtomically(cut, std::span(bytes).first(sizeof(rSysHeaderFile) - 1)));
  const std::string cannotOpen =
      "The file could not be accessed: cannot open \"" + (dir / "gone.system").string() + "\"";
  const struct {
    std::filesystem::path file;
    std::string softName;
    std::string message;
  } cases[] = {
      {cut, "Lumira3D", "The file is damaged or incomplete (at byte 0): unexpected end of file."},
      {dir / "gone.system", "Lumira3D", cannotOpen},
      {whole, "Other",
       "The file is damaged or incomplete (at byte 0): it does not carry the signature of Other files."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    rSystemFile record;
    // The name is set before each read, so the check after it shows that a failed read leaves the
    // record untouched.
    record.Header.Name.SetText("Kept");
    EXPECT_EQ(ReadSystemToImport(c.file, c.softName, record).Message(), c.message);
    EXPECT_EQ(record.Header.Name.Text(), "Kept");
  }
  rSystemFile record;
  // The same whole file, read with the right program name, loads its one cabinet.
  EXPECT_TRUE(ReadSystemToImport(whole, "Lumira3D", record));
  EXPECT_EQ(record.Cabinets.size(), 1u);
}

}  // namespace
}  // namespace lumira
