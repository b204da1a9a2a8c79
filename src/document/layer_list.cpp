/*
 * Owns the layers in a vector of unique pointers, where each layer's index is its NumID and is
 * renumbered after every removal. Append and Free change the vector without notifying anyone. The
 * public Add, Remove and Clear call onChanged once per call. Free runs onRemoving and drops the
 * selected and last-edited pointers before the layer is destroyed.
 */
#include "document/layer_list.h"

#include <algorithm>
#include <utility>

namespace lumira {

TLayerList::TLayerList(std::function<void()> onChanged, std::function<void(TZeLayer&)> onRemoving)
    : FOnChanged(std::move(onChanged)), FOnRemoving(std::move(onRemoving)) {
  // Add already calls onChanged here, while FSelected is still null.
  TZeLayer& global = Add(std::string(GlobalLayerName), GlobalLayerColor);
  FSelected = &global;
}

TLayerList::~TLayerList() {
  // Layers go last to first, the global layer last of all.
  while (!FLayers.empty()) FLayers.pop_back();
}

int TLayerList::IndexOf(const TZeLayer* layer) const {
  const auto it = std::find_if(FLayers.begin(), FLayers.end(), [layer](const auto& p) { return p.get() == layer; });
  return it == FLayers.end() ? -1 : static_cast<int>(it - FLayers.begin());
}

TZeLayer& TLayerList::Add(std::string name, TAlphaColor color) {
  TZeLayer& layer = Append(std::move(name), color);
  if (FOnChanged) FOnChanged();
  return layer;
}

std::vector<TZeLayer*> TLayerList::Add(std::span<const TNewLayer> layers) {
  std::vector<TZeLayer*> added;
  added.reserve(layers.size());
  for (const TNewLayer& layer : layers) added.push_back(&Append(layer.Name, layer.Color));
  if (!added.empty() && FOnChanged) FOnChanged();
  return added;
}

TZeLayer& TLayerList::Append(std::string name, TAlphaColor color) {
  auto layer = std::make_unique<TZeLayer>();
  layer->SetName(std::move(name));
  // Count() is read before the push, so the NumID equals the new index; the global layer gets 0.
  layer->SetNumID(Count());
  layer->Color = color;
  layer->MyLayerList = &FLayers;
  FLayers.push_back(std::move(layer));
  return *FLayers.back();
}

bool TLayerList::Remove(TZeLayer* layer) {
  const int index = IndexOf(layer);
  // Index 0 is the global layer and -1 an unlisted one, and both are refused.
  if (index <= 0) return false;
  Free(index);
  if (FOnChanged) FOnChanged();
  return true;
}

// Told as one change: a change told for each layer would have every
// follower go over all the layers left, thousands of times.
void TLayerList::Clear() {
  // With only the global layer left, nothing is freed and nothing is told.
  if (Count() <= 1) return;
  while (Count() > 1) Free(Count() - 1);
  if (FOnChanged) FOnChanged();
}

void TLayerList::Free(int index) {
  TZeLayer* layer = FLayers[static_cast<std::size_t>(index)].get();
  // The hook runs while the layer is still listed and alive. Forget then moves the selection off
  // it before erase destroys it.
  if (FOnRemoving) FOnRemoving(*layer);
  Forget(layer);
  FLayers.erase(FLayers.begin() + index);
  // For example, removing index 2 of 5 leaves four layers, and the old 3 and 4 become 2 and 3.
  for (int i = index; i < Count(); ++i) At(i).SetNumID(i);
}

bool TLayerList::SetSelectedLayer(TZeLayer* layer) {
  if (!Contains(layer)) return false;
  FSelected = layer;
  return true;
}

void TLayerList::SetLastEditedLayer(TZeLayer* layer) { FLastEdited = Contains(layer) ? layer : nullptr; }

void TLayerList::Forget(const TZeLayer* layer) {
  // Falling back to the global layer keeps SelectedLayer pointing at a live layer.
  if (FSelected == layer) FSelected = &GlobalLayer();
  if (FLastEdited == layer) FLastEdited = nullptr;
}

}  // namespace lumira
