#pragma once
// Loading library rigging-frame and ornament files into registry models and
// their template meshes.

#include <filesystem>
#include <string_view>

#include "files/model_files.h"
#include "model/ornament.h"
#include "model/rig_frame_model.h"
#include "platform/scene3d/material.h"
#include "scene/model3d.h"

namespace lumira {

// False, with nothing changed, when the reader refuses the file.
bool OpenFrameFile(const std::filesystem::path& file, std::string_view softwareName, TRigFrameModel& model,
                   TModel3D& model3D, TLightMaterialSource& highLightMaterial, TAlphaColor layerColor);
// Identity, type, weights, size, anchors and pick points; the mesh, whose
// every sub-mesh takes the highlight material, coloured `layerColor` (the
// selected layer's colour).
void LoadFrameModel(const rFrameFile& record, TRigFrameModel& model, TModel3D& model3D,
                    TLightMaterialSource& highLightMaterial, TAlphaColor layerColor);

bool OpenOrnamentFile(const std::filesystem::path& file, std::string_view softwareName, TOrnaModel& model,
                      TModel3D& model3D, TLightMaterialSource& material);
// Identity, size, origin; the mesh, whose every sub-mesh takes the
// ornament's own `material`, textured with the file's picture when it has
// one.
void LoadOrnamentModel(const rOrnamentFile& record, TOrnaModel& model, TModel3D& model3D,
                       TLightMaterialSource& material);

// The ornament material the library gives every ornament model.
void SetOrnamentMaterialColours(TLightMaterialSource& material);

}  // namespace lumira
