/*
 * Parameter records of one DSP channel are defined here in two kinds. Fixed-size records are plain
 * structs whose total size and field offsets are pinned by static_assert and LUMIRA_FIELD_AT, so
 * they go to and from a file as one byte image. Records that hold vectors set kFieldRecord and
 * list their fields in Fields, where every array length comes from an earlier field of the same
 * record (or, for rGeq, from a table lookup). The inline Read/Write pairs send both kinds through
 * ReadRecord and WriteRecord and return the bytes handled.
 */
#pragma once
// Parameter records of one DSP channel as stored inside the external DSP
// block of project and sound-system files. Fixed-size records are stored as
// their byte image (alignment gaps spelled out); the variable-size ones are
// stored field by field through their field list. Enumerations and
// booleans are kept as the raw stored byte (ordinal; 0 false, other true).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/field_io.h"
#include "files/le_types.h"

namespace lumira {

// 16 bytes: two 32-bit fields, then a double already at 8-byte alignment, so no gap is needed.
struct rGain {
  LeInt32 Pol;   // polarity
  LeInt32 Mute;
  LeDouble Gain;
};

struct rPeq {
  FileBool Active;
  FileEnum FilterType;  // TPeqType
  // Padding that keeps Freq at offset 4 after the two one-byte fields, as in the stored image.
  Gap<2> gap2;
  LeInt32 Freq;  // Hz
  LeDouble GdB;
  LeDouble Q;
};

struct rAirComp {
  FileBool Active;
  // Seven padding bytes move HR to offset 8, the alignment of a double.
  Gap<7> gap1;
  LeDouble HR;  // relative humidity, %
  LeDouble TempC;
  LeDouble DistanceMeters;
};

struct rXoverIIR {
  FileBool Active;
  FileEnum FilterType;  // TXoverType
  Gap<2> gap2;
  LeInt32 fc;  // Hz
  LeInt32 order;
  FileEnum hplp;  // TXoverHPLP
  // Pads hplp at offset 12 up to 16 bytes, so that two filters make exactly the 32-byte
  // rXoverPair.
  Gap<3> gap13;
};

// A crossover stage: the first and the second filter of a way.
struct rXoverPair {
  rXoverIIR First;
  rXoverIIR Second;
};

struct rPhPoint {
  FileBool Active;
  FileEnum PointType;  // TPointFirType
  Gap<2> gap2;
  LeInt32 Freq;
  LeDouble Degrees;
  LeDouble Q;
  FileBool activado;
  Gap<7> gap25;
};

struct rDynRMS {
  FileBool Active;
  FileEnum DynType;  // TDynType
  Gap<2> gap2;
  LeInt32 PostGain;
  FileBool AutoTimeConstant;
  Gap<3> gap9;
  LeInt32 NoiseGate;
  FileBool NoiseGateActive;
  Gap<3> gap17;
  LeInt32 Watts;
  LeDouble Volts;
  LeDouble Attack;
  LeDouble Hold;
  LeDouble Release;
  LeDouble Threshold;
  LeInt32 Knee;
  LeInt32 Ratio;
  FileEnum ThresholdType;  // TThresholdType
  // Pads ThresholdType at offset 72 up to 80 bytes, a multiple of the 8-byte alignment of the
  // doubles.
  Gap<7> gap73;
};

struct rDynPeak {
  FileBool Active;
  FileBool AutoTimeConstant;
  Gap<2> gap2;
  LeInt32 Watts;
  LeDouble Volts;
  LeDouble Hold;
  LeDouble Release;
  LeDouble Threshold;
  LeInt32 Knee;
  FileEnum ThresholdType;  // TThresholdType
  Gap<3> gap45;
};

struct rSPKParams {
  LeInt32 SPKPower;
  LeInt32 AMPPower;
  FileBool BalancedSGN;
  Gap<3> gap9;
  LeInt32 NAmp;
  LeDouble GainLineal;
  LeDouble GaindB;
  FileEnum SPKImpedanceID;  // TSPKImpedance
  FileBool Bridge;
  // Bridge sits at offset 33; six bytes round the record up to 40.
  Gap<6> gap34;
};

struct rWayType {
  FileEnum WayType;  // TWayType
  FileBool HasResistor;
};

// This short alias only keeps the checks below compact; it is undefined right after them so that
// it does not reach files that include this header.
#define LUMIRA_AT LUMIRA_FIELD_AT
// If a struct drifts from the stored image, these checks stop the build. For example, rPeq must
// keep Freq at byte 4 (Active, FilterType, then two padding bytes) and must total 24 bytes.
static_assert(sizeof(rGain) == 16);
LUMIRA_AT(rGain, Pol, 0); LUMIRA_AT(rGain, Mute, 4); LUMIRA_AT(rGain, Gain, 8);
static_assert(sizeof(rPeq) == 24);
LUMIRA_AT(rPeq, Active, 0); LUMIRA_AT(rPeq, FilterType, 1);
LUMIRA_AT(rPeq, Freq, 4); LUMIRA_AT(rPeq, GdB, 8); LUMIRA_AT(rPeq, Q, 16);
static_assert(sizeof(rAirComp) == 32);
LUMIRA_AT(rAirComp, Active, 0); LUMIRA_AT(rAirComp, HR, 8);
LUMIRA_AT(rAirComp, TempC, 16); LUMIRA_AT(rAirComp, DistanceMeters, 24);
static_assert(sizeof(rXoverIIR) == 16);
LUMIRA_AT(rXoverIIR, Active, 0); LUMIRA_AT(rXoverIIR, FilterType, 1);
LUMIRA_AT(rXoverIIR, fc, 4); LUMIRA_AT(rXoverIIR, order, 8);
LUMIRA_AT(rXoverIIR, hplp, 12);
static_assert(sizeof(rXoverPair) == 32);
static_assert(sizeof(rPhPoint) == 32);
LUMIRA_AT(rPhPoint, Active, 0); LUMIRA_AT(rPhPoint, PointType, 1);
LUMIRA_AT(rPhPoint, Freq, 4); LUMIRA_AT(rPhPoint, Degrees, 8);
LUMIRA_AT(rPhPoint, Q, 16); LUMIRA_AT(rPhPoint, activado, 24);
static_assert(sizeof(rDynRMS) == 80);
LUMIRA_AT(rDynRMS, Active, 0); LUMIRA_AT(rDynRMS, DynType, 1);
LUMIRA_AT(rDynRMS, PostGain, 4); LUMIRA_AT(rDynRMS, AutoTimeConstant, 8);
LUMIRA_AT(rDynRMS, NoiseGate, 12); LUMIRA_AT(rDynRMS, NoiseGateActive, 16);
LUMIRA_AT(rDynRMS, Watts, 20); LUMIRA_AT(rDynRMS, Volts, 24);
LUMIRA_AT(rDynRMS, Attack, 32); LUMIRA_AT(rDynRMS, Hold, 40);
LUMIRA_AT(rDynRMS, Release, 48); LUMIRA_AT(rDynRMS, Threshold, 56);
LUMIRA_AT(rDynRMS, Knee, 64); LUMIRA_AT(rDynRMS, Ratio, 68);
LUMIRA_AT(rDynRMS, ThresholdType, 72);
static_assert(sizeof(rDynPeak) == 48);
LUMIRA_AT(rDynPeak, Active, 0); LUMIRA_AT(rDynPeak, AutoTimeConstant, 1);
LUMIRA_AT(rDynPeak, Watts, 4); LUMIRA_AT(rDynPeak, Volts, 8);
LUMIRA_AT(rDynPeak, Hold, 16); LUMIRA_AT(rDynPeak, Release, 24);
LUMIRA_AT(rDynPeak, Threshold, 32); LUMIRA_AT(rDynPeak, Knee, 40);
LUMIRA_AT(rDynPeak, ThresholdType, 44);
static_assert(sizeof(rSPKParams) == 40);
LUMIRA_AT(rSPKParams, SPKPower, 0); LUMIRA_AT(rSPKParams, AMPPower, 4);
LUMIRA_AT(rSPKParams, BalancedSGN, 8); LUMIRA_AT(rSPKParams, NAmp, 12);
LUMIRA_AT(rSPKParams, GainLineal, 16); LUMIRA_AT(rSPKParams, GaindB, 24);
LUMIRA_AT(rSPKParams, SPKImpedanceID, 32); LUMIRA_AT(rSPKParams, Bridge, 33);
static_assert(sizeof(rWayType) == 2);
LUMIRA_AT(rWayType, WayType, 0); LUMIRA_AT(rWayType, HasResistor, 1);
#undef LUMIRA_AT

// Number of gains a graphic equaliser of the given TGeqBands ordinal holds;
// -1 for the user-defined set, which has no stored count.
int GeqBandCount(FileEnum bands);

// The number of gains is not stored. It is derived from Bands, so a reader must see Bands before
// it reads any gains.
struct rGeq {
  static constexpr bool kFieldRecord = true;
  FileBool Active{};
  FileEnum GeqType{};  // TGeqType
  FileEnum Bands{};    // TGeqBands; sets the number of gains
  std::vector<double> Gains;

