#pragma once
// TLayerList: the project's drawing layers. Entry 0 is the global layer
// "Layer 0 (Global)", which exists for the document's whole life and
// cannot be removed. The list owns its layers; it also keeps the layer new
// objects join (SelectedLayer) and the layer last edited in its frame.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene3d/alpha_color.h"
#include "scene/ze_layer.h"

namespace lumira {

inline constexpr TAlphaColor GlobalLayerColor = 0xFFFF00FFu;
inline constexpr std::string_view GlobalLayerName = "Layer 0 (Global)";

class TLayerList {
public:
  // onChanged: layers added or removed; onRemoving: a layer is about to be
  // freed (the document purges it everywhere first).
  TLayerList(std::function<void()> onChanged, std::function<void(TZeLayer&)> onRemoving);
  TLayerList(const TLayerList&) = delete;
  TLayerList& operator=(const TLayerList&) = delete;
  ~TLayerList();

  TZeLayer& GlobalLayer() const { return *FLayers.front(); }
  int Count() const { return static_cast<int>(FLayers.size()); }
  TZeLayer& At(int index) const { return *FLayers.at(static_cast<std::size_t>(index)); }
  int IndexOf(const TZeLayer* layer) const;
  bool Contains(const TZeLayer* layer) const { return IndexOf(layer) >= 0; }
  std::span<const std::unique_ptr<TZeLayer>> Items() const { return FLayers; }

  // Appends a layer numbered with its index; returns it.
  TZeLayer& Add(std::string name, TAlphaColor color);
  // Appends layers of these names and colours in this order, told as one
  // change; returns them.
  struct TNewLayer {
    std::string Name;
    TAlphaColor Color = 0;
  };
  std::vector<TZeLayer*> Add(std::span<const TNewLayer> layers);
  // Frees a layer after the removal hook has run; the layers after it are
  // renumbered. The global layer and layers not listed are refused (false).
  // A selected or last-edited layer gives way to the global layer.
  bool Remove(TZeLayer* layer);
  // Frees every layer but the global one, last to first, told as one
  // change (a new or closed project).
  void Clear();

  TZeLayer& SelectedLayer() const { return *FSelected; }
  // Layers not in the list are refused (false).
  bool SetSelectedLayer(TZeLayer* layer);
  // Null until a layer's frame edits it.
  TZeLayer* LastEditedLayer() const { return FLastEdited; }
  void SetLastEditedLayer(TZeLayer* layer);
  // Drops the list's own pointers to a layer about to go.
  void Forget(const TZeLayer* layer);

private:
  TZeLayer& Append(std::string name, TAlphaColor color);
  // The layer at `index` goes after the removal hook; those after it are
  // renumbered. Not told.
  void Free(int index);

  TZeLayerList FLayers;
  TZeLayer* FSelected = nullptr;
  TZeLayer* FLastEdited = nullptr;
  std::function<void()> FOnChanged;
  std::function<void(TZeLayer&)> FOnRemoving;
};

}  // namespace lumira
