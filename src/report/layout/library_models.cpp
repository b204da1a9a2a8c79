/*
 * Answers the report's model requests from the loaded library: names go to the lookup, and
 * pictures come from the library by ModelID.
 */
#include "report/layout/library_models.h"

#include "library/model_library.h"
#include "library/model_lookup.h"

namespace lumira {

std::shared_ptr<const TCabModel> TLibraryModels::CabModel(std::string_view modelName, std::string_view variantName) {
  return lookup_.GetCabModelByName(modelName, variantName);
}

const TBitmap* TLibraryModels::CabModelPicture(int modelID) const {
  const TCabinetPictures* pictures = library_.CabinetPictures(modelID);
  // An unknown ModelID and an empty image both give null, so callers need only one check.
  return pictures != nullptr && !pictures->ModelImage.IsEmpty() ? &pictures->ModelImage : nullptr;
}

}  // namespace lumira
