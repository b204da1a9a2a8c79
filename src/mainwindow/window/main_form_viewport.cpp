// The main window's viewport input: the mouse handlers and placement tools
// bound to the window's scene objects, and the window's own keys.

#include "mainwindow/window/main_form.h"

#include "mainwindow/window/main_editing.h"

#include "engine/physical_space.h"
#include "viewport/viewport3d.h"
#include "views/view_controller.h"
#include "dialogs/about_form.h"
#include "dialogs/options_form.h"
#include "dialogs/texture_pick_form.h"
#include "mainwindow/window/main_arrays.h"
#include "preferences/options_presenter.h"
#include "mainwindow/window/input_plane.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_keys.h"
#include "mainwindow/window/main_measure_tools.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/scene_picture.h"
#include "mainwindow/window/view_controls.h"
#include "mainwindow/window/viewport_input.h"
#include "mainwindow/results/results_view.h"
#include "model/cab_array.h"
#include "platform/file_dialogs.h"
#include "viewport_tools/screenshot_naming.h"
#include "model/cabinet.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "scene/cone_inv.h"
#include "platform/dialogs.h"
#include "scene/environment.h"
#include "scene/smart_cursor.h"
#include "viewport_tools/arrow_move.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/scene_overlays.h"
#include "viewport_tools/selection.h"
#include "viewport_tools/selection_drag.h"

#include <QComboBox>
#include <QAction>
#include <QMenu>
#include <cmath>
#include <string>
#include <utility>
#include <QActionGroup>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace lumira {
namespace {

TNudgeKey NudgeKeyOf(int key) {
  switch (key) {
    case vk::Left: return TNudgeKey::Left;
    case vk::Right: return TNudgeKey::Right;
    case vk::Up: return TNudgeKey::Up;
    default: return TNudgeKey::Down;
  }
}

// The shown band and centre frequency, as picture names and captions read them.
std::pair<std::string, std::string> BandAndCentreTexts(const QComboBox& bands, const QComboBox& centres) {
  return {bands.currentText().toStdString(), centres.currentText().toStdString()};
}

}  // namespace

TLeftMouseMode TMainForm::LeftMouseMode() const { return viewportInput_->LeftMouseMode(); }

void TMainForm::CreateViewportInput() {
  viewportInput_ = std::make_unique<TViewportInput>(*viewport_, *views_);
  viewportInput_->SetInputPlanes({inputSide_, inputTop_, inputFront_});
  selection_ = std::make_unique<TSelection>(*document_);
  paste_ = std::make_unique<TPasteState>(*document_);
  objectMouse_ = std::make_unique<TObjectMouse>(*document_, *selection_, viewportInput_->Placement());
  overlays_ = std::make_unique<TSceneOverlays>(*objectMouse_);
  TViewportInputHooks hooks;
  hooks.PopupGlobalMenu = [this] {
    TCabArray* array = document_->ArrayInEdition();
    PopupGlobalMenuAt(array != nullptr ? TObjectRef(static_cast<TControl3D*>(array)) : TObjectRef());
  };
  hooks.Pasting = [this] { return paste_->IsPasting(); };
  hooks.HighLightOFF = [this] { document_->HighLightOFF(); };
  hooks.PressedEmptySpace = [this](bool unselectAll) {
    objectMouse_->ClearPressState();
    document_->SetAcousticPrjItemClicked(nullptr);
    if (unselectAll) selection_->UnSelectAllObjects();
  };
  hooks.Released = [this](TShiftState shift) {
    // Whichever node the release lands on, a paste or an Alt-drag ends
    // there, once.
    drag_->EndMoveSelection();
    if ((shift & TShift::ssCtrl) != 0 && objectMouse_->AddingOneObjToSel()) selection_->UpdateLastSelection();
    else selection_->UpdateAllSelection();
  };
  hooks.CameraMoved = [this] {
    if (viewControls_) viewControls_->Sync();
  };
  hooks.PickCandidates = [this] { return PickCandidates(); };
  hooks.ModeChanged = [this](TLeftMouseMode mode) { MouseModeShown(mode); };
  hooks.TrackPastePosition = [this](const TSceneRay& ray) { drag_->TrackPastePosition(ray); };
  hooks.ObjectsTakeMouse = [this] {
    SetZonesHitTest(*project_, true);
    SetCabinetsHitTest(*project_, true);
  };
  viewportInput_->SetHooks(std::move(hooks));
  paste_->PastingChanged = [this](bool pasting) {
    views_->SetPasting(pasting);
    if (!pasting) SetInputAxesHitTest(viewportInput_->InputPlanes(), false);
  };
  BindSelection();
  measure_ = std::make_unique<TMainMeasureTools>(
      TMainMeasureParts{*viewport_, *viewportInput_, *views_, *document_, *selection_});
  CreateDrag();
  BindObjectMouse();
  BindPlacementHooks();
  BindKeys();
  BuildMouseToolButtons();
}

