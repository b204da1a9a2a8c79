// Overlay files: saved and imported again (values, names, colours, the
// numbers the import gives), an empty selection, the file's limits
// refused before anything is written, the save dialog's extension, and
// files of another program ignored.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "document/object_bound.h"
#include "files/system_files.h"
#include "measure/mic_row_presenter.h"
#include "measure/overlay_files.h"
#include "measure/overlay_records.h"
#include "measure/overlay_row_presenter.h"
#include "measure_world.h"
#include "platform/headless_file_dialogs.h"
#include "temp_dir.h"

namespace lumira::test {
namespace {

class OverlayFilesTest : public MeasureTest {
protected:
  // LoadOverlayFile is given the software name and checks it: a file saved under "Lumira3D" is
  // ignored once the name becomes "Other", so the fixture fixes the name before any file is
  // written.
  OverlayFilesTest() { host.identity.SoftwareName = "Lumira3D"; }

  // Builds an N-point overlay whose magnitude climbs 0.01 per point from level and whose phase
  // falls one degree per point, e.g. level 70 gives Mag[2] = 70.02 and Phase[2] = -2, so a round
  // trip can compare every value exactly.
  TOverlay* Overlay(const std::string& name, double level, TAlphaColor color) {
    std::vector<double> mag(N()), phase(N());
    for (std::size_t i = 0; i < N(); ++i) {
      mag[i] = level + 0.01 * static_cast<double>(i);
      phase[i] = -static_cast<double>(i);
    }
    return overlays.AddOverlay(mag, phase, color, false, name, true, false);
  }
  std::size_t N() const { return static_cast<std::size_t>(project->NFrequencyPoints); }
  std::string File(const std::string& name) const { return (dir / name).string(); }
  static std::uintmax_t Size(const std::string& file) { return std::filesystem::file_size(file); }

