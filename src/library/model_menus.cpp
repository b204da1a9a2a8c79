/*
 * Builds the cabinet-model menus as plain data from the registry. One pass over the registry puts
 * each model's item into two sub-menus, one found by its cabinet type's name and one by its series
 * name, creating a sub-menu the first time its key turns up, so sub-menus appear in the order of
 * their first model. Keys drop blanks (and, for families, points) and are compared without case,
 * so series "Pro 1.0" and "pro10" share one family.
 */
#include "library/model_menus.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "model/models_detected.h"

namespace lumira {
namespace {

// Indexed by the cabinet type's value; CabinetTypeName gives entry 0 for any value past these
// nine.
constexpr std::array<std::string_view, 9> kCabinetTypeNames = {
    "Single Cabinet", "Line Array", "Line Array Sub", "Column",     "Install Sub",
    "Monitor",        "Column Sub", "Ceiling",        "Ceiling Sub"};

std::string Without(std::string_view text, std::string_view dropped) {
  std::string out;
  // Keeps every character not found in dropped, e.g. Without("V 2.0", " .") gives "V20".
  for (const char c : text) {
    if (dropped.find(c) == std::string_view::npos) out.push_back(c);
  }
  return out;
}

bool SameKey(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// The sub-menu with this key, appended when there is none yet.
TModelSubMenu& SubMenu(std::vector<TModelSubMenu>& menus, std::string_view text, std::string key) {
  // The first sub-menu whose key matches, case ignored, is the one used.
  const auto it =
      std::find_if(menus.begin(), menus.end(), [&](const TModelSubMenu& m) { return SameKey(m.Key, key); });
  if (it != menus.end()) return *it;
  // The text comes from the model that creates the sub-menu; later models whose key differs only
  // in case, blanks or points join under that first text.
  menus.push_back({std::string(text), std::move(key), {}});
  return menus.back();
}

}  // namespace

std::string_view CabinetTypeName(TCabinetType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kCabinetTypeNames.size() ? kCabinetTypeNames[index] : kCabinetTypeNames[0];
}

std::string CategoryKey(std::string_view categoryText) { return Without(categoryText, " ") + "CatItem"; }

std::string FamilyKey(std::string_view serieName) { return Without(serieName, " .") + "FamilyItem"; }

std::string ModelItemText(const TCabModel& model) { return ModelItemText(model.ModelName(), model.VariantName()); }

std::string ModelItemText(std::string_view model, std::string_view variant) {
  std::string text(model);
  if (!variant.empty()) text.append(" (").append(variant).append(")");
  return text;
}

TModelMenus OrganizeCabinetModels(const TModelsDetected& registry) {
  TModelMenus menus;
  for (int i = 0; i < registry.NModelsDetected(); ++i) {
    const TCabModel& model = *registry.CabModel(i);
    // The tag is the registry index i, the same item going into both sub-menus.
    const TModelMenuItem item{ModelItemText(model), i};
    const std::string_view category = CabinetTypeName(model.CabinetType);
    SubMenu(menus.Categories, category, CategoryKey(category)).Items.push_back(item);
    SubMenu(menus.Families, model.SerieName(), FamilyKey(model.SerieName())).Items.push_back(item);
  }
  return menus;
}

}  // namespace lumira
