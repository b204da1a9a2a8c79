#pragma once
// The arrow keys in a 2D view move the selection by the position step, in
// the view's axes. An object locked by its own lock or through its layer
// blocks the whole move, with a message. The objects move as one commit
// (the workers pause once, each editor hears its object once); zones move
// their begin point and their 3D object follows; the hit points are
// recomputed once at the end.

#include <functional>
#include <string>

#include "document/project_document.h"
#include "model/acoustic_project.h"

namespace lumira {

// False when nothing moved (3D view, empty selection, or locked objects,
// which `refuse` is told about).
bool MoveSelectionByArrow(TProjectDocument& document, TViewType view, int key, double step,
                          const std::function<void(const std::string&)>& refuse);

}  // namespace lumira
