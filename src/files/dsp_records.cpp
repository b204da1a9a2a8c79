/*
 * Graphic-equaliser band ordinals are mapped to gain counts here. Channel names and delays are
 * wrapped as codecs that return the bytes they handled, measured from the stream position.
 */
#include "files/dsp_records.h"

#include "dsp/dsp_enums.h"

namespace lumira {

int GeqBandCount(FileEnum bands) {
  switch (static_cast<TGeqBands>(bands)) {
    case TGeqBands::zeBand_1_3_Octave: return 31;
    case TGeqBands::zeBand_1_2_Octave: return 20;
    case TGeqBands::zeBand_2_3_Octave: return 15;
    case TGeqBands::zeBand_1_Octave: return 10;
    case TGeqBands::zeBand_user: break;
  }
  // A corrupt byte also lands here, so rGeq fails instead of reading a guessed number of gains.
  return -1;  // user bands, or a byte outside the enumeration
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
