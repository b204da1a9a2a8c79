#pragma once
// What the Array Setup Wizard offers: the series of line-array models that
// allow a mounting, the first models of a series, the models another model
// lets be joined below it (flown) or above it (stacked) with their
// adapters, and each offer's list item (picture, title, detail).

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/cab_array.h"

namespace lumira {

class TCabModel;
class TModelLookup;
class TModelsDetected;
class TRigFrameModel;

// The parent limit of an offer that has none.
inline constexpr int kNoParentLimit = std::numeric_limits<int>::max();

// Every series, whatever its name.
inline constexpr std::string_view kAllSeries = "ALLSERIES";

// One model the list offers.
struct TWizardAssemblyOption {
  int ModelIndex = -1;  // in the registry
  std::string ModelName;
  std::string VariantName;
  std::string AdapterName;  // empty: none
  // The adapter applies only when more cabinets than this are inserted.
  int MinCabsToUseAdapter = 0;
  // The model may be joined only while the array holds fewer cabinets than
  // this.
  int ParentLimit = kNoParentLimit;
  std::shared_ptr<TCabModel> ParentModel;
  std::shared_ptr<TRigFrameModel> AdapterFrame;
};

// The list item of an option.
struct TWizardListItem {
  int Tag = -1;           // the model's registry index
  std::string TagString;  // the adapter's name
  std::string Title;
  std::string Detail;  // lines joined by CR LF
  int PictureIndex = -1;
};

// Whether the model allows the mounting.
bool AllowsMounting(const TCabModel& model, TArrayMounting mounting);
bool IsLineArrayModel(const TCabModel& model);

// The distinct series, in registry order, of the line-array models that
// allow the mounting (flown or stacked; none for others).
std::vector<std::string> GetSeriesForMounting(const TModelsDetected& registry, TArrayMounting mounting);

// The first-model offers: line-array models of the series (every series
// for kAllSeries) that allow the mounting.
std::vector<TWizardAssemblyOption> FirstModelOptions(const TModelsDetected& registry, std::string_view series,
                                                     TArrayMounting mounting);
// The models the parent lets be joined: below it for a flown array, above
// it for a stacked one; models missing from the library are not offered.
std::vector<TWizardAssemblyOption> AssemblyOptions(const TModelsDetected& registry, TModelLookup& lookup,
                                                   int parentModelID, TArrayMounting mounting);
bool HasAssemblyOptions(const TCabModel& model, TArrayMounting mounting);

TWizardListItem ListItemOf(const TWizardAssemblyOption& option, const TCabModel& model);

// A number in the shortest form that reads back as the single-precision
// value it was read from.
std::string ShortestSingle(double value);

}  // namespace lumira
