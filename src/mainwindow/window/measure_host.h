#pragma once
// TMeasureHost: the main window's side of the microphones, the overlays
// and the response panel (IMeasureHost): the viewport's mouse on a
// microphone's marker, the cone that previews a microphone being placed,
// the colour picker between the floating windows, the phase hiding of
// Preferences and the splash's start-up state. The window makes it before
// the venue's objects; it reaches Preferences through the window when it
// is called.

#include "measure/measure_host.h"

namespace lumira {

class TAboutForm;
class TConeInv;
class TMainForm;

class TMeasureHost final : public IMeasureHost {
public:
  // `previewCone` and `splash` may be null (no preview, no start-up).
  TMeasureHost(TMainForm& form, TConeInv* previewCone, const TAboutForm* splash)
      : form_(form), previewCone_(previewCone), splash_(splash) {}

  void BindMicMarker(TControl3D& marker) override;
  void SizeMicPreview(double size) override;
  void Repaint() override;
  std::optional<TAlphaColor> PickColor(TAlphaColor start) override;
  TPhaseHiding PhaseHiding() const override;
  bool Starting() const override;

private:
  TMainForm& form_;
  TConeInv* previewCone_;
  const TAboutForm* splash_;
};

}  // namespace lumira