  template <class Io>
  void Fields(Io& io) {
    io(Active);
    io(GeqType);
    io(Bands);
    // Example: Bands holding zeBand_1_2_Octave gives 20, so 20 doubles (160 bytes) follow. User
    // bands, or an unknown ordinal, give -1.
    const int count = GeqBandCount(Bands);
    if (count < 0) {
      io.Fail("graphic equaliser with user-defined bands is not supported");
      // The record stops at the failure and leaves Gains as it was; the failure stays in io's
      // status, which stops the enclosing lists.
      return;
    }
    io.Array(Gains, count, "graphic equaliser bands");
  }
};

struct rPeqs {
  static constexpr bool kFieldRecord = true;
  FileBool Active{};  // not stored: a bank read back is always active
  // Stored as a 32-bit count directly ahead of that many 24-byte rPeq entries.
  int32_t NPeqs{};
  std::vector<rPeq> Peqs;

  template <class Io>
  void Fields(Io& io) {
    // The file has no byte for Active, so a reader sets it and a writer emits nothing for it.
    if constexpr (Io::kReading) Active = 1;
    io(NPeqs);
    io.Array(Peqs, NPeqs, "parametric equalisers");
  }
};

struct rFir {
  static constexpr bool kFieldRecord = true;
  FileBool Active{};
  FileEnum FirType{};  // TFIRType
  int32_t fc1{};
  int32_t fc2{};
  int32_t hplp{};
  FileBool AutoLatency{};
  // It is not in the field list, so a read leaves the caller's value untouched.
  int32_t MaxTaps{};  // not stored: keeps its value across a read
  int32_t UseNTaps{};
  FileBool UseAllTaps{};
  int32_t NMgPoints{};
  int32_t NPhPoints{};
  std::vector<rPeq> MgPoints;  // magnitude design points
  std::vector<rPhPoint> PhPoints;
  rXoverIIR MgXoverHP{};
  rXoverIIR MgXoverLP{};
  std::vector<double> Coefs;  // the first UseNTaps are stored

