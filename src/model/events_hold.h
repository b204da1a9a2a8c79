#pragma once
// Holds a project's EventsEnabled off for a scope and puts back the value
// it found, so that the setters a bulk operation calls start nothing.

#include "model/acoustic_project.h"

namespace lumira {

class TEventsHold {
public:
  explicit TEventsHold(TAcousticProject* project) : FProject(project) {
    if (FProject == nullptr) return;
    FWas = FProject->EventsEnabled();
    FProject->SetEventsEnabled(false);
  }
  ~TEventsHold() {
    if (FProject != nullptr) FProject->SetEventsEnabled(FWas);
  }
  TEventsHold(const TEventsHold&) = delete;
  TEventsHold& operator=(const TEventsHold&) = delete;

private:
  TAcousticProject* FProject;
  bool FWas = true;
};

}  // namespace lumira
