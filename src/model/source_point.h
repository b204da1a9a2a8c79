#pragma once
// One acoustic source: its place and orientation relative to the cabinet's
// source carrier, its polar set and its beam-forming response.
//
// A model keeps one template per source (no cabinet); a placed cabinet
// creates its own copies. The scene-object side (parenting under the
// cabinet's carrier, rotation notifications, absolute position) joins with
// the placed cabinets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/interface_links.h"

namespace lumira {

class TAcousticProject;
class TCabinet;
class TDSPSpace;
class TPhysicalSpace;

struct TBeamDesignStamp {
  uint64_t Serial = 0;  // 0: no design wrote the response
  size_t Index = 0;
  bool operator==(const TBeamDesignStamp&) const = default;
};

class TSourcePoint {
public:
  TSourcePoint(const TDSPSpace* dspSpace, const TPhysicalSpace& physicalSpace,
               TAcousticProject* owner, TCabinet* cabinet);
  TSourcePoint(const TSourcePoint&) = delete;
  TSourcePoint& operator=(const TSourcePoint&) = delete;

  bool Active() const { return FActive; }
  void SetActive(bool value) { FActive = value; }

  // Metres relative to the carrier; the pixel twins follow the cell size.
  double XmRel() const { return FXmRel; }
  double YmRel() const { return FYmRel; }
  double ZmRel() const { return FZmRel; }
  void SetXmRel(double value);
  void SetYmRel(double value);
  void SetZmRel(double value);
  double XpRel() const { return FXpRel; }
  double YpRel() const { return FYpRel; }
  double ZpRel() const { return FZpRel; }
  // Recomputes the pixel twins after a cell-size change.
  void RecalcPixelsRel();

  double RotationRadRelX() const { return FRotationRadRelX; }
  double RotationRadRelY() const { return FRotationRadRelY; }
  double RotationRadRelZ() const { return FRotationRadRelZ; }
  void SetRotationRadRelX(double value) { FRotationRadRelX = value; }
  void SetRotationRadRelY(double value) { FRotationRadRelY = value; }
  void SetRotationRadRelZ(double value) { FRotationRadRelZ = value; }

  double SpeakerInchesSize() const { return FSpeakerInchesSize; }
  void SetSpeakerInchesSize(double value) { FSpeakerInchesSize = value; }

  // Sizes the beam-forming response to the grid: magnitude 1, phase 0.
  void ResetBeamFIRResponse();

  const TDSPSpace* DSPSpace() const { return FDSPSpace; }
  const TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }
  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }
  TCabinet* MyCabinet() const { return FMyCabinet; }

  // Absolute placement, written by the owning cabinet's scene node when the
  // cabinet moves: map pixels (Y counts upward) and radians.
  double XpixAbs = 0, YpixAbs = 0, ZpixAbs = 0;
  double AbsoluteRotationRadX = 0, AbsoluteRotationRadY = 0, AbsoluteRotationRadZ = 0;

  int PolarID = 0;  // polar set of the model this source uses
  std::string SourceName;
  IEditorFrame* GraphicalInterface = nullptr;  // editor frame, set by the interface
  std::vector<double> BeamFIRResponseMg;  // linear, one per grid frequency
  std::vector<double> BeamFIRResponsePh;  // radians
  // Which beam design wrote the response, and as which of its sources: a
  // beam that would design the same again finds its own stamp here.
  TBeamDesignStamp BeamDesignStamp;

private:
  const TDSPSpace* FDSPSpace;
  const TPhysicalSpace& FPhysicalSpace;
  TAcousticProject* FMyAcousticProject;
  TCabinet* FMyCabinet;
  bool FActive = true;
  double FXmRel = 0;
  double FYmRel = 0;
  double FZmRel = 0;
  double FXpRel = 0;
  double FYpRel = 0;
  double FZpRel = 0;
  double FRotationRadRelX = 0;
  double FRotationRadRelY = 0;
  double FRotationRadRelZ = 0;
  double FSpeakerInchesSize = 3;
};

}  // namespace lumira
