/*
 * Looks library models up by name in the project's three registries and reports each miss once. A
 * lookup gives the registry's shared model or null; on a miss ReportMissing records the name in a
 * case-insensitive set and shows the message only when the name is new, so "Rack" and "RACK" count
 * as one report until ClearModelsNotFound. The adapter lookup turns a cabinet pair into a frame
 * name through two lists read at the same index, then goes through the frame lookup, which does
 * its own reporting.
 */
#include "library/model_lookup.h"

#include <algorithm>
#include <cctype>

#include "model/acoustic_project.h"
#include "model/models_detected.h"
#include "platform/dialogs.h"
#include "platform/printable_text.h"

namespace lumira {
namespace {

constexpr std::string_view kNotFound = " was not found in Library";

}  // namespace

// Each byte goes to std::tolower as unsigned char, keeping bytes above 127 from being passed as
// negative values; pairs are compared lowered, so "abc" sorts before "ABD".
bool TCaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) < std::tolower(y);
  });
}

void TModelLookup::ReportMissing(std::string_view name, const std::string& message) {
  // insert gives false in second when the name, case ignored, is already in the set; that is what
  // suppresses the repeated message.
  if (!modelsNotFound_.insert(std::string(name)).second) return;
  ShowInformation(message);
}

std::shared_ptr<TCabModel> TModelLookup::GetCabModelByName(std::string_view modelName, std::string_view variantName) {
  // No empty-name shortcut here, unlike the frame and ornament lookups: an empty model name still
  // reaches FindModel and, on a miss, is reported.
  if (auto model = project_.ModelsDetected->FindModel(modelName, variantName)) return model;
  ReportMissing(modelName,
                "Cabinet Model \"" + PrintableName(modelName) + " " + PrintableName(variantName) + "\"" +
                    std::string(kNotFound));
  return nullptr;
}

std::shared_ptr<TRigFrameModel> TModelLookup::GetFrameModelByName(std::string_view modelName) {
  if (modelName.empty()) return nullptr;
  for (const auto& model : project_.FramesDetected->Models()) {
    // Exact, case-sensitive comparison; the first frame carrying the name wins.
    if (model->ModelName() == modelName) return model;
  }
  ReportMissing(modelName, "Rigging Frame " + QuotedName(modelName) + std::string(kNotFound));
  return nullptr;
}

std::shared_ptr<TOrnaModel> TModelLookup::GetOrnaModelByName(std::string_view name) {
  if (name.empty()) return nullptr;
  if (auto model = project_.OrnasDetected->FindByName(std::string(name))) return model;
  ReportMissing(name, "Ornament: " + QuotedName(name) + std::string(kNotFound));
  return nullptr;
}

std::shared_ptr<TRigFrameModel> TModelLookup::GetFrameAdapterByCabModel(const TCabModel& previous,
                                                                        const TCabModel& next,
                                                                        TArrayMounting mounting) {
  // Only zeaFlown picks the bottom lists; every other mounting picks the top ones.
  const bool flown = mounting == TArrayMounting::zeaFlown;
  const auto& assemblies = flown ? previous.AllowedBotAssemblies : previous.AllowedTopAssemblies;
  const auto& adapters = flown ? previous.BotAdapters : previous.TopAdapters;
  const auto it = std::find(assemblies.begin(), assemblies.end(), next.ModelName());
  if (it == assemblies.end()) return nullptr;
  // Example: next listed third among the assemblies gives index 2 and adapters[2] is looked up;
  // with only two adapters the result is null and no message is shown.
  const auto index = static_cast<std::size_t>(it - assemblies.begin());
  if (index >= adapters.size()) return nullptr;
  // An empty adapter name at that index gives null silently, through the frame lookup's empty-name
  // check.
  return GetFrameModelByName(adapters[index]);
}

}  // namespace lumira
