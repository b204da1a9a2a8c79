/*
 * Keeps one row presenter per overlay in a map keyed by the overlay, beside the project's own
 * overlay list, and ties both to the response view's curves. Adding goes through the project
 * first, then the curves, the values and the row. Changes write the field and publish it, so the
 * row and the curves follow. Removals end in Release through the document's removal hook, so rows,
 * the selection and curves are dropped wherever the removal came from.
 */
#include "measure/overlays.h"

#include <algorithm>

#include "document/commit.h"
#include "document/project_document.h"
#include "measure/overlay_row_presenter.h"
#include "measure/response_view.h"
#include "model/acoustic_project.h"
#include "model/overlay.h"
#include "platform/dialogs.h"

namespace lumira {

namespace {

// Copies the first values of a source that both hold.
void CopyValues(std::span<const double> source, std::vector<double>& target) {
  // For example, a 2000-value source copied into a 1001-point curve gives 1001 values; a 500-value
  // source gives 500, and the rest of the curve keeps its values.
  std::copy_n(source.begin(), std::min(source.size(), target.size()), target.begin());
}

}  // namespace

TOverlays::TOverlays(const TEditorContext& context, IMeasureHost& host, IOverlayRowList& rows, TResponseView& view,
                     std::span<const TAlphaColor> defaultColors)
    : context_(context), host_(host), rowList_(rows), view_(view), colors_(defaultColors) {
  removals_ = context_.Document.SubscribeRemoving([this](const TObjectRef& object) {
    // Other removed objects are ignored; only overlays have rows and curves here.
    if (auto* overlay = dynamic_cast<TOverlay*>(object.Control())) Release(*overlay);
  });
}

TOverlays::~TOverlays() = default;

// --- building ------------------------------------------------------------------------------

TOverlay* TOverlays::AddOverlay(std::span<const double> magSource, std::span<const double> phaseSource,
                                TAlphaColor myColor, bool autoColor, const std::string& name, bool isVisible,
                                bool usePresetColors) {
  TAcousticProject& project = context_.Project;
  TOverlay* overlay = project.AddOverlay(myColor, autoColor);
  // A preset colour replaces the colour the project gave.
  if (usePresetColors) overlay->Color = colors_.Next();
  overlay->Name = name;
  overlay->Visible = isVisible;
  view_.AddOverlayCurves(*overlay);
  CopyValues(magSource, overlay->Mag);
  CopyValues(phaseSource, overlay->Phase);
  auto row = std::make_unique<TOverlayRowPresenter>(*this, *overlay);
  row->FrameName = "OverlayFrame" + std::to_string(project.UniqueID);
  overlay->GraphicalInterface = row.get();
  // The map owns the row; the overlay only points at it through GraphicalInterface.
  TOverlayRowPresenter& added = *rows_.emplace(overlay, std::move(row)).first->second;
  rowList_.AddOverlayRow(added);
  rowList_.ArrangeOverlayFrames();
  project.SetIsProjectModified(true);
  // Published last, once the row and curves exist, so listeners find the overlay complete.
  PublishAdded(context_.Document, overlay);
  return overlay;
}

// --- rows ----------------------------------------------------------------------------------

TOverlayRowPresenter* TOverlays::Row(const TOverlay& overlay) const {
  const auto it = rows_.find(&overlay);
  return it == rows_.end() ? nullptr : it->second.get();
}

std::vector<TOverlayRowPresenter*> TOverlays::Rows() const {
  std::vector<TOverlayRowPresenter*> rows;
  // Walks the project's list rather than the map, because the map is ordered by address.
  for (const auto& overlay : context_.Project.Overlays) {
    if (TOverlayRowPresenter* row = Row(*overlay)) rows.push_back(row);
  }
  return rows;
}

void TOverlays::SelectOverlay(TOverlayRowPresenter* row) {
  if (selected_ != nullptr) selected_->ShowSelected(false);
  selected_ = row;
  // A null row leaves nothing selected.
  if (selected_ != nullptr) selected_->ShowSelected(true);
}

std::vector<TOverlay*> TOverlays::TickedOverlays() const {
  std::vector<TOverlay*> ticked;
  for (const auto& overlay : context_.Project.Overlays) {
    const TOverlayRowPresenter* row = Row(*overlay);
    if (row != nullptr && row->Ticked()) ticked.push_back(overlay.get());
  }
  return ticked;
}

// --- changes ---------------------------------------------------------------------------------

// Nothing the calculation reads: the changes are published without
// pausing it.
void TOverlays::SetOverlayName(TOverlay& overlay, const std::string& name) {
  overlay.Name = name;
  context_.Document.Publish({TChangeKind::Changed, &overlay, FieldBit::Name});
}

void TOverlays::SetOverlayColor(TOverlay& overlay, TAlphaColor color) {
  overlay.Color = color;
  context_.Document.Publish({TChangeKind::Changed, &overlay, FieldBit::Color});
}

void TOverlays::SetOverlayVisible(TOverlay& overlay, bool visible) {
  overlay.Visible = visible;
  context_.Document.Publish({TChangeKind::Changed, &overlay, FieldBit::Visible});
}

// --- removing ----------------------------------------------------------------------------------

// The row and the curves go while the overlay is still whole; a selected
// row is forgotten with it.
void TOverlays::Release(TOverlay& overlay) {
  const auto it = rows_.find(&overlay);
  if (it != rows_.end()) {
    TOverlayRowPresenter& row = *it->second;
    // Cleared before the row is destroyed, so the selection never points at a freed row.
    if (selected_ == &row) selected_ = nullptr;
    row.SetAsignedOverlay(nullptr);
    rowList_.ReleaseOverlayRow(row);
    rows_.erase(it);
  }
  overlay.GraphicalInterface = nullptr;
  view_.RemoveCurves(overlay);
}

void TOverlays::RemoveOverlay(TOverlay* overlay) {
  // The project's removal fires the hook that runs Release; a refused removal leaves the numbers
  // and the modified flag alone.
  if (overlay == nullptr || !context_.Project.RemoveOverlay(overlay)) return;
  RenumberOverlays();
  context_.Project.SetIsProjectModified(true);
}

void TOverlays::RemoveTickedOverlays() {
  if (AskYesNo(kRemoveOverlaysQuestion) != TModalResult::mrYes) return;
  const std::vector<TOverlay*> ticked = TickedOverlays();
  // A copy of the ticked list is walked, so the removals cannot disturb it.
  for (auto it = ticked.rbegin(); it != ticked.rend(); ++it) RemoveOverlay(*it);
}

// Overlays with a row are numbered by their place; the rows' texts stay.
void TOverlays::RenumberOverlays() const {
  const auto& overlays = context_.Project.Overlays;
  for (std::size_t i = 0; i < overlays.size(); ++i) {
    // For example, A, B and C are numbered 0, 1 and 2; after B goes, A keeps 0 and C becomes 1.
    if (Row(*overlays[i]) != nullptr) overlays[i]->IDnumber = static_cast<int32_t>(i);
  }
}

}  // namespace lumira
