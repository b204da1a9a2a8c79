#pragma once
// Raw measurement files read by the measurement importer: the MLS impulse
// file, the WinMF spectrum file and the single-transfer-function file.
// All little-endian; every count and size from the file is checked against
// the bytes that follow before anything is allocated.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumira {

// MLS impulse file: a 956-byte header, then the real and the imaginary
// samples (single precision).
struct rMlsFile {
  static constexpr std::size_t kHeaderSize = 956;
  std::uint8_t TimeW = 0;
  std::uint32_t TimeWb = 0;
  std::uint32_t TimeWe = 0;  // samples to export
  std::uint32_t numberOfSamples = 0;
  std::uint16_t OldSampleRate = 0;
  std::uint8_t ScaleType = 0;  // a TLevUnit ordinal
  std::uint32_t SampleRate = 0;
  std::uint8_t MlsStilumi = 0;
  std::vector<float> ImpRe, ImpIm;
  std::vector<float> MLSXRe, MLSXIm;  // left empty by the reader
};

// WinMF spectrum file: a 256-byte header, then a complex spectrum of
// numberOfSamples bins (single precision).
struct rWinmfSpkFile {
  static constexpr std::size_t kHeaderSize = 256;
  std::uint32_t numberOfSamples = 0;
  double SampleRate = 0.0;
  std::uint16_t offset = 0;
  std::uint8_t numberOfChannels = 0, channelN = 0, editAllChannels = 0, preemphasis = 0,
               leftCursorActive = 0, cursorLineVisable = 0, cursorLock = 0, dataLineStyle = 0,
               curveStyle = 0, weighting = 0, reservedByte = 0, normMax0dB = 0, yZoom = 0,
               xLog = 0, yLog = 0, versionN = 0, fftType = 0;
  double voltageRange = 0.0;
  std::uint8_t msOrigin = 0, secOrigin = 0, minOrigin = 0, hourOrigin = 0, dayOrigin = 0,
               monthOrigin = 0;
  std::uint16_t yearOrigin = 0;
  std::uint32_t startData = 0;
  std::string xAxisUnitsStr, yAxisUnitsStr;
  std::uint32_t lMargin = 0, rMargin = 0, lCursorPositions = 0, rCursorPositions = 0;
  double basicTerm = 0.0, topLevel = 0.0, dynamicRange = 0.0, voltRef0dB = 0.0;
  std::uint16_t leftCursOld = 0, rightCursOld = 0;
  std::string addaQuantStr;
  std::string commentStr;
  std::vector<float> ImpRe, ImpIm;
};

// Header of a single-transfer-function file (104 bytes).
struct rZETFHeaderFile {
  static constexpr std::size_t kSize = 104;
  std::string HardType;
  std::int32_t FileMajorVer = 0;
  std::int32_t FileMinorVer = 0;
  std::string BrandName;
  std::string ModelName;
  std::int32_t SampleRate = 0;
  std::int32_t DSPSamplesLatency = 0;
  std::int32_t NSources = 0;
  std::int32_t NFrequencyPoints = 0;
  std::int32_t NPresets = 0;
  std::int32_t ReferencePreset = 0;
};

// One preset of a transfer-function file; the arrays hold NFrequencyPoints
// entries of which the first TFLength are read.
struct rZETFPreset {
  static constexpr std::size_t kFixedSize = 22 + 200 + 22 + 4 + 4;
  std::string PresetName;
  std::string Comments;
  std::string SourceName;
  std::int32_t ProcessDelaySamples = 0;
  std::int32_t TFLength = 0;
  std::vector<double> Fr, Mg, Ph;
};

struct rZETFFile {
  rZETFHeaderFile Header;
  std::vector<rZETFPreset> Presets;  // NPresets x NSources
};

// Parsers of an in-memory file image; false when the image is short,
// inconsistent or outside sane ranges. The record is left unspecified then.
bool ParseMlsFile(std::span<const std::uint8_t> bytes, rMlsFile& file);
bool ParseWinMFspkFile(std::span<const std::uint8_t> bytes, rWinmfSpkFile& file);
bool ParseZETFFile(std::span<const std::uint8_t> bytes, rZETFFile& file);

// The same from a file on disk; false when it cannot be read.
bool OpenMlsFile(const std::string& path, rMlsFile& file);
bool OpenWinMFspkFile(const std::string& path, rWinmfSpkFile& file);
bool OpenZETFFile(const std::string& path, rZETFFile& file);

}  // namespace lumira
