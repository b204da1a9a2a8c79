#pragma once
// The report's cabinet models from the loaded library: the lookup by
// model and variant name (which tells the user once about a model the
// library lacks) and the models' pictures, indexed by ModelID.

#include "report/layout/report_sources.h"

namespace lumira {

class TModelLibrary;
class TModelLookup;

class TLibraryModels final : public IReportModels {
public:
  TLibraryModels(TModelLookup& lookup, const TModelLibrary& library) : lookup_(lookup), library_(library) {}

  std::shared_ptr<const TCabModel> CabModel(std::string_view modelName, std::string_view variantName) override;
  const TBitmap* CabModelPicture(int modelID) const override;

private:
  TModelLookup& lookup_;
  const TModelLibrary& library_;
};

}  // namespace lumira
