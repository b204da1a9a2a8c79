#pragma once
// TMainVenueObjects: the main window's part for the measurement
// microphones, the stored overlays, their responses and the ornaments.
// It makes the builders (without widgets) and what shows them: the
// frequency-response panel in the "Frequency Response" tab with its
// floating window, the floating window of the level distribution, and the
// venue tabs with the ornaments' frames. It binds "Add Measure Point",
// "Save Overlay" and "Import Overlay", and brings the panel's settings in
// and out. The window hands over what it owns through TVenueObjectsHost.

#include <QPointer>
#include <functional>
#include <memory>
#include <span>

#include "document/editor_context.h"
#include "mainwindow/identity/app_version.h"
#include "platform/scene3d/alpha_color.h"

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
class TMicResponseFr;
class TMicrophones;
class TOrnaments;
class TOverlayFiles;
class TOverlays;
class TResponsePanel;
class TResponseView;
class TVenueTabControl;
class TVenueTabs;
struct TCloseSettings;
struct TPrefSettings;

struct TVenueObjectsHost {
  QWidget* Window = nullptr;
  TMainLibrary* Library = nullptr;
  TControl3D* SceneRoot = nullptr;
  TMainTabs* Tabs = nullptr;
  TMainActions* Actions = nullptr;
  TFloatingWindows* Floating = nullptr;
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
  TVenueTabs& VenueTabs() { return *venueTabs_; }
  TMicResponseFr& MicResponseFrame();
  TFloatingPanelWindow& FreqMeasForm() { return *freqMeasForm_; }
  TFloatingPanelWindow& DistributionForm() { return *distributionForm_; }

  // "Add Measure Point": the preview cone takes the marker size, then the
  // placement tool starts (its hook, once the viewport's tools are bound).
  void AddMeasurePointActionExecute();
  void SetStartMicPlacement(std::function<void()> start) { startMicPlacement_ = std::move(start); }
  // The level distribution's expand icon.
  void UndockDistribution();
  // A project is cleared: the preset colours start over and the response
  // window gives its panel back.
  void ProjectCleared();

  void ApplySettings(const TPrefSettings& settings);
  void CollectSettings(TCloseSettings& values) const;

private:
  void BuildResponsePanel();
  void BuildFloatingWindows();
  void BuildVenueTabs();
  void BindCommands();

  TEditorContext context_;
  TVenueObjectsHost host_;
  std::unique_ptr<TResponseView> view_;
  std::unique_ptr<TOverlays> overlays_;
  std::unique_ptr<TMicrophones> microphones_;
  std::unique_ptr<TResponsePanel> panel_;
  std::unique_ptr<TOverlayFiles> overlayFiles_;
  std::unique_ptr<TVenueTabs> venueTabs_;
  std::unique_ptr<TOrnaments> ornaments_;
  QPointer<TMicResponseFr> panelWidget_;        // a child of the response tab
  QPointer<TVenueTabControl> venueTabControl_;  // a child of the zones page
  std::unique_ptr<TFloatingPanelWindow> freqMeasForm_;
  std::unique_ptr<TFloatingPanelWindow> distributionForm_;
  std::function<void()> startMicPlacement_;
};

}  // namespace lumira
