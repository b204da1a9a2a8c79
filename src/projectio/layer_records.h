#pragma once
// Layer records: one per layer of the list, the global layer first.

#include <cstdint>
#include <span>
#include <vector>

#include "files/scene_records.h"

namespace lumira {

class TLayerList;
class TZeLayer;

void LayerToProjectRecord(rPRJLayer& record, const TZeLayer& layer);
std::vector<rPRJLayer> LayersToProjectRecords(const TLayerList& layers);

// Rebuilds the list of a cleared project: the first record configures the
// global layer, every further one becomes a new layer; the layer at index
// `activeLayer` (the global layer for any index the list lacks) becomes the
// selected and last-edited layer. Returns the layers added, for their
// frames.
std::vector<TZeLayer*> RebuildLayers(std::span<const rPRJLayer> records, int32_t activeLayer, TLayerList& layers);

}  // namespace lumira