void TMainForm::BuildMouseToolButtons() {
  // DefaultMouseB, CamRotB and CamPanB: one of them is pressed.
  auto* row = new QWidget(viewToolsPanel_);
  row->setObjectName("MouseToolButtons");
  // Three buttons a row: the labels stay whole in the narrow panel.
  auto* layout = new QGridLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* group = new QActionGroup(row);
  group->setExclusive(true);
  const auto add = [&](QAction* action, const char* buttonName) {
    action->setCheckable(true);
    group->addAction(action);
    auto* button = new QToolButton(row);
    button->setObjectName(buttonName);
    button->setDefaultAction(action);
    const int index = static_cast<int>(group->actions().size()) - 1;
    layout->addWidget(button, index / 3, index % 3);
  };
  QAction* selecting = actions_->Find("DefaultMouseAction");
  selecting->setIconText(QStringLiteral("Select"));
  auto* rotate = new QAction(QStringLiteral("Rotate"), row);
  rotate->setObjectName("CamRotAction");
  rotate->setToolTip(QStringLiteral("Rotate View"));
  auto* pan = new QAction(QStringLiteral("Pan"), row);
  pan->setObjectName("CamPanAction");
  pan->setToolTip(QStringLiteral("Panning View"));
  add(selecting, "DefaultMouseB");
  add(rotate, "CamRotB");
  add(pan, "CamPanB");
  auto* ruler = new QAction(QStringLiteral("Ruler"), row);
  ruler->setObjectName("RulerAction");
  ruler->setToolTip(QStringLiteral("Ruler"));
  add(ruler, "RulerB");
  connect(ruler, &QAction::triggered, this, [this] { measure_->RulerBClick(); });
  selecting->setChecked(true);
  actions_->SetHandler("DefaultMouseAction", [this] { viewportInput_->DefaultMouseActionExecute(); });
  connect(rotate, &QAction::triggered, this, [this] { viewportInput_->CamRotBClick(); });
  connect(pan, &QAction::triggered, this, [this] { viewportInput_->CamPanBClick(); });
  if (auto* tools = qobject_cast<QBoxLayout*>(viewToolsPanel_->layout())) tools->insertWidget(2, row);
}

void TMainForm::MouseModeShown(TLeftMouseMode mode) {
  const char* name = mode == TLeftMouseMode::lmmCamRotation ? "CamRotAction"
                     : mode == TLeftMouseMode::lmmCamPan    ? "CamPanAction"
                     : mode == TLeftMouseMode::lmmRuler     ? "RulerAction"
                                                            : "DefaultMouseAction";
  if (auto* action = findChild<QAction*>(name)) action->setChecked(true);
  // Rotating is for the 3D view only.
  if (auto* rotate = findChild<QAction*>("CamRotAction")) rotate->setEnabled(views_->CamRotEnabled());
  if (measure_) measure_->ModeShown();
}

std::vector<TControl3D*> TMainForm::PickCandidates() const {
  std::vector<TControl3D*> nodes;
  for (const auto& zone : project_->MappingZones) nodes.push_back(ZoneSurface(*zone));
  for (const auto& cabinet : project_->Cabinets) nodes.push_back(CabinetMesh(*cabinet));
  return nodes;
}

