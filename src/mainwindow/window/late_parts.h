#pragma once
// The parts an adapter reaches that the window makes after the adapter
// (the parts it serves take it in their constructors): given once, when
// they all exist, and asked for only when the adapter is called.

#include <cassert>
#include <optional>

namespace lumira {

template <class TParts>
class TLateParts {
public:
  void Connect(const TParts& parts) { parts_.emplace(parts); }
  const TParts* operator->() const {
    assert(parts_.has_value() && "the window's parts are connected once they exist");
    return &*parts_;
  }

private:
  std::optional<TParts> parts_;
};

}  // namespace lumira
