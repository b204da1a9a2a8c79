#pragma once
// The ordered, indexed lists of an INI file: sections in a file, keys in a
// section. Items keep the order they were added in (the order they are
// written back in) and are found by name without regard to ASCII case
// through a hash index, so reading a file of n keys takes time linear in n.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumira {

// Names equal without regard to ASCII case.
bool SameIniName(std::string_view a, std::string_view b);

struct IniNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const;
};

struct IniNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return SameIniName(a, b); }
};

// `Item` has a std::string `name`; no two items share a name.
template <class Item>
class TIniNamedList {
public:
  Item* Find(std::string_view name) {
    const auto found = index_.find(name);
    return found != index_.end() ? &items_[found->second] : nullptr;
  }
  const Item* Find(std::string_view name) const {
    const auto found = index_.find(name);
    return found != index_.end() ? &items_[found->second] : nullptr;
  }

  // Adds an item whose name is not in the list yet. References to items
  // may be invalidated.
  Item& Append(Item item) {
    index_.emplace(item.name, items_.size());
    items_.push_back(std::move(item));
    return items_.back();
  }

  // Removes the item of that name; false when there is none.
  bool Erase(std::string_view name) {
    const auto found = index_.find(name);
    if (found == index_.end()) return false;
    const size_t at = found->second;
    index_.erase(found);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < items_.size(); ++i) index_.find(items_[i].name)->second = i;
    return true;
  }

  void Clear() {
    items_.clear();
    index_.clear();
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<Item> items_;
  std::unordered_map<std::string, size_t, IniNameHash, IniNameEqual> index_;
};

}  // namespace lumira
