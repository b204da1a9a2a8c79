#pragma once
// TItemList: a selector's items, held as one immutable list that many
// controls can share. Thousands of rows show the same list (the project's
// process names, say) without a copy each, and a list set again that is the
// very same one is known at once to change nothing. Lists compare equal
// when they are the same list or hold the same items; an empty TItemList
// (no list) is "no items set", unlike a list of no items.

#include <memory>
#include <string>
#include <vector>

namespace lumira {

class TItemList {
public:
  using TItems = std::vector<std::string>;

  TItemList() = default;
  explicit TItemList(TItems items) : list_(std::make_shared<const TItems>(std::move(items))) {}

  explicit operator bool() const { return list_ != nullptr; }
  const TItems& operator*() const { return *list_; }
  const TItems* operator->() const { return list_.get(); }

  bool SameList(const TItemList& other) const { return list_ == other.list_; }
  friend bool operator==(const TItemList& a, const TItemList& b) {
    return a.SameList(b) || (a.list_ != nullptr && b.list_ != nullptr && *a.list_ == *b.list_);
  }

private:
  std::shared_ptr<const TItems> list_;
};

}  // namespace lumira
