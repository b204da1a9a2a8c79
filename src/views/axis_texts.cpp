#include "views/axis_texts.h"

#include <algorithm>
#include <cmath>

namespace lumira {
namespace {

// A nudge that fades with the zoom; a negative zoom gives no more than 1.
double ZoomNudge(double zoomOut) { return std::exp(-std::max(zoomOut, 0.0)); }

}  // namespace

int AxisTextCount(int venueSize) {
  const long count = std::lround(static_cast<double>(venueSize) / kCreateTextGridSpaceMeters) + 1;
  return static_cast<int>(std::max(1L, count));
}

std::optional<int> AxisTextValue(TVenueAxis axis, int index, int count) {
  if (index < 0 || index >= count) return std::nullopt;
  if (index == 0) return axis == TVenueAxis::Length ? std::optional<int>(0) : std::nullopt;
  if (axis == TVenueAxis::Height) return index * kCreateTextGridSpaceMeters;
  const int half = count / 2;
  if (index <= half) return index * kCreateTextGridSpaceMeters;
  return -(index - half) * kCreateTextGridSpaceMeters;
}

std::string AxisTextLabel(int value) { return std::to_string(value); }

TPoint3D AxisTextPosition(TVenueAxis axis, int index, int count, double zoomOut) {
  const std::optional<int> value = AxisTextValue(axis, index, count);
  const double v = value.value_or(0);
  switch (axis) {
    case TVenueAxis::Length:
      return {static_cast<float>(v), static_cast<float>(kOffsetGridText - ZoomNudge(zoomOut) / 30.0), 0.0f};
    case TVenueAxis::Width:
    case TVenueAxis::Height:
      // Width and height numbers run along -Y of their dummies (up, or
      // into the depth once the width dummy is turned).
      return {static_cast<float>(ZoomNudge(zoomOut) / 20.0 - kOffsetGridText), static_cast<float>(-v), 0.0f};
  }
  return {};
}

bool AxisTextShown(int index, std::optional<int> value, double txtGridSpaceMeters) {
  if (index == 0) return true;
  if (!value) return false;
  const long spacing = std::lround(txtGridSpaceMeters);
  return spacing > 0 && *value % spacing == 0;
}

double TextGridSpacing(double zoomOut) {
  if (zoomOut > 150.0) return 50.0;
  return 10.0;
}

double AxisTextScale(double zoomOut) { return std::max(70.0 * (zoomOut / 700.0), 2.0); }

}  // namespace lumira
