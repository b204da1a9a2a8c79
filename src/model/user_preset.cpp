/*
 * Holds one equalising transfer function per source, resized by SetNSourcePoints, and finds the
 * largest offset or maximum level across them.
 */
#include "model/user_preset.h"

#include <algorithm>

namespace lumira {

TUserPreset::TUserPreset(const TDSPSpace* dspWorkSpace) : FDSPSpace(dspWorkSpace) {}

void TUserPreset::SetNSourcePoints(int value) {
  if (value <= 0 || value == NSourcePoints()) return;
  // Shrinks when fewer are wanted; when more, the resize keeps the current count and the loop
  // appends, e.g. 2 to 5 adds three.
  EQTransferFunction.resize(static_cast<size_t>(std::min(value, NSourcePoints())));
  while (NSourcePoints() < value) {
    EQTransferFunction.push_back(std::make_unique<TTransferFunctionProcess>(FDSPSpace));
  }
}

namespace {

template <typename Field>
std::optional<float> LargestOf(
    const std::vector<std::unique_ptr<TTransferFunctionProcess>>& functions, Field field) {
  if (functions.empty()) return std::nullopt;
  // Seeding with the first element rather than zero gives the true maximum when every level is
  // negative.
  double best = (*functions.front()).*field;
  for (const auto& f : functions) best = std::max(best, (*f).*field);
  return static_cast<float>(best);
}

}  // namespace

std::optional<float> TUserPreset::MaxDbuInAllOffsets() const {
  return LargestOf(EQTransferFunction, &TTransferFunctionProcess::OffsetSpl);
}

std::optional<float> TUserPreset::MaxDbuAllTransfersF() const {
  return LargestOf(EQTransferFunction, &TTransferFunctionProcess::MaxSpl);
}

}  // namespace lumira
