#pragma once
// A project filled up to its bound of objects with empty layers, for the
// tests of what a command refuses there.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/layer_list.h"
#include "document/object_bound.h"
#include "document/project_document.h"

namespace lumira::test {

// Adds "Filler" layers to `document` until only `room` objects more fit.
inline void FillToBound(TProjectDocument& document, int64_t room = 0) {
  document.Layers().Add(std::vector<TLayerList::TNewLayer>(
      static_cast<std::size_t>(kMostObjects - room - ObjectsIn(document)), {"Filler", 0xFF808080u}));
}

}  // namespace lumira::test
