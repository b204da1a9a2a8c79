// Venue, overlay and sound-system files: both venue layouts, the version
// rules and the exact sizes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "byte_builder.h"
#include "files/project_file.h"
#include "files/system_files.h"
#include "files/venue_file.h"
#include "temp_dir.h"

namespace lumira {
namespace {

using test::ByteBuilder;

// Writes the 40-byte file header: the signature text, two zero bytes, two integers, then major,
// minor and release version and a zero byte; the release byte sits at offset 38, which the tests
// below patch to relabel a file.
ByteBuilder& Header40(ByteBuilder& b, std::string_view soft, uint8_t major,
                      uint8_t minor, uint8_t release) {
  return b.Str(soft, 25).Zeros(2).I32(1).I32(0).U8(major).U8(minor).U8(release).U8(0);
}

// One zone of the old layout, 321 bytes, in its stored order.
ByteBuilder& OldZone(ByteBuilder& b, std::string_view name, double listen) {
  // Each corner is a flag, two doubles and a type word; only the first and last are set, so the
  // last one's type 3 is what BRCornerType reads back.
  b.Str(name, 40).F32(1).F32(2).F32(3).F32(0).F32(90).F32(0)  // name, pos, rot
      .F64(10).F64(20).F64(0.1)                               // width, depth, height
      .U8(1).U8(0).U8(2).U8(1)                                // active .. sides
      .U8(1).F64(0.5).F64(0.5).U32(1)                         // top-left corner
      .U8(0).F64(0).F64(0).U32(0)
      .U8(0).F64(0).F64(0).U32(0)
      .U8(1).F64(0.2).F64(0.3).U32(3)                         // bottom-right
      .F64(listen).F64(4).F64(5).F64(6)                       // listen, trapezium
      .U8(2).F64(0.7).F64(90).U32(0xFF112233u)                // texture
      .U8(1).U32(0xFF000000u).I32(12)
      .Str("Wood", 40).Str("floor.png", 40);
  return b;
}

// An old-layout venue labelled 1.3.release: the header, a 16-byte static block (length 40, then
// 15, width 30, zone count) and `zones` zones whose listen level is 1.2 plus the index. With two
// zones that is 40 + 16 + 2 × 321 = 698 bytes.
std::vector<uint8_t> OldVenue(uint8_t release, int zones) {
  ByteBuilder b;
  Header40(b, "Lumira3D", 1, 3, release);
  b.I32(40).I32(15).I32(30).I32(zones);
  for (int i = 0; i < zones; ++i) OldZone(b, "Zone " + std::to_string(i), 1.2 + i);
  return b.Bytes();
}

// Fields the old zones lack come back as defaults (no lock, layer 0, no polygon points, no layers
// or ornaments), while the static block's length and zone count are taken over.
TEST(VenueFile, OldLayoutIsConvertedZoneByZone) {
  const auto bytes = OldVenue(5, 2);
  ASSERT_EQ(bytes.size(), 40u + 16 + 642);
  rVenueFile v;
  v.GlobalStaticData.NLayers = 7;  // the old layout leaves these alone
  ByteReader in(bytes);
  ASSERT_TRUE(DecodeVenueFile(in, v, "Lumira3D")) << in.Status().Message();
  EXPECT_EQ(v.GlobalStaticData.VenueLength.Get(), 40);
  EXPECT_EQ(v.GlobalStaticData.NMappingZones.Get(), 2);
  EXPECT_EQ(v.GlobalStaticData.NLayers, 7);
  ASSERT_EQ(v.MappingZones.size(), 2u);
  EXPECT_TRUE(v.Layers.empty());
  EXPECT_TRUE(v.Ornaments.empty());
  const rPRJMappingZone& z = v.MappingZones[1];
  EXPECT_EQ(z.ZoneName.Text(), "Zone 1");
  EXPECT_EQ(z.ZoneType, 2);
  EXPECT_EQ(z.IsLocked, 0);
  EXPECT_EQ(z.LayerID, 0);
  EXPECT_EQ(z.BRCornerType, 3u);
  EXPECT_EQ(z.ListenLevel, 2.2);
  EXPECT_EQ(z.ImgTranspTolerance, 12);
  EXPECT_EQ(z.ImageFileName.Text(), "floor.png");
  EXPECT_TRUE(z.PolygonPoints.empty());
}

// With no zones the file is 56 bytes, far under the 168-byte current header, yet it decodes and
// its width is the static block's third integer.
TEST(VenueFile, AnOldVenueShorterThanACurrentHeaderIsRead) {
  const auto bytes = OldVenue(5, 0);
  ASSERT_EQ(bytes.size(), 56u);
  rVenueFile v;
  ByteReader in(bytes);
  EXPECT_TRUE(DecodeVenueFile(in, v, "Lumira3D"));
  EXPECT_EQ(v.GlobalStaticData.VenueWidthHor.Get(), 30);
}

TEST(VenueFile, WriterVersionSelectsTheLayout) {
  rVenueFile current;
  current.Header.SoftType.SetText("Lumira3D");
  current.GlobalStaticData.NMappingZones.Set(1);
  current.MappingZones.resize(1);
  current.GlobalStaticData.NLayers = 255;
  current.Layers.resize(255);
  current.Layers[254].Name.SetText("Last");
  current.GlobalStaticData.NOrnaments.Set(1);
  current.Ornaments.resize(1);
  struct Case { uint8_t major, minor, release; };
  for (const Case c : {Case{1, 3, 6}, Case{2, 0, 0}}) {
    current.Header.MajorVersion = c.major;
    current.Header.MinorVersion = c.minor;
    current.Header.ReleaseVersion = c.release;
    ByteWriter out;
    ASSERT_TRUE(EncodeVenueFile(current, out));
    // Both labels write the current layout: 168-byte header, 48-byte static block, one 627-byte
    // zone, 255 layers of 66 bytes, one 231-byte ornament and the 4-byte closing integer, 17908
    // bytes in all.
    EXPECT_EQ(out.Bytes().size(), 168u + 48 + 627 + 255 * 66 + 231 + 4);
    ByteReader in(out.Bytes());
    rVenueFile back;
    ASSERT_TRUE(DecodeVenueFile(in, back, "Lumira3D"));
    EXPECT_EQ(back.Layers.size(), 255u);
    EXPECT_EQ(back.Layers[254].Name.Text(), "Last");
    ByteWriter again;
    EncodeVenueFile(back, again);
    // Re-encoding the decoded record gives the same bytes, so decoding loses or alters no field.
    EXPECT_EQ(again.Bytes(), out.Bytes());
  }

  // The writer will not label a current-layout file as 1.3.5 ...
  current.Header.ReleaseVersion = 5;
  current.Header.MajorVersion = 1;
  current.Header.MinorVersion = 3;
  ByteWriter refused;
  EXPECT_EQ(EncodeVenueFile(current, refused).Code(), FileStatusCode::InvalidData);
  // ... because such a file is parsed as the old layout: the old static
  // block is then the (zero) reserved header bytes, no zones follow, and
  // the rest of the file is left over: a damaged file.
  current.Header.ReleaseVersion = 6;
  ByteWriter out;
  ASSERT_TRUE(EncodeVenueFile(current, out));
  auto bytes = out.Bytes();
  bytes[38] = 5;
  ByteReader in(bytes);
  rVenueFile back;
  const FileStatus status = DecodeVenueFile(in, back, "Lumira3D");
  EXPECT_EQ(status.Code(), FileStatusCode::CorruptAtOffset);
  // 56 is the 40-byte header plus the 16-byte old static block, where the old layout expects the
  // file to end.
  EXPECT_EQ(status.Offset(), 56);
  EXPECT_TRUE(back.Layers.empty());
}

TEST(VenueFile, ForeignAndTruncatedFilesGiveAStatus) {
  rVenueFile v;
  auto bytes = OldVenue(5, 1);
  // Byte 1 lies inside the signature text, so the file no longer carries the expected signature.
  bytes[1] = 'X';
  ByteReader foreign(bytes);
  EXPECT_EQ(DecodeVenueFile(foreign, v, "Lumira3D").Code(), FileStatusCode::WrongSignature);

  const auto whole = OldVenue(5, 1);
  // Every shorter prefix, down to the empty file, is reported as damaged rather than foreign.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const std::vector<uint8_t> prefix(whole.begin(), whole.begin() + cut);
    ByteReader in(prefix);
    EXPECT_EQ(DecodeVenueFile(in, v, "Lumira3D").Code(), FileStatusCode::CorruptAtOffset) << cut;
  }
  // No failed decode, foreign or cut, left zones in the reused record.
  EXPECT_TRUE(v.MappingZones.empty());
}

TEST(OverlayFile, OneOverlayIs16308Bytes) {
  test::TempDir dir;
  rOverlayFile o;
  o.Header.SoftType.SetText("Lumira3D");
  o.NOverlays = 1;
  o.Overlays.resize(1);
  o.Overlays[0].Name.SetText("Ref");
  const auto path = dir / "a.overlay";
  ASSERT_TRUE(SaveOverlayFile(path, o));
  // One overlay takes 16308 bytes on disk; its name comes back, and a different expected signature
  // is refused.
  EXPECT_EQ(std::filesystem::file_size(path), 16308u);
  rOverlayFile back;
  ASSERT_TRUE(LoadOverlayFile(path, back, "Lumira3D"));
  EXPECT_EQ(back.Overlays[0].Name.Text(), "Ref");
  EXPECT_EQ(LoadOverlayFile(path, back, "Other").Code(), FileStatusCode::WrongSignature);
}

// A sound-system record of the given version named Main PA, with nothing else set.
rSystemFile System(uint8_t major, uint8_t minor, uint8_t release) {
  rSystemFile s;
  s.Header.SoftType.SetText("Lumira3D");
  s.Header.MajorVersion = major;
  s.Header.MinorVersion = minor;
  s.Header.ReleaseVersion = release;
  s.Header.Name.SetText("Main PA");
  return s;
}

TEST(SystemFile, AnEmptySystemIs505Bytes) {
  const rSystemFile s = System(1, 4, 0);
  ByteWriter out;
  ASSERT_TRUE(EncodeSystemFile(s, out));
  // 1.4.0 writes the current layout; an empty system is 505 bytes and its name survives the round
  // trip.
  EXPECT_EQ(out.Bytes().size(), 505u);
  ByteReader in(out.Bytes());
  rSystemFile back;
  ASSERT_TRUE(DecodeSystemFile(in, back));
  EXPECT_EQ(back.Header.Name.Text(), "Main PA");
}

TEST(SystemFile, PictureIsStoredOnlyWhenFlagged) {
  rSystemFile s = System(1, 4, 0);
  s.GlobalStaticData.SizeSystemImage.Set(3);
  s.SystemImage = {1, 2, 3};
  ByteWriter without;
  ASSERT_TRUE(EncodeSystemFile(s, without));
  // With HasSystemImage unset, the size field and the picture add nothing: still 505 bytes.
  EXPECT_EQ(without.Bytes().size(), 505u);

  s.GlobalStaticData.HasSystemImage = 1;
  s.GlobalStaticData.NDSPs = 1;
  s.DSPProcess.resize(1);
  s.GlobalStaticData.NBeams = 1;
  s.Beams.resize(1);
  ByteWriter with;
  ASSERT_TRUE(EncodeSystemFile(s, with));
  // Flagged, the three picture bytes are stored, together with one DSP process (534 bytes), one
  // beam (323 bytes) and one byte more.
  EXPECT_EQ(with.Bytes().size(), 505u + 3 + 1 + 534 + 323);
  ByteReader in(with.Bytes());
  rSystemFile back;
  ASSERT_TRUE(DecodeSystemFile(in, back));
  EXPECT_EQ(back.SystemImage, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(back.Beams.size(), 1u);

  s.SystemImage.resize(2);  // size field and picture disagree
  ByteWriter refused;
  EXPECT_EQ(EncodeSystemFile(s, refused).Code(), FileStatusCode::InvalidData);
}

TEST(SystemFile, OldSystemFilesAreRefusedWithTheirHeader) {
  rSystemFile old = System(1, 3, 5);
  old.GlobalStaticData.NCabinets.Set(1);
  old.Cabinets.resize(1);
  ByteWriter refused;
  // A file with a cabinet is refused under the 1.3.5 label; the steps below write it as 1.3.6 and
  // patch the release byte back to 5 to get such a file.
  EXPECT_EQ(EncodeSystemFile(old, refused).Code(), FileStatusCode::InvalidData);
  old.Header.ReleaseVersion = 6;
  ByteWriter out;
  ASSERT_TRUE(EncodeSystemFile(old, out));
  auto bytes = out.Bytes();
  bytes[38] = 5;  // as written by 1.3.5
  ByteReader in(bytes);
  rSystemFile back;
  const FileStatus status = DecodeSystemFile(in, back);
  // The decoder stops after the header with OldFormat and a message: the header's name is read, no
  // cabinet is.
  EXPECT_EQ(status.Code(), FileStatusCode::OldFormat);
  EXPECT_FALSE(status.Message().empty());
  EXPECT_EQ(back.Header.Name.Text(), "Main PA");
  EXPECT_TRUE(back.Cabinets.empty());
}

TEST(SystemFile, SignatureCheckReadsOnlyTheHeader) {
  test::TempDir dir;
  const auto path = dir / "pa.system";
  ASSERT_TRUE(SaveSystemFile(path, System(1, 4, 0)));
  rSysHeaderFile header{};
  // IsSystemFile fills only the header record and checks its signature; a full load still succeeds
  // afterwards.
  EXPECT_TRUE(IsSystemFile(path, header, "Lumira3D"));
  EXPECT_EQ(header.Name.Text(), "Main PA");
  EXPECT_EQ(IsSystemFile(path, header, "Other").Code(), FileStatusCode::WrongSignature);
  rSystemFile back;
  EXPECT_TRUE(LoadSystemFile(path, back));
}

// After the last record only the closing integer of the current layouts
// may stand (an old venue ends with its last zone): a byte more or less
// is a damaged file, named at the count of the list the last record
// belongs to (where the records end when none holds any).
TEST(DocumentFiles, TheRecordsEndWhereTheFileEnds) {
  rProjectFile project;
  project.Header.SoftType.SetText("Lumira3D");
  project.Header.FileMajorVer.Set(4);
  rVenueFile venue;
  venue.Header.SoftType.SetText("Lumira3D");
  // Major version 2 selects the current venue layout.
  venue.Header.MajorVersion = 2;
  rOverlayFile overlay;
  overlay.Header.SoftType.SetText("Lumira3D");
  // Runs an encoder on a fresh writer, expects success and returns the bytes written.
  const auto encoded = [](auto encode) {
    ByteWriter out;
    EXPECT_TRUE(encode(out));
    return out.Bytes();
  };
  // Wraps a decode into one std::function type so families of different record types share a list;
  // each call decodes into a fresh record.
  const auto decoder = [](auto decode) {
    return [decode](ByteReader& in) -> FileStatus { return decode(in); };
  };
  struct Family {
    const char* name;
    std::vector<uint8_t> bytes;
    std::function<FileStatus(ByteReader&)> decode;
    // Bytes of the closing integer after the last record: 4 for the current layouts, 0 for an old
    // venue.
    int64_t closing;
    std::vector<int> changes;  // bytes added at the end (cut, below 0)
    // Where the damage is named: at the count of the list of the last
    // record (its words), or where the records end when no list holds any.
    int64_t countAt = -1;
    // Words the message names the last record with; empty means the generic "the last record".
    std::string lastRecord;
  };
  // The project also gets a 100-byte tail; the old venue is only lengthened, and its damage is
  // named at the zone count, the fourth integer after the header (kOldHeaderBytes + 12).
  const std::vector<Family> families = {
      {"project", encoded([&](ByteWriter& out) { return EncodeProjectFile(project, out); }),
       decoder([](ByteReader& in) {
         rProjectFile read;
         return DecodeProjectFile(in, read, "Lumira3D");
       }),
       4, {-4, -1, 1, 4, 100}, -1, {}},
      {"venue", encoded([&](ByteWriter& out) { return EncodeVenueFile(venue, out); }),
       decoder([](ByteReader& in) {
         rVenueFile read;
         return DecodeVenueFile(in, read, "Lumira3D");
       }),
       4, {-4, -1, 1, 4}, -1, {}},
      {"old venue", OldVenue(5, 2),
       decoder([](ByteReader& in) {
         rVenueFile read;
         return DecodeVenueFile(in, read, "Lumira3D");
       }),
       0, {1, 4}, kOldHeaderBytes + 12, "the last of the zones"},
      {"overlay", encoded([&](ByteWriter& out) { return EncodeOverlayFile(overlay, out); }),
       decoder([](ByteReader& in) {
         rOverlayFile read;
         return DecodeOverlayFile(in, read, "Lumira3D");
       }),
       4, {-4, -1, 1, 4}, -1, {}},
      {"sound system", encoded([](ByteWriter& out) { return EncodeSystemFile(System(1, 4, 0), out); }),
       decoder([](ByteReader& in) {
         rSystemFile read;
         return DecodeSystemFile(in, read);
       }),
       4, {-4, -1, 1, 4}, -1, {}},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    ByteReader whole(f.bytes);
    // The untouched file must decode, so each failure below comes from the change alone.
    ASSERT_TRUE(f.decode(whole));
    // With countAt unset, damage is named at the end of the records: an empty current venue of N
    // bytes is damaged at N - 4, just before its closing integer.
    const int64_t at = f.countAt >= 0 ? f.countAt : static_cast<int64_t>(f.bytes.size()) - f.closing;
    const std::string lastRecord = f.lastRecord.empty() ? "the last record where" : f.lastRecord + " where";
    for (const int change : f.changes) {
      std::vector<uint8_t> bytes = f.bytes;
      // A negative change cuts that many bytes and a positive one appends zeros: -4 drops the
      // whole closing integer, 1 leaves a stray zero byte after it.
      bytes.resize(static_cast<std::size_t>(static_cast<int64_t>(bytes.size()) + change), 0);
      ByteReader in(bytes);
      const FileStatus status = f.decode(in);
      EXPECT_EQ(status.Code(), FileStatusCode::CorruptAtOffset) << change;
      EXPECT_EQ(status.Offset(), at) << change;
      // The message opens with a fixed phrase that carries the offset, then names the last record.
      EXPECT_TRUE(status.Message().starts_with("The file is damaged or incomplete (at byte " + std::to_string(at) +
                                               "): "))
          << status.Message();
      EXPECT_NE(status.Message().find(lastRecord), std::string::npos) << status.Message();
    }
  }
}

}  // namespace
}  // namespace lumira
