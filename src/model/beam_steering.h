#pragma once
// Beam-steering columns: a column (TBeamContainer) is a cluster of column
// cabinets stacked vertically; each of its beams (TSingleBeam) drives a
// contiguous share of the column's sources through an FIR per source,
// delaying them to steer and open the beam (and, with lobe optimisation,
// low-passing and attenuating the outer sources). The designed responses
// go into the source points, where the map and microphone code read them.
//
// Interface thread only; a redesign pauses the project's workers first and
// designs the sources on threads of its own, joined before it returns.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dsp/fir.h"
#include "model/cluster.h"
#include "model/model_enums.h"
#include "model/source_point.h"
#include "platform/interface_links.h"
#include "scene/ze_control3d.h"

namespace lumira {

class TAcousticProject;
class TBeamContainer;
class TDSPSpace;
class TMappingZone;
class TPhysicalSpace;
struct TAxisRay;
class TZoneTargets;

// Largest steering angle, in degrees either way: the steering delay grows
// with tan(angle) and has no finite value at 90 degrees.
inline constexpr float kMaxBeamSteerDegrees = 89.0f;
// Largest curvature (opening) angle, in degrees either way (its half-angle
// tangent must stay finite).
inline constexpr float kMaxBeamCurvatureDegrees = 178.0f;
inline constexpr long kMaxBeamDelaySamples = 1L << 24;

// Per-source design of one beam, before the FIR stages are built from it.
struct TBeamDesign {
  std::vector<long> Delay;     // samples
  std::vector<int> CutHz;      // low-pass cut-off of the lobe shaping
  std::vector<double> GainDB;  // attenuation of the lobe shaping
};

// The delays, cut-offs and gains of a beam of nSources sources spaced
// separation metres apart (angles in degrees, already within the limits).
// Without a positive separation there is no lobe shaping (every cut-off
// 24000 Hz, every gain 0 dB); delays that would not fit the sample count
// are limited to +-kMaxBeamDelaySamples.
TBeamDesign DesignBeam(int nSources, double separation, float angle, float curvatureAngle,
                       double secondsPerSample, double speedOfSound);

// How many beam designs the process has made so far (each stamps its
// sources with the next number).
uint64_t BeamDesignsMade();

class TSingleBeam : public TZeControl3D {
public:
  TSingleBeam(TPhysicalSpace& physicalSpace, TAcousticProject& owner);
  ~TSingleBeam() override;
  TSingleBeam(const TSingleBeam&) = delete;
  TSingleBeam& operator=(const TSingleBeam&) = delete;
  std::string_view ClassName() const override { return "TSingleBeam"; }

  // Releases the FIR stages and the cabinet list.
  void FreeClass();

  // False (nothing changed) for a cabinet whose model has fewer than two
  // sources: such a model has no source spacing and cannot steer.
  bool AddCabinetToBeam(TCabinet& cabinet);
  // Takes a cabinet out of the beam (a cabinet being released).
  void RemoveCabinet(const TCabinet& cabinet);
  // Designs each source's stage and writes its response into the source,
  // unless the last design was made from the same inputs and every source
  // still holds its response: the design depends on the column's own
  // geometry only, so a column moved or turned keeps its filters.
  void CalcBeamProcess();
  // Takes the responses of the current design of a beam of the project
  // that this beam would design the same from its own sources (a column
  // copied, or read like another): false, and nothing changed, when there
  // is none.
  bool TakeSameDesign();
  // Where the beam's axis (from its emission point, steered by Angle in
  // the column's frame) meets the zones, while the project's hit points are
  // on. An inactive beam has no axis: its hit point is cleared.
  void CalcHitPoint();
  void CalcHitPoint(const TZoneTargets& targets);
  int NCabinets() const { return static_cast<int>(CabinetList.size()); }

  // Angles in degrees; non-finite values are refused and the rest clamped
  // to the limits above.
  float Angle() const { return FAngle; }
  void SetAngle(float value);
  float CurvatureAngle() const { return FCurvatureAngle; }
  void SetCurvatureAngle(float value);
  bool LobesOptimize() const { return FLobesOptimize; }
  void SetLobesOptimize(bool value);
  double Alpha() const { return FAlpha; }  // stored only
  void SetAlpha(double value);
  int NSources() const { return FNSources; }
  void SetNSources(int value);
  bool Active() const { return FActive; }
  void SetActive(bool value);
  double SourceSeparation() const { return FSourceSeparation; }
  int FIRTapsPerSource() const { return FFIRTapsPerSource; }
  TBeamProcessType BeamProcessType() const { return FBeamProcessType; }
  // Stored values (the column copies them from the model; the file
  // readers restore them).
  int FFIRTapsPerSource = 0;
  TBeamProcessType FBeamProcessType = TBeamProcessType::zeaFIRProcess;

