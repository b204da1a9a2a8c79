/*
 * Binds a selector control to the document. One subscription refills the items when the
 * process-name list is published, and another follows the current cabinet's process changes. Both
 * paths end in ShowProcess, which sets the index with the frame's change handler silenced.
 */
#include "document/ext_process_selector.h"

#include <utility>

#include "document/project_document.h"
#include "editing/dsp_selectors.h"
#include "editing/frame_presenter.h"
#include "editing/scoped_value.h"
#include "model/cabinet.h"

namespace lumira {

TExtProcessSelector::TExtProcessSelector(TProjectDocument& document, TFramePresenter& frame, std::string control,
                                         std::function<const TCabinet*()> cabinet)
    : document_(document), frame_(frame), control_(std::move(control)), cabinet_(std::move(cabinet)) {
  // `names_` lives as long as the selector, so it keeps listening whichever cabinet is followed.
  names_ = document_.SubscribeKind(TChangeKind::ListChanged, [this](const TChange& change) {
    if ((change.Fields & ListBit::ExtDSPProcessNames) != 0) Refill();
  });
  Follow();
  Refill();
}

void TExtProcessSelector::Follow() {
  const TCabinet* cabinet = cabinet_();
  // For the same cabinet the existing subscription stays. Another cabinet drops the old
  // subscription before subscribing anew, and null leaves none.
  if (cabinet == followed_) return;
  followed_ = cabinet;
  process_.Reset();
  if (cabinet == nullptr) return;
  process_ = document_.SubscribeObject(*cabinet, [this](const TChange& change) {
    // cabinet_() is read at call time, so a change of a cabinet no longer shown is ignored even
    // before Follow runs again.
    if ((change.Fields & FieldBit::Process) != 0 && change.Object.Control() == cabinet_()) ShowProcess();
  });
}

void TExtProcessSelector::Refill() {
  const TDisableOnChangeScope quiet(frame_.Host());
  frame_.State().SetItems(control_, document_.ExtDSPProcessItems());
  ShowProcess();
}

// Returns with a null cabinet, so Refill then only replaces the items.
void TExtProcessSelector::ShowProcess() {
  const TCabinet* cabinet = cabinet_();
  if (cabinet == nullptr) return;
  const TDisableOnChangeScope quiet(frame_.Host());
  frame_.State().SetIndex(control_, ExternalProcessItem(cabinet->ExternalDSPProcess()));
}

}  // namespace lumira
