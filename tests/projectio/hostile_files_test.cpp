// Project and venue files crafted to harm, or damaged on disk, opened
// through the project commands: a size, position or angle that is not a
// number, a size beyond what the program's tools make, a count beyond what
// the program holds and a foreign signature refuse the file with a message
// saying why, the open project as it was; a picture that is a pipe, a
// device, a folder, too large or no picture is left out with its reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>

#include "document/bulk_edit_guard.h"
#include "document/layer_list.h"
#include "document/object_bound.h"
#include "engine/physical_space.h"
#include "fake_commands_host.h"
#include "fake_file_builders.h"
#include "files/file_io.h"
#include "platform/memory_service.h"
#include "platform/headless_file_dialogs.h"
#include "projectio/project_commands.h"
#include "projectio/project_opener.h"
#include "projectio/project_saver.h"
#include "projectio/stored_pictures.h"
#include "projectio/stored_ranges.h"
#include "projectio/venue_records.h"
#include "viewport_tools/move_rotate.h"
#include "zones/zone_geometry.h"
#include "zones/zones_world.h"

namespace lumira::test {
namespace {

namespace fs = std::filesystem;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class HostileFiles : public ZonesTest {
protected:
  HostileFiles() {
    host.identity = BuiltInIdentity();
    Zone()->Name = "Kept";
    document.SetActiveProjectFileName((dir / "Open.L3DPrj").string());
    commands = std::make_unique<TProjectCommands>(document, host, "(1.4)", opening);
  }

  // Zones made by the zones' builder, their cell widths noted, their
  // pictures loaded.
  struct TNotingZones final : TFakeFileBuilders {
    explicit TNotingZones(HostileFiles& test) : test_(test) {
      zones = &test.zones;
      loadPictures = true;
    }
    TMappingZone* CreateZone(const TNewZone& spec) override {
      TMappingZone* zone = TFakeFileBuilders::CreateZone(spec);
      if (zone != nullptr) test_.madeCells.push_back(zone->WidthPixels());
      return zone;
    }
    HostileFiles& test_;
  };

  // Reads and rebuilds the project as the window does.
  struct TOpeningHost final : TFakeCommandsHost {
    explicit TOpeningHost(HostileFiles& test) : test_(test) {}
    FileStatus ReadProject(const fs::path& file) override {
      rProjectFile record;
      const FileStatus read = ReadProjectToOpen(file, "Lumira3D", record);
      if (!read) return read;
      TNotingZones builders(test_);
      // Built with the events off, as the window builds it.
      TBulkEditFlags loading = TBulkEditFlags::Nothing();
      loading.EventsEnabled = false;
      TBulkEditGuard guard(test_.document, loading);
      TWindowSettings window;
      RebuildProject(record, file, *test_.project, test_.document.Layers(), window, builders);
      return FileStatus::Ok();
    }
    HostileFiles& test_;
  };

  static TSaveRequest Request(fs::path file = {}) {
    TSaveRequest request;
    request.File = std::move(file);
    request.SoftwareName = "Lumira3D";
    request.Version = {1, 4, 0, 0};
    return request;
  }

  // The open project as a record: one zone, the one made above.
  rProjectFile Record() {
    rProjectFile record;
    EXPECT_TRUE(BuildProjectRecord(*project, document.Layers(), Request(), record));
    return record;
  }

  // Opens `record` from a file through the commands; the last message.
  std::string Open(const rProjectFile& record, bool opens = false) {
    const fs::path file = dir / "Hostile.L3DPrj";
    EXPECT_TRUE(SaveProjectFile(file, record));
    const std::size_t before = dialogs.CallCount();
    EXPECT_EQ(commands->OpenFile(file), opens);
    return dialogs.CallCount() > before ? dialogs.Calls().back().text : std::string();
  }

  void ExpectTheOpenProjectKept() {
    ASSERT_EQ(project->NMappingZones(), 1);
    EXPECT_EQ(project->MappingZones[0]->Name, "Kept");
    EXPECT_FLOAT_EQ(project->MappingZones[0]->Width(), 10);
    EXPECT_EQ(document.ActiveProjectFileName(), (dir / "Open.L3DPrj").string());
    EXPECT_TRUE(commands->Recent().front().empty());
  }