  const TDSPSpace* DSPSpace = nullptr;
  std::vector<TCabinet*> CabinetList;  // not owned
  int NumberID = 0;
  // The FIR stage each source's response is designed on in turn (the
  // responses stay in the source points); none for the other process
  // types. One stage, not one per source: a stage holds its taps, windows
  // and fine-grid arrays, which thousands of sources would each carry.
  std::unique_ptr<TFIR> FIRStage;
  std::vector<TSourcePoint*> pSourcePoints;  // not owned
  double BeamFIRSampleLatency = 0;
  TPoint3D EmisionPoint;
  IEditorFrame* GraphicalInterface = nullptr;
  TBeamContainer* MyBeamContainer = nullptr;
  std::string Name;
  TMappingZone* HitPointZoneThrow = nullptr;
  TVector3D HitPointLocalThrow;
  TVector3D HitPointAbsThrow;

private:
  // Its axis in the column's frame; none while inactive.
  std::optional<TAxisRay> SteeredAxis() const;
  // Everything a design reads besides the sources it writes to.
  struct TDesignInputs {
    int NSources = 0;
    double Separation = 0;
    float Angle = 0;
    float CurvatureAngle = 0;
    bool LobesOptimize = false;
    const TDSPSpace* Space = nullptr;
    int SampleRate = 0;
    double SecondsPerSample = 0;
    std::vector<int> Freqs;
    double SpeedOfSound = 0;
    int Taps = 0;  // of the stage as made (its used count follows the design)
    double Latency = 0;
    bool operator==(const TDesignInputs&) const = default;
  };
  TDesignInputs DesignInputs() const;
  // Stages besides the beam's own for a design of `sources` sources shared
  // among threads (none when the parallel loops are off).
  std::vector<std::unique_ptr<TFIR>> HelperStages(size_t sources) const;
  bool DesignCurrent(const TDesignInputs& inputs) const;
  bool TakeDesignOf(const TSingleBeam& other, const TDesignInputs& inputs);

  template <typename T>
  void SetAndRedesign(T& field, T value);
  void Redesign();
  // Writes each source's response of `design`, with the sources shared
  // among threads.
  void DesignSources(const TBeamDesign& design);
  void DesignStage(TFIR& fir, long delay, int cutHz, double gainDB, const std::vector<int>& freqs);
  void NotifyChanged();

  TPhysicalSpace& FPhysicalSpace;
  TAcousticProject& FMyAcousticProject;
  float FAngle = 0;
  float FCurvatureAngle = 0;
  bool FLobesOptimize = false;
  int FNSources = 0;
  double FSourceSeparation = 0;
  bool FActive = true;
  double FAlpha = 50;
  // The inputs of the last design and the serial it stamped its sources
  // with (none: the next call designs).
  std::optional<TDesignInputs> FDesigned;
  uint64_t FDesignSerial = 0;
};

class TBeamContainer : public TCluster {
public:
  TBeamContainer(TPhysicalSpace& physicalSpace, TAcousticProject& owner, std::shared_ptr<TCabModel> model,
                 TCabPlacement placement);
  ~TBeamContainer() override;
  std::string_view ClassName() const override { return "TBeamContainer"; }

  void FreeClass() override;
  // The cabinets and the beams.
  std::vector<TControl3D*> FreedWithGroup() const override;
  // The new beam, or nullptr when the column has MaxSingleBeams beams
  // already or its model has fewer than two sources.
  TSingleBeam* AddSingleBeam();
  void AssignSourcesOnBeams();
  void CalcBeamEmisionPoints();
  void MatrixChanged() override;

  int TotalSources();
  int MaxSingleBeams() { return TotalSources() / 6; }
  int FIRTapsPerSource() const { return FFIRTapsPerSource; }
  void SetFIRTapsPerSource(int value);
  void SetQuantityV(int value) override;

  // While a column is read whole (its beams added and set one by one), no
  // beam designs its stages; AssignSourcesOnBeams after it designs each
  // beam once.
  bool DesignsHeld() const { return FDesignsHeld; }
  void SetDesignsHeld(bool value) { FDesignsHeld = value; }
  // Ends a hold: shares the sources out, lets each beam take the design of
  // a like beam of the project, and designs the others once.
  void ReleaseDesigns();

  int FTotalSources = 0;
  const TDSPSpace* DSPSpace = nullptr;  // not owned
  std::vector<TSingleBeam*> SingleBeams;  // children of the column in the scene

protected:
  void ReleaseCabinet(TCabinet* cabinet) override;

private:
  void JoinBeams(TCabinet& cabinet);

  int FFIRTapsPerSource = 0;
  bool FDesignsHeld = false;
};

// Holds a column's designs while it is built beam by beam (read from a file,
// copied); at the end the sources are shared out and each beam is designed
// once, not once per beam added or value set.
class TBeamDesignsHeld {
public:
  explicit TBeamDesignsHeld(TBeamContainer& column) : FColumn(column) { FColumn.SetDesignsHeld(true); }
  ~TBeamDesignsHeld() { FColumn.ReleaseDesigns(); }
  TBeamDesignsHeld(const TBeamDesignsHeld&) = delete;
  TBeamDesignsHeld& operator=(const TBeamDesignsHeld&) = delete;

private:
  TBeamContainer& FColumn;
};

}  // namespace lumira
