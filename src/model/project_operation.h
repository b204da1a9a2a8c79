#pragma once
// The steps the project's add, duplicate and remove operations share: the
// busy cursor, the banner line in the debug log, the sum thread stopped
// with every worker paused while the lists change, EventsEnabled held, and
// the new sum once sources have left.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/acoustic_project.h"
#include "scene/smart_cursor.h"

namespace lumira {

// 21 hyphens, "AcousticProject.", the tag, a blank and 42 hyphens.
std::string OperationBanner(std::string_view tag);

// What an operation does with EventsEnabled until it ends: leaves it as it
// is, holds it off or holds it on; the value found is put back in all cases.
enum class TEventsStep : uint8_t { Keep, Off, On };

class TProjectOperation {
 public:
  struct TSteps {
    bool Busy = true;
    bool Stop = true;
    TEventsStep Events = TEventsStep::Keep;
  };

  // Takes the busy cursor, writes the banner line (none when empty), holds
  // the events and stops, as the steps say.
  TProjectOperation(TAcousticProject& project, const std::string& bannerLine, TSteps steps);
  ~TProjectOperation();
  TProjectOperation(const TProjectOperation&) = delete;
  TProjectOperation& operator=(const TProjectOperation&) = delete;

  // Stops the sum thread (continuous rendering) and keeps the workers
  // paused until the operation ends, so that nothing they read is changed
  // or freed under them. Starts asked for meanwhile are made at the end.
  void Stop();
  // Puts back the EventsEnabled value found at the start (the end does it
  // too); later steps that must start calculations call it first.
  void RestoreEvents();

 private:
  TAcousticProject& FProject;
  ISmartCursorRef FCursor;
  std::optional<bool> FSavedEvents;
  std::optional<TCalcPause> FPause;  // released first, after the events
};

// Takes a cabinet off the AppliedOn list of its external process (the
// bypass process keeps no list).
void UnlistFromProcess(const TAcousticProject& project, TCabinet& cabinet);

// After sources left the project: a new sum while cabinets remain, every
// zone's map cleared otherwise; then the microphones are recalculated.
void ResumAfterRemoval(TAcousticProject& project);

// The place of `item` in the list, or the list's size. Sought from the
// end: a clear removes the last first, so a clear of thousands is linear.
template <typename T, typename U>
std::size_t PlaceOwned(const std::vector<std::unique_ptr<T>>& list, const U* item) {
  const auto it =
      std::find_if(list.rbegin(), list.rend(), [item](const auto& p) { return item != nullptr && p.get() == item; });
  return it == list.rend() ? list.size() : static_cast<std::size_t>(list.rend() - it) - 1;
}

// The places of the listed items among `items`, ascending, each once; the
// others are skipped.
template <typename T, typename U>
std::vector<std::size_t> PlacesOwned(const std::vector<std::unique_ptr<T>>& list, std::span<U* const> items) {
  std::unordered_set<const U*> sought(items.begin(), items.end());
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (sought.contains(list[i].get())) places.push_back(i);
  }
  return places;
}

// Gives back the owning entry at `place` and packs the list; null past
// its end.
template <typename T>
std::unique_ptr<T> TakeOwnedAt(std::vector<std::unique_ptr<T>>& list, std::size_t place) {
  if (place >= list.size()) return nullptr;
  std::unique_ptr<T> owned = std::move(list[place]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(place));
  return owned;
}

// Gives back the owning entry of `item` and packs the list; null when the
// item is not in it.
template <typename T, typename U>
std::unique_ptr<T> TakeOwned(std::vector<std::unique_ptr<T>>& list, const U* item) {
  return TakeOwnedAt(list, PlaceOwned(list, item));
}

}  // namespace lumira
