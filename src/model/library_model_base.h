/*
 * Holds the library identity strings, an update version and the centre-of-gravity coordinates
 * shared by library models, with a reference to the physical space and a pointer to the project.
 * Only derived models construct it, and it cannot be deleted through a base pointer.
 */
#pragma once
// What every library model (cabinet, rigging frame) has in common: its
// identity in the library, its centre of gravity and its links to the
// physical space and the owning project.

#include <cstdint>
#include <string>
#include <utility>

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;

class TLibraryModelBase {
public:
  // The physical space is bound by reference and must outlive the model; the project pointer is
  // not owned.
  TLibraryModelBase(const TPhysicalSpace& physicalSpace, TAcousticProject* owner)
      : FPhysicalSpace(physicalSpace), FMyAcousticProject(owner) {}

  const std::string& Manufacturer() const { return FManufacturer; }
  // Each setter takes its string by value and moves it in, so a temporary argument is not copied.
  void SetManufacturer(std::string v) { FManufacturer = std::move(v); }
  const std::string& SerieName() const { return FSerieName; }
  void SetSerieName(std::string v) { FSerieName = std::move(v); }
  const std::string& ModelName() const { return FModelName; }
  void SetModelName(std::string v) { FModelName = std::move(v); }
  const std::string& VariantName() const { return FVariantName; }
  void SetVariantName(std::string v) { FVariantName = std::move(v); }
  // A model whose version was never set reads 1.
  uint8_t ModelUpdateVersion() const { return FModelUpdateVersion; }
  void SetModelUpdateVersion(uint8_t v) { FModelUpdateVersion = v; }

  // The coordinates read 0 until set, and the setters accept any value unchecked.
  double GravityCenterXm() const { return FGravityCenterXm; }
  double GravityCenterYm() const { return FGravityCenterYm; }
  double GravityCenterZm() const { return FGravityCenterZm; }
  void SetGravityCenterXm(double v) { FGravityCenterXm = v; }
  void SetGravityCenterYm(double v) { FGravityCenterYm = v; }
  void SetGravityCenterZm(double v) { FGravityCenterZm = v; }

  const TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }
  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }

protected:
  // Because this destructor is protected and not virtual, code outside derived classes cannot
  // delete a model through this base.
  ~TLibraryModelBase() = default;

  // A reference member makes the class unassignable.
  const TPhysicalSpace& FPhysicalSpace;
  TAcousticProject* FMyAcousticProject;

private:
  std::string FManufacturer;
  std::string FSerieName;
  std::string FModelName;
  std::string FVariantName;
  uint8_t FModelUpdateVersion = 1;
  double FGravityCenterXm = 0, FGravityCenterYm = 0, FGravityCenterZm = 0;
};

}  // namespace lumira
