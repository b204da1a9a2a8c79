#pragma once
// What the Preferences window mirrors of the main window and asks of it,
// beyond the editor context: the results' controls (colour map, colour
// steps, maximum level, range, auto-scale), the view (grid
// opacity, scene colour, venue size, repaint), the responses (magnitude
// read index, overlays) and the library commands. The main window
// implements these; tests record them.

#include <optional>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class IMappingMirror {
public:
  virtual ~IMappingMirror() = default;
  // The first checked colour-map item (tags 0..4), -1 when none.
  virtual int CheckedColorMapItem() const = 0;
  // Checks the item of that map and runs its handler.
  virtual void ColorMapItemClick(int tag) = 0;
  virtual int ColorStepsIndex() const = 0;
  virtual void SetColorStepsIndex(int index) = 0;
  // The maximum-level box.
  virtual double MaxLevel() const = 0;
  // The box takes `minimum` as its lower limit, then `value` (its change
  // handler runs).
  virtual void MaxLevelChange(double minimum, double value) = 0;
  // Shows a value without running the box's handler (normalised levels).
  virtual void ShowMaxLevel(double value) = 0;
  virtual double LevelRange() const = 0;
  virtual void SetLevelRange(double value) = 0;
  // The main window's auto-scale box (its handler runs).
  virtual void SetAutoScale(bool on) = 0;
};

enum class TVenueDimension : unsigned char { Length, Width, Height };

class IViewMirror {
public:
  virtual ~IViewMirror() = default;
  // The grid drawn again at this opacity.
  virtual void DrawGrid(double opacity) = 0;
  virtual void RepaintViewport() = 0;
  virtual TAlphaColor SceneColor() const = 0;
  virtual void SetSceneColor(TAlphaColor color) = 0;
  // The colour picker, shown modally from `start`; nullopt unless OK.
  virtual std::optional<TAlphaColor> PickColor(TAlphaColor start) = 0;
  // RecalculateVenueLength, -Width or -Height.
  virtual void RecalculateVenue(TVenueDimension axis, int metres) = 0;
};

class IResponseMirror {
public:
  virtual ~IResponseMirror() = default;
  // Every overlay drawn again.
  virtual void RedrawOverlays() = 0;
};

class ILibraryCommands {
public:
  virtual ~ILibraryCommands() = default;
  // False once the update check found no address: "Check for Updates" is
  // hidden.
  virtual bool UpdateCheckAvailable() const = 0;
  // A check, a download or an import is under way.
  virtual bool UpdatesBusy() const = 0;
  // The update check, then ReadLibraryFiles, CheckNewModelsOnInternet,
  // ShowFilesToUpdate and OrganizeCabinetModels (and the end of the
  // program when an installer was started).
  virtual void CheckForUpdates() = 0;
  // ReadLibraryFiles and OrganizeCabinetModels.
  virtual void RescanLibrary() = 0;
};

struct TOptionsHosts {
  IMappingMirror& Mapping;
  IViewMirror& View;
  IResponseMirror& Responses;
  ILibraryCommands& Library;
};

}  // namespace lumira
