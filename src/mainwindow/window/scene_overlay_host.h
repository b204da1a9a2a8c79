#pragma once
// What the scene's overlays read of the main window: the "Show Throw
// Lines" and "Show Coverage Lines" items, the coverage-line length of the
// Preferences window, and whether the Mechanical Info window shows an
// array.

#include "viewport_tools/scene_overlays.h"

namespace lumira {

class TMainActions;
class TMainArrays;
class TOptionsForm;

struct TSceneOverlayHostParts {
  const TMainActions& Actions;
  TOptionsForm& Options;
  const TMainArrays& Arrays;
};

class TSceneOverlayHost final : public ISceneOverlayHost {
public:
  explicit TSceneOverlayHost(const TSceneOverlayHostParts& parts) : parts_(parts) {}

  TOverlaySwitches Switches() const override;
  bool MechanicalView() const override;

private:
  TSceneOverlayHostParts parts_;
};

}  // namespace lumira
