#pragma once
// Loading one library cabinet file into a registry model: identity,
// geometry, sources, balloon, presets, assembly rules, its template mesh
// and its three pictures.

#include <filesystem>
#include <string_view>

#include "files/cabinet_file.h"
#include "model/cab_model.h"
#include "platform/scene3d/bitmap.h"
#include "platform/scene3d/material.h"
#include "scene/model3d.h"

namespace lumira {

// The pictures a cabinet file may carry; each stays empty when absent.
struct TCabinetPictures {
  TBitmap ModelImage;
  TBitmap ManufacturerLogo;
  TBitmap SerieLogo;
};

// Reads the file (as this program, so without version questions) and loads
// it. False, with nothing changed, when the reader refuses the file.
bool OpenCabinetFile(const std::filesystem::path& file, std::string_view softwareName, TCabModel& model,
                     TModel3D& model3D, TCabinetPictures& pictures, TMaterialSource* highLightMaterial);

// The copy of a read file into the model. Values the file may hold out of
// range are mended: an unknown enumeration byte takes the default, a source
// naming a polar set the model lacks takes set 0, a default preset the
// model lacks becomes 1, and short or long frequency arrays are copied as
// far as both sides reach. Mesh and picture failures are reported and
// leave that part empty. Every mesh takes `highLightMaterial`.
void LoadCabinetModel(const rCabinetFile& record, TCabModel& model, TModel3D& model3D,
                      TCabinetPictures& pictures, TMaterialSource* highLightMaterial);

}  // namespace lumira