  template <class Io>
  void Fields(Io& io) {
    io(Active);
    io(FirType);
    io(fc1);
    io(fc2);
    io(hplp);
    io(AutoLatency);
    io(UseNTaps);
    io(UseAllTaps);
    io(NMgPoints);
    io(NPhPoints);
    // In the file, the two magnitude crossovers lie between the magnitude points and the phase
    // points. The field list sets this order, not the order in which the members are declared.
    io.Array(MgPoints, NMgPoints, "magnitude points of a FIR");
    io(MgXoverHP);
    io(MgXoverLP);
    io.Array(PhPoints, NPhPoints, "phase points of a FIR");
    // The writer stores only the first UseNTaps coefficients and refuses a negative count or one
    // larger than Coefs. The reader sizes Coefs to exactly UseNTaps. Example: 1024 coefficients
    // with UseNTaps 512 write 4096 bytes and read back as 512 entries.
    io.Prefix(Coefs, UseNTaps, "taps of a FIR");
  }
};

// Multiband dynamics: crossover pairs between the ways (stored only when
// there is more than one way), then one dynamics record per way.
template <class DynRecord>
struct MultibandDynamics {
  static constexpr bool kFieldRecord = true;
  int32_t NWays{};
  std::vector<rXoverPair> Xover;
  std::vector<DynRecord> Dyn;

  template <class Io>
  void Fields(Io& io) {
    io(NWays);
    // NWays crossover pairs are stored, not NWays minus one: with 3 ways that is 96 bytes of
    // pairs, then 3 dynamics records. When NWays is 1 or less, Xover is neither read nor written,
    // so on a read it keeps its previous value.
    if (NWays > 1) io.Array(Xover, NWays, "crossovers between ways");
    io.Array(Dyn, NWays, "ways of a dynamics");
  }
};
using rMDynRMS = MultibandDynamics<rDynRMS>;
using rMDynPeak = MultibandDynamics<rDynPeak>;

struct rMeasureSystem {
  static constexpr bool kFieldRecord = true;
  FileEnum MeaSystem{};  // TMeasureSystemBrand
  int32_t NPoints{};
  double ReferenceSpl{};
  std::vector<int32_t> Frequencies;  // Hz
  std::vector<double> ResponseMgdB;
  std::vector<double> ResponsePhRad;
  std::vector<double> ResponsePhUnWrappedRad;

