#pragma once
// What the microphones, the overlays and the response panel ask of their
// hosts. IMeasureHost is the main window's part: the viewport's mouse on a
// new marker, the placement preview, the colour picker, the phase hiding
// that Preferences owns and the start-up state. IMicRowList and
// IOverlayRowList are the response panel's lists, which show a widget for
// each row presenter in sight. The main window implements them in adapters
// of its own; tests hand in fakes.

#include <optional>

#include "measure/response_curves.h"
#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TControl3D;
class TMicRowPresenter;
class TOverlayRowPresenter;

class IMeasureHost {
public:
  virtual ~IMeasureHost() = default;

  // Attaches the viewport's mouse handlers to a new microphone's marker.
  virtual void BindMicMarker(TControl3D& marker) = 0;
  // The marker size changed: the placement preview takes it too.
  virtual void SizeMicPreview(double size) = 0;
  // The viewport draws again.
  virtual void Repaint() = 0;
  // The colour picker, shown modally from `start`; none when cancelled.
  virtual std::optional<TAlphaColor> PickColor(TAlphaColor start) = 0;
  // Hiding the phase where the level is low, as Preferences holds it at
  // every drawing.
  virtual TPhaseHiding PhaseHiding() const = 0;
  // True while the application starts: the panel's choices are ignored.
  virtual bool Starting() const = 0;
};

class IMicRowList {
public:
  virtual ~IMicRowList() = default;
  // The widget of a new row, at the end of the list.
  virtual void AddMicRow(TMicRowPresenter& row) = 0;
  // A row's widget lets go of it (its microphone is going).
  virtual void ReleaseMicRow(TMicRowPresenter& row) = 0;
  // Rows were added: the list lays them out in project order and shows
  // the last.
  virtual void ArrangeMicFrames() = 0;
};

class IOverlayRowList {
public:
  virtual ~IOverlayRowList() = default;
  virtual void AddOverlayRow(TOverlayRowPresenter& row) = 0;
  virtual void ReleaseOverlayRow(TOverlayRowPresenter& row) = 0;
  virtual void ArrangeOverlayFrames() = 0;
};

}  // namespace lumira
