#pragma once
// Clears an object's links to the interface (its editor frame, its 3D
// objects, its chart series) once the interface has released them: the
// last step of removing an object.

#include "model/object_ref.h"

namespace lumira {

void ClearInterfaceLinks(const TObjectRef& object);

}  // namespace lumira
