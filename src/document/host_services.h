#pragma once
// IHostServices: what the window hosting the editors and dialogs offers
// them (tabs, caption, status line, progress bar, units, step sizes, the
// render button, the memory read-out, identity, folders and settings).
// The working state of the project is the document's, not the host's.
// Qt-free, so tests hand in a fake.

#include <string>
#include <string_view>

namespace lumira {

class IProgressBar;
class IStatusLabel;
class TSettingsStore;
struct TAppFolders;
struct TAppIdentity;

// The tabs of the main tab control, in their order.
enum class TMainTab : int {
  VenueAndZones = 0,
  LineArray = 1,
  Cabinets = 2,
  Distribution = 3,
  SoundSystem = 4,
  FreqResp = 5,
  DSP = 6,
  Developer = 7,
  BeamSteering = 8,
};

class IHostServices {
public:
  virtual ~IHostServices() = default;

  // --- Identity, folders, settings -------------------------------------------
  virtual const TAppIdentity& Identity() const = 0;
  virtual const TAppFolders& Folders() const = 0;
  // The settings file; its writes do nothing while it is closed.
  virtual TSettingsStore& Settings() = 0;
  // Start folder of the file dialogs.
  virtual std::string ActualFolder() const = 0;
  virtual void SetActualFolder(std::string folder) = 0;

  // --- Window ------------------------------------------------------------------
  virtual bool IsModalWindowActive() const = 0;
  virtual void ShowMainTab(TMainTab tab) = 0;
  virtual void DrawCaption() = 0;
  virtual IStatusLabel& StatusLabel() = 0;
  virtual IProgressBar& ProgressBar() = 0;

  // --- Editing -----------------------------------------------------------------
  // Steps of the Up and Down keys: metres and degrees.
  virtual float GlobalPosSteps() const = 0;
  virtual float GlobalRotSteps() const = 0;
  // Shows the render button as needing a calculation.
  virtual void RenderButtonNeedsCalc() = 0;
  // Refreshes the memory figures (nothing while the memory check runs).
  virtual void ShowMemoryInfo() = 0;
  // The render-resolution items show the project's render quality again
  // (after a memory check lowered it).
  virtual void UpdateRenderControls() = 0;

  // --- Unit texts shown beside values (fixed for the window's life) -----------
  virtual std::string_view LengthUnit() const { return "m"; }
  virtual std::string_view MassUnit() const { return "kg"; }
  virtual std::string_view TempUnit() const { return "\u00baC"; }
  virtual std::string_view HumidityUnit() const { return "%"; }
};

}  // namespace lumira
