// Files the user chooses that are refused, and what the message says: a
// count damaged in a saved file names its list and the byte where the
// count is stored; a project or venue chosen where a sound system is
// asked for (and the like) is named for what it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "byte_builder.h"
#include "files/file_io.h"
#include "projectio/project_opener.h"
#include "projectio/sound_system_records.h"
#include "projectio/venue_records.h"
#include "record_lists.h"
#include "temp_dir.h"

namespace lumira::test {
namespace {

namespace fs = std::filesystem;

using records::ResizeList;

constexpr std::string_view kSoft = "Lumira3D";

template <class Header>
void Stamp(Header& header, int32_t major) {
  header.SoftType.SetText(kSoft);
  header.FileMajorVer.Set(major);
  header.MajorVersion = 1;
  header.MinorVersion = 4;
}

// Two of most lists, a line array of two elements and a zone of three
// outline points: a project that opens.
rProjectFile Project() {
  rProjectFile record;
  Stamp(record.Header, 4);
  rPRJStaticDataFile& s = record.GlobalStaticData;
  s.VenueLength.Set(40);
  s.VenueHeightVer.Set(15);
  s.VenueWidthHor.Set(30);
  ResizeList(record.Cabinets, s.NCabinets, 2);
  ResizeList(record.CabArrays, s.NCabArrays, 1);
  rPRJCabArray& array = record.CabArrays[0];
  ResizeList(array.ItemList, array.NObjects, 2);
  ResizeList(record.MappingZones, s.NMappingZones, 2);
  rPRJMappingZone& polygon = record.MappingZones[1];
  ResizeList(polygon.PolygonPoints, polygon.NPolygonPoints, 3);
  ResizeList(record.Measures, s.NMics, 2);
  ResizeList(record.Layers, s.NLayers, 2);
  ResizeList(record.Ornaments, s.NOrnaments, 2);
  return record;
}

rVenueFile Venue() {
  rVenueFile record;
  Stamp(record.Header, 4);
  ResizeList(record.MappingZones, record.GlobalStaticData.NMappingZones, 1);
  ResizeList(record.Layers, record.GlobalStaticData.NLayers, 1);
  return record;
}

rSystemFile System() {
  rSystemFile record;
  Stamp(record.Header, 1);
  ResizeList(record.Cabinets, record.GlobalStaticData.NCabinets, 2);
  return record;
}

// A venue of the old layout: the 40-byte header, its static block and
// two zones of 321 bytes, without pictures.
std::vector<uint8_t> OldVenue() {
  ByteBuilder b;
  b.Str(kSoft, 25).Zeros(2).I32(1).I32(0).U8(1).U8(3).U8(5).U8(0);
  b.I32(40).I32(15).I32(30).I32(2);
  for (const char* name : {"Pit", "Floor"}) {
    b.Str(name, 40).Zeros(24).F64(10).F64(20).F64(0.1).Zeros(120).U8(0).Zeros(29).Str("", 40).Str("", 40);
  }
  return b.Bytes();
}

template <class Record, class Encode>
std::vector<uint8_t> Bytes(const Record& record, Encode encode) {
  ByteWriter out;
  EXPECT_TRUE(encode(record, out));
  return out.Bytes();
}

// The byte of a field of a project record in its file.
int64_t ProjectByte(const rProjectFile& record, const void* field) {
  return static_cast<int64_t>(sizeof(rPRJHeaderFile)) + FieldOffset(record, field);
}

std::string Damaged(int64_t at, const std::string& reason) {
  return "The file is damaged or incomplete (at byte " + std::to_string(at) + "): " + reason + ".";
}

// A file read as the window reads it where it asks for one kind.
using TRead = FileStatus (*)(const fs::path&, std::string_view);

template <class Record, FileStatus (*Read)(const fs::path&, std::string_view, Record&)>
FileStatus ReadAs(const fs::path& file, std::string_view softName) {
  Record record;
  return Read(file, softName, record);
}

constexpr TRead kOpenProject = ReadAs<rProjectFile, ReadProjectToOpen>;
constexpr TRead kImportVenue = ReadAs<rVenueFile, ReadVenueToImport>;
constexpr TRead kLoadSystem = ReadAs<rSystemFile, ReadSystemToImport>;

class RefusedFiles : public ::testing::Test {
protected:
  fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) { return dir.Write(name, bytes); }
  TempDir dir;
};

// Each file saved whole opens; with one count damaged at a known byte, it
// is refused naming the count's list at that byte.
TEST_F(RefusedFiles, ADamagedCountNamesItsListAndItsByte) {
  const rProjectFile project = Project();
  const std::vector<uint8_t> projectBytes = Bytes(project, EncodeProjectFile);
  const std::vector<uint8_t> venueBytes = Bytes(Venue(), EncodeVenueFile);
  const std::vector<uint8_t> systemBytes = Bytes(System(), EncodeSystemFile);
  const std::vector<uint8_t> oldVenueBytes = OldVenue();
  const int64_t ornament = MinEncodedSize<rPRJOrnament>();
  const int64_t arrayElements = ProjectByte(project, &project.CabArrays[0].NObjects);
  const int64_t outlinePoints = ProjectByte(project, &project.MappingZones[1].NPolygonPoints);
  const struct {
    const char* file;
    const std::vector<uint8_t>& bytes;
    TRead read;
    int64_t at;          // where the count is stored
    int width;           // its bytes
    int32_t value;       // written there
    std::string reason;  // of the message, named at `at`
  } cases[] = {
      // The third byte of the count of two microphones damaged.
      {"Mics.L3DPrj", projectBytes, kOpenProject, 580, 4, 0x200002,
       "count 2097154 of microphones does not fit the bytes left"},
      {"Layers.L3DPrj", projectBytes, kOpenProject, 600, 4, -3, "negative count -3 of layers"},
      {"Zones.L3DPrj", projectBytes, kOpenProject, 576, 4, 20'000'000,
       "count 20000000 of zones exceeds the limit 16777216"},
      {"Cabinets.L3DPrj", projectBytes, kOpenProject, 568, 4, 100'000,
       "count 100000 of cabinets does not fit the bytes left"},
      // One ornament fewer: the other's bytes are left after the records.
      {"Ornaments.L3DPrj", projectBytes, kOpenProject, 604, 4, 1,
       std::to_string(ornament + 4) + " bytes follow the last of the ornaments where 4 should close the file"},
      {"Elements.L3DPrj", projectBytes, kOpenProject, arrayElements, 4, 1000,
       "count 1000 of elements of a line array does not fit the bytes left"},
      {"Outline.L3DPrj", projectBytes, kOpenProject, outlinePoints, 4, -1,
       "negative count -1 of outline points of a zone"},
      {"Zones.venue", venueBytes, kImportVenue, 180, 4, 7, "count 7 of zones does not fit the bytes left"},
      {"Layers.venue", venueBytes, kImportVenue, 184, 1, 200, "count 200 of layers does not fit the bytes left"},
      {"Old.venue", oldVenueBytes, kImportVenue, 52, 4, 9, "count 9 of zones does not fit the bytes left"},
      {"Cabinets.system", systemBytes, kLoadSystem, 344, 4, -1, "negative count -1 of cabinets"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(c.read(Write(c.file, c.bytes), kSoft)) << "whole, it opens";
    std::vector<uint8_t> damaged = c.bytes;
    ASSERT_LE(c.at + c.width, static_cast<int64_t>(damaged.size()));
    const uint32_t value = static_cast<uint32_t>(c.value);
    for (int i = 0; i < c.width; ++i) damaged[static_cast<std::size_t>(c.at + i)] = static_cast<uint8_t>(value >> (8 * i));
    const FileStatus status = c.read(Write(c.file, damaged), kSoft);
    EXPECT_EQ(status.Code(), FileStatusCode::CorruptAtOffset);
    EXPECT_EQ(status.Message(), Damaged(c.at, c.reason));
  }
}

// A file of the program chosen where another kind of its files is asked
// for carries the right signature; it is named for what it is, not taken
// for damaged. A sound system that is damaged is still said to be.
TEST_F(RefusedFiles, AFileOfAnotherKindIsNamedForWhatItIs) {
  const fs::path project = Write("Hall.L3DPrj", Bytes(Project(), EncodeProjectFile));
  const fs::path venue = Write("Hall.venue", Bytes(Venue(), EncodeVenueFile));
  std::vector<uint8_t> systemBytes = Bytes(System(), EncodeSystemFile);
  const fs::path system = Write("Main.system", systemBytes);
  const fs::path oldVenue = Write("Old.venue", OldVenue());
  const struct {
    TRead read;
    const fs::path& file;
    const char* message;
  } cases[] = {
      {kLoadSystem, project, "The file is a project file, not a sound-system file."},
      {kLoadSystem, venue, "The file is a venue file, not a sound-system file."},
      {kLoadSystem, oldVenue, "The file is a venue file, not a sound-system file."},
      {kOpenProject, system, "The file is a sound-system file, not a project file."},
      {kOpenProject, venue, "The file is a venue file, not a project file."},
      {kImportVenue, project, "The file is a project file, not a venue file."},
      {kImportVenue, system, "The file is a sound-system file, not a venue file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const FileStatus status = c.read(c.file, kSoft);
    EXPECT_EQ(status.Code(), FileStatusCode::WrongSignature);
    EXPECT_EQ(status.Message(), c.message);
  }
  systemBytes.pop_back();
  const FileStatus cut = kLoadSystem(Write("Cut.system", systemBytes), kSoft);
  EXPECT_EQ(cut.Code(), FileStatusCode::CorruptAtOffset);
  EXPECT_TRUE(cut.Message().starts_with("The file is damaged or incomplete")) << cut.Message();
}

}  // namespace
}  // namespace lumira::test
