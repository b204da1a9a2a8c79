#pragma once
// TWorkingList: one of the document's lists of objects (the selection, the
// clipboard, the locked objects...). It lists objects without owning them,
// in the order they joined, each once, and reports every change to its
// owner. Callers change it only through these operations. Its revision
// counts the changes, so a reader can tell at once whether it changed
// since it last looked, even while its owner holds the reports back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace lumira {

template <typename T>
class TWorkingList {
public:
  using TOnChanged = std::function<void()>;

  explicit TWorkingList(TOnChanged onChanged = {}) : FOnChanged(std::move(onChanged)) {}
  TWorkingList(const TWorkingList&) = delete;
  TWorkingList& operator=(const TWorkingList&) = delete;

  // Appends; false (and no change) for null or an object already listed.
  bool Add(T* object) {
    if (object == nullptr || Contains(object)) return false;
    FItems.push_back(object);
    Changed();
    return true;
  }
  // False when the object was not listed.
  bool Remove(const T* object) {
    if (std::erase(FItems, object) == 0) return false;
    Changed();
    return true;
  }
  void Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
  }
  // Replaces the whole list (duplicates and nulls dropped), one change.
  void Assign(std::span<T* const> objects) {
    FItems.clear();
    for (T* o : objects) {
      if (o != nullptr && !Contains(o)) FItems.push_back(o);
    }
    Changed();
  }

  bool Contains(const T* object) const { return std::find(FItems.begin(), FItems.end(), object) != FItems.end(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  T* At(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
  // The last object to join; null when empty.
  T* Last() const { return FItems.empty() ? nullptr : FItems.back(); }
  std::uint64_t Revision() const { return FRevision; }
  // A copy, for walks that change the list meanwhile.
  std::vector<T*> Snapshot() const { return FItems; }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  void Changed() {
    ++FRevision;
    if (FOnChanged) FOnChanged();
  }
  std::vector<T*> FItems;
  std::uint64_t FRevision = 0;
  TOnChanged FOnChanged;
};

}  // namespace lumira
