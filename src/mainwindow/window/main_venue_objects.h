#pragma once
// TMainVenueObjects: the main window's part for the measurement
// microphones, the stored overlays, their responses and the ornaments.
// It makes the builders (without widgets) and what shows them: the
// frequency-response panel in the "Frequency Response" tab with its
// floating window, the floating window of the level distribution, and the
// ornaments on the venue tabs it shares with the zones. It binds "Add
// Measure Point", "Save Overlay" and "Import Overlay", and brings the
// panel's settings in and out. The window hands over what it owns through
// TVenueObjectsParts, and its services through the measurements' and the
// ornaments' hosts.

#include <QPointer>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "document/editor_context.h"
#include "identity/app_version.h"
#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/types3d.h"

class QWidget;

namespace lumira {

class IMeasureHost;
class IOrnamentHost;
class TControl3D;
class TDistributionPanel;
class TFloatingPanelWindow;
class TFloatingWindows;
class TMainActions;
class TMainLibrary;
class TMainTabs;
class TMicResponseFr;
class TMicrophones;
class TOrnaModel;
class TOrnaments;
class TViewportInput;
struct TModelToPlace;
struct TPlacement;
class TOverlayFiles;
class TOverlays;
class TResponsePanelPresenter;
class TResponseView;
class TVenueTabs;
class TZeControl3D;
struct TCloseSettings;
struct TPrefSettings;

struct TVenueObjectsParts {
  TMainLibrary& Library;
  TControl3D& SceneRoot;
  TMainTabs& Tabs;
  TMainActions& Actions;
  TFloatingWindows& Floating;
  // The venue tabs, shared with the zones (whose page shows them).
  TVenueTabs& VenueTabs;
  // The Distribution tab's panel (of the results display), which the
  // "% Distribution" window takes while it floats.
  TDistributionPanel& Distribution;
  // The placement tools and the default mouse command (it ends any
  // placement).
  TViewportInput& Input;
  std::span<const TAlphaColor> MicColors;
  std::span<const TAlphaColor> OverlayColors;
  TAppVersion Version;
  IMeasureHost& Measure;
  IOrnamentHost& Ornaments;
};

class TMainVenueObjects {
public:
  TMainVenueObjects(const TEditorContext& context, const TVenueObjectsParts& parts);
  ~TMainVenueObjects();
  TMainVenueObjects(const TMainVenueObjects&) = delete;
  TMainVenueObjects& operator=(const TMainVenueObjects&) = delete;

  TResponseView& Responses() { return *view_; }
  TMicrophones& Microphones() { return *microphones_; }
  TOverlays& Overlays() { return *overlays_; }
  TOverlayFiles& OverlayFiles() { return *overlayFiles_; }
  TOrnaments& Ornaments() { return *ornaments_; }
  TVenueTabs& VenueTabs() { return parts_.VenueTabs; }
  TMicResponseFr& MicResponseFrame();
  TFloatingPanelWindow& FreqMeasForm() { return *freqMeasForm_; }
  TFloatingPanelWindow& DistributionForm() { return *distributionForm_; }

  // "Add Measure Point": any placement ends, the default mouse action runs,
  // the preview cone takes the marker size and the microphone tool starts.
  void AddMeasurePointActionExecute();
  // An ornament chosen in the library picker's palette: its placement starts.
  void StartOrnamentPlacement(const std::string& modelName);
  // The ornament model being placed: its size and origin centre.
  std::optional<TModelToPlace> OrnamentToPlace() const;
  // The ornament placed with the mouse: the model's name and size, not
  // selected, on the active layer and shown as it is.
  TZeControl3D* PlaceOrnament(const TPlacement& at);
  // The model's template stands where the ornament would land.
  void ShowOrnamentPreview(const TPlacement& at, const TPoint3D& origin) const;
  // The level distribution's expand icon.
  void UndockDistribution();
  // A project is cleared: the preset colours start over and the response
  // window gives its panel back.
  void ProjectCleared();
  // The response window closes, its panel back in its tab (a project
  // created or opened, files imported into the library, the program ending).
  void CloseFreqMeasForm();

  void ApplySettings(const TPrefSettings& settings);
  void CollectSettings(TCloseSettings& values) const;
  // The microphone size box's value (metres).
  double MicSize() const;

private:
  void BuildResponsePanel();
  void BuildFloatingWindows();
  void BuildOrnamentButton();
  void BindCommands();
  // The library's model of the ornament being placed, if it has one.
  std::shared_ptr<TOrnaModel> OrnamentModel() const;

  TEditorContext context_;
  TVenueObjectsParts parts_;
  // The panel's rows, for the builders made before the panel.
  class TPanelRows;
  std::unique_ptr<TPanelRows> rows_;
  std::unique_ptr<TResponseView> view_;
  std::unique_ptr<TOverlays> overlays_;
  std::unique_ptr<TMicrophones> microphones_;
  std::unique_ptr<TResponsePanelPresenter> panel_;
  std::unique_ptr<TOverlayFiles> overlayFiles_;
  std::unique_ptr<TOrnaments> ornaments_;
  QPointer<TMicResponseFr> panelWidget_;        // a child of the response tab
  std::unique_ptr<TFloatingPanelWindow> freqMeasForm_;
  std::unique_ptr<TFloatingPanelWindow> distributionForm_;
  std::string ornamentToPlace_;
};

}  // namespace lumira
