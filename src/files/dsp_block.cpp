/*
 * The external DSP block is read and written through its shared field list. A read parses into a
 * copy of the caller's block and hands back the whole copy only when its hardware type matches the
 * expected one. Otherwise only the header is taken, although the reader has still passed the
 * entire block. Info strings and the hardware-type comparison reuse the padded-text and
 * Windows-1252 helpers.
 */
#include "files/dsp_block.h"

#include <utility>

#include "dsp/dsp_enums.h"
#include "files/windows1252.h"

namespace lumira {
namespace {

// Drops bytes 0 to 32 from both ends; bytes 128 and above are kept as text.
std::string_view TrimControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
    text.remove_suffix(1);
  }
  return text;
}

void RepairFilter(rXoverIIR& filter) {
  // Any stored ordinal above that of XBessel is replaced by the ordinal of XLRiley.
  if (filter.FilterType > ToFileEnum(TXoverType::XBessel)) {
    filter.FilterType = ToFileEnum(TXoverType::XLRiley);
  }
}

}  // namespace

void TDspCabinet::RepairInputCrossovers() {
  for (auto& pair : UsesXover) {
    RepairFilter(pair.First);
    RepairFilter(pair.Second);
  }
}

int64_t WriteDspCabinet(ByteWriter& out, const TDspCabinet& block) {
  return WriteRecord(out, block);
}

DspBlockRead ReadDspCabinet(ByteReader& in, TDspCabinet& block,
                            std::string_view expectedHardType) {
  // Parsed into a copy: stages that are absent, and fields the file does not
  // store, keep the caller's values.
  TDspCabinet parsed = block;
  DspBlockRead result;
  result.bytes = ReadRecord(in, parsed);
  result.hardTypeMatches = HardTypeMatches(parsed.Header, expectedHardType);
  if (result.hardTypeMatches) {
    block = std::move(parsed);
  } else {
    // On a mismatch the caller's stages stay as they were.
    block.Header = parsed.Header;
  }
  return result;
}

int64_t WriteInfoString(ByteWriter& out, std::string_view text) {
  const int64_t start = out.Position();
  WritePaddedText(out, text, 200);
  return out.Position() - start;
}

int64_t ReadInfoString(ByteReader& in, std::string& text) {
  const int64_t start = in.Position();
  text = ReadTrimmedText(in, 200);
  return in.Position() - start;
}

bool HardTypeMatches(const rDSPHeaderFile& header, std::string_view expected) {
  const std::string encoded = Utf8ToCp1252(expected);
  return TrimControls(header.HardType.Bytes()) == TrimControls(encoded);
}

}  // namespace lumira
