#pragma once
// The viewport's pop-up menu (PopupGlobalMenu), opened at the mouse for an
// object (or none), which its commands then act on.

#include "model/object_ref.h"

namespace lumira {

class TMainMenus;
class TProjectDocument;

void PopupGlobalMenuAt(TMainMenus& menus, TProjectDocument& document, const TObjectRef& tag);

}  // namespace lumira
