#pragma once
// Library description of a rigging frame of a line array.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/library_model_base.h"
#include "model/model_enums.h"
#include "platform/interface_links.h"

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;

class TRigFrameModel : public TLibraryModelBase {
public:
  // A pick point of the frame (metres, single precision as in the file).
  struct TPickPoint {
    float X = 0;
    float Y = 0;
    float Z = 0;
  };

  TRigFrameModel(const TPhysicalSpace& physicalSpace, TAcousticProject* owner);

  int NPickPoints() const { return static_cast<int>(PickPoints.size()); }
  // Negative counts are ignored.
  void SetNPickPoints(int value);
  // The pick points the adapters of a frame flown from two motors are fixed
  // at: the front one at "3 - 1", the rear one at the last point and the
  // one two before it ("8 - 6" on eight points).
  static std::string FrontAdapterPickPoints() { return "3 - 1"; }
  std::string RearAdapterPickPoints() const;


  double FrontTopAnchorPointXm() const { return FFrontTopAnchorPointXm; }
  double FrontTopAnchorPointYm() const { return FFrontTopAnchorPointYm; }
  double FrontTopAnchorPointZm() const { return FFrontTopAnchorPointZm; }
  double FrontBotAnchorPointXm() const { return FFrontBotAnchorPointXm; }
  double FrontBotAnchorPointYm() const { return FFrontBotAnchorPointYm; }
  double FrontBotAnchorPointZm() const { return FFrontBotAnchorPointZm; }
  double BackTopAnchorPointXm() const { return FBackTopAnchorPointXm; }
  double BackTopAnchorPointYm() const { return FBackTopAnchorPointYm; }
  double BackTopAnchorPointZm() const { return FBackTopAnchorPointZm; }
  double BackBotAnchorPointXm() const { return FBackBotAnchorPointXm; }
  double BackBotAnchorPointYm() const { return FBackBotAnchorPointYm; }
  double BackBotAnchorPointZm() const { return FBackBotAnchorPointZm; }
  void SetFrontTopAnchorPointXm(double v) { FFrontTopAnchorPointXm = v; }
  void SetFrontTopAnchorPointYm(double v) { FFrontTopAnchorPointYm = v; }
  void SetFrontTopAnchorPointZm(double v) { FFrontTopAnchorPointZm = v; }
  void SetFrontBotAnchorPointXm(double v) { FFrontBotAnchorPointXm = v; }
  void SetFrontBotAnchorPointYm(double v) { FFrontBotAnchorPointYm = v; }
  void SetFrontBotAnchorPointZm(double v) { FFrontBotAnchorPointZm = v; }
  void SetBackTopAnchorPointXm(double v) { FBackTopAnchorPointXm = v; }
  void SetBackTopAnchorPointYm(double v) { FBackTopAnchorPointYm = v; }
  void SetBackTopAnchorPointZm(double v) { FBackTopAnchorPointZm = v; }
  void SetBackBotAnchorPointXm(double v) { FBackBotAnchorPointXm = v; }
  void SetBackBotAnchorPointYm(double v) { FBackBotAnchorPointYm = v; }
  void SetBackBotAnchorPointZm(double v) { FBackBotAnchorPointZm = v; }


  std::vector<TPickPoint> PickPoints;
  TRiggingType RiggingType = TRiggingType::zeaFly;
  std::string FileName;
  double Weight = 0;
  double MaxSupportWeight = 0;
  double Width = 0;
  double Height = 0;
  double Depth = 0;
  TModel3D* Object3D = nullptr;  // interface's 3D object; not owned
  int ModelID = 0;
  TPickPointType PickPointType = TPickPointType::zeaFixedPoint;
  bool IsForTopHatUp = false;
  bool IsForTopHatDown = false;

private:
  double FFrontTopAnchorPointXm = 0, FFrontTopAnchorPointYm = 0, FFrontTopAnchorPointZm = 0;
  double FFrontBotAnchorPointXm = 0, FFrontBotAnchorPointYm = 0, FFrontBotAnchorPointZm = 0;
  double FBackTopAnchorPointXm = 0, FBackTopAnchorPointYm = 0, FBackTopAnchorPointZm = 0;
  double FBackBotAnchorPointXm = 0, FBackBotAnchorPointYm = 0, FBackBotAnchorPointZm = 0;
};

}  // namespace lumira