  TempDir dir;
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs fileDialogsScope{fileDialogs};
  // The version given here is what the file header carries: MajorVersion 2 and BuildVersion 15 are
  // read back from a saved file.
  TOverlayFiles files{Context(), overlays, ParseAppVersion("2.1.0.15")};
};

// Only overlays whose SelCheckBox is ticked are saved. The scripted name "curves" gets the
// .overlay extension added, and saving leaves the project's modified flag as it was.
TEST_F(OverlayFilesTest, TickedOverlaysRoundTripAndImportNumbersThemByTheirPlace) {
  TOverlay* a = Overlay("Stage left", 70, 0xFF102030u);
  Overlay("Not ticked", 60, 0xFF000000u);
  TOverlay* c = Overlay("Balcony", 80, 0xFF405060u);
  c->Visible = false;
  overlays.Row(*a)->Clicked("SelCheckBox", true);
  overlays.Row(*c)->Clicked("SelCheckBox", true);
  fileDialogs.ScriptSave(File("curves"));
  project->SetIsProjectModified(false);
  files.SaveOverlayActionExecute();
  EXPECT_FALSE(project->IsProjectModified());
  EXPECT_EQ(host.statusLabel.text, "Exported Overlay: " + File("curves.overlay"));
  // The size is a 168-byte part, one byte, 16135 bytes for each saved overlay and 4 bytes more:
  // with two ticked overlays, 168 + 1 + 32270 + 4 = 32443.
  ASSERT_EQ(Size(File("curves.overlay")), 168u + 1 + 2 * 16135 + 4);

  fileDialogs.ScriptOpen(std::vector<std::string>{File("curves.overlay")});
  files.ImportOverlayActionExecute();
  // The two imported overlays are appended after the three already present, at indexes 3 and 4,
  // and get IDnumber 4 and 5.
  ASSERT_EQ(project->NOverlays(), 5);
  const TOverlay& first = *project->Overlays[3];
  const TOverlay& second = *project->Overlays[4];
  EXPECT_EQ(first.Name, "Stage left");
  EXPECT_EQ(second.Name, "Balcony");
  EXPECT_EQ(first.Color, 0xFF102030u);
  // The third overlay was hidden before saving, so its visibility comes back false and its
  // magnitude curve stays inactive.
  EXPECT_FALSE(second.Visible);
  EXPECT_EQ(first.IDnumber, 4);
  EXPECT_EQ(second.IDnumber, 5);
  EXPECT_EQ(first.Mag, a->Mag);
  EXPECT_EQ(first.Phase, a->Phase);
  EXPECT_TRUE(Curve(first, TCurveKind::Magnitude).Active);
  EXPECT_FALSE(Curve(second, TCurveKind::Magnitude).Active);
  // Save and import together ask the host for memory information once.
  EXPECT_EQ(host.memoryInfoCalls, 1);
}

// The project record takes the overlay's name and its N points, and IsSelected is stored as 0.
TEST_F(OverlayFilesTest, TheStoredRecordHoldsTheOverlayWithIsSelectedFalse) {
  TOverlay* a = Overlay("Front", 70, 0xFF102030u);
  rPRJOverlay record;
  ASSERT_TRUE(OverlayToProjectRecord(*a, record));
  EXPECT_EQ(record.Name.Text(), "Front");
  EXPECT_EQ(record.IsSelected, 0);
  EXPECT_EQ(record.NPointsSaved, static_cast<int32_t>(N()));
  EXPECT_EQ(record.MagData[3].Get(), a->Mag[3]);
  // Index N is one past the overlay's data and reads 0, so the record's arrays hold more points
  // than the project uses.
  EXPECT_EQ(record.MagData[N()].Get(), 0.0);
  a->Mag.resize(1002);
  // With 1002 magnitude values the conversion fails instead of cutting the data.
  EXPECT_FALSE(OverlayToProjectRecord(*a, record));
}

TEST_F(OverlayFilesTest, NoTickedOverlayWritesAnEmptyFileThatAddsNothing) {
  Overlay("Alone", 70, 0xFF102030u);
  ASSERT_TRUE(files.ExportOverlays(File("none.overlay"), overlays.TickedOverlays()));
  // An empty selection still writes the 168-byte part, the count byte and the 4 closing bytes, 173
  // bytes in all.
  EXPECT_EQ(Size(File("none.overlay")), 168u + 1 + 4);
  rOverlayFile read;
  ASSERT_TRUE(LoadOverlayFile(File("none.overlay"), read, "Lumira3D"));
  // The file format version is 3.0, separate from the program version in the same header.
  EXPECT_EQ(read.Header.FileMajorVer.Get(), 3);
  EXPECT_EQ(read.Header.FileMinorVer.Get(), 0);
  EXPECT_EQ(read.Header.MajorVersion, 2);
  EXPECT_EQ(read.Header.BuildVersion, 15);
  // Importing a file with no overlays succeeds and adds nothing.
  ASSERT_TRUE(files.ImportOverlays(File("none.overlay")));
  EXPECT_EQ(project->NOverlays(), 1);
}

TEST_F(OverlayFilesTest, ASaveOfMoreOverlaysThanTheFileHoldsIsRefusedAndWritesNothing) {
  std::vector<TOverlay*> many;
  // 256 overlays is one more than the file's count can hold.
  for (int i = 0; i < 256; ++i) many.push_back(Overlay("O" + std::to_string(i), 70, 0xFF102030u));
  // The limit is checked before the file is opened, so no file is created and a single message
  // names the count.
  EXPECT_FALSE(files.ExportOverlays(File("many.overlay"), many));
  EXPECT_FALSE(std::filesystem::exists(File("many.overlay")));
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls().front().text, TooManyOverlaysMessage(256));
  // An old file of that name stays as it was.
  std::ofstream(File("many.overlay")) << "old";
  // A refused save also leaves an existing file of the same name at its 3 bytes.
  EXPECT_FALSE(files.ExportOverlays(File("many.overlay"), many));
  EXPECT_EQ(Size(File("many.overlay")), 3u);
  many.pop_back();
  // At 255 overlays the save is accepted.
  EXPECT_TRUE(files.ExportOverlays(File("many.overlay"), many));
}

// The project file keeps the count of overlays in one byte: the 255th is
// added, and every way of adding a 256th is refused with the count and
// the bound, adding nothing.
TEST_F(OverlayFilesTest, OverlaysPastTheBoundAreRefusedWhole) {
  // The one-overlay file is written before the project is filled, so the import path has something
  // to add.
  std::vector<TOverlay*> one{Overlay("One", 70, 0xFF102030u)};
  ASSERT_TRUE(files.ExportOverlays(File("one.overlay"), one));
  TMicPoint* mic = Mic({1, -1, 1});
  while (project->NOverlays() < kMostOverlays - 1) project->AddOverlay(0xFF0000FFu, false);
  // Capturing a microphone curve adds the 255th overlay without any message.
  mics.Row(*mic)->Clicked("CaptureCurveB", false);
  ASSERT_EQ(project->NOverlays(), kMostOverlays);
  EXPECT_EQ(dialogs.CallCount(), 0u);
  struct Path {
    const char* name;
    std::function<void()> add;
  };
  const std::vector<Path> paths = {
      {"overlay file", [&] { EXPECT_FALSE(files.ImportOverlays(File("one.overlay"))); }},
      {"microphone curve", [&] { mics.Row(*mic)->Clicked("CaptureCurveB", false); }},
  };
  // A refused add must create no document objects, so the object count is taken once the project
  // is full.
  const int64_t before = ObjectsIn(document);
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    dialogs.Clear();
    path.add();
    EXPECT_EQ(project->NOverlays(), kMostOverlays);
    EXPECT_EQ(ObjectsIn(document), before);
    ASSERT_EQ(dialogs.CallCount(), 1u);
    // Both paths give the same text, with the count that would result (256) and the bound (255).
    EXPECT_EQ(dialogs.Calls()[0].text, "256 overlays are more than the 255 a project may hold");
  }
}

