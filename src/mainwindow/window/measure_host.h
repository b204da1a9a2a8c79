#pragma once
// TMeasureHost: the main window's side of the microphones, the overlays
// and the response panel (IMeasureHost): the viewport's mouse on a
// microphone's marker, the cone that previews a microphone being placed,
// the colour picker between the floating windows, the phase hiding of
// Preferences and the splash's start-up state. The window makes it before
// the venue's objects, after Preferences.

#include "measure/measure_host.h"

class QWidget;

namespace lumira {

class TAboutForm;
class TConeInv;
class TFloatingWindows;
class TObjectMouse;
class TOptionsForm;
class TViewport3D;

struct TMeasureHostParts {
  TObjectMouse& ObjectMouse;
  TViewport3D& Viewport;
  // The parent of the colour picker.
  QWidget& Window;
  TFloatingWindows& Floating;
  TOptionsForm& Options;
  // May be null: no preview.
  TConeInv* PreviewCone;
  // May be null: no start-up.
  const TAboutForm* Splash;
};

class TMeasureHost final : public IMeasureHost {
public:
  explicit TMeasureHost(const TMeasureHostParts& parts) : parts_(parts) {}

  void BindMicMarker(TControl3D& marker) override;
  void SizeMicPreview(double size) override;
  void Repaint() override;
  std::optional<TAlphaColor> PickColor(TAlphaColor start) override;
  TPhaseHiding PhaseHiding() const override;
  bool Starting() const override;

private:
  const TMeasureHostParts parts_;
};

}  // namespace lumira