  template <class Io>
  void Fields(Io& io) {
    io(MeaSystem);
    io(NPoints);
    io(ReferenceSpl);
    // All four tables share NPoints. The frequencies are 32-bit integers and the rest are doubles,
    // so 100 points take 400 + 3 × 800 = 2800 bytes. Each table is checked against the bytes left
    // before it is sized.
    io.Array(Frequencies, NPoints, "points of a measured response");
    io.Array(ResponseMgdB, NPoints, "points of a measured response");
    io.Array(ResponsePhRad, NPoints, "points of a measured response");
    io.Array(ResponsePhUnWrappedRad, NPoints, "points of a measured response");
  }
};

// Codecs at the running position; each returns the bytes handled and
// leaves any failure in the reader's or writer's status.
inline constexpr size_t kChannelNameLength = 6;

// A channel name always takes kChannelNameLength + 1 bytes (7): a length byte, then the text cut
// or space-padded.
int64_t WriteShortName(ByteWriter& out, std::string_view name);
int64_t ReadShortName(ByteReader& in, std::string& name);
int64_t WriteDelay(ByteWriter& out, int32_t delay);
int64_t ReadDelay(ByteReader& in, int32_t& delay);

// Each pair calls WriteRecord/ReadRecord. Both fixed-size and field-list records therefore share
// one path, and a read failure is left in the reader instead of being returned.
inline int64_t WriteWayType(ByteWriter& o, const rWayType& r) { return WriteRecord(o, r); }
inline int64_t ReadWayType(ByteReader& i, rWayType& r) { return ReadRecord(i, r); }
inline int64_t WriteGain(ByteWriter& o, const rGain& r) { return WriteRecord(o, r); }
inline int64_t ReadGain(ByteReader& i, rGain& r) { return ReadRecord(i, r); }
inline int64_t WriteGeq(ByteWriter& o, const rGeq& r) { return WriteRecord(o, r); }
inline int64_t ReadGeq(ByteReader& i, rGeq& r) { return ReadRecord(i, r); }
inline int64_t WritePeqs(ByteWriter& o, const rPeqs& r) { return WriteRecord(o, r); }
inline int64_t ReadPeqs(ByteReader& i, rPeqs& r) { return ReadRecord(i, r); }
inline int64_t WritePeq(ByteWriter& o, const rPeq& r) { return WriteRecord(o, r); }
inline int64_t ReadPeq(ByteReader& i, rPeq& r) { return ReadRecord(i, r); }
inline int64_t WriteAirComp(ByteWriter& o, const rAirComp& r) { return WriteRecord(o, r); }
inline int64_t ReadAirComp(ByteReader& i, rAirComp& r) { return ReadRecord(i, r); }
inline int64_t WriteFir(ByteWriter& o, const rFir& r) { return WriteRecord(o, r); }
inline int64_t ReadFir(ByteReader& i, rFir& r) { return ReadRecord(i, r); }
inline int64_t WritePhPoint(ByteWriter& o, const rPhPoint& r) { return WriteRecord(o, r); }
inline int64_t ReadPhPoint(ByteReader& i, rPhPoint& r) { return ReadRecord(i, r); }
inline int64_t WriteXoverIIR(ByteWriter& o, const rXoverIIR& r) { return WriteRecord(o, r); }
inline int64_t ReadXoverIIR(ByteReader& i, rXoverIIR& r) { return ReadRecord(i, r); }
inline int64_t WriteDynRMS(ByteWriter& o, const rDynRMS& r) { return WriteRecord(o, r); }
inline int64_t ReadDynRMS(ByteReader& i, rDynRMS& r) { return ReadRecord(i, r); }
inline int64_t WriteMDynRMS(ByteWriter& o, const rMDynRMS& r) { return WriteRecord(o, r); }
inline int64_t ReadMDynRMS(ByteReader& i, rMDynRMS& r) { return ReadRecord(i, r); }
inline int64_t WriteDynPeak(ByteWriter& o, const rDynPeak& r) { return WriteRecord(o, r); }
inline int64_t ReadDynPeak(ByteReader& i, rDynPeak& r) { return ReadRecord(i, r); }
inline int64_t WriteMDynPeak(ByteWriter& o, const rMDynPeak& r) { return WriteRecord(o, r); }
inline int64_t ReadMDynPeak(ByteReader& i, rMDynPeak& r) { return ReadRecord(i, r); }
inline int64_t WriteSPKParams(ByteWriter& o, const rSPKParams& r) { return WriteRecord(o, r); }
inline int64_t ReadSPKParams(ByteReader& i, rSPKParams& r) { return ReadRecord(i, r); }
inline int64_t WriteMeasureSystem(ByteWriter& o, const rMeasureSystem& r) { return WriteRecord(o, r); }
inline int64_t ReadMeasureSystem(ByteReader& i, rMeasureSystem& r) { return ReadRecord(i, r); }

}  // namespace lumira
