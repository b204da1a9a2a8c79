#pragma once
// TWorkingList: one of the document's lists of objects (the selection, the
// clipboard, the locked objects...). It lists objects without owning them,
// in the order they joined, each once, and reports every change to its
// owner: one report per operation, however many objects it adds or
// removes, so a command on thousands of objects is one change to the
// views. Callers change it only through these operations. Its revision
// counts the changes, so a reader can tell at once whether it changed
// since it last looked, even while its owner holds the reports back; its
// cuts count the changes that took objects out, so a reader can tell
// whether the objects it saw are still the first ones, in their order,
// and only appended ones follow them.
// Whether an object is listed is known at once, however long the list.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_set>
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
    if (!Join(object)) return false;
    Changed();
    return true;
  }
  // Appends each in turn (nulls and objects already listed passed over):
  // one change when any joined. How many joined.
  int Add(std::span<T* const> objects) {
    int joined = 0;
    for (T* object : objects) joined += Join(object) ? 1 : 0;
    if (joined > 0) Changed();
    return joined;
  }
  // False when the object was not listed.
  bool Remove(const T* object) {
    if (FMembers.erase(object) == 0) return false;
    std::erase(FItems, object);
    ++FCuts;
    Changed();
    return true;
  }
  // Removes every listed one of `objects`, the others keeping their
  // order: one change when any left. How many left.
  int Remove(std::span<T* const> objects) {
    std::size_t left = 0;
    for (const T* object : objects) left += FMembers.erase(object);
    if (left == 0) return 0;
    std::erase_if(FItems, [this](const T* item) { return !FMembers.contains(item); });
    ++FCuts;
    Changed();
    return static_cast<int>(left);
  }
  void Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    FMembers.clear();
    ++FCuts;
    Changed();
  }
  // Replaces the whole list (duplicates and nulls dropped), one change.
  void Assign(std::span<T* const> objects) {
    FItems.clear();
    FMembers.clear();
    for (T* object : objects) Join(object);
    ++FCuts;
    Changed();
  }

  bool Contains(const T* object) const { return FMembers.contains(object); }
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  T* At(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
  // The last object to join; null when empty.
  T* Last() const { return FItems.empty() ? nullptr : FItems.back(); }
  std::uint64_t Revision() const { return FRevision; }
  std::uint64_t Cuts() const { return FCuts; }
  // A copy, for walks that change the list meanwhile.
  std::vector<T*> Snapshot() const { return FItems; }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

private:
  bool Join(T* object) {
    if (object == nullptr || !FMembers.insert(object).second) return false;
    FItems.push_back(object);
    return true;
  }
  void Changed() {
    ++FRevision;
    if (FOnChanged) FOnChanged();
  }
  std::vector<T*> FItems;
  std::unordered_set<const T*> FMembers;
  std::uint64_t FRevision = 0;
  std::uint64_t FCuts = 0;
  TOnChanged FOnChanged;
};

}  // namespace lumira
