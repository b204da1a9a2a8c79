#pragma once
// The model lookups through which the rest of the program finds a library
// model by name. A missing model is reported once per model name (the
// names already reported are kept without regard to case) and the lookup
// gives null; callers treat null as a model that is not available.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "model/cab_array.h"
#include "model/cab_model.h"
#include "model/ornament.h"
#include "model/rig_frame_model.h"

namespace lumira {

class TAcousticProject;

// Orders names without regard to (ASCII) case.
struct TCaseInsensitiveLess {
  bool operator()(std::string_view a, std::string_view b) const;
  using is_transparent = void;
};

class TModelLookup {
public:
  explicit TModelLookup(const TAcousticProject& project) : project_(project) {}

  // Model and variant names compared exactly; a miss shows
  // Cabinet Model "<model> <variant>" was not found in Library
  // (the blank stays when the variant is empty).
  std::shared_ptr<TCabModel> GetCabModelByName(std::string_view modelName, std::string_view variantName);
  // An empty name gives null at once, without a message.
  std::shared_ptr<TRigFrameModel> GetFrameModelByName(std::string_view modelName);
  std::shared_ptr<TOrnaModel> GetOrnaModelByName(std::string_view name);

  // The adapter frame joining `next` under (flown: over) `previous`: the
  // adapter at the index where the previous model lists the new one among
  // its allowed assemblies (bottom ones when flown, top ones otherwise).
  // Null when none is listed there, or the adapter list is shorter.
  std::shared_ptr<TRigFrameModel> GetFrameAdapterByCabModel(const TCabModel& previous, const TCabModel& next,
                                                            TArrayMounting mounting);

  // The names reported missing since the last clear (opening a project or
  // importing a sound system clears them).
  const std::set<std::string, TCaseInsensitiveLess>& ModelsNotFound() const { return modelsNotFound_; }
  void ClearModelsNotFound() { modelsNotFound_.clear(); }

private:
  // Shows `message` unless `name` was reported already.
  void ReportMissing(std::string_view name, const std::string& message);

  const TAcousticProject& project_;
  std::set<std::string, TCaseInsensitiveLess> modelsNotFound_;
};

}  // namespace lumira
