#pragma once
// What the library scan loaded, kept beside the project's model registries
// (cabinet i of the registry, rigging frame j and ornament k):
// - the template meshes: cabinet i at slot i, rigging frame j at slot
//   NModelsDetected + j (a model's ModelID is its slot), ornament k at k;
//   invisible nodes under one holder in the scene, never placed: placed
//   objects copy them (CopyMeshCollection);
// - the cabinets' pictures, the ornaments' materials, the sound systems
//   with their names, descriptions and pictures, the loadable textures;
// - the material of every cabinet and rigging-frame mesh (HighLightMaterial);
// - the report of the last scan.
// A new scan replaces everything at once and releases what it replaces.

#include <memory>
#include <string>
#include <vector>

#include "library/cabinet_loader.h"
#include "library/library_report.h"
#include "platform/scene3d/dummy.h"
#include "platform/scene3d/material.h"
#include "platform/scene3d/notifier.h"
#include "scene/model3d.h"

namespace lumira {

// A library sound system; the list index is the system's index everywhere
// (picker items, the import).
struct TLibrarySoundSystem {
  std::string FileName;  // with extension, in the SoundSystems folder
  std::string Name;
  std::string Description;
  TBitmap Picture;  // may be empty
};

// Everything one scan loads, before it replaces the previous scan's.
struct TLibraryContents {
  std::vector<std::unique_ptr<TModel3D>> Models3D;  // cabinets, then rigging frames
  std::vector<TCabinetPictures> CabinetPictures;    // per cabinet
  std::vector<std::unique_ptr<TModel3D>> Ornaments3D;
  std::vector<std::unique_ptr<TLightMaterialSource>> OrnamentMaterials;
  std::vector<TLibrarySoundSystem> SoundSystems;
  std::vector<std::string> TexturesList;       // file names, in scan order
  std::vector<std::string> NewUpdateInModels;  // names with a newer version offered
};

class TModelLibrary {
public:
  // The templates go under a holder node added to `sceneRoot` (the 3D
  // view's root); without one the library keeps the holder itself.
  explicit TModelLibrary(TControl3D* sceneRoot = nullptr);
  ~TModelLibrary();
  TModelLibrary(const TModelLibrary&) = delete;
  TModelLibrary& operator=(const TModelLibrary&) = delete;

  TLightMaterialSource& HighLightMaterial() { return highLightMaterial_; }

  // Template meshes (FModels3DImported), indexed by ModelID.
  const std::vector<TModel3D*>& Models3DImported() const { return models3D_; }
  // Null outside the slots.
  TModel3D* Model3D(int modelID) const;
  // Pictures of cabinet `index` (FCabImagesImported and the two logos);
  // null outside the cabinets.
  const TCabinetPictures* CabinetPictures(int index) const;

  // Ornament templates (FOrnaments3DImported) and materials
  // (FOrnamentsMaterials), indexed by the ornament's ModelID.
  const std::vector<TModel3D*>& Ornaments3DImported() const { return ornaments3D_; }
  TModel3D* Ornament3D(int modelID) const;
  TLightMaterialSource* OrnamentMaterial(int modelID) const;

  const std::vector<TLibrarySoundSystem>& SoundSystems() const { return contents_.SoundSystems; }
  const std::vector<std::string>& TexturesList() const { return contents_.TexturesList; }
  const std::vector<std::string>& NewUpdateInModels() const { return contents_.NewUpdateInModels; }

  TLibraryReport& Report() { return report_; }
  const TLibraryReport& Report() const { return report_; }

  // Puts a scan's contents in place of the previous ones, which are
  // released; the templates join the holder, hidden. Then Changes() fires.
  void Install(TLibraryContents contents);
  TNotifier& Changes() { return changes_; }

  // Hides every template (the previews of the placement tools).
  void HideTemplates();

private:
  TLightMaterialSource highLightMaterial_;  // outlives every template
  std::unique_ptr<TDummy> ownHolder_;
  TControl3D* sceneRoot_ = nullptr;
  TDummy* holder_ = nullptr;
  TLibraryContents contents_;  // the templates moved out into the holder
  std::vector<TModel3D*> models3D_;
  std::vector<TModel3D*> ornaments3D_;
  TLibraryReport report_;
  TNotifier changes_;
};

}  // namespace lumira
