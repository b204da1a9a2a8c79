#include "measure/response_chart_state.h"

#include <algorithm>

namespace lumira {

TResponseSeries& TResponseChartState::Add(TControl3D& owner, TCurveKind kind, TAlphaColor color, double penWidth,
                                          bool active) {
  auto series = std::make_unique<TResponseSeries>();
  series->Owner = &owner;
  series->Kind = kind;
  series->Color = color;
  series->PenWidth = penWidth;
  series->Active = active;
  series_.push_back(std::move(series));
  Tell(TChartChange::SeriesAdded, series_.back().get());
  return *series_.back();
}

void TResponseChartState::Remove(const TControl3D& owner) {
  for (auto it = series_.begin(); it != series_.end();) {
    if ((*it)->Owner != &owner) {
      ++it;
      continue;
    }
    Tell(TChartChange::SeriesRemoving, it->get());
    it = series_.erase(it);
  }
}

void TResponseChartState::Clear() {
  while (!series_.empty()) Remove(*series_.front()->Owner);
}

TResponseSeries* TResponseChartState::Find(const TControl3D& owner, TCurveKind kind) const {
  const auto it = std::find_if(series_.begin(), series_.end(),
                               [&](const auto& s) { return s->Owner == &owner && s->Kind == kind; });
  return it == series_.end() ? nullptr : it->get();
}

void TResponseChartState::SetPoints(TResponseSeries& series, std::vector<TCurvePoint> points) {
  series.Points = std::move(points);
  Tell(TChartChange::SeriesChanged, &series);
}

void TResponseChartState::SetColor(TResponseSeries& series, TAlphaColor color) {
  if (series.Color == color) return;
  series.Color = color;
  Tell(TChartChange::SeriesChanged, &series);
}

void TResponseChartState::SetActive(TResponseSeries& series, bool active) {
  if (series.Active == active) return;
  series.Active = active;
  Tell(TChartChange::SeriesChanged, &series);
}

std::optional<double> TResponseChartState::HighestLevel() const {
  std::optional<double> highest;
  for (const auto& s : series_) {
    if (!s->Active || s->Kind != TCurveKind::Magnitude) continue;
    for (const TCurvePoint& p : s->Points) highest = std::max(highest.value_or(p.Y), p.Y);
  }
  return highest;
}

void TResponseChartState::FitLevelAxis() {
  const std::optional<double> highest = HighestLevel();
  if (!highest) return;
  levelAxis_ = EightyDbWindow(*highest);
  Tell(TChartChange::LevelAxis, nullptr);
}

void TResponseChartState::Tell(TChartChange change, const TResponseSeries* series) const {
  if (observer_) observer_(change, series);
}

}  // namespace lumira
