#pragma once
// Mirrors the cabinet-model menus (library/model_menus.h) into a pair of Qt
// menus, "Category" and "Family": each rebuild frees the previous
// sub-menus and items. A sub-menu's object name is its key; a model item
// carries its registry index as data and as the argument of `onModel`.
// A parent menu can be opened only while it holds a sub-menu.

#include <functional>

#include "library/model_menus.h"

class QMenu;

namespace lumira {

using TModelMenuClick = std::function<void(int registryIndex)>;

void FillModelMenus(const TModelMenus& menus, QMenu& categoryMenu, QMenu& familyMenu, const TModelMenuClick& onModel);

// Empties a parent menu, freeing its sub-menus and items.
void ClearModelMenu(QMenu& menu);

}  // namespace lumira
