#pragma once
// TMainVenueObjects: the main window's part for the measurement
// microphones, the stored overlays, their responses and the ornaments.
// It makes the builders (without widgets) and what shows them: the
// frequency-response panel in the "Frequency Response" tab with its
// floating window, the floating window of the level distribution, and the
// ornaments on the venue tabs it shares with the zones. It binds "Add Measure Point",
// "Save Overlay" and "Import Overlay", and brings the panel's settings in
// and out. The window hands over what it owns through TVenueObjectsHost.

#include <QPointer>
#include <functional>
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

class TConeInv;
class TControl3D;
class TDistributionPanel;
class TFloatingPanelWindow;
class TFloatingWindows;
class TMainActions;
class TMainLibrary;
class TMainTabs;
class TMicPoint;
class TMicResponseFr;
class TMicrophones;
class TObjectMouse;
class TOrnaModel;
class TOrnaments;
class TPlacementTools;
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

struct TVenueObjectsHost {
  QWidget* Window = nullptr;
  TMainLibrary* Library = nullptr;
  TControl3D* SceneRoot = nullptr;
  TMainTabs* Tabs = nullptr;
  TMainActions* Actions = nullptr;
  TFloatingWindows* Floating = nullptr;
  // The venue tabs, shared with the zones (whose page shows them).
  TVenueTabs* VenueTabs = nullptr;
  // The Distribution tab's panel (of the results display), which the
  // "% Distribution" window takes while it floats.
  TDistributionPanel* Distribution = nullptr;
  // The cone that previews a microphone being placed.
  TConeInv* PreviewCone = nullptr;
  std::span<const TAlphaColor> MicColors;
  std::span<const TAlphaColor> OverlayColors;
  TAppVersion Version;
  // True while the application starts: the panel's choices are ignored.
  std::function<bool()> Starting;
  std::function<void()> Repaint;
};

class TMainVenueObjects {
public:
  TMainVenueObjects(const TEditorContext& context, TVenueObjectsHost host);
  ~TMainVenueObjects();
  TMainVenueObjects(const TMainVenueObjects&) = delete;
  TMainVenueObjects& operator=(const TMainVenueObjects&) = delete;

  TResponseView& Responses() { return *view_; }
  TMicrophones& Microphones() { return *microphones_; }
  TOverlays& Overlays() { return *overlays_; }
  TOverlayFiles& OverlayFiles() { return *overlayFiles_; }
  TOrnaments& Ornaments() { return *ornaments_; }
  TVenueTabs& VenueTabs() { return *host_.VenueTabs; }
  TMicResponseFr& MicResponseFrame();
  TFloatingPanelWindow& FreqMeasForm() { return *freqMeasForm_; }
  TFloatingPanelWindow& DistributionForm() { return *distributionForm_; }

  // The viewport's side: the markers and ornament meshes take the object
  // mouse handlers; the placement tools make microphones and ornaments and
  // show the ornament being placed. `defaultMouseAction` is the default
  // mouse command (it ends any placement).
  void BindViewport(TObjectMouse& mouse, TPlacementTools& tools, std::function<void()> defaultMouseAction);

  // "Add Measure Point": any placement ends, the default mouse action runs,
  // the preview cone takes the marker size and the microphone tool starts.
  void AddMeasurePointActionExecute();
  // An ornament chosen in the library picker's palette: its placement starts.
  void StartOrnamentPlacement(const std::string& modelName);
  // A microphone dragged in the scene to `position`: its row follows.
  void SetMicFromScene(TMicPoint& mic, const TPoint3D& position);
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

private:
  void BuildResponsePanel();
  void BuildFloatingWindows();
  void BuildOrnamentButton();
  void BindCommands();
  // The library's model of the ornament being placed, if it has one.
  std::shared_ptr<TOrnaModel> OrnamentModel() const;
  // The ornament model being placed: its size and origin centre.
  std::optional<TModelToPlace> OrnamentToPlace() const;
  TZeControl3D* PlaceOrnament(const TPlacement& at);
  void ShowOrnamentPreview(const TPlacement& at, const TPoint3D& origin) const;

  TEditorContext context_;
  TVenueObjectsHost host_;
  std::unique_ptr<TResponseView> view_;
  std::unique_ptr<TOverlays> overlays_;
  std::unique_ptr<TMicrophones> microphones_;
  std::unique_ptr<TResponsePanelPresenter> panel_;
  std::unique_ptr<TOverlayFiles> overlayFiles_;
  std::unique_ptr<TOrnaments> ornaments_;
  QPointer<TMicResponseFr> panelWidget_;        // a child of the response tab
  std::unique_ptr<TFloatingPanelWindow> freqMeasForm_;
  std::unique_ptr<TFloatingPanelWindow> distributionForm_;
  TPlacementTools* placement_ = nullptr;
  std::function<void()> defaultMouseAction_;
  std::string ornamentToPlace_;
};

}  // namespace lumira
