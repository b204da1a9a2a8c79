#pragma once
// A surface material: thickness and, per selectable frequency, an
// absorption loss and a transmission loss.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/interface_links.h"

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;

class TAcousticMaterial {
public:
  // The loss arrays get one 0 per entry of the space's FreqsNormalized as
  // it is now; they do not follow later changes of that list.
  TAcousticMaterial(const TPhysicalSpace& physicalSpace, TAcousticProject* owner);
  TAcousticMaterial(const TAcousticMaterial&) = delete;
  TAcousticMaterial& operator=(const TAcousticMaterial&) = delete;

  const TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }
  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }

  std::string MaterialName;
  int32_t NumberID = 0;
  float Thickness = 0.02f;  // m
  std::vector<TControl3D*> ObjListInMaterial;  // scene objects made of it (not owned)
  std::vector<double> AbsorptionLossdB;
  std::vector<double> TransmissionLossdB;

private:
  const TPhysicalSpace& FPhysicalSpace;
  TAcousticProject* FMyAcousticProject;
};

}  // namespace lumira
