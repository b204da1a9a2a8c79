#pragma once
// TRemovalProgress: the progress of a command that frees many objects (a
// clear, a delete) in the window: the window's bar counts the objects as
// their removals are announced, and the window keeps handling its events
// meanwhile. A removal that ends quickly shows nothing (see TLoadProgress).

#include <cstdint>

#include "document/project_document.h"
#include "mainwindow/window/load_progress_view.h"
#include "model/acoustic_project.h"

namespace lumira {

class TRemovalProgress {
public:
  // `objects`: those the command frees (a count past it shows as it).
  TRemovalProgress(IProgressBar& bar, QWidget& window, TProjectDocument& document, int64_t objects)
      : progress_(bar, window, document.Project().WorkPulse, objects),
        freed_(document.SubscribeRemoving([this](const TObjectRef&) { progress_.Step(); })) {}
  TRemovalProgress(const TRemovalProgress&) = delete;
  TRemovalProgress& operator=(const TRemovalProgress&) = delete;

private:
  TWindowWorkProgress progress_;
  TSubscription freed_;
};

}  // namespace lumira
