#pragma once
// One FIR filter of a source's DSP chain: its taps, the design type that
// computes them and the design target (an equaliser bank and two crossovers
// for the magnitude, a row of phase points for the phase, or a magnitude
// and phase given point by point for the external type).
//
// The target is sampled on two grids: the FIR grid (Trunc(N/2) bins up to
// half the sample rate) and the shared fine grid (24000 bins). An inactive
// FIR passes the signal unchanged whatever its arrays hold.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dsp/complex.h"
#include "dsp/dsp_space.h"
#include "dsp/fir_fine_grid.h"
#include "dsp/fir_types.h"
#include "dsp/fr_ph_point.h"
#include "dsp/peqs.h"
#include "dsp/xover_iir.h"
#include "platform/interface_links.h"

namespace lumira {

class TMeasureSystem;

class TFIR {
public:
  // Largest tap count accepted (a larger request, e.g. from a damaged
  // record, is limited to it).
  static constexpr int kMaxTaps = 1 << 16;
  // Largest number of phase points accepted.
  static constexpr int kMaxPhPoints = 256;

  // 255 taps, custom type, inactive, default target. The grid is not owned
  // and must outlive the FIR.
  explicit TFIR(const TDSPSpace* dspSpace);
  TFIR(const TFIR&) = delete;
  TFIR& operator=(const TFIR&) = delete;
  ~TFIR();

  // Every setting, target and tap back to its default.
  void Reset();
  void ResetExtenalCoef();
  // The equaliser bank back to its default placement, then a new design
  // without a new phase reference.
  void ResetPeqs();
  // The tap the response uses: the unit impulse when inactive, 0 at or
  // beyond MaxTaps.
  double Coef(int tap) const;
  // Recomputes the taps for the current type.
  void CalcFir(bool calcRefMg, bool calcRefPh);

  TFIRType FirType() const { return FFirType; }
  void SetFirType(TFIRType value);
  int MaxTaps() const { return FNMaxTaps; }
  void SetMaxTaps(int value);
  int MgPoints() const { return FMgPoints; }
  void SetMgPoints(int value);
  int PhPoints() const { return FPhPoints; }
  // Replaces every phase point (counts <= 0 are ignored). Holders of a
  // point resolve it again by number through PhasePoint().
  void SetPhPoints(int value);
  void SetPhSegments(int value) { FphSegments = value; }
  int UseNTaps() const;
  void SetUseNTaps(int value);
  bool UseAllTaps() const { return FUseAllTaps; }
  void SetUseAllTaps(bool value);
  int MinUsableFreq() const { return FMinUsableFreq; }
  int MinUsablePhFreq() const { return FMinUsablePhFreq; }
  double KBAlpha() const { return FKBAlpha; }
  void SetKBAlpha(double value);
  int FixedLatency() const { return FFixedLatency; }
  void SetFixedLatency(int value) { FFixedLatency = value; }

  // Phase point `index`, or nullptr when there is none.
  TFrPhPoint* PhasePoint(int index);
  const TFrPhPoint* PhasePoint(int index) const;

  // Designs external taps from a target given point by point (ascending
  // frequencies in Hz; magnitude in dB unless isLineal, phase in degrees
  // unless isRadSeg). The type becomes zetfFExternCoefs.
  void ConvertToCoefs(std::span<const int> freqRef, std::span<const double> mgRef,
                      std::span<const double> phRef, bool isLineal, bool isRadSeg);
  // Linear magnitude and phase (radians) of the taps at every main-grid
  // point; the vectors are resized to the grid.
  void CalcResponseLineal(std::vector<double>& grafLinIn, std::vector<double>& grafPhin) const;
  // The same in dB (|dB| < 0.1 written as 0).
  void CalcResponse(std::vector<double>& grafdBin, std::vector<double>& grafPhin) const;
  // dB as CalcResponse; the phase unwrapped with the latency taken out.
  void CalcResponseUnWrapped(std::vector<double>& grafdBin, std::vector<double>& grafPhin) const;
  // (sum Coef(n) cos(w n), sum Coef(n) sin(w n)): the conjugate of H.
  void CalcResponseComplex(std::vector<Complex>& graf) const;
  // 20 log10 |H| at one main-grid point (|x| < 0.001 written as 0).
  double CalculaHw_ph_FIR_pto(int punto) const;
  // The same responses from the plain sums, for checking the fast forms.
  void CalcResponseLinealDirect(std::vector<double>& grafLinIn, std::vector<double>& grafPhin) const;

  void ResetPhase();
  void FullCalculate();
  // FIR-grid bin of a whole frequency (clamped to the main grid's range).
  int FreqToFirRef(int value) const;
  // Latency in samples (0 when inactive; for external taps the index of
  // the largest |tap|, which is also stored), in ms, and as text.
  double SamplesLatency() const;
  double Latency() const;
  std::string sLatency() const;
  int SampleRate() const { return FDSPSpace->iSampleRate(); }

  // External taps from an array or a text file of one value per line (or
  // the lines of such a file already read).
  TZeDspResult LoadCoefFromArray(std::span<const double> source, int nSourceCoef);
  TZeDspResult LoadCoefFile(const std::string& sFile);
  TZeDspResult LoadCoefLines(const std::vector<std::string>& lines);
  void SetExternalCoef(int tap, double value);

  // Automatic equalisation against MeasureData (nothing without one).
  void SmoothResponse(double smooth, std::span<const double> responseMg);
  double AutoEq(bool autoMg, bool autoPh, int useNPoints);

