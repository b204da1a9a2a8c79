/*
 * Holds the response chart's series in a list whose iterators stay valid, indexed by owner with
 * one slot for the magnitude curve and one for the phase curve. A multiset holds the highest
 * values of active magnitude series and gives the top level that FitLevelAxis fits the level axis
 * to. So every change that touches points or activity removes the old entry before it and adds the
 * new one after it. Each change is reported to the observer, if there is one.
 */
#include "measure/response_chart_state.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>

namespace lumira {

namespace {

// Phase goes to slot 1; every other kind goes to slot 0.
std::size_t KindIndex(TCurveKind kind) { return kind == TCurveKind::Phase ? 1 : 0; }

}  // namespace

TResponseSeries& TResponseChartState::Add(TControl3D& owner, TCurveKind kind, TAlphaColor color, double penWidth,
                                          bool active) {
  auto series = std::make_unique<TResponseSeries>();
  series->Owner = &owner;
  series->Kind = kind;
  series->Color = color;
  series->PenWidth = penWidth;
  series->Active = active;
  series_.push_back(std::move(series));
  TResponseSeries& added = *series_.back();
  // A second series of the same owner and kind replaces the slot, and the earlier one stays in the
  // list.
  byOwner_[&owner][KindIndex(kind)] = std::prev(series_.end());
  Tell(TChartChange::SeriesAdded, &added);
  return added;
}

void TResponseChartState::Remove(const TControl3D& owner) {
  const auto found = byOwner_.find(&owner);
  if (found == byOwner_.end()) return;
  // Copied before the entry is erased, since the loop needs its iterators.
  const TOwned owned = found->second;
  byOwner_.erase(found);
  for (const auto& at : owned) {
    if (at) Drop(*at);
  }
}

void TResponseChartState::Remove(std::span<const TControl3D* const> owners, const std::function<void()>& each) {
  std::unordered_set<const TResponseSeries*> leaving;
  for (const TControl3D* owner : owners) {
    const auto found = byOwner_.find(owner);
    if (found == byOwner_.end()) continue;
    for (const auto& at : found->second) {
      if (at) leaving.insert((*at)->get());
    }
    byOwner_.erase(found);
  }
  // Series are dropped in list order, and the walk stops once every leaving series is found.
  for (auto it = series_.begin(); it != series_.end() && !leaving.empty();) {
    const auto next = std::next(it);
    if (leaving.erase(it->get()) > 0) {
      Drop(it);
      if (each) each();
    }
    it = next;
  }
}

void TResponseChartState::Drop(TSeriesList::iterator at) {
  // Its level leaves first, and the observer is told while the series still exists.
  Unlevel(**at);
  Tell(TChartChange::SeriesRemoving, at->get());
  series_.erase(at);
}

void TResponseChartState::Clear() {
  std::vector<const TControl3D*> owners;
  owners.reserve(byOwner_.size());
  // Owners are gathered first because Remove erases entries of the map.
  for (const auto& [owner, series] : byOwner_) owners.push_back(owner);
  Remove(owners);
}

TResponseSeries* TResponseChartState::Find(const TControl3D& owner, TCurveKind kind) const {
  const auto it = byOwner_.find(&owner);
  if (it == byOwner_.end()) return nullptr;
  const auto& at = it->second[KindIndex(kind)];
  return at ? (*at)->get() : nullptr;
}

void TResponseChartState::SetPoints(TResponseSeries& series, std::vector<TCurvePoint> points) {
  Unlevel(series);
  series.Points = std::move(points);
  series.Highest.reset();
  // For example, Y values 3, 9 and 5 give 9; no points leave Highest empty and the series
  // unlevelled.
  for (const TCurvePoint& p : series.Points) series.Highest = std::max(series.Highest.value_or(p.Y), p.Y);
  Level(series);
  Tell(TChartChange::SeriesChanged, &series);
}

void TResponseChartState::SetColor(TResponseSeries& series, TAlphaColor color) {
  if (series.Color == color) return;
  series.Color = color;
  Tell(TChartChange::SeriesChanged, &series);
}

void TResponseChartState::SetActive(TResponseSeries& series, bool active) {
  if (series.Active == active) return;
  Unlevel(series);
  series.Active = active;
  Level(series);
  Tell(TChartChange::SeriesChanged, &series);
}

bool TResponseChartState::Levelled(const TResponseSeries& series) {
  return series.Active && series.Kind == TCurveKind::Magnitude && series.Highest.has_value() &&
         !std::isnan(*series.Highest);
}

void TResponseChartState::Unlevel(const TResponseSeries& series) {
  if (!Levelled(series)) return;
  // Erases one copy only, so when two series share a level the other one stays.
  if (const auto it = levels_.find(*series.Highest); it != levels_.end()) levels_.erase(it);
}

void TResponseChartState::Level(const TResponseSeries& series) {
  if (Levelled(series)) levels_.insert(*series.Highest);
}

std::optional<double> TResponseChartState::HighestLevel() const {
  if (levels_.empty()) return std::nullopt;
  return *levels_.rbegin();
}

void TResponseChartState::FitLevelAxis() {
  const std::optional<double> highest = HighestLevel();
  // With no levelled series the axis stays as it was.
  if (!highest) return;
  levelAxis_ = EightyDbWindow(*highest);
  Tell(TChartChange::LevelAxis, nullptr);
}

void TResponseChartState::Tell(TChartChange change, const TResponseSeries* series) const {
  if (observer_) observer_(change, series);
}

}  // namespace lumira
