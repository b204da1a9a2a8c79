#include "files/venue_file.h"

#include <cstring>
#include <utility>

namespace lumira {
namespace {

// The old layout after the 40-byte header: its static block and zones.
struct TOldVenueBody {
  static constexpr bool kFieldRecord = true;
  rVenueStaticDataFileV1 Static{};
  std::vector<rPRJMappingZoneV1> Zones;

  template <class Io>
  void Fields(Io& io) {
    io(Static);
    io.Array(Zones, Static.NMappingZones, "zones");
  }
};

// Reads the old layout that follows the 40-byte header.
void ReadOldLayout(ByteReader& in, rVenueFile& rec) {
  TOldVenueBody old;
  // Zones already in the record keep what the old layout does not store.
  for (const rPRJMappingZone& zone : rec.MappingZones) old.Zones.push_back({zone});
  ReadRecord(in, old);
  if (!in.Ok()) return;
  rVenueStaticDataFile& s = rec.GlobalStaticData;
  s.VenueLength = old.Static.VenueLength;
  s.VenueHeightVer = old.Static.VenueHeightVer;
  s.VenueWidthHor = old.Static.VenueWidthHor;
  s.NMappingZones = old.Static.NMappingZones;
  rec.MappingZones.assign(old.Zones.begin(), old.Zones.end());
}

}  // namespace

FileStatus EncodeVenueFile(const rVenueFile& rec, ByteWriter& out) {
  RefuseOldLayoutVersion(rec.Header, out);
  WriteRecord(out, rec.Header);
  WriteRecord(out, rec);
  out.WriteInt32(rec.NewDataSize);
  return out.Status();
}

FileStatus DecodeVenueFile(ByteReader& in, rVenueFile& rec,
                           std::string_view softName) {
  rVenueFile read = rec;
  // The old header is the first 40 bytes of the current one; an old file
  // may be shorter than a current header, so read those first.
  uint8_t image[sizeof(rPRJHeaderFile)]{};
  in.ReadBytes({image, static_cast<size_t>(kOldHeaderBytes)});
  if (!in.Ok()) return in.Status();
  std::memcpy(&read.Header, image, sizeof(image));
  if (!read.Header.SoftType.Matches(softName)) return FileStatus::WrongSignature();

  if (WriterVersionNumber(read.Header) > kLastOldLayoutVersion) {
    in.ReadBytes({image + kOldHeaderBytes, sizeof(image) - kOldHeaderBytes});
    std::memcpy(&read.Header, image, sizeof(image));
    ReadRecord(in, read);
    in.ExpectEnd(kClosingBytes);
  } else {
    ReadOldLayout(in, read);
    in.ExpectEnd(0);
  }
  if (!in.Ok()) return in.Status();
  rec = std::move(read);
  return FileStatus::Ok();
}

FileStatus SaveVenueFile(const std::filesystem::path& path, const rVenueFile& rec) {
  return SaveEncoded(path, [&](ByteWriter& out) { EncodeVenueFile(rec, out); });
}

FileStatus LoadVenueFile(const std::filesystem::path& path, rVenueFile& rec,
                         std::string_view softName) {
  return LoadDecoded(path, [&](ByteReader& in) {
    return DecodeVenueFile(in, rec, softName);
  });
}

}  // namespace lumira
