// Layer records.
#include "projectio/layer_records.h"

#include "document/layer_list.h"
#include "projectio/record_checks.h"

namespace lumira {
namespace {

// Active is assigned directly, while the other fields go through the layer's setters.
void ApplyLayerRecord(const rPRJLayer& record, TZeLayer& layer) {
  layer.SetName(record.Name.Text());
  layer.SetNumID(record.NumID);
  layer.Color = record.Color;
  layer.SetIsLocked(record.IsLocked != 0);
  layer.SetVisible(record.Visible != 0);
  layer.Active = record.Active != 0;
}

}  // namespace

void LayerToProjectRecord(rPRJLayer& record, const TZeLayer& layer) {
  record = rPRJLayer{};
  record.Name.SetText(layer.Name());
  record.NumID = layer.NumID();
  record.Color = layer.Color;
  record.IsLocked = layer.IsLocked() ? 1 : 0;
  record.Visible = layer.Visible() ? 1 : 0;
  record.Active = layer.Active ? 1 : 0;
}

// Record i is the layer at index i of the list.
std::vector<rPRJLayer> LayersToProjectRecords(const TLayerList& layers) {
  std::vector<rPRJLayer> records(static_cast<std::size_t>(layers.Count()));
  for (int i = 0; i < layers.Count(); ++i) LayerToProjectRecord(records[static_cast<std::size_t>(i)], layers.At(i));
  return records;
}

// The layers join the list at once: the list's change is told once.
std::vector<TZeLayer*> RebuildLayers(std::span<const rPRJLayer> records, int32_t activeLayer, TLayerList& layers) {
  // With no records, the global layer keeps its settings, nothing is added and the global layer
  // becomes active.
  if (!records.empty()) ApplyLayerRecord(records[0], layers.GlobalLayer());
  std::vector<TLayerList::TNewLayer> specs;
  for (std::size_t i = 1; i < records.size(); ++i) specs.push_back({records[i].Name.Text(), records[i].Color});
  std::vector<TZeLayer*> added = layers.Add(specs);
  // added[i] matches records[i + 1] because the specs skip record 0. The loop follows what Add
  // returned, so records past it are not applied.
  for (std::size_t i = 0; i < added.size(); ++i) ApplyLayerRecord(records[i + 1], *added[i]);
  // The active layer is chosen only after all the layers exist, so an index among the new layers
  // resolves.
  TZeLayer& active = LayerAtOrGlobal(layers, activeLayer);
  layers.SetSelectedLayer(&active);
  layers.SetLastEditedLayer(&active);
  return added;
}

}  // namespace lumira