void TMainForm::SetInputAxisAcordingViews() {
  lumira::SetInputAxisAcordingViews(viewportInput_->InputPlanes(), views_->ViewType(),
                                    LeftMouseMode() == TLeftMouseMode::lmmRuler);
}

void TMainForm::BindPlacementHooks() {
  TPlacementHooks p;
  p.Resolve = [this](TControl3D& sender) { return objectMouse_->DropInfoOf(sender); };
  p.ShowMicPreview = [this](const TPoint3D& at) {
    measCone3D_->SetPosition({at.X, at.Y - measCone3D_->Height() * 0.5f, at.Z});
    measCone3D_->SetVisible(true);
  };
  p.HidePreviews = [this] { measCone3D_->SetVisible(false); };
  p.SetZonesHitTest = [this](bool value) { SetZonesHitTest(*project_, value); };
  p.SetInputAxesHitTest = [this](bool value) { SetInputAxesHitTest(viewportInput_->InputPlanes(), value); };
  p.SetInputAxisAcordingViews = [this] { SetInputAxisAcordingViews(); };
  p.SetCursor = [this](TCursor cursor, bool planesToo) {
    if (planesToo) viewportInput_->SetViewCursors(cursor);
    else viewport_->SetViewCursor(cursor);
  };
  p.Repaint = [this] { viewport_->update(); };
  p.CoefMultZoom = [this] { return views_->CoefMultZoom(); };
  BindCabinetPlacement(p);
  viewportInput_->Placement().SetHooks(std::move(p));
}

void TMainForm::BindKeys() {
  keys_ = new TMainKeys(*this);
  TMainKeyHooks k;
  k.Delete = [this] {
    if (QAction* del = actions_->Find("DeleteAction"); del != nullptr && del->isEnabled()) del->trigger();
  };
  k.Render = [this] { RenderCommand(); };
  k.Arrow = [this](int key) { ArrowKey(key); };
  k.ZoomToObject = [this] { ZoomToSelection(); };
  k.FocusViewport = [this] { viewport_->setFocus(); };
  k.Cancel = [this] { EscapeKey(); };
  k.SetCursors = [this](const TKeyCursors& cursors) {
    for (TControl3D* plane : {inputSide_, inputTop_, inputFront_}) plane->SetCursor(cursors.Planes);
    viewport_->SetViewCursor(cursors.Viewport);
  };
  k.ModifierReleased = [this] {
    viewport_->SetViewCursor(crDefault);
    TSmartCursor::Default();
  };
  keys_->SetHooks(std::move(k));
}

void TMainForm::ArrowKey(int key) {
  const auto refuse = [](const std::string& message) { ShowInformation(message); };
  if (MoveSelectionByArrow(*document_, views_->ViewType(), key, globalPosSteps_, refuse)) {
    viewport_->update();
    return;
  }
  if (views_->ViewType() != TViewType::zeaThreeDView && !document_->SelectedObjList().Empty()) return;
  views_->NudgeViewByArrowKey(NudgeKeyOf(key));
  if (viewControls_) viewControls_->Sync();
}

void TMainForm::ImageScreenShotClick() {
  const TViewType view = views_->ViewType();
  const auto [band, centre] = BandAndCentreTexts(resultsView_->FreqBandsCombo(), *freqsCombo_);
  // The name as Preferences shows it: "New Project" for a new project, the
  // stored name for an opened one, a name being typed before it is applied.
  const std::string installation = optionsForm_->Presenter().State().Text("InstallNameEdit");
  const TFileDialogResult chosen =
      SaveFileDialog(ScreenshotRequest(ScreenshotFileName(installation, centre, band, view), ""));
  if (!chosen.Accepted) return;
  SaveScenePicture(GetSceneBMP(), chosen.FileName());
}

