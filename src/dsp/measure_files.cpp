/*
 * Turns raw file images into rMlsFile, rWinmfSpkFile and rZETFFile records. Each Parse function
 * walks a MeasureFileReader through the header fields in file order and checks Failed. It reads
 * sample arrays only after their byte count has been checked against Remaining. The Open functions
 * load the whole file with ReadFileBytes and hand the bytes to the matching parser. After a false
 * return the record may already be partly filled.
 */
#include "dsp/measure_files.h"

#include "dsp/byte_reader.h"

namespace lumira {

namespace {
// Upper bound for the arrays a transfer-function file asks for before its
// data is seen (the arrays are sized to the header's point count).
constexpr std::uint64_t kMaxZetfArrayBytes = std::uint64_t{256} << 20;
// This second bound works beside kMaxZetfArrayBytes. A header point count above 4194304 (1 << 22)
// is refused before any product with it is formed.
constexpr std::int32_t kMaxZetfPoints = 1 << 22;

// The whole file is loaded first, so an unreadable file returns false without touching the record.
template <typename File, typename Body>
bool OpenWith(const std::string& path, File& file, Body parse) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  return parse(std::span<const std::uint8_t>(bytes), file);
}

// Reads count real floats, then count imaginary floats. Example: count 1000 needs 8000 bytes left
// (4 bytes per float, two arrays), so 7999 bytes fails before anything is allocated. A zero count
// is refused, so an empty sample block is a parse error.
bool ReadSampleArrays(MeasureFileReader& in, std::uint32_t count, std::vector<float>& re,
                      std::vector<float>& im) {
  if (count == 0) return false;
  // Both arrays must fit in what is left before either is allocated.
  if (std::uint64_t{count} * 8 > in.Remaining()) return false;
  re = in.Floats(count);
  im = in.Floats(count);
  return !in.Failed();
}
}  // namespace

bool ParseMlsFile(std::span<const std::uint8_t> bytes, rMlsFile& f) {
  MeasureFileReader in(bytes);
  // The header fields sit at fixed offsets, and the skips step over bytes that are not kept. The
  // Skip and Read sizes must stay in this order for the later fields to land right.
  in.Skip(797);
  f.TimeW = in.Read<std::uint8_t>();
  in.Skip(2);
  f.TimeWb = in.Read<std::uint32_t>();
  f.TimeWe = in.Read<std::uint32_t>();
  f.numberOfSamples = in.Read<std::uint32_t>();
  f.OldSampleRate = in.Read<std::uint16_t>();
  in.Skip(1);
  f.ScaleType = in.Read<std::uint8_t>();
  f.SampleRate = in.Read<std::uint32_t>();
  in.Skip(13);
  f.MlsStilumi = in.Read<std::uint8_t>();
  in.Skip(122);
  // This one check covers every header read above; the samples follow directly.
  if (in.Failed()) return false;
  // The MLSX arrays are never read from the file, so they are emptied rather than kept from an
  // earlier use of the record.
  f.MLSXRe.clear();
  f.MLSXIm.clear();
  return ReadSampleArrays(in, f.numberOfSamples, f.ImpRe, f.ImpIm);
}

bool ParseWinMFspkFile(std::span<const std::uint8_t> bytes, rWinmfSpkFile& f) {
  MeasureFileReader in(bytes);
  f.numberOfSamples = in.Read<std::uint32_t>();
  f.SampleRate = in.Read<double>();
  f.offset = in.Read<std::uint16_t>();
  // The list order is the file's byte order: one byte per flag, read first to last.
  for (std::uint8_t* b : {&f.numberOfChannels, &f.channelN, &f.editAllChannels, &f.preemphasis,
                          &f.leftCursorActive, &f.cursorLineVisable, &f.cursorLock,
                          &f.dataLineStyle, &f.curveStyle, &f.weighting, &f.reservedByte,
                          &f.normMax0dB, &f.yZoom, &f.xLog, &f.yLog, &f.versionN, &f.fftType})
    *b = in.Read<std::uint8_t>();
  f.voltageRange = in.Read<double>();
  in.Skip(52);
  for (std::uint8_t* b : {&f.msOrigin, &f.secOrigin, &f.minOrigin, &f.hourOrigin, &f.dayOrigin,
                          &f.monthOrigin})
    *b = in.Read<std::uint8_t>();
  f.yearOrigin = in.Read<std::uint16_t>();
  f.startData = in.Read<std::uint32_t>();
  f.xAxisUnitsStr = in.ShortText(4);
  f.yAxisUnitsStr = in.ShortText(4);
  for (std::uint32_t* v : {&f.lMargin, &f.rMargin, &f.lCursorPositions, &f.rCursorPositions})
    *v = in.Read<std::uint32_t>();
  for (double* v : {&f.basicTerm, &f.topLevel, &f.dynamicRange, &f.voltRef0dB})
    *v = in.Read<double>();
  f.leftCursOld = in.Read<std::uint16_t>();
  f.rightCursOld = in.Read<std::uint16_t>();
  f.addaQuantStr = in.ShortText(21);
  f.commentStr = in.ShortText(72);
  if (in.Failed()) return false;
  return ReadSampleArrays(in, f.numberOfSamples, f.ImpRe, f.ImpIm);
}

