#pragma once
// RAII guards that set a flag or value for a scope and give the previous
// value back on every way out, an exception included.

#include <functional>
#include <utility>

#include "editing/editor_kit_host.h"

namespace lumira {

// Sets a variable; restores its previous value on destruction.
template <class T>
class TScopedValue {
public:
  TScopedValue(T& target, T value) : target_(target), previous_(std::exchange(target, std::move(value))) {}
  ~TScopedValue() { target_ = std::move(previous_); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

  const T& Previous() const { return previous_; }

private:
  T& target_;
  T previous_;
};

// The same for a value reached through a getter and a setter.
template <class T>
class TScopedProperty {
public:
  TScopedProperty(std::function<T()> get, std::function<void(T)> set, T value)
      : set_(std::move(set)), previous_(get()) {
    set_(std::move(value));
  }
  ~TScopedProperty() { set_(std::move(previous_)); }
  TScopedProperty(const TScopedProperty&) = delete;
  TScopedProperty& operator=(const TScopedProperty&) = delete;

  const T& Previous() const { return previous_; }

private:
  std::function<void(T)> set_;
  T previous_;
};

// Sets the host's DisableOnChange (true by default) while code fills
// controls whose change handlers must not act.
class TDisableOnChangeScope : public TScopedProperty<bool> {
public:
  explicit TDisableOnChangeScope(IEditorKitHost& host, bool value = true)
      : TScopedProperty<bool>([&host] { return host.DisableOnChange(); },
                              [&host](bool v) { host.SetDisableOnChange(v); }, value) {}
};

}  // namespace lumira
