// The main window's viewport tools: the mouse input, the selection and its
// commands, the drag, the paste and the measuring tools, and what they ask
// of the window once every part exists; the scene picture.

#include "mainwindow/window/main_form.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include <string>
#include <utility>

#include "dialogs/options_form.h"
#include "dialogs/texture_pick_form.h"
#include "document/project_document.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/input_plane.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_measure_tools.h"
#include "mainwindow/window/main_status_bar.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/mouse_tool_buttons.h"
#include "mainwindow/window/scene_picture.h"
#include "mainwindow/window/view_controls.h"
#include "mainwindow/window/viewport_hosts.h"
#include "mainwindow/window/viewport_input.h"
#include "mainwindow/window/window_commands.h"
#include "platform/file_dialogs.h"
#include "preferences/options_presenter.h"
#include "projectio/save_folders.h"
#include "scene/cone_inv.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/scene_overlays.h"
#include "viewport_tools/screenshot_naming.h"
#include "viewport_tools/selection.h"
#include "viewport_tools/selection_drag.h"
#include "views/view_controller.h"

namespace lumira {
namespace {

// The shown band and centre frequency, as picture names and captions read them.
std::pair<std::string, std::string> BandAndCentreTexts(const QComboBox& bands, const QComboBox& centres) {
  // Both combos' current texts; an empty combo gives an empty text.
  return {bands.currentText().toStdString(), centres.currentText().toStdString()};
}

}  // namespace

TLeftMouseMode TMainForm::LeftMouseMode() const { return viewportInput_->LeftMouseMode(); }

// Order matters: the commands precede the selection, the selection precedes the status text, paste
// and drag, and all of these precede the object mouse; the select commands are bound once the
// selection exists, and the mouse tool buttons need the measure tools.
void TMainForm::CreateViewportInput() {
  viewportInput_ = std::make_unique<TViewportInput>(*viewport_, *views_);
  viewportInput_->SetInputPlanes({inputSide_, inputTop_, inputFront_});
  commands_ = std::make_unique<TWindowCommands>(*actions_, *menus_, *this);
  selection_ = std::make_unique<TSelection>(*document_, *commands_);
  // The standing text asks the selection for its summary each time it is shown, so selection_ must
  // live as long as the status bar uses it.
  statusBar_->SetStandingText([this] { return selection_->Summary(); });
  paste_ = std::make_unique<TPasteState>(*document_);
  drag_ = std::make_unique<TSelectionDrag>(*document_, *selection_, *paste_);
  objectMouse_ = std::make_unique<TObjectMouse>(
      TObjectMouse::TParts{*document_, *selection_, viewportInput_->Placement(), *drag_, *paste_});
  // The overlays work from the acoustic project, not from the document.
  overlays_ = std::make_unique<TSceneOverlays>(*project_);
  BindSelectCommands();
  measure_ = std::make_unique<TMainMeasureTools>(
      TMainMeasureParts{*viewport_, *viewportInput_, *views_, *document_, *selection_});
  mouseTools_ = std::make_unique<TMouseToolButtons>(*viewToolsPanel_, *actions_, *viewportInput_, *measure_, *views_);
}

// Runs only after every part below exists: each pointer is dereferenced here, so this follows the
// creation of the viewport input, editing, layers, cabinets, venue objects, zones, arrays,
// clusters and results view.
void TMainForm::CreateViewportHosts() {
  TViewportHostsParts parts{*this,
                            *this,
                            *project_,
                            *physicalSpace_,
                            *document_,
                            *viewport_,
                            *views_,
                            *viewControls_,
                            *actions_,
                            *menus_,
                            *viewportInput_,
                            *mouseTools_,
                            *measure_,
                            *selection_,
                            *paste_,
                            *drag_,
                            *objectMouse_,
                            *overlays_,
                            editing_->Editing(),
                            layers_->Operations(),
                            *library_,
                            *cabinets_,
                            *venueObjects_,
                            *zones_,
                            *arrays_,
                            *clusters_,
                            *resultsView_,
                            *developerTab_,
                            *optionsForm_,
                            *texturePickForm_,
                            *measCone3D_,
                            changeTab_};
  viewportHosts_ = std::make_unique<TViewportHosts>(parts);
  // The 3D view is the view at start.
  views_->ThreeDviewActionExecute();
}

// The file name is built from the project name, the centre frequency, the band and the view type;
// a cancelled dialog saves nothing.
void TMainForm::ImageScreenShotClick() {
  const TViewType view = views_->ViewType();
  const auto [band, centre] = BandAndCentreTexts(resultsView_->FreqBandsCombo(), *freqsCombo_);
  // The name as Preferences shows it: "New Project" for a new project, the
  // stored name for an opened one, a name being typed before it is applied.
  const std::string installation = optionsForm_->Presenter().ProjectTexts().Name;
  // The user's picture goes beside the project, never into the library.
  const std::string folder = OpenProjectSaveFolder(*this, document_->ActiveProjectFileName());
  const TFileDialogResult chosen =
      SaveFileDialog(ScreenshotRequest(ScreenshotFileName(installation, centre, band, view), folder));
  if (!chosen.Accepted) return;
  // The picture is composed at save time, after the dialog closes, so it shows the scene as it is
  // then.
  SaveScenePicture(GetSceneBMP(), chosen.FileName());
}

// Composes the scene picture from the viewport screenshot, a grab of the SPL bar panel as its
// legend, the splash logo, the scene icon and a caption built from the view, the band and the
// centre.
QImage TMainForm::GetSceneBMP() {
  // Pictures still being painted (a screenshot or report started right
  // after a render or a repaint) are shown first.
  resultsView_->Results().FinishPictures();
  TScenePictureParts parts;
  parts.Viewport = viewport_->MakeScreenshot();
  parts.Legend = splBarPanel_->grab().toImage();
  // Without a splash or without its logo the logo part stays empty.
  if (options_.Splash != nullptr && options_.Splash->LogoImage() != nullptr) {
    parts.Logo = options_.Splash->LogoImage()->pixmap().toImage();
  }
  parts.Icon = SceneIcon();
  const auto [band, centre] = BandAndCentreTexts(resultsView_->FreqBandsCombo(), *freqsCombo_);
  parts.Caption = QString::fromStdString(SceneCaption(views_->ViewType(), band, centre));
  return ComposeScenePicture(parts);
}

// --- selection -----------------------------------------------------------------------

void TMainForm::BindSelectCommands() {
  // The handlers capture the selection by reference, so it must outlive the actions that call
  // them.
  TMainActions& a = *actions_;
  TSelection& s = *selection_;
  a.SetHandler("SelectAllAction", [&s] { s.SelectAllAction(); });
  a.SetHandler("SelectAllCabsAction", [&s] { s.SelectAllCabsAction(); });
  a.SetHandler("SelectLineArrayAction", [&s] { s.SelectLineArrayAction(); });
  a.SetHandler("SelectSingleCabsAction", [&s] { s.SelectSingleCabsAction(); });
  a.SetHandler("SelectZonesAction", [&s] { s.SelectZonesAction(); });
  a.SetHandler("SelectOrnasAction", [&s] { s.SelectOrnasAction(); });
  a.SetHandler("SelectVenueAction", [&s] { s.SelectVenueAction(); });
  // The hidden and locked commands call the selection's Execute methods, unlike the others.
  a.SetHandler("SelectAllHiddenAction", [&s] { s.SelectAllHiddenActionExecute(); });
  a.SetHandler("SelectAllLockedAction", [&s] { s.SelectAllLockedActionExecute(); });
  // "Select Locked Objects" waits for a lock (the locked list's listener).
  if (QAction* locked = a.Find("SelectAllLockedAction")) locked->setEnabled(false);
}

// With nothing selected the zoom gets null instead of a bounding box.
void TMainForm::ZoomToSelection() {
  const bool some = !document_->SelectedObjList().Empty();
  viewControls_->ZoomToObject(some ? &selection_->SelectionBounding() : nullptr);
}

}  // namespace lumira