QImage TMainForm::GetSceneBMP() {
  TScenePictureParts parts;
  parts.Viewport = viewport_->MakeScreenshot();
  parts.Legend = splBarPanel_->grab().toImage();
  if (options_.Splash != nullptr && options_.Splash->LogoImage() != nullptr) {
    parts.Logo = options_.Splash->LogoImage()->pixmap().toImage();
  }
  parts.Icon = SceneIcon();
  const auto [band, centre] = BandAndCentreTexts(resultsView_->FreqBandsCombo(), *freqsCombo_);
  parts.Caption = QString::fromStdString(SceneCaption(views_->ViewType(), band, centre));
  return ComposeScenePicture(parts);
}

void TMainForm::EscapeKey() {
  viewportInput_->Placement().EndInsertionInViewPort3D();
  // The copies of a paste are the selection.
  paste_->Cancel([this] {
    if (editing_) editing_->Editing().DeleteSelectedObjects();
  });
  AbortRenderCommand();  // only while a calculation runs
  if (LeftMouseMode() == TLeftMouseMode::lmmRuler) viewportInput_->DefaultMouseActionExecute();
}

// --- selection -----------------------------------------------------------------------

void TMainForm::EnableCommand(std::string_view name, bool enabled) {
  QAction* action = actions_->Find(name);
  if (action == nullptr) {
    if (QMenu* menu = menus_->Menu(name)) action = menu->menuAction();
  }
  if (action == nullptr) action = findChild<QAction*>(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  if (action == nullptr) return;
  // A command whose part is not built stays off.
  if (enabled && actions_->Find(name) == action && !actions_->HasHandler(name)) return;
  action->setEnabled(enabled);
}

void TMainForm::PopupGlobalMenuAt(const TObjectRef& tag) {
  document_->SetPopupTagObject(TPopupTag::PopupGlobalMenu, tag);
  QMenu* menu = menus_->Menu("PopupGlobalMenu");
  if (menu == nullptr) return;
  const TPointF at = GetMousePosition();
  menu->popup(QPoint(static_cast<int>(std::lround(at.X)), static_cast<int>(std::lround(at.Y))));
}

void TMainForm::BindSelection() {
  TSelectionView view;
  view.StatusText = [this](const std::string& text) { StatusLabel().SetText(text); };
  view.Enable = [this](std::string_view name, bool enabled) { EnableCommand(name, enabled); };
  view.SetTag = [this](std::string_view name, int tag) {
    if (QAction* action = actions_->Find(name)) action->setData(tag);
  };
  view.CenterCamerasOnSelection = [this](const TBoundingBox& box) { views_->CenterCamerasOnSelection(box.CenterPoint()); };
  view.CabinetRow = &TMainCabinets::ShowRowSelection;
  view.ShowForEdition = [this](int startID) {
    if (zones_) zones_->ShowSelectionForEdition(startID, changeTab_);
  };
  view.ListSelectedVenueObjects = [this] {
    if (zones_) zones_->List().ListSelectedVenueObjects();
  };
  selection_->SetView(std::move(view));
  TMainActions& a = *actions_;
  TSelection& s = *selection_;
  a.SetHandler("SelectAllAction", [&s] { s.SelectAllAction(); });
  a.SetHandler("SelectAllCabsAction", [&s] { s.SelectAllCabsAction(); });
  a.SetHandler("SelectLineArrayAction", [&s] { s.SelectLineArrayAction(); });
  a.SetHandler("SelectSingleCabsAction", [&s] { s.SelectSingleCabsAction(); });
  a.SetHandler("SelectZonesAction", [&s] { s.SelectZonesAction(); });
  a.SetHandler("SelectOrnasAction", [&s] { s.SelectOrnasAction(); });
  a.SetHandler("SelectVenueAction", [&s] { s.SelectVenueAction(); });
  a.SetHandler("SelectAllHiddenAction", [&s] { s.SelectAllHiddenActionExecute(); });
  a.SetHandler("SelectAllLockedAction", [&s] { s.SelectAllLockedActionExecute(); });
  // "Select Locked Objects" only while something is locked.
  const auto followLocks = [this] { if (QAction* locked = actions_->Find("SelectAllLockedAction")) locked->setEnabled(!document_->LockedList().Empty()); };
  followLocks();
  lockedListChanged_ = document_->Subscribe([followLocks](const TChange& change) {
    if (change.Kind == TChangeKind::ListChanged && (change.Fields & ListBit::LockedList) != 0) followLocks();
  });
}

void TMainForm::BindObjectMouse() {
  TObjectMouseHooks h;
  TViewportInput& input = *viewportInput_;
  h.CameraMouseDown = [&input](float x, float y) { input.Navigation().MouseDown(x, y); };
  h.CameraMouseMove = [&input](TShiftState shift, float x, float y) { input.CameraMouseMove(shift, x, y); };
  h.SetCursorForShift = [&input](TControl3D& sender, TShiftState shift) { input.SetCursorForShift(sender, shift); };
  h.CenterCamerasOnSelection = [this] {
    views_->CenterCamerasOnSelection(selection_->SelectionBounding().CenterPoint());
  };
  h.ViewportMouseUp = [&input](TMouseButton b, TShiftState s, float x, float y) { input.ViewportMouseUp(b, s, x, y); };
  TMainMeasureTools& measure = *measure_;
  h.RulerOnMouseDown = [&measure](TControl3D& sender, TMouseButton, TShiftState shift, float x, float y,
                                  const TVector3D& pos, const TVector3D& dir) {
    return measure.RulerOnMouseDown(sender, shift, x, y, pos, dir);
  };
  h.RulerOnMouseMove = [&measure](TControl3D& sender, TShiftState, float x, float y, const TVector3D& pos,
                                  const TVector3D& dir) { measure.RulerOnMouseMove(sender, x, y, pos, dir); };
  h.IfSelectingArea = [&measure](TShiftState s, float, float) { return measure.IfSelectingArea(s); };
  h.SelectAreaOnMouseMove = [&measure](TShiftState s, float x, float y) { measure.SelectAreaOnMouseMove(s, x, y); };
  h.PopupGlobalMenu = [this](TZeControl3D& object) { PopupGlobalMenuAt(TObjectRef(static_cast<TControl3D*>(&object))); };
  h.FocusViewport = [this] { viewport_->setFocus(); };
  h.Repaint = [this] { viewport_->update(); };
  h.SetViewportCursor = [this](TCursor cursor) { viewport_->SetViewCursor(cursor); };
  h.SetInputAxesHitTest = [&input](bool value) { SetInputAxesHitTest(input.InputPlanes(), value); };
  h.Pasting = [this] { return paste_->IsPasting(); };
  h.MoveMask = [this] { return views_->MoveMask(); };
  h.TopPlaneIn3DView = [this]() -> TControl3D* {
    return views_->ViewType() == TViewType::zeaThreeDView ? inputTop_ : nullptr;
  };
  h.ShowFreqRespTab = [this] { ShowMainTab(TMainTab::FreqResp); };
  h.SetMic = [this](TMicPoint& mic, const TPoint3D& at) { VenueObjects().SetMicFromScene(mic, at); };
  h.BindRender = [this](TControl3D& carrier, TMouseKind kind) { overlays_->Bind(carrier, kind); };
  BindDragHooks(h);
  objectMouse_->SetHooks(std::move(h));
  BindSceneOverlays();
}

void TMainForm::BindSceneOverlays() {
  TSceneOverlayHooks hooks;
  hooks.Switches = [this] {
    TOverlaySwitches switches;
    switches.ShowThrow = IsChecked("ShowThrowItem");
    switches.ShowCoverage = IsChecked("ShowCoverageItem");
    if (optionsForm_ != nullptr) switches.CoverageLinesLength = optionsForm_->Presenter().Values().CoverageLinesLength;
    return switches;
  };
  hooks.MechanicalView = [this] { return arrays_ && arrays_->MechanicalView(); };
  overlays_->SetHooks(std::move(hooks));
}

void TMainForm::ZoomToSelection() {
  const bool some = !document_->SelectedObjList().Empty();
  views_->ZoomToObjectBClick(some ? &selection_->SelectionBounding() : nullptr);
  if (viewControls_) viewControls_->Sync();
}

}  // namespace lumira
