#pragma once
// The editor frames of placed objects, whatever their kind.

namespace lumira {

class TZeControl3D;

// The object's editor shows it again, and for a line array, cluster or
// column the row of each of its cabinets; nothing for an object without.
void RefreshEditor(const TZeControl3D& object);

}  // namespace lumira
