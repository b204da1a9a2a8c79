#pragma once
// After a library rescan: the objects placed in the project move from the
// models they were built on to the fresh models of the same names, where
// the new registries have them. A model no longer in the library stays
// with the objects that use it (they keep it alive).

#include <vector>

namespace lumira {

class TAcousticProject;
class TControl3D;

// Single cabinets, the cabinets of line arrays and clusters (and the
// clusters' own model), beam-steering columns with their cabinets (their
// beams take the cabinets' new sources), rigging frames and ornaments. The
// workers are paused meanwhile. Gives the objects that moved, for the
// interface to refresh what shows their model.
std::vector<TControl3D*> RelinkPlacedModels(TAcousticProject& project);

}  // namespace lumira
