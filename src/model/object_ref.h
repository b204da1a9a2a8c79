#pragma once
// TObjectRef: one object of a project that the interface keeps track of:
// a scene object (cabinet, array and its elements, cluster, column, beam,
// zone, ornament, microphone, overlay, sound system), a DSP process or a
// drawing layer. Compared by identity; it never owns what it names.

#include <variant>

namespace lumira {

class TControl3D;
class TGenericDSPProcess;
class TZeLayer;

class TObjectRef {
public:
  TObjectRef() = default;
  TObjectRef(TControl3D* control) : FRef(control) {}
  TObjectRef(TGenericDSPProcess* process) : FRef(process) {}
  TObjectRef(TZeLayer* layer) : FRef(layer) {}

  // The object as each kind; null when it is another kind (or none).
  TControl3D* Control() const { return Get<TControl3D>(); }
  TGenericDSPProcess* Process() const { return Get<TGenericDSPProcess>(); }
  TZeLayer* Layer() const { return Get<TZeLayer>(); }
  bool Empty() const { return Control() == nullptr && Process() == nullptr && Layer() == nullptr; }

  friend bool operator==(const TObjectRef&, const TObjectRef&) = default;

private:
  template <typename T>
  T* Get() const {
    const auto* p = std::get_if<T*>(&FRef);
    return p == nullptr ? nullptr : *p;
  }
  std::variant<std::monostate, TControl3D*, TGenericDSPProcess*, TZeLayer*> FRef;
};

}  // namespace lumira
