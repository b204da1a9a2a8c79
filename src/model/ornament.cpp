/*
 * Keeps the registry of library ornament models and builds ornaments on them. The registry changes
 * size only by replacing every model with a new default one, while each ornament holds its own
 * shared pointer to its model. An ornament's size setters and matrix changes each flag the owning
 * project as modified, so building an ornament on a model already marks its project.
 */
#include "model/ornament.h"

#include "engine/physical_space.h"
#include "model/acoustic_project.h"

namespace lumira {

void TOrnasDetected::SetNOrnasDetected(int value) {
  // Negative counts clamp to 0: -3 on an empty registry returns at once, and on a filled one
  // clears it.
  const int n = std::max(value, 0);
  if (n == NOrnasDetected()) return;
  // The owner is the project the space links back to.
  auto* owner = dynamic_cast<TAcousticProject*>(FPhysicalSpace.MyAcousticProject());
  OrnamentModel.clear();
  OrnamentModel.reserve(static_cast<size_t>(n));
  // Each new model links to the same space, and to the owner found above, which is null when the
  // cast fails.
  for (int i = 0; i < n; ++i) OrnamentModel.push_back(std::make_shared<TOrnaModel>(&FPhysicalSpace, owner));
}

// The first model whose ModelName matches exactly wins.
std::shared_ptr<TOrnaModel> TOrnasDetected::FindByName(const std::string& modelName) const {
  for (const auto& m : OrnamentModel) {
    if (m->ModelName == modelName) return m;
  }
  return nullptr;
}

TOrnament::TOrnament(TPhysicalSpace& physicalSpace, std::shared_ptr<TOrnaModel> ornaModel, TAcousticProject* owner,
                     const TPoint3D& position3D, const TPoint3D& rotation3D, bool isSelect)
    : FPhysicalSpace(physicalSpace), FMyAcousticProject(owner), FModel(std::move(ornaModel)) {
  (void)isSelect;
  // A null model keeps the default size and rotation centre; position and rotation are set either
  // way.
  if (FModel) {
    SetWidth(static_cast<float>(FModel->Width));
    SetHeight(static_cast<float>(FModel->Height));
    SetDepth(static_cast<float>(FModel->Depth));
  }
  SetPosition(position3D);
  SetRotationAngle(rotation3D);
  if (FModel) SetRotationCenter(FModel->OriginCenter);
}

void TOrnament::MarkModified() {
  if (FMyAcousticProject != nullptr) FMyAcousticProject->SetIsProjectModified(true);
}

void TOrnament::SetHeight(float value) {
  TZeControl3D::SetHeight(value);
  MarkModified();
}

void TOrnament::SetWidth(float value) {
  TZeControl3D::SetWidth(value);
  MarkModified();
}

void TOrnament::SetDepth(float value) {
  TZeControl3D::SetDepth(value);
  MarkModified();
}

void TOrnament::MatrixChanged() {
  TZeControl3D::MatrixChanged();
  MarkModified();
}

}  // namespace lumira
