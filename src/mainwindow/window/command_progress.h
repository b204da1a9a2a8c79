#pragma once
// TCommandProgress: the progress of a command that makes or frees many
// objects (a clear, a delete, a paste, a duplication) in the window: the
// window's bar counts the objects as their additions or removals are
// announced, and the window keeps handling its events meanwhile. A command
// that ends quickly shows nothing (see TLoadProgress).

#include <cstdint>

#include "document/project_document.h"
#include "mainwindow/window/load_progress_view.h"
#include "model/acoustic_project.h"

namespace lumira {

class TCommandProgress {
public:
  // `objects`: those the command makes or frees (a count past it shows as
  // it); `counted`: Added or Removing, the notes that count them.
  TCommandProgress(IProgressBar& bar, QWidget& window, TProjectDocument& document, int64_t objects, TChangeKind counted)
      : progress_(bar, window, document.Project().WorkPulse, objects),
        counted_(document.SubscribeKind(counted, [this](const TChange&) { progress_.Step(); })) {}
  TCommandProgress(const TCommandProgress&) = delete;
  TCommandProgress& operator=(const TCommandProgress&) = delete;

private:
  TWindowWorkProgress progress_;
  TSubscription counted_;
};

}  // namespace lumira
