#pragma once
// Enumerations of the DSP module. Files store each as one byte holding the
// ordinal, so the explicit values below are part of the file formats.

#include <cstdint>

namespace lumira {

enum class TSampleRate : uint8_t { sr44k1 = 0, sr48k = 1, sr96k = 2, sr192k = 3 };

// Rate in Hz of a sample-rate value; 0 for a byte outside the enumeration.
int SampleRateHz(TSampleRate rate);

enum class TFreqBands : uint8_t {
  fbAlluserPoints = 0,
  fbOneOctave = 1,
  fbTwoThirdOctave = 2,
  fbMediumOctave = 3,
  fbOneThirdOctave = 4,
  fbOneSixOctave = 5,
  fbOneTwelveOctave = 6,
  fbOneTwentyFourOctave = 7,
  fbTwoOctave = 8,
  fbOneThirtySixOctave = 9,
  fbOneFortyEigthOctave = 10,
};

enum class TGeqBands : uint8_t {
  zeBand_1_3_Octave = 0,
  zeBand_1_2_Octave = 1,
  zeBand_2_3_Octave = 2,
  zeBand_1_Octave = 3,
  zeBand_user = 4,
};

enum class TGeqType : uint8_t { zeGeq_InteligentQ = 0, zeGeq_ClassicQ = 1 };

enum class TSPKImpedance : uint8_t {
  zesz2hm = 0,
  zesz2_67hm = 1,
  zesz4hm = 2,
  zesz5_33hm = 3,
  zesz8Ohm = 4,
  zesz16Ohm = 5,
  zesz32Ohm = 6,
  zeszCustom = 7,
};

enum class TThresholdType : uint8_t { dttdBu = 0, dttW = 1, dttV = 2 };

enum class TDynType : uint8_t { dtCompressor = 0, dtLimiter = 1 };

enum class TWayType : uint8_t {
  zeAnalog = 0,
  zeAES31 = 1,
  zeAES32 = 2,
  zeDante1 = 3,
  zeDante2 = 4,
  zeDante3 = 5,
  zeDante4 = 6,
};

enum class TLevUnit : uint8_t {
  luVrms = 0,
  ludBV = 1,
  ludBu = 2,
  ludBSpl = 3,
  ludBRel = 4,
  luOhm = 5,
  luDeg = 6,
  lums = 7,
  ludB = 8,
  luPerc = 9,
  ludBmet = 10,
  ludBms2 = 11,
  ludBPa = 12,
  ludBPaV = 13,
  ludBms = 14,
  ludBamp = 15,
  ludBSplWm = 16,
  lutCels = 17,
  luWatt = 18,
};

enum class TWeightening : uint8_t { unWeigthed = 0, AWeigthed = 1, CWeigthed = 2 };

// Gain block. The mute ordinal is the multiplier of the linear factor:
// zegmtEnabled (mute on) silences, zegmtDisabled (mute off) passes.
enum class TGainPolarity : uint8_t { zegmtNormal = 0, zegmtInverted = 1 };
enum class TGainMute : uint8_t { zegmtEnabled = 0, zegmtDisabled = 1 };

// Biquad designs.
enum class TPeqType : uint8_t {
  FBYPASS = 0,
  FPARAMETRICOQA = 1,
  FPARAMETRICOQC = 2,
  FSHELVINGPB6 = 3,
  FSHELVINGPA6 = 4,
  FSHELVINGPB12 = 5,
  FSHELVINGPA12 = 6,
  FSHELVINGPB12Q = 7,
  FSHELVINGPA12Q = 8,
  FPASOBAJO = 9,
  FPASOALTO = 10,
  FPASOBAJOQ = 11,
  FPASOALTOQ = 12,
  FPASOBANDA = 13,
  FELIMINABANDA = 14,
  FBYPASS180 = 15,
  FBYPASS360 = 16,
  FCoefIIR = 17,
  FSHELVINGPB12STD = 18,
  FSHELVINGPA12STD = 19,
};

// IIR crossover and the FIR designer's phase points.
enum class TXoverType : uint8_t { XButtw = 0, XLRiley = 1, XBessel = 2 };
enum class TXoverHPLP : uint8_t { xhlLowPass = 0, xhlHighPass = 1 };
enum class TPointFirType : uint8_t { zefptBell = 0, zefptHighShelf = 1 };

}  // namespace lumira