  // Read access to the state the designs produce.
  const std::vector<double>& DesignedCoefs() const { return FCoef; }
  const std::vector<double>& ExternalCoefs() const { return FExternalCoef; }
  int NExternalCoef() const { return FNExternalCoef; }
  double DesignLatency() const { return FLatency; }
  double ExternalLatency() const { return FExternalLatency; }
  bool RefMgBypass() const { return FRefMgBypass; }
  bool RefPhBypass() const { return FRefPhBypass; }
  const std::vector<double>& ReferenceMg() const { return FReferenceMg; }
  const std::vector<double>& ReferencePh() const { return FReferencePh; }
  // The fine grid's reference: flat (the grid's own arrays) until the FIR
  // designs on that grid, which gives it arrays of its own.
  const std::vector<double>& HiResRefMg() const;
  const std::vector<double>& HiResRefPh() const;
  const std::vector<int>& FreqDrawFIR() const { return FFreqDrawFIR; }
  const std::vector<double>& HanningWindow() const { return FHanning_Window; }
  const std::vector<double>& HammingWindow() const { return FHamming_Window; }
  const std::vector<double>& BlackmanWindow() const { return FBlackman_Window; }
  const std::vector<double>& BlackmanHarrisWindow() const { return FBlackmanHarris_Window; }
  const std::vector<double>& KaiserBesselWindow() const { return FKaiserBessel_Window; }
  const FirFineGrid& FineGrid() const { return *FHiResDSPSpace; }
  const TDSPSpace* DSPSpace() const { return FDSPSpace; }

  int fc1 = 1000;  // first cut-off of the windowed designs, Hz
  int fc2 = 5000;  // second cut-off, Hz
  int hplp = 0;    // 0 low-pass, 1 high-pass, 2 band-pass
  bool AutoLatency = false;  // kept for stored settings; nothing reads it
  bool Calculando = false;   // true while CalcFir runs
  bool Active = false;       // false: the FIR passes the signal unchanged
  TPeqs PeqMg;
  std::vector<std::unique_ptr<TFrPhPoint>> PhasePoints;
  TXoverIIR XoverHpMg;
  TXoverIIR XoverLpMg;
  TMeasureSystem* MeasureData = nullptr;  // not owned
  std::vector<double> FAEQSMA;
  IEditorFrame* GraphicalInterface = nullptr;  // editor back-link, not owned

private:
  // Target placement.
  void CalcMinUsableFreq();
  void ResetMgPoints();
  void ResetPhPoints();
  // Grids and windows.
  void CalcWindows();
  void CalcKaiserBesselWindow();
  void CalcFirGrid();
  void CalcFreqToFirRef();
  void CalcLowLatencyWindow(int latency);
  void AttachMainSpace();
  void AttachHiResSpace();
  void PointTargetAt(const TDSPSpace* space);
  // References and designs.
  void CalcReferenceMg();
  void CalcReferencePh();
  void SetBypassCoefs();
  void CalculaFIRWindowed();
  void CalculaFIRCustom(bool calcRefMg, bool calcRefPh);
  void CalculaFIRCustomLowLatency(bool calcRefMg, bool calcRefPh);
  void ResizeTapArrays();
  // Coef of the first `count` taps.
  std::vector<double> ResponseTaps(int count) const;
  void ResponseAtGrid(std::vector<Complex>& h) const;
  // Automatic equalisation steps.
  void CalcAutoEqRange();
  void CalcAutoEqLevel(std::span<const double> response);
  double AutoEqError(std::span<const double> a, std::span<const double> b) const;
  void AutoEqMg(int useNPoints);
  void AutoEqPh(int useNPoints);
  void CalcPhPointsResponse(std::vector<double>& out) const;
  void XoverResponses(std::vector<double>& hp, std::vector<double>& lp) const;

  const TDSPSpace* FDSPSpace;
  std::shared_ptr<const FirFineGrid> FHiResDSPSpace;
  TFIRType FFirType = TFIRType::zetfFCustom;
  int FNMaxTaps = 0;
  int FMgPoints = 10;
  int FPhPoints = 0;
  int FphSegments = 10;
  std::vector<double> FReferenceMg;
  std::vector<double> FHiResRefMg;
  std::vector<double> FReferencePh;
  std::vector<double> FHiResRefPh;
  bool FRefMgBypass = true;
  bool FRefPhBypass = true;
  std::vector<double> FCoef;
  std::vector<double> FExternalCoef;
  int FNCoef = 0;
  bool FUseAllTaps = true;
  int FNExternalCoef = 0;
  double FLatency = 0.0;
  mutable double FExternalLatency = 0.0;  // also refreshed by SamplesLatency
  int FMinUsableFreq = 0;
  int FMinUsablePhFreq = 0;
  std::vector<Complex> HwzFIR;
  std::vector<double> HwdibuFIR;
  // What FreqToFirRef was set up for: the grid's top frequency, the bins
  // and their spacing in hertz.
  int FFirRefTop = 0;
  int FFirRefBins = 0;
  double FFirRefStep = 0.0;
  std::vector<int> FFreqDrawFIR;
  std::vector<double> FHanning_Window;
  std::vector<double> FHamming_Window;
  std::vector<double> FBlackman_Window;
  std::vector<double> FBlackmanHarris_Window;
  std::vector<double> FKaiserBessel_Window;
  double FKBAlpha = 1.0;
  int FAEQFreqMax = 0;
  int FAEQFreqMin = 0;
  double FAEQLevelAverage = 0.0;
  int FEqMgPoints = 0;
  int FEqPhPoints = 0;
  double FInfluenceMgLevel = -20.0;
  double FCalMinMg = 1.0;
  double FCalMinPh = 10.0;
  bool FAutoEqXover = false;
  double FInfluenceAutoXover = -6.0;
  int FFixedLatency = 0;
};

}  // namespace lumira