namespace {
bool ReadZetfHeader(MeasureFileReader& in, rZETFHeaderFile& h) {
  h.HardType = in.FixedText(24);
  h.FileMajorVer = in.Read<std::int32_t>();
  h.FileMinorVer = in.Read<std::int32_t>();
  h.BrandName = in.FixedText(23);
  h.ModelName = in.FixedText(25);
  h.SampleRate = in.Read<std::int32_t>();
  h.DSPSamplesLatency = in.Read<std::int32_t>();
  h.NSources = in.Read<std::int32_t>();
  h.NFrequencyPoints = in.Read<std::int32_t>();
  h.NPresets = in.Read<std::int32_t>();
  h.ReferencePreset = in.Read<std::int32_t>();
  return !in.Failed();
}

bool ReadZetfPreset(MeasureFileReader& in, std::int32_t points, rZETFPreset& p) {
  p.PresetName = in.FixedText(22);
  p.Comments = in.FixedText(200);
  p.SourceName = in.FixedText(22);
  p.ProcessDelaySamples = in.Read<std::int32_t>();
  p.TFLength = in.Read<std::int32_t>();
  // TFLength must lie in [0, points], and each point needs 24 bytes (three doubles). Example:
  // points 512 and TFLength 300 need 7200 bytes, and entries 300 to 511 of Fr, Mg and Ph are then
  // 0.
  if (in.Failed() || p.TFLength < 0 || p.TFLength > points) return false;
  const auto length = static_cast<std::uint64_t>(p.TFLength);
  if (length * 24 > in.Remaining()) return false;
  p.Fr = in.Doubles(length);
  p.Mg = in.Doubles(length);
  p.Ph = in.Doubles(length);
  // The arrays keep the header's point count; the tail stays 0.
  for (auto* a : {&p.Fr, &p.Mg, &p.Ph}) a->resize(static_cast<std::size_t>(points), 0.0);
  return !in.Failed();
}
}  // namespace

bool ParseZETFFile(std::span<const std::uint8_t> bytes, rZETFFile& f) {
  MeasureFileReader in(bytes);
  // Cleared first, so a header failure leaves no presets from an earlier parse.
  f.Presets.clear();
  if (!ReadZetfHeader(in, f.Header)) return false;
  const auto& h = f.Header;
  if (h.NSources < 0 || h.NPresets < 0 || h.NFrequencyPoints < 0 ||
      h.NFrequencyPoints > kMaxZetfPoints)
    return false;
  const std::uint64_t count = std::uint64_t(h.NSources) * std::uint64_t(h.NPresets);
  // Each preset needs at least its fixed part in the file, and all of them
  // together their arrays in memory: both checked before allocating.
  if (count > in.Remaining() / rZETFPreset::kFixedSize) return false;
  // Example: 2 sources, 3 presets and 1000 points ask for 6 * 1000 * 24 = 144000 bytes, far under
  // the 256 MiB cap.
  if (count * std::uint64_t(h.NFrequencyPoints) * 24 > kMaxZetfArrayBytes) return false;
  f.Presets.resize(static_cast<std::size_t>(count));
  // Presets are read back to back. The first bad one ends the parse and leaves the rest at their
  // defaults.
  for (auto& preset : f.Presets)
    if (!ReadZetfPreset(in, h.NFrequencyPoints, preset)) return false;
  return true;
}

bool OpenMlsFile(const std::string& path, rMlsFile& file) {
  return OpenWith(path, file, ParseMlsFile);
}
bool OpenWinMFspkFile(const std::string& path, rWinmfSpkFile& file) {
  return OpenWith(path, file, ParseWinMFspkFile);
}
bool OpenZETFFile(const std::string& path, rZETFFile& file) {
  return OpenWith(path, file, ParseZETFFile);
}

}  // namespace lumira
