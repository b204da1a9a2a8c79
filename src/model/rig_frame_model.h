#pragma once
// Library description of a rigging frame of a line array.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/model_enums.h"

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;

class TRigFrameModel {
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

  const std::string& Manufacturer() const { return FManufacturer; }
  void SetManufacturer(std::string v) { FManufacturer = std::move(v); }
  const std::string& SerieName() const { return FSerieName; }
  void SetSerieName(std::string v) { FSerieName = std::move(v); }
  const std::string& ModelName() const { return FModelName; }
  void SetModelName(std::string v) { FModelName = std::move(v); }
  const std::string& VariantName() const { return FVariantName; }
  void SetVariantName(std::string v) { FVariantName = std::move(v); }
  uint8_t ModelUpdateVersion() const { return FModelUpdateVersion; }
  void SetModelUpdateVersion(uint8_t v) { FModelUpdateVersion = v; }

  double GravityCenterXm() const { return FGravityCenterXm; }
  double GravityCenterYm() const { return FGravityCenterYm; }
  double GravityCenterZm() const { return FGravityCenterZm; }
  void SetGravityCenterXm(double v) { FGravityCenterXm = v; }
  void SetGravityCenterYm(double v) { FGravityCenterYm = v; }
  void SetGravityCenterZm(double v) { FGravityCenterZm = v; }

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

  const TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }
  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }

  std::vector<TPickPoint> PickPoints;
  TRiggingType RiggingType = TRiggingType::zeaFly;
  std::string FileName;
  double Weight = 0;
  double MaxSupportWeight = 0;
  double Width = 0;
  double Height = 0;
  double Depth = 0;
  void* Object3D = nullptr;  // interface's 3D object; not owned
  int ModelID = 0;
  TPickPointType PickPointType = TPickPointType::zeaFixedPoint;
  bool IsForTopHatUp = false;
  bool IsForTopHatDown = false;

private:
  const TPhysicalSpace& FPhysicalSpace;
  TAcousticProject* FMyAcousticProject;
  std::string FManufacturer;
  std::string FSerieName;
  std::string FModelName;
  std::string FVariantName;
  uint8_t FModelUpdateVersion = 1;
  double FGravityCenterXm = 0, FGravityCenterYm = 0, FGravityCenterZm = 0;
  double FFrontTopAnchorPointXm = 0, FFrontTopAnchorPointYm = 0, FFrontTopAnchorPointZm = 0;
  double FFrontBotAnchorPointXm = 0, FFrontBotAnchorPointYm = 0, FFrontBotAnchorPointZm = 0;
  double FBackTopAnchorPointXm = 0, FBackTopAnchorPointYm = 0, FBackTopAnchorPointZm = 0;
  double FBackBotAnchorPointXm = 0, FBackBotAnchorPointYm = 0, FBackBotAnchorPointZm = 0;
};

}  // namespace lumira
