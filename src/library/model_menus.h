#pragma once
// The cabinet-model menus as data: every model of the registry reachable
// by its category (cabinet type) and by its family (series name), in
// registry order, nothing sorted. The main window mirrors this into its two
// menus; a model item's tag is the model's registry index.

#include <string>
#include <string_view>
#include <vector>

#include "model/model_enums.h"

namespace lumira {

class TCabModel;
class TModelsDetected;

// "Single Cabinet", "Line Array", ... by cabinet type; a type past the
// table reads as the first.
std::string_view CabinetTypeName(TCabinetType type);

// Keys that find a sub-menu again (compared without regard to case):
// the category text without blanks + "CatItem"; the series name without
// blanks and points + "FamilyItem".
std::string CategoryKey(std::string_view categoryText);
std::string FamilyKey(std::string_view serieName);

// "<model>" or "<model> (<variant>)".
std::string ModelItemText(const TCabModel& model);
std::string ModelItemText(std::string_view model, std::string_view variant);

struct TModelMenuItem {
  std::string Text;
  int Tag = 0;  // registry index
};

struct TModelSubMenu {
  std::string Text;
  std::string Key;
  std::vector<TModelMenuItem> Items;
};

struct TModelMenus {
  std::vector<TModelSubMenu> Categories;
  std::vector<TModelSubMenu> Families;
};

TModelMenus OrganizeCabinetModels(const TModelsDetected& registry);

}  // namespace lumira
