#pragma once
// What editors and dialogs may ask of the main window. They reach the one
// window through MainFormServices() and never include the window's own
// header, so the window can change without rebuilding them.

#include <functional>
#include <string>
#include <string_view>

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;
class TSettingsStore;
class TZeLayer;
class IProgressBar;
class IStatusLabel;
struct TAppIdentity;
struct TAppFolders;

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

class IMainFormServices {
public:
  virtual ~IMainFormServices() = default;

  virtual TAcousticProject& AcousticProject() = 0;
  virtual TPhysicalSpace& PhysicalSpace() = 0;
  virtual const TAppIdentity& Identity() const = 0;
  virtual const TAppFolders& Folders() const = 0;
  // The settings file; its writes do nothing while it is closed.
  virtual TSettingsStore& Settings() = 0;

  // True while controls are filled by code: change handlers do nothing.
  virtual bool DisableOnChange() const = 0;
  virtual void SetDisableOnChange(bool value) = 0;
  // True from the close query on: commits do nothing.
  virtual bool ClosingApplication() const = 0;
  virtual bool IsModalWindowActive() const = 0;

  // Steps of the Up and Down keys: metres and degrees.
  virtual float GlobalPosSteps() const = 0;
  virtual float GlobalRotSteps() const = 0;

  // Start folder of the file dialogs.
  virtual std::string ActualFolder() const = 0;
  virtual void SetActualFolder(std::string folder) = 0;
  // Full path of the open project; "NewProject" and the extension for a
  // project never saved.
  virtual std::string ActiveProjectFileName() const = 0;

  virtual TZeLayer& GlobalLayer() = 0;
  virtual TZeLayer& SelectedLayer() = 0;

  virtual IStatusLabel& StatusLabel() = 0;
  virtual IProgressBar& ProgressBar() = 0;

  virtual void ShowMainTab(TMainTab tab) = 0;
  virtual void DrawCaption() = 0;

  // Unit texts shown beside values.
  virtual std::string_view LengthUnit() const = 0;
  virtual std::string_view MassUnit() const = 0;
};

// The main window while it exists; nullptr before and after.
IMainFormServices* MainFormServices();
// Set by the main window on creation, cleared on destruction.
void SetMainFormServices(IMainFormServices* services);

}  // namespace lumira
