#pragma once
// The sections a bank or crossover owns. Replacing them invalidates every
// pointer to the old ones, so holders keep a section's number, resolve it
// with At() (nullptr when there is no such section) and can notice a
// replacement through Generation().

#include <memory>
#include <vector>

#include "dsp/sos.h"

namespace lumira {

class TDSPSpace;
class TPeqs;

class SectionList {
 public:
  int Count() const { return static_cast<int>(FSections.size()); }
  // `count` fresh sections on the grid with the given parent. Returns
  // false, keeping the present sections, for a count <= 0.
  bool Replace(int count, const TDSPSpace* space, const TPeqs* parent);
  TSOS* At(int index);
  const TSOS* At(int index) const;
  unsigned Generation() const { return FGeneration; }
  std::vector<const TSOS*> Pointers() const;

  auto begin() { return FSections.begin(); }
  auto end() { return FSections.end(); }

 private:
  std::vector<std::unique_ptr<TSOS>> FSections;
  unsigned FGeneration = 0;
};

}  // namespace lumira
