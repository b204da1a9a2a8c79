#include "model/acoustic_material.h"

#include "engine/physical_space.h"

namespace lumira {

// Sizes both loss arrays to the physical space's current frequency count at 0 dB, and keeps the
// space and the owning project.
TAcousticMaterial::TAcousticMaterial(const TPhysicalSpace& physicalSpace, TAcousticProject* owner)
    : AbsorptionLossdB(physicalSpace.FreqsNormalized.size(), 0.0),
      TransmissionLossdB(physicalSpace.FreqsNormalized.size(), 0.0),
      FPhysicalSpace(physicalSpace),
      FMyAcousticProject(owner) {}

}  // namespace lumira
