// The level scale's rules.

#include "results/level_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"

namespace lumira {

double ClampLevelRange(double rangedB) {
  // NaN is caught first because std::clamp returns a NaN unchanged.
  if (std::isnan(rangedB)) return kDefaultRangedB;
  return std::clamp(rangedB, kMinRangedB, kMaxRangedB);
}

double SnapLevelRange(double typed) {
  if (std::isnan(typed)) return kDefaultRangedB;
  // Typed 20 gives 20 / 6 ≈ 3.33, rounded to 3, so 18. Typed 9 gives 1.5, which rounds to the even
  // 2, so 12. Typed 100 gives 102, which is clamped to 54.
  return ClampLevelRange(std::nearbyint(typed / kRangeStepdB) * kRangeStepdB);
}

std::optional<int> MaxLevelFromText(std::string_view text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value) return std::nullopt;
  // Rounding comes before clamping: "199.6" becomes 200 and stays there, while "3" is raised to 6.
  const double clamped = std::clamp(std::nearbyint(*value), double{kMinMaxLevel}, double{kMaxMaxLevel});
  return static_cast<int>(clamped);
}

int StepsdBOfItemText(std::string_view text) {
  // Only the first character is read, so a multi-digit step cannot be expressed.
  if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
  return text.front() - '0';
}

std::optional<int> StepsItemOf(std::span<const std::string_view> items, int stepsdB) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (StepsdBOfItemText(items[i]) == stepsdB) return static_cast<int>(i);
  }
  return std::nullopt;
}

double ColorsPerBand(int colorCount, double rangedB, int stepsdB) {
  if (stepsdB <= 0 || !(rangedB > 0)) return 1;
  // With 25 colours, a 36 dB range and 3 dB steps, there are 12 bands and b ≈ 2.08. A b below 1
  // (fewer colours than bands) or an infinite b falls back to 1.
  const double b = colorCount / (rangedB / stepsdB);
  return b >= 1 && std::isfinite(b) ? b : 1;
}

std::vector<TAlphaColor> SteppedColors(std::span<const TAlphaColor> raw, double rangedB, int stepsdB) {
  const int count = static_cast<int>(raw.size());
  const double b = ColorsPerBand(count, rangedB, stepsdB);
  std::vector<TAlphaColor> colors(raw.size());
  for (int i = 0; i < count; ++i) {
    // With b ≈ 2.08, i = 5 gives trunc(5 / 2.08) = 2, then 2 × 2.08 ≈ 4.17, so j = 4.
    const int j = static_cast<int>(std::trunc(std::trunc(i / b) * b));
    colors[static_cast<size_t>(i)] = raw[static_cast<size_t>(std::clamp(j, 0, count - 1))];
  }
  return colors;
}

int ColorRow(double rows, int colorCount) {
  const int last = colorCount - 1;
  // An empty table gives last = -1, and row 0 is returned.
  if (std::isnan(rows) || last < 0) return std::max(last, 0);
  const double rounded = std::nearbyint(rows);
  if (rounded <= 0) return 0;
  return rounded >= last ? last : static_cast<int>(rounded);
}

}  // namespace lumira
