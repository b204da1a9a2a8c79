/*
 * Keeps one vertex number per row and makes row presenters on demand, remembering them through
 * weak pointers so that a presenter dies when its last outside holder lets go. Renumbering, zone
 * changes and updates reach only the presenters still alive. Held gathers these as strong pointers
 * first, so none expires during the walk.
 */
#include "zones/vertex_rows.h"

#include "model/mapping_zone.h"
#include "zones/vertex_row_presenter.h"

namespace lumira {

TVertexRows::TVertexRows(TZones& zones, TMappingZone& zone) : zones_(zones), zone_(&zone) {
  if (zone.SurfaceType == TSurfaceType::zeaPolygon) {
    // A zone that is not a polygon leaves the list empty, so Count is 0.
    points_.resize(static_cast<std::size_t>(zone.NPolygonPoints()));
    for (std::size_t i = 0; i < points_.size(); ++i) points_[i] = static_cast<int>(i) + 1;
  }
}

TVertexRows::~TVertexRows() = default;

std::shared_ptr<TVertexRowPresenter> TVertexRows::Row(int row) {
  if (zone_ == nullptr || row < 0 || row >= Count()) return nullptr;
  // operator[] inserts an empty entry for a new row, and the erase below spares this row's entry.
  std::weak_ptr<TVertexRowPresenter>& held = made_[row];
  if (std::shared_ptr<TVertexRowPresenter> presenter = held.lock()) return presenter;
  // Rows come and go as a list scrolls: those no one holds leave the map.
  std::erase_if(made_, [row](const auto& entry) { return entry.first != row && entry.second.expired(); });
  auto presenter = std::make_shared<TVertexRowPresenter>(zones_, *zone_, PointIDAt(row));
  presenter->UpdatePoint();
  made_[row] = presenter;
  return presenter;
}

std::vector<std::pair<int, std::shared_ptr<TVertexRowPresenter>>> TVertexRows::Held() const {
  std::vector<std::pair<int, std::shared_ptr<TVertexRowPresenter>>> held;
  for (const auto& [row, presenter] : made_) {
    if (std::shared_ptr<TVertexRowPresenter> alive = presenter.lock()) held.emplace_back(row, std::move(alive));
  }
  return held;
}

void TVertexRows::RenumberReversed() {
  const int n = static_cast<int>(points_.size());
  // The loop starts at 1, so row 0 keeps its number: with 5 vertices the numbers 1 2 3 4 5 become
  // 1 5 4 3 2.
  for (std::size_t i = 1; i < points_.size(); ++i) points_[i] = n + 2 - points_[i];
  // Live presenters take their row's new number; they are not refreshed here.
  for (const auto& [row, presenter] : Held()) presenter->SetPointID(PointIDAt(row));
}

void TVertexRows::SetZone(TMappingZone* zone) {
  zone_ = zone;
  for (const auto& [row, presenter] : Held()) presenter->SetAsignedZone(zone);
}

void TVertexRows::Update() {
  for (const auto& [row, presenter] : Held()) presenter->UpdatePoint();
}

}  // namespace lumira
