#include "model/copy_offsets.h"

#include "model/acoustic_project.h"

namespace lumira {

TCabinet* DuplicateCabinetModel(TAcousticProject& project, const TCabinet& source, TDuplicationType type,
                                const TCopyOffsets& o) {
  const auto f = [](double v) { return static_cast<float>(v); };
  return project.DuplicateCabinet(&source, {f(o.Length), f(o.Height), f(o.Depth)}, {0, f(o.Direction), f(o.Tilt)},
                                  type);
}

}  // namespace lumira
