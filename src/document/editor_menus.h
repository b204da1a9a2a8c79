#pragma once
// IEditorMenus: the window's pop-up menus that editor frames open at the
// mouse for their object. The window implements it; tests record the
// calls.

#include <functional>

#include "model/object_ref.h"

namespace lumira {

class IEditorMenus {
public:
  virtual ~IEditorMenus() = default;
  // The cabinet list's menu; `closed` runs once it has closed.
  virtual void PopupCabinetMenu(std::function<void()> closed) = 0;
  // The model menu: the next model chosen applies to `object`.
  virtual void PopupModels(const TObjectRef& object) = 0;
  // "Change to Layer" for `object`.
  virtual void PopupChangeLayer(const TObjectRef& object) = 0;
};

}  // namespace lumira
