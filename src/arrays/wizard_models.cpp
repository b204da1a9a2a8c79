/*
 * Filters the detected-model registry for the Array Setup Wizard and turns each offer into a list
 * item. Series and first models come from scanning the registry by cabinet type and mounting.
 * Joined models come from the parent model's parallel allowed-assembly lists, one offer per
 * position, and are tied back to registry indices by name and variant. ListItemOf then formats an
 * offer together with the model it names.
 */
#include "arrays/wizard_models.h"

#include <algorithm>
#include <charconv>

#include "library/model_menus.h"
#include "library/model_lookup.h"
#include "model/cab_model.h"
#include "model/models_detected.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

// Reads position k of a parallel list, or the given default when the list is shorter, so the
// assembly lists may differ in length.
template <typename T>
T At(const std::vector<T>& list, std::size_t k, T missing = T{}) {
  return k < list.size() ? list[k] : missing;
}

// Converts metres to whole millimetres; for example, 0.455 gives 455.
std::string Millimetres(double metres) { return FormatNumber(metres * 1000, "0"); }

// The registry index of the model of this name and variant, or -1.
int IndexOf(const TModelsDetected& registry, const std::string& name, const std::string& variant) {
  // A linear scan in which the first exact name-and-variant match wins, so duplicates resolve to
  // the lowest index.
  for (int i = 0; i < registry.Count(); ++i) {
    const TCabModel& model = *registry.At(i);
    if (model.ModelName() == name && model.VariantName() == variant) return i;
  }
  return -1;
}

}  // namespace

bool AllowsMounting(const TCabModel& model, TArrayMounting mounting) {
  switch (mounting) {
    case TArrayMounting::zeaFlown: return model.AllowFly;
    case TArrayMounting::zeaStacked: return model.AllowStack;
    case TArrayMounting::zeaHorizCluster: return model.AllowHorizCluster;
    case TArrayMounting::zeaVertCluster: return model.AllowVertCluster;
    case TArrayMounting::zeaMatrix: return false;
  }
  return false;
}

bool IsLineArrayModel(const TCabModel& model) {
  return model.CabinetType == TCabinetType::zeaLineArray || model.CabinetType == TCabinetType::zeaLineArraySub;
}

std::vector<std::string> GetSeriesForMounting(const TModelsDetected& registry, TArrayMounting mounting) {
  std::vector<std::string> series;
  // Only flown and stacked mountings have series. Other mountings get an empty list even when some
  // models allow them.
  if (mounting != TArrayMounting::zeaFlown && mounting != TArrayMounting::zeaStacked) return series;
  for (const auto& model : registry.Models()) {
    if (!IsLineArrayModel(*model) || !AllowsMounting(*model, mounting)) continue;
    // Keeps the first appearance of each series name, in registry order.
    if (std::find(series.begin(), series.end(), model->SerieName()) == series.end()) {
      series.push_back(model->SerieName());
    }
  }
  return series;
}

std::vector<TWizardAssemblyOption> FirstModelOptions(const TModelsDetected& registry, std::string_view series,
                                                     TArrayMounting mounting) {
  std::vector<TWizardAssemblyOption> options;
  for (int i = 0; i < registry.Count(); ++i) {
    const std::shared_ptr<TCabModel>& model = registry.At(i);
    if (!IsLineArrayModel(*model) || !AllowsMounting(*model, mounting)) continue;
    // kAllSeries matches every model; any other text must equal the series name exactly.
    if (series != kAllSeries && series != model->SerieName()) continue;
    TWizardAssemblyOption option;
    option.ModelIndex = i;
    option.ModelName = model->ModelName();
    option.VariantName = model->VariantName();
    option.ParentModel = model;
    options.push_back(std::move(option));
  }
  return options;
}

std::vector<TWizardAssemblyOption> AssemblyOptions(const TModelsDetected& registry, TModelLookup& lookup,
                                                   int parentModelID, TArrayMounting mounting) {
  std::vector<TWizardAssemblyOption> options;
  // An out-of-range parent index gives no offers.
  if (parentModelID < 0 || parentModelID >= registry.Count()) return options;
  const std::shared_ptr<TCabModel>& parent = registry.At(parentModelID);
  // Flown arrays use the Bot lists. Stacked arrays, and any other mounting, use the Top lists.
  const bool below = mounting == TArrayMounting::zeaFlown;
  const auto& names = below ? parent->AllowedBotAssemblies : parent->AllowedTopAssemblies;
  for (std::size_t k = 0; k < names.size(); ++k) {
    TWizardAssemblyOption option;
    option.ModelName = names[k];
    option.VariantName = At(below ? parent->AllowedBotVariant : parent->AllowedTopVariant, k);
    option.AdapterName = At(below ? parent->BotAdapters : parent->TopAdapters, k);
    option.MinCabsToUseAdapter = At(below ? parent->MinCabsToUseBotAdapters : parent->MinCabsToUseTopAdapters, k);
    // A missing limit at position k means no limit: kNoParentLimit, not 0.
    option.ParentLimit = At(below ? parent->AllowedBotIfParentIsLessThan : parent->AllowedTopIfParentIsLessThan, k,
                            kNoParentLimit);
    option.ParentModel = parent;
    option.AdapterFrame = lookup.GetFrameModelByName(option.AdapterName);
    // Offers whose name and variant match no registry model are dropped; their adapter frame has
    // still been looked up.
    option.ModelIndex = IndexOf(registry, option.ModelName, option.VariantName);
    if (option.ModelIndex >= 0) options.push_back(std::move(option));
  }
  return options;
}

bool HasAssemblyOptions(const TCabModel& model, TArrayMounting mounting) {
  if (mounting == TArrayMounting::zeaFlown) return !model.AllowedBotAssemblies.empty();
  if (mounting == TArrayMounting::zeaStacked) return !model.AllowedTopAssemblies.empty();
  return false;
}

TWizardListItem ListItemOf(const TWizardAssemblyOption& option, const TCabModel& model) {
  TWizardListItem item;
  item.Tag = option.ModelIndex;
  item.TagString = option.AdapterName;
  item.PictureIndex = option.ModelIndex;
  item.Title = ModelItemText(model);
  if (!option.AdapterName.empty()) {
    item.Detail = "Adapter: " + option.AdapterName;
    // For example, adapter X with a minimum of 3 reads "Adapter: X (if Qty > 3)". A minimum of 0
    // leaves the condition out.
    if (option.MinCabsToUseAdapter != 0) item.Detail += " (if Qty > " + std::to_string(option.MinCabsToUseAdapter) + ")";
    item.Detail += "\r\n";
  }
  item.Detail += "Serie: " + model.SerieName() + "\r\n";
  // A weight read as the single-precision 12.3 shows as "12.3", not as the longer digits that
  // value has as a double.
  item.Detail += "Weight: " + ShortestSingle(model.Weight) + " Kg\r\n";
  item.Detail += "Width: " + Millimetres(model.Width) + " mm; Height: " + Millimetres(model.Height) +
                 " mm; Depth: " + Millimetres(model.Depth) + " mm;\r\n";
  item.Detail += "Description: " + model.Comments();
  return item;
}

// std::to_chars with no format gives the shortest text that reads back to the same float.
std::string ShortestSingle(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
  return std::string(text, result.ptr);
}

}  // namespace lumira
