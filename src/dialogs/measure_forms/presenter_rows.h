#pragma once
// TPresenterRows: the rows of the microphone or the overlay list as the
// list in sight asks for them: one per object of the project's list, in
// its order, keyed by the object's row presenter (the owner's Row), and a
// widget made on the presenter when the row comes into sight.

#include <memory>
#include <type_traits>
#include <vector>

#include "editors/kit/bound_frame.h"
#include "editors/kit/rows_in_sight.h"

namespace lumira {

template <class Object, class Owner, class Widget>
class TPresenterRows final : public IRowSource {
public:
  TPresenterRows(const std::vector<std::unique_ptr<Object>>& objects, const Owner& owner)
      : objects_(objects), owner_(owner) {}

  int RowCount() const override { return static_cast<int>(objects_.size()); }
  const void* RowKey(int index) const override { return owner_.Row(*objects_[static_cast<std::size_t>(index)]); }
  // The presenter is the owner's, which the row's widget edits.
  QWidget* MakeRow(const void* key, QWidget& holder) override {
    using Presenter = std::remove_cvref_t<decltype(*owner_.Row(*objects_.front()))>;
    return new Widget(*const_cast<Presenter*>(static_cast<const Presenter*>(key)), &holder);
  }
  void DropRow(const void* /*key*/, QWidget& row) override { static_cast<TBoundFrame&>(row).Release(); }

private:
  const std::vector<std::unique_ptr<Object>>& objects_;
  const Owner& owner_;
};

}  // namespace lumira