TEST_F(OverlayFilesTest, AnOverlayLongerThanTheRecordIsRefusedBeforeAnythingIsWritten) {
  TOverlay* a = Overlay("Long", 70, 0xFF102030u);
  // One point more than kOverlayPoints is refused before writing, with a message naming this
  // overlay.
  a->Mag.resize(kOverlayPoints + 1);
  std::vector<TOverlay*> list{a};
  EXPECT_FALSE(files.ExportOverlays(File("long.overlay"), list));
  EXPECT_FALSE(std::filesystem::exists(File("long.overlay")));
  EXPECT_EQ(dialogs.Calls().front().text, TooManyPointsMessage(*a));
}

TEST_F(OverlayFilesTest, AFileOfAnotherProgramIsIgnoredSilently) {
  Overlay("Mine", 70, 0xFF102030u);
  std::vector<TOverlay*> list{project->Overlays.front().get()};
  ASSERT_TRUE(files.ExportOverlays(File("mine.overlay"), list));
  host.identity.SoftwareName = "Other";
  // A file whose software name differs returns false, adds nothing and shows no message.
  EXPECT_FALSE(files.ImportOverlays(File("mine.overlay")));
  EXPECT_EQ(project->NOverlays(), 1);
  EXPECT_EQ(dialogs.CallCount(), 0u);
  // A damaged file of ours is refused with a message and adds nothing.
  host.identity.SoftwareName = "Lumira3D";
  // Cutting the file to 400 bytes keeps the 168-byte part and the count but leaves the overlay
  // record short.
  std::filesystem::resize_file(File("mine.overlay"), 400);
  EXPECT_FALSE(files.ImportOverlays(File("mine.overlay")));
  EXPECT_EQ(project->NOverlays(), 1);
  EXPECT_EQ(dialogs.CallCount(), 1u);
}

// The headless dialogs, with nothing scripted, answer as if cancelled. Each action still opens its
// dialog, but no file is written and no overlay is added.
TEST_F(OverlayFilesTest, CancellingEitherDialogDoesNothing) {
  files.SaveOverlayActionExecute();
  files.ImportOverlayActionExecute();
  ASSERT_EQ(fileDialogs.SaveCalls().size(), 1u);
  // The save dialog filters on the .overlay extension and gives it as the default.
  EXPECT_EQ(fileDialogs.SaveCalls().front().Filter, "Overlay File|*.overlay");
  EXPECT_EQ(fileDialogs.SaveCalls().front().Extension, ".overlay");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  EXPECT_EQ(project->NOverlays(), 0);
}

}  // namespace
}  // namespace lumira::test