  TOpeningHost opening{*this};
  std::unique_ptr<TProjectCommands> commands;
  std::vector<int> madeCells;  // across, of each zone as it was made
};

constexpr std::string_view kDamaged = "The file is damaged or incomplete (at byte ";

TEST_F(HostileFiles, ValuesOutOfRangeRefuseTheFileAndKeepTheProject) {
  struct Case {
    const char* name;
    std::function<void(rProjectFile&)> harm;
    const char* reason;
  };
  const auto zone = [](rProjectFile& r) -> rPRJMappingZone& { return r.MappingZones.at(0); };
  const std::vector<Case> cases = {
      {"zone length NaN", [&](rProjectFile& r) { zone(r).Width = kNaN; }, "zone \"Kept\": length nan is not a finite"},
      {"zone length inf", [&](rProjectFile& r) { zone(r).Width = kInf; }, "length inf is not a finite number"},
      {"zone length 1e30", [&](rProjectFile& r) { zone(r).Width = 1e30; }, "length 1e+30 is not within 0 to 2001"},
      {"zone width 1e6", [&](rProjectFile& r) { zone(r).Depth = 1e6; }, "width 1e+06 is not within 0 to 2001"},
      {"zone thickness 1e4", [&](rProjectFile& r) { zone(r).Height = 1e4; }, "thickness 10000 is not within"},
      {"zone position", [&](rProjectFile& r) { zone(r).Position.X.Set(1e30f); }, "position X 1e+30 is not within"},
      {"zone rotation", [&](rProjectFile& r) { zone(r).Rotation.Z.Set(NAN); }, "rotation Z nan is not a finite"},
      {"zone outline",
       [&](rProjectFile& r) {
         zone(r).PolygonPoints = {Point3DArray{}, Point3DArray{}};
         zone(r).PolygonPoints[1].Y.Set(-INFINITY);
         zone(r).NPolygonPoints = 2;
       },
       "outline point Y -inf"},
      {"zone outline of more points than a zone may hold",
       [&](rProjectFile& r) {
         zone(r).PolygonPoints.resize(kMostOutlinePoints + 1);
         zone(r).NPolygonPoints = kMostOutlinePoints + 1;
       },
       "5001 outline points are more than the 5000 a zone may hold"},
      {"zones' outlines of more points together than a project may hold",
       [&](rProjectFile& r) {
         zone(r).PolygonPoints.resize(kMostOutlinePoints);
         zone(r).NPolygonPoints = kMostOutlinePoints;
         r.MappingZones.resize(kMostProjectOutlinePoints / kMostOutlinePoints + 1, zone(r));
         r.GlobalStaticData.NMappingZones.Set(static_cast<int32_t>(r.MappingZones.size()));
       },
       "55000 outline points are more than the 50000 a project may hold"},
      {"ornament size",
       [](rProjectFile& r) {
         r.Ornaments.emplace_back().Name.SetText("Stage");
         r.Ornaments[0].Height = NAN;
         r.GlobalStaticData.NOrnaments.Set(1);
       },
       "ornament \"Stage\": height nan is not a finite number"},
      {"microphone position",
       [](rProjectFile& r) {
         r.Measures.emplace_back().Position.Y.Set(NAN);
         r.GlobalStaticData.NMics.Set(1);
       },
       "microphone \"\": position Y nan"},
      {"cabinet position",
       [](rProjectFile& r) {
         r.Cabinets.emplace_back().Position.X.Set(-INFINITY);
         r.GlobalStaticData.NCabinets.Set(1);
       },
       "position X -inf is not a finite number"},
      {"cluster quantity",
       [](rProjectFile& r) {
         r.Clusters.emplace_back().QuantityV = 1;
         r.GlobalStaticData.NClusters.Set(1);
       },
       "horizontal quantity 0 is not within 1 to 100"},
      {"camera", [](rProjectFile& r) { r.GlobalStaticData.Camera3D.AngleOfView.Set(kNaN); }, "angle of view nan"},
      {"colours", [](rProjectFile& r) { r.GlobalStaticData.MappingColorsRes.Set(INT32_MAX); },
       "colour resolution 2.14748e+09 is above 300"},
      // Opened clamped, these would be saved as 2,000 m or 2 m.
      {"venue length 1e6", [](rProjectFile& r) { r.GlobalStaticData.VenueLength.Set(1000000); },
       "the project settings: venue length 1e+06 is not within 2 to 2000"},
      {"venue width 2^31-1", [](rProjectFile& r) { r.GlobalStaticData.VenueWidthHor.Set(INT32_MAX); },
       "venue width 2.14748e+09 is not within 2 to 2000"},
      {"venue height -5", [](rProjectFile& r) { r.GlobalStaticData.VenueHeightVer.Set(-5); },
       "venue height -5 is not within 2 to 2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rProjectFile record = Record();
    c.harm(record);
    const std::string message = Open(record);
    EXPECT_TRUE(message.starts_with(kDamaged)) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    ExpectTheOpenProjectKept();
  }
}

// A project of more objects than a project may hold, whatever their kind,
// is refused with the count and the bound, at its most numerous kind's
// count; one at the bound is not.
TEST_F(HostileFiles, AFileOfMoreObjectsThanAProjectMayHoldIsRefused) {
  const int64_t room = kMostObjects - ObjectsIn(Record());  // what the open project leaves
  const auto cabinets = [](int64_t n) {
    return [n](rProjectFile& r) {
      r.Cabinets.resize(static_cast<std::size_t>(n));
      r.GlobalStaticData.NCabinets.Set(static_cast<int32_t>(n));
    };
  };
  rProjectFile full = Record();
  cabinets(room)(full);
  EXPECT_TRUE(CheckProjectRecord(full));

  struct Case {
    const char* name;
    std::function<void(rProjectFile&)> harm;
    std::size_t countAt;  // in the static block
  };
  const std::vector<Case> cases = {
      {"single cabinets", cabinets(room + 1), offsetof(rPRJStaticDataFile, NCabinets)},
      {"clusters and their cabinets",
       [room](rProjectFile& r) {
         // The editors' largest clusters: each is itself and 100 by 100 cabinets.
         rPRJCluster largest;
         largest.QuantityH = largest.QuantityV = 100;
         r.Clusters.assign(static_cast<std::size_t>(room / 10001 + 1), largest);
         r.GlobalStaticData.NClusters.Set(static_cast<int32_t>(r.Clusters.size()));
       },
       offsetof(rPRJStaticDataFile, NClusters)},
      {"a line array's rigging frames",
       [room](rProjectFile& r) {
         // Frames count as cabinets do: the array and `room` frames.
         rPRJCabArray& array = r.CabArrays.emplace_back();
         array.ItemList.resize(static_cast<std::size_t>(room));
         for (rPRJArrayItem& item : array.ItemList) item.ClassName.SetText("TRiggingFrame");
         array.NObjects = static_cast<int32_t>(room);
         r.GlobalStaticData.NCabArrays.Set(1);
       },
       offsetof(rPRJStaticDataFile, NCabArrays)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rProjectFile record = Record();
    c.harm(record);
    const int64_t objects = ObjectsIn(record);
    ASSERT_GT(objects, kMostObjects);
    const std::string message = Open(record);
    EXPECT_TRUE(message.starts_with(std::string(kDamaged) + std::to_string(sizeof(rPRJHeaderFile) + c.countAt) + ")"))
        << message;
    EXPECT_NE(message.find(std::to_string(objects) + " objects are more than the " + std::to_string(kMostObjects) +
                           " a project may hold"),
              std::string::npos)
        << message;
    ExpectTheOpenProjectKept();
  }
}

// Columns have a bound of their own on their objects, below the
// project's: a file whose columns pass it is refused at their count, with
// the count and the bound; one at it is not.
TEST_F(HostileFiles, ColumnsPastTheirOwnBoundOfObjectsAreRefused) {
  const auto columns = [](int cabinets) {
    return [cabinets](rProjectFile& r) {
      rPRJBeamSteering full;
      full.Main.QuantityH = 1;
      full.Main.QuantityV = 99;  // itself and 99 cabinets: 100 objects
      r.Beams.assign(static_cast<std::size_t>(kMostColumnObjects / 100 - 1), full);
      rPRJBeamSteering last = full;
      last.Main.QuantityV = cabinets;
      r.Beams.push_back(last);
      r.GlobalStaticData.NBeams = static_cast<uint8_t>(r.Beams.size());
    };
  };
  rProjectFile atTheBound = Record();
  columns(99)(atTheBound);
  ASSERT_EQ(ColumnObjectsIn(atTheBound), kMostColumnObjects);
  EXPECT_TRUE(CheckProjectRecord(atTheBound));

  rProjectFile record = Record();
  columns(100)(record);
  const std::string message = Open(record);
  EXPECT_TRUE(message.starts_with(std::string(kDamaged) +
                                  std::to_string(sizeof(rPRJHeaderFile) + offsetof(rPRJStaticDataFile, NBeams)) + ")"))
      << message;
  EXPECT_NE(message.find("6001 objects of beam-steering columns are more than the 6000 a project may hold"),
            std::string::npos)
      << message;
  ExpectTheOpenProjectKept();
}

// A count that lies low leaves records behind it: the file is refused as
// damaged, not opened with objects read out of the next records' bytes.
TEST_F(HostileFiles, ACountThatLiesLowRefusesTheFile) {
  rProjectFile record = Record();
  record.Cabinets.resize(100);
  for (rPRJCabinet& cabinet : record.Cabinets) cabinet.ModelName.SetText("Cabinet model");
  record.GlobalStaticData.NCabinets.Set(100);
  const fs::path file = dir / "Lying.L3DPrj";
  ASSERT_TRUE(SaveProjectFile(file, record));
  std::vector<uint8_t> bytes = ReadAll(file);
  const int32_t five = 5;
  std::memcpy(&bytes[sizeof(rPRJHeaderFile) + offsetof(rPRJStaticDataFile, NCabinets)], &five, sizeof five);
  ASSERT_TRUE(SaveFileAtomically(file, bytes));
  const std::size_t before = dialogs.CallCount();
  EXPECT_FALSE(commands->OpenFile(file));
  ASSERT_EQ(dialogs.CallCount(), before + 1);
  EXPECT_TRUE(dialogs.Calls().back().text.starts_with(kDamaged)) << dialogs.Calls().back().text;
  ExpectTheOpenProjectKept();
}

// The open project is counted as its file will be: a project at the
// bound saves and opens again; one grown past it (by a path that did not
// ask) is not saved, the message names the count and the bound, and the
// old file stays.
TEST_F(HostileFiles, AProjectPastTheBoundIsNotSavedOverTheOldFile) {
  project->AddDSPProcess();
  project->AddOverlay(0xFF00FF00u, false);
  const auto addLayers = [this](int64_t n) {
    document.Layers().Add(std::vector<TLayerList::TNewLayer>(static_cast<std::size_t>(n), {"Extra", 0xFF808080u}));
  };
  addLayers(kMostObjects - ObjectsIn(document));
  ASSERT_EQ(ObjectsIn(document), kMostObjects);
  EXPECT_EQ(ObjectsIn(Record()), kMostObjects);
  const fs::path file = dir / "Saved.L3DPrj";
  const TSaveRequest request = Request(file);
  ASSERT_TRUE(SaveProject(*project, document.Layers(), request));
  rProjectFile stored;
  EXPECT_TRUE(ReadProjectToOpen(file, "Lumira3D", stored));

  const std::vector<uint8_t> before = ReadAll(file);
  addLayers(1);
  const FileStatus saved = SaveProject(*project, document.Layers(), request);
  EXPECT_EQ(saved.Code(), FileStatusCode::InvalidData);
  EXPECT_EQ(saved.Message(), "The data cannot be saved: 12001 objects are more than the 12000 a project may hold");
  EXPECT_EQ(ReadAll(file), before);
}

// The message names the byte of the value, as for a cut file.
TEST_F(HostileFiles, TheMessageNamesTheByteOfTheValue) {
  rProjectFile record = Record();
  record.MappingZones[0].Width = 1e30;
  EXPECT_TRUE(SaveProjectFile(dir / "Far.L3DPrj", record));
  const std::vector<uint8_t> bytes = ReadAll(dir / "Far.L3DPrj");
  const double value = 1e30;
  uint8_t pattern[8];
  std::memcpy(pattern, &value, 8);
  const auto at = std::search(bytes.begin(), bytes.end(), pattern, pattern + 8);
  ASSERT_NE(at, bytes.end());
  const std::string message = Open(record);
  EXPECT_TRUE(message.starts_with(std::string(kDamaged) + std::to_string(at - bytes.begin()) + "): ")) << message;
}

// A zone drawn is refused when the outline points of all zones would pass
// the project's bound, and nothing of it is added; one that reaches the
// bound is made.
TEST_F(HostileFiles, AZoneDrawnPastTheProjectsOutlinePointsIsRefused) {
  project->SetRenderQuality(TRenderQuality::zeaVeryLow);
  const std::vector<TPoint3D> triangle = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  project->MappingZones[0]->PolygonPoints.resize(kMostProjectOutlinePoints - 2);
  const std::size_t before = dialogs.CallCount();
  EXPECT_EQ(zones.FinishDrawnSurface(triangle, {}), nullptr);
  EXPECT_EQ(project->NMappingZones(), 1);
  ASSERT_EQ(dialogs.CallCount(), before + 1);
  EXPECT_EQ(dialogs.Calls().back().text, "50001 outline points are more than the 50000 a project may hold");

  project->MappingZones[0]->PolygonPoints.resize(kMostProjectOutlinePoints - 3);
  EXPECT_NE(zones.FinishDrawnSurface(triangle, {}), nullptr);
  EXPECT_EQ(project->NMappingZones(), 2);
  EXPECT_EQ(dialogs.CallCount(), before + 1);
}

TEST_F(HostileFiles, AForeignSignatureSaysWhy) {
  rProjectFile record = Record();
  record.Header.SoftType.SetText("Other");
  EXPECT_EQ(Open(record), std::string(kDamaged) + "0): it does not carry the signature of Lumira3D files.");
  ExpectTheOpenProjectKept();
}

// Values at the ends of the editors' ranges open; so does the editors'
// largest cluster, 100 by 100 cabinets, more than a fixed ceiling of 1000
// calculation threads let through.
TEST_F(HostileFiles, TheEditorsLargestValuesOpen) {
  rProjectFile record = Record();
  record.MappingZones[0].Width = 250;
  record.MappingZones[0].Position.X.Set(-5000);
  record.MappingZones[0].Rotation.Y.Set(720);
  record.GlobalStaticData.MappingColorsRes.Set(300);
  record.GlobalStaticData.VenueLength.Set(2000);
  record.GlobalStaticData.VenueHeightVer.Set(2);
  rProjectFile clustered = record;
  EXPECT_EQ(Open(record, true), "");
  ASSERT_EQ(project->NMappingZones(), 2);
  EXPECT_FLOAT_EQ(project->MappingZones[1]->Width(), 250);
  EXPECT_EQ(project->PhysicalSpace().VenueLength(), 2000);
  EXPECT_EQ(project->PhysicalSpace().VenueHeightVer(), 2);

  rPRJCluster& cluster = clustered.Clusters.emplace_back();
  cluster.QuantityH = cluster.QuantityV = 100;
  clustered.GlobalStaticData.NClusters.Set(1);
  const FileStatus checked = CheckProjectRecord(clustered);
  EXPECT_TRUE(checked) << checked.Message();
}

// What the program's own tools make opens again from the file it saved:
// an outline drawn across the whole drawing plane, zones moved and turned
// by the move/rotate dialog's largest steps past every editor's range. An
// outline typed or drawn larger than the drawing planes is refused where
// it is made.
TEST_F(HostileFiles, TheProgramsOwnLargestWorkOpensAgain) {
  project->SetRenderQuality(TRenderQuality::zeaVeryLow);  // 1 m cells: small maps
  constexpr float kEdge = 1000;                            // half the drawing planes' side
  TMappingZone* drawn =
      zones.FinishDrawnSurface({{-kEdge, -kEdge, 0}, {kEdge, -kEdge, 0}, {kEdge, kEdge, 0}, {-kEdge, kEdge, 0}}, {});
  ASSERT_NE(drawn, nullptr);
  EXPECT_NEAR(drawn->Width(), 2000, 0.01);
  EXPECT_NEAR(drawn->Depth(), 2000, 0.01);

  const std::vector<TZeControl3D*> both = {project->MappingZones[0].get(), drawn};
  for (int i = 0; i < 4; ++i) MoveAndRotate(document, both, {{2000, -2000, 2000}, {180, 180, 90}});
  EXPECT_GT(project->MappingZones[0]->XBegin(), 5000);

  const TPoint3D first = drawn->PolygonPoints[0];
  const std::size_t before = dialogs.CallCount();
  zones.ChangePolygonPoints(*drawn, 1, 3000, first.Y, first.Z);
  EXPECT_EQ(drawn->PolygonPoints[0].X, first.X);
  EXPECT_NEAR(drawn->Width(), 2000, 0.01);
  // Points clicked on the plane and on a zone moved far from it.
  EXPECT_EQ(zones.FinishDrawnSurface({{0, 0, 0}, {8000, 0, 0}, {8000, 10, 0}}, {}), nullptr);
  EXPECT_EQ(project->NMappingZones(), 2);
  ASSERT_EQ(dialogs.CallCount(), before + 2);
  for (std::size_t i = before; i < before + 2; ++i) {
    EXPECT_EQ(dialogs.Calls()[i].text, ZoneTooLargeMessage(kMaxZoneExtent));
  }

  const rProjectFile saved = Record();
  EXPECT_EQ(Open(saved, true), "");
  // The fixture's open adds the file's zones after the two there were.
  ASSERT_EQ(project->NMappingZones(), 4);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const rPRJMappingZone& stored = saved.MappingZones[i];
    const TMappingZone& opened = *project->MappingZones[2 + i];
    EXPECT_FLOAT_EQ(opened.Width(), stored.Width);
    EXPECT_FLOAT_EQ(static_cast<float>(opened.XBegin()), stored.Position.X.Get());
  }
  EXPECT_EQ(project->MappingZones[3]->NPolygonPoints(), 4);
}

// Zones as large as the editors make them, at the finest cell, on a
// machine whose memory cannot hold their maps: each is made at a cell its
// maps fit, not first at the stored one.
TEST_F(HostileFiles, LargeZonesAreMadeAtACellTheirMapsFit) {
  auto memory = std::make_shared<ScriptedMemoryService>();
  memory->system.totalBytes = uint64_t{1} << 30;
  memory->system.availableBytes = uint64_t{164} << 20;
  ScopedService<IMemoryService> small(memory);
  project->MemMinGuaranteed = 100;  // MB that machine keeps free
  rProjectFile record = Record();
  record.GlobalStaticData.RenderQuality = static_cast<uint8_t>(TRenderQuality::zeaVeryHigh);
  const rPRJMappingZone one = record.MappingZones[0];
  record.MappingZones.assign(4, one);
  for (rPRJMappingZone& zone : record.MappingZones) zone.Width = zone.Depth = 250;
  record.GlobalStaticData.NMappingZones.Set(4);
  EXPECT_EQ(Open(record, true), "Not enough memory available. Render resolution will be decreased.");
  EXPECT_EQ(project->PhysicalSpace().PixelToMeters(), 0.5);
  EXPECT_EQ(madeCells, std::vector<int>(4, 500));
}

// A picture that is not a regular file is never read (a pipe would hold
// the open for good, a device would be read until memory runs out); one
// that exists but is no picture says so, one that is missing says that.
TEST_F(HostileFiles, PicturesThatAreNoPictureFilesSayWhy) {
  const fs::path folder = dir / "Hostile";
  fs::create_directories(folder / "folder.png");
  ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "zero.png");
  dir.Write("Hostile/text.png", {'n', 'o', 't', 'e', 's'});
  dir.Write("Hostile/big.png", PlainPicture(1, 1, 0xFF000000u));
  fs::resize_file(folder / "big.png", kMaxPictureFileBytes + 1);  // sparse
  dir.Write("Hostile/good.png", PlainPicture(2, 2, 0xFF00FF00u));
  const std::vector<std::pair<const char*, std::string>> pictures = {
      {"pipe.png", "User image could not be read : pipe.png (it is not a regular file)"},
      {"zero.png", "User image could not be read : zero.png (it is not a regular file)"},
      {"folder.png", "User image could not be read : folder.png (it is not a regular file)"},
      {"big.png", "User image could not be read : big.png (it is larger than 256 MB)"},
      {"text.png", "User image could not be read : text.png (it is not a picture this program reads)"},
      {"gone.png", "User image not found : gone.png"},
      {"good.png", ""},
  };
  rProjectFile record = Record();
  const rPRJMappingZone kept = record.MappingZones[0];
  record.MappingZones.assign(pictures.size(), kept);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    record.MappingZones[i].ImageTextureType = static_cast<uint8_t>(TTextureType::zeaLoadedImage);
    record.MappingZones[i].ImageFileName.SetText(pictures[i].first);
  }
  record.GlobalStaticData.NMappingZones.Set(static_cast<int32_t>(pictures.size()));
  const std::size_t before = dialogs.CallCount();
  Open(record, true);
  std::vector<std::string> said;
  for (std::size_t i = before; i < dialogs.CallCount(); ++i) said.push_back(dialogs.Calls()[i].text);
  for (const auto& [name, message] : pictures) {
    if (message.empty()) continue;
    EXPECT_NE(std::find(said.begin(), said.end(), message), said.end()) << message;
  }
  ASSERT_EQ(project->NMappingZones(), 1 + static_cast<int>(pictures.size()));
  EXPECT_NE(project->MappingZones.back()->ImageTexture, nullptr);
  EXPECT_EQ(project->MappingZones[1]->ImageTexture, nullptr);
}

// An import refused says why, as an open does.
TEST_F(HostileFiles, ARefusedVenueSaysWhy) {
  rVenueFile venue;
  venue.Header.SoftType.SetText("Lumira3D");
  venue.Header.MajorVersion = 1;
  venue.Header.MinorVersion = 4;
  venue.MappingZones.emplace_back().ZoneName.SetText("Pit");
  venue.MappingZones[0].Depth = kNaN;
  venue.GlobalStaticData.NMappingZones.Set(1);
  ASSERT_TRUE(SaveVenueFile(dir / "Hall.venue", venue));
  dir.Write("Notes.venue", {'h', 'e', 'l', 'l', 'o'});
  dir.Write("Other.venue", std::vector<uint8_t>(300, 'x'));
  rVenueFile read;
  const FileStatus damaged = ReadVenueToImport(dir / "Hall.venue", "Lumira3D", read);
  EXPECT_TRUE(damaged.Message().starts_with(kDamaged)) << damaged.Message();
  EXPECT_NE(damaged.Message().find("zone \"Pit\": width nan"), std::string::npos) << damaged.Message();
  EXPECT_EQ(ReadVenueToImport(dir / "Other.venue", "Lumira3D", read).Message(),
            std::string(kDamaged) + "0): it does not carry the signature of Lumira3D files.");
  EXPECT_TRUE(ReadVenueToImport(dir / "Notes.venue", "Lumira3D", read).Message().starts_with(kDamaged));
  EXPECT_TRUE(read.MappingZones.empty());
}

}  // namespace
}  // namespace lumira::test
