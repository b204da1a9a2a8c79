#pragma once
// Props placed in the venue (trusses, stage elements, furniture) and the
// library models they are built from. Ornaments take no part in the
// prediction.
//
// Models are shared: the registry and every ornament built on a model hold
// it, so a library rescan that replaces the registry's models never leaves
// an ornament with a released model. After the rescan has filled the new
// models, TAcousticProject::RelinkOrnamentModels moves each ornament to the
// new model of the same ModelName.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/interface_links.h"
#include "scene/ze_control3d.h"

namespace lumira {

class TAcousticProject;
class TDSPSpace;
class TPhysicalSpace;

// Stored as one byte in ornament model files and project records.
enum class TOrnamentType : uint8_t { zeaType01 = 0, zeaType02 = 1, zeaType03 = 2, zeaType04 = 3, zeaType05 = 4 };

class TOrnaModel {
public:
  TOrnaModel(TPhysicalSpace* physicalSpace, TAcousticProject* owner)
      : FPhysicalSpace(physicalSpace), FMyAcousticProject(owner) {}
  TOrnaModel(const TOrnaModel&) = delete;
  TOrnaModel& operator=(const TOrnaModel&) = delete;

  TPhysicalSpace* PhysicalSpace() const { return FPhysicalSpace; }
  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }

  std::string Manufacturer, GroupName, ModelName, VariantName;
  uint8_t ModelUpdateVersion = 1;
  double GravityCenterXm = 0, GravityCenterYm = 0, GravityCenterZm = 0;
  double FrontTopAnchorPointXm = 0, FrontTopAnchorPointYm = 0, FrontTopAnchorPointZm = 0;
  double FrontBotAnchorPointXm = 0, FrontBotAnchorPointYm = 0, FrontBotAnchorPointZm = 0;
  double BackTopAnchorPointXm = 0, BackTopAnchorPointYm = 0, BackTopAnchorPointZm = 0;
  double BackBotAnchorPointXm = 0, BackBotAnchorPointYm = 0, BackBotAnchorPointZm = 0;
  std::string FileName;
  double Weight = 0;
  double MaxSupportWeight = 0;
  double Width = 0, Height = 0, Depth = 0;  // metres
  TModel3D* Object3D = nullptr;  // loaded mesh, owned by the main window
  int32_t ModelID = 0;
  bool HasTexture = false;
  TPoint3D OriginCenter;  // the point ornaments of this model rotate about
  bool IsSizeable = false;

private:
  TPhysicalSpace* FPhysicalSpace;
  TAcousticProject* FMyAcousticProject;
};

// The ornament models found in the library folder.
class TOrnasDetected {
public:
  explicit TOrnasDetected(TPhysicalSpace& physicalSpace) : FPhysicalSpace(physicalSpace) {}

  TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }
  int NOrnasDetected() const { return static_cast<int>(OrnamentModel.size()); }
  // The current count changes nothing; any other count replaces every model
  // with new ones of default contents (negative counts empty the registry).
  // Ornaments keep the models they hold.
  void SetNOrnasDetected(int value);
  // The model named `modelName`, or null.
  std::shared_ptr<TOrnaModel> FindByName(const std::string& modelName) const;

  std::vector<std::shared_ptr<TOrnaModel>> OrnamentModel;
  bool IsCalculating = false;

private:
  TPhysicalSpace& FPhysicalSpace;
};

class TOrnament : public TZeControl3D {
public:
  // Takes the model's size (single precision) and rotation centre;
  // `isSelect` does not affect the new ornament.
  TOrnament(TPhysicalSpace& physicalSpace, std::shared_ptr<TOrnaModel> ornaModel, TAcousticProject* owner,
            const TPoint3D& position3D, const TPoint3D& rotation3D, bool isSelect);
  std::string_view ClassName() const override { return "TOrnament"; }

  const std::shared_ptr<TOrnaModel>& Model() const { return FModel; }
  void SetModel(std::shared_ptr<TOrnaModel> value) { FModel = std::move(value); }
  TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }
  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }
  void SetMyAcousticProject(TAcousticProject* value) { FMyAcousticProject = value; }

  // Each marks the project modified, also when the value is unchanged.
  void SetHeight(float value) override;
  void SetWidth(float value) override;
  void SetDepth(float value) override;
  void MatrixChanged() override;

  const TDSPSpace* DSPSpace = nullptr;  // unused
  IEditorFrame* GraphicalInterface = nullptr;
  TControl3D* GraphicalObject = nullptr;
  int32_t NumberID = 0;
  std::string Name;
  bool IsMovingOBJ3D = false;

private:
  void MarkModified();

  TPhysicalSpace& FPhysicalSpace;
  TAcousticProject* FMyAcousticProject;
  std::shared_ptr<TOrnaModel> FModel;
};

}  // namespace lumira
