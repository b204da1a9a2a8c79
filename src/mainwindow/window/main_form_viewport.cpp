// The main window's viewport input: the mouse handlers and placement tools
// bound to the window's scene objects, and the window's own keys.

#include "mainwindow/window/main_form.h"

#include "engine/physical_space.h"
#include "mainwindow/viewport/viewport3d.h"
#include "mainwindow/views/view_controller.h"
#include "mainwindow/window/input_plane.h"
#include "mainwindow/window/main_actions.h"
#include "mainwindow/window/main_keys.h"
#include "mainwindow/window/main_menus.h"
#include "mainwindow/window/tagged_popup.h"
#include "mainwindow/window/view_controls.h"
#include "mainwindow/window/viewport_input.h"
#include "model/cabinet.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "scene/cone_inv.h"
#include "scene/smart_cursor.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QHBoxLayout>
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

// What a node under the pointer is: a zone's surface carries its zone.
TDropInfo ResolveDrop(TControl3D& sender) {
  TDropInfo drop;
  const TObject* tag = sender.TagObject();
  if (tag != nullptr && tag->ClassName() == "TMappingZone") {
    const auto& zone = static_cast<const TMappingZone&>(*tag);
    drop.Target = TDropTarget::ZoneSurface;
    drop.ZoneListenLevel = zone.ListenLevel();
    drop.ZoneRotation = zone.RotationAngle();
  }
  return drop;
}

}  // namespace

TLeftMouseMode TMainForm::LeftMouseMode() const { return viewportInput_->LeftMouseMode(); }

void TMainForm::CreateViewportInput() {
  viewportInput_ = std::make_unique<TViewportInput>(*viewport_, *views_);
  viewportInput_->SetInputPlanes({inputSide_, inputTop_, inputFront_});
  popupGlobalMenu_ = std::make_unique<TTaggedPopup>(menus_->Menu("PopupGlobalMenu"));
  TViewportInputHooks hooks;
  hooks.PopupGlobalMenu = [this] { popupGlobalMenu_->PopupAtMouse(nullptr); };
  hooks.CameraMoved = [this] {
    if (viewControls_) viewControls_->Sync();
  };
  hooks.PickCandidates = [this] { return PickCandidates(); };
  hooks.ModeChanged = [this](TLeftMouseMode mode) { MouseModeShown(mode); };
  hooks.ObjectsTakeMouse = [this] {
    SetZonesHitTest(*project_, true);
    SetCabinetsHitTest(*project_, true);
  };
  viewportInput_->SetHooks(std::move(hooks));
  BindPlacementHooks();
  BindKeys();
  BuildMouseToolButtons();
}

void TMainForm::BuildMouseToolButtons() {
  // DefaultMouseB, CamRotB and CamPanB: one of them is pressed.
  auto* row = new QWidget(viewToolsPanel_);
  row->setObjectName("MouseToolButtons");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* group = new QActionGroup(row);
  group->setExclusive(true);
  const auto add = [&](QAction* action, const char* buttonName) {
    action->setCheckable(true);
    group->addAction(action);
    auto* button = new QToolButton(row);
    button->setObjectName(buttonName);
    button->setDefaultAction(action);
    layout->addWidget(button);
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
  selecting->setChecked(true);
  actions_->SetHandler("DefaultMouseAction", [this] { viewportInput_->DefaultMouseActionExecute(); });
  connect(rotate, &QAction::triggered, this, [this] { viewportInput_->CamRotBClick(); });
  connect(pan, &QAction::triggered, this, [this] { viewportInput_->CamPanBClick(); });
  if (auto* tools = qobject_cast<QBoxLayout*>(viewToolsPanel_->layout())) tools->insertWidget(2, row);
}

void TMainForm::MouseModeShown(TLeftMouseMode mode) {
  const char* name = mode == TLeftMouseMode::lmmCamRotation ? "CamRotAction"
                     : mode == TLeftMouseMode::lmmCamPan    ? "CamPanAction"
                                                            : "DefaultMouseAction";
  if (auto* action = findChild<QAction*>(name)) action->setChecked(true);
  // Rotating is for the 3D view only.
  if (auto* rotate = findChild<QAction*>("CamRotAction")) rotate->setEnabled(views_->CamRotEnabled());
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
  p.Resolve = &ResolveDrop;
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
  p.CoefMultZoom = [this] { return views_->ZoomOut() / 700.0; };
  viewportInput_->Placement().SetHooks(std::move(p));
}

void TMainForm::BindKeys() {
  keys_ = new TMainKeys(*this);
  TMainKeyHooks k;
  k.Delete = [this] {
    if (QAction* del = actions_->Find("DeleteAction"); del != nullptr && del->isEnabled()) del->trigger();
  };
  k.Arrow = [this](int key) { ArrowKey(key); };
  k.ZoomToObject = [this] {
    views_->ZoomToObjectBClick(nullptr);
    if (viewControls_) viewControls_->Sync();
  };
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
  views_->NudgeViewByArrowKey(NudgeKeyOf(key));
  if (viewControls_) viewControls_->Sync();
}

void TMainForm::EscapeKey() { viewportInput_->Placement().EndInsertionInViewPort3D(); }

}  // namespace lumira
