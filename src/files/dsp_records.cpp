#include "files/dsp_records.h"

#include <array>

namespace lumira {

int GeqBandCount(FileEnum bands) {
  // TGeqBands ordinals 0..3: third, half, two-thirds and whole octave.
  static constexpr std::array<int, 4> kCounts = {31, 20, 15, 10};
  return bands < kCounts.size() ? kCounts[bands] : -1;
}

int64_t WriteShortName(ByteWriter& out, std::string_view name) {
  const int64_t start = out.Position();
  WritePaddedText(out, name, kChannelNameLength);
  return out.Position() - start;
}

int64_t ReadShortName(ByteReader& in, std::string& name) {
  const int64_t start = in.Position();
  name = ReadTrimmedText(in, kChannelNameLength);
  return in.Position() - start;
}

int64_t WriteDelay(ByteWriter& out, int32_t delay) {
  return WriteRecord(out, delay);
}

int64_t ReadDelay(ByteReader& in, int32_t& delay) {
  return ReadRecord(in, delay);
}

}  // namespace lumira
