#include "zones/vertex_rows.h"

#include <algorithm>

#include "model/mapping_zone.h"
#include "zones/vertex_row_presenter.h"

namespace lumira {

TVertexRows::TVertexRows(TZones& zones, TMappingZone& zone) : zones_(zones), zone_(&zone) {
  if (zone.SurfaceType == TSurfaceType::zeaPolygon) {
    points_.resize(static_cast<std::size_t>(zone.NPolygonPoints()));
    for (std::size_t i = 0; i < points_.size(); ++i) points_[i] = static_cast<int>(i) + 1;
  }
  Show(0, kFirstShown);
}

TVertexRows::~TVertexRows() = default;

void TVertexRows::Show(int first, int count) {
  first_ = std::clamp(first, 0, std::max(Count() - 1, 0));
  const std::size_t wanted = static_cast<std::size_t>(std::clamp(count, 0, Count() - first_));
  while (shown_.size() > wanted) {
    spare_.push_back(std::move(shown_.back()));
    shown_.pop_back();
  }
  while (shown_.size() < wanted && !spare_.empty()) {
    shown_.push_back(std::move(spare_.back()));
    spare_.pop_back();
  }
  while (shown_.size() < wanted && zone_ != nullptr) {
    shown_.push_back(std::make_unique<TVertexRowPresenter>(zones_, *zone_, 0));
  }
  Number();
}

void TVertexRows::Number() {
  for (std::size_t k = 0; k < shown_.size(); ++k) {
    shown_[k]->SetPointID(points_[static_cast<std::size_t>(first_) + k]);
    shown_[k]->UpdatePoint();
  }
}

void TVertexRows::RenumberReversed() {
  const int n = Count();
  for (std::size_t i = 1; i < points_.size(); ++i) points_[i] = n + 2 - points_[i];
  for (std::size_t k = 0; k < shown_.size(); ++k) shown_[k]->SetPointID(points_[static_cast<std::size_t>(first_) + k]);
}

void TVertexRows::SetZone(TMappingZone* zone) {
  zone_ = zone;
  for (const auto& row : shown_) row->SetAsignedZone(zone);
  for (const auto& row : spare_) row->SetAsignedZone(zone);
}

void TVertexRows::Update() {
  for (const auto& row : shown_) row->UpdatePoint();
}

}  // namespace lumira
