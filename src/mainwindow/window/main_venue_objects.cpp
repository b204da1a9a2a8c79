#include "mainwindow/window/main_venue_objects.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/measure/color_choice.h"
#include "dialogs/measure/floating_panel_window.h"
#include "dialogs/measure/mic_response_frame.h"
#include "dialogs/measure/response_chart.h"
#include "editors/kit/popup_combo_box.h"
#include "mainwindow/results/distribution_panel.h"
#include "settings/pref_settings.h"
#include "views/camera_navigation.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_tabs.h"
#include "measure/mic_row_presenter.h"
#include "measure/microphones.h"
#include "measure/overlay_files.h"
#include "measure/overlays.h"
#include "measure/response_panel_presenter.h"
#include "measure/response_view.h"
#include "model/acoustic_project.h"
#include "model/ornament.h"
#include "scene/model3d.h"
#include "scene/ze_layer.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/placement_tools.h"
#include "scene/cone_inv.h"
#include "venue/ornaments.h"
#include "venue/venue_tabs.h"

namespace lumira {

namespace {

// The response window and the distribution window: client sizes, minimum.
const QSize kFreqMeasSize{1124, 250};
const QSize kDistributionSize{800, 250};
const QSize kFloatingMinimum{800, 250};

// A page's child that takes a panel, given a layout when it has none.
QWidget& PanelHome(QWidget& home) {
  if (home.layout() == nullptr) {
    auto* layout = new QVBoxLayout(&home);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  return home;
}

}  // namespace

TMainVenueObjects::TMainVenueObjects(const TEditorContext& context, TVenueObjectsHost host)
    : context_(context), host_(std::move(host)) {
  view_ = std::make_unique<TResponseView>(context_.Document);
  overlays_ = std::make_unique<TOverlays>(context_, *view_, host_.OverlayColors);
  microphones_ = std::make_unique<TMicrophones>(context_, *overlays_, *host_.SceneRoot, host_.MicColors);
  panel_ = std::make_unique<TResponsePanelPresenter>(*microphones_, host_.Starting);
  overlayFiles_ = std::make_unique<TOverlayFiles>(context_, *overlays_, host_.Version);
  ornaments_ = std::make_unique<TOrnaments>(context_, host_.Library->Lookup(), host_.Library->Library(),
                                            *host_.SceneRoot, *host_.VenueTabs);
  BuildResponsePanel();
  BuildFloatingWindows();
  BuildOrnamentButton();
  BindCommands();
}

TMainVenueObjects::~TMainVenueObjects() {
  // The widgets that show the builders go first.
  freqMeasForm_.reset();
  distributionForm_.reset();
  delete panelWidget_;
}

TMicResponseFr& TMainVenueObjects::MicResponseFrame() { return *panelWidget_; }

// --- building ---------------------------------------------------------------------------------------

void TMainVenueObjects::BuildResponsePanel() {
  overlays_->SetPickColor([this](TAlphaColor start) { return PickColorModal(host_.Window, *host_.Floating, start); });
  TMicHooks mics;
  mics.SizePreview = [cone = host_.PreviewCone](double size) {
    if (cone == nullptr) return;
    const auto side = static_cast<float>(size);
    cone->SetWidth(side);
    cone->SetHeight(side);
    cone->SetDepth(side);
  };
  mics.Repaint = host_.Repaint;
  microphones_->SetHooks(std::move(mics));
  TMainActions& actions = *host_.Actions;
  TResponsePanelCommands commands;
  commands.AddMeasurePoint = actions.Find("AddMeasurePointAction");
  commands.DupMeasurePoint = actions.Find("DupMeasurePointAction");
  commands.ImportOverlay = actions.Find("ImportOverlayAction");
  commands.SaveOverlay = actions.Find("SaveOverlayAction");
  commands.Expand = [this] { freqMeasForm_->Undock(); };
  QWidget& home = PanelHome(host_.Tabs->Layout1());
  panelWidget_ = new TMicResponseFr(*panel_, *microphones_, *overlays_, std::move(commands), &home);
  home.layout()->addWidget(panelWidget_);
  panelWidget_->ResponseChart().Mirror(view_->Chart());
}

void TMainVenueObjects::BuildFloatingWindows() {
  TMainTabs& tabs = *host_.Tabs;
  freqMeasForm_ = std::make_unique<TFloatingPanelWindow>("FreqMeasForm", "Frequency Meassurements", kFreqMeasSize,
                                                         kFloatingMinimum, *host_.Floating);
  freqMeasForm_->SetPanel(*panelWidget_, {&tabs.Layout1(), &panelWidget_->ExpandPath(),
                                          [&tabs](bool shown) { tabs.SetTabVisible(TMainTab::FreqResp, shown); },
                                          [&tabs] { tabs.Show(TMainTab::FreqResp); }});
  distributionForm_ = std::make_unique<TFloatingPanelWindow>("DistributionForm", "% Distribution", kDistributionSize,
                                                             kFloatingMinimum, *host_.Floating);
  if (TDistributionPanel* distribution = host_.Distribution) {
    distributionForm_->SetPanel(
        distribution->PanelDistribution(),
        {&tabs.Page(TMainTab::Distribution), &distribution->ExpandPath(),
         [&tabs](bool shown) { tabs.SetTabVisible(TMainTab::Distribution, shown); },
         [&tabs] { tabs.Show(TMainTab::Distribution); }});
  }
}

// "Insert Ornamental Object" in the venue page's command column, under
// the zones' add buttons.
void TMainVenueObjects::BuildOrnamentButton() {
  QWidget* commands = host_.Tabs->Page(TMainTab::VenueAndZones).findChild<QWidget*>("ZonesMenuLayout");
  if (commands == nullptr) return;
  QAction* insert = host_.Actions->Find("OpenLibOrnamentAction");
  insert->setIconText(QStringLiteral("Ornament"));
  auto* button = new QToolButton(commands);
  button->setObjectName("InsertOrnamentB");
  button->setDefaultAction(insert);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* column = qobject_cast<QBoxLayout*>(PanelHome(*commands).layout());
  if (column == nullptr) return;
  // Above the stretch that closes the column, when it has one.
  const int last = column->count() - 1;
  const bool closed = last >= 0 && column->itemAt(last)->spacerItem() != nullptr;
  column->insertWidget(closed ? last : column->count(), button);
}

void TMainVenueObjects::BindCommands() {
  TMainActions& actions = *host_.Actions;
  actions.SetHandler("AddMeasurePointAction", [this] { AddMeasurePointActionExecute(); });
  actions.SetHandler("DupMeasurePointAction", [this] {
    const TMicResponseFr& panel = *panelWidget_;
    // The panel's offsets come in the user's axes: Z is the height.
    microphones_->DupMeasurePoint(panel.XOffset(), panel.ZOffset(), panel.YOffset());
  });
  actions.SetHandler("SaveOverlayAction", [this] { overlayFiles_->SaveOverlayActionExecute(); });
  actions.SetHandler("ImportOverlayAction", [this] { overlayFiles_->ImportOverlayActionExecute(); });
}

// --- commands ------------------------------------------------------------------------------------------

void TMainVenueObjects::AddMeasurePointActionExecute() {
  if (placement_ == nullptr) return;
  placement_->EndInsertionInViewPort3D();
  if (defaultMouseAction_) defaultMouseAction_();
  microphones_->SetMicSize(panelWidget_->MicSizeNB().value());
  placement_->Start(TPlacementTool::Mic);
  if (const auto& cursor = placement_->Hooks().SetCursor) cursor(kCursorPlacing, false);
}

void TMainVenueObjects::StartOrnamentPlacement(const std::string& modelName) {
  if (placement_ == nullptr) return;
  placement_->EndInsertionInViewPort3D();
  host_.Library->Library().HideTemplates();
  ornamentToPlace_ = modelName;
  placement_->Start(TPlacementTool::Ornament);
}

void TMainVenueObjects::SetMicFromScene(TMicPoint& mic, const TPoint3D& position) {
  if (TMicRowPresenter* row = microphones_->Row(mic)) {
    row->SetMic(position);
    row->UpdateValues();
  }
}

void TMainVenueObjects::UndockDistribution() { distributionForm_->Undock(); }

void TMainVenueObjects::ProjectCleared() {
  microphones_->RestartColors();
  overlays_->RestartColors();
  CloseFreqMeasForm();
}

void TMainVenueObjects::CloseFreqMeasForm() {
  if (freqMeasForm_->HoldsPanel()) freqMeasForm_->FormClose();
}

// --- the viewport -------------------------------------------------------------------------------------

void TMainVenueObjects::BindViewport(TObjectMouse& mouse, TPlacementTools& tools,
                                     std::function<void()> defaultMouseAction) {
  placement_ = &tools;
  defaultMouseAction_ = std::move(defaultMouseAction);
  microphones_->Hooks().BindMarker = [&mouse](TControl3D& marker) { mouse.BindMic(marker); };
  ornaments_->Hooks().BindMesh = [&mouse](TControl3D& copy) { mouse.Bind(copy, TMouseKind::Ornament); };
  TPlacementHooks& p = tools.Hooks();
  p.CreateMeasurePoint = [this](const TPoint3D& at) {
    TNewMic spec;
    spec.Position = at;
    microphones_->CreateMeasurePoint(spec);
  };
  p.OrnamentModel = [this] { return OrnamentToPlace(); };
  p.CreateOrnament = [this](const TPlacement& at) { return PlaceOrnament(at); };
  p.ShowOrnamentPreview = [this](const TPlacement& at, const TPoint3D& origin) { ShowOrnamentPreview(at, origin); };
  // The ornament templates are previews too.
  p.HidePreviews = [this, hide = std::move(p.HidePreviews)] {
    if (hide) hide();
    host_.Library->Library().HideTemplates();
  };
}

std::shared_ptr<TOrnaModel> TMainVenueObjects::OrnamentModel() const {
  return host_.Library->Lookup().GetOrnaModelByName(ornamentToPlace_);
}

std::optional<TModelToPlace> TMainVenueObjects::OrnamentToPlace() const {
  const std::shared_ptr<TOrnaModel> model = OrnamentModel();
  if (!model) return std::nullopt;
  return TModelToPlace{{model->Width, model->Height, model->Depth}, model->OriginCenter};
}

// The ornament placed with the mouse: the model's name and size, not
// selected, on the active layer and shown as it is.
TZeControl3D* TMainVenueObjects::PlaceOrnament(const TPlacement& at) {
  const std::shared_ptr<TOrnaModel> model = OrnamentModel();
  if (!model) return nullptr;
  TZeLayer& layer = context_.Document.SelectedLayer();
  TNewOrnament spec;
  spec.Name = spec.ModelName = model->ModelName;
  spec.Position = at.Position;
  spec.Rotation = at.Rotation;
  spec.Layer = &layer;
  spec.Width = static_cast<float>(model->Width);
  spec.Depth = static_cast<float>(model->Depth);
  spec.Height = static_cast<float>(model->Height);
  spec.Visible = layer.Visible();
  return ornaments_->CreateOrnament(spec);
}

// The model's template stands where the ornament would land.
void TMainVenueObjects::ShowOrnamentPreview(const TPlacement& at, const TPoint3D& origin) const {
  const std::shared_ptr<TOrnaModel> model = OrnamentModel();
  TModel3D* preview = model ? host_.Library->Library().Ornament3D(model->ModelID) : nullptr;
  if (preview == nullptr) return;
  preview->SetRotationCenter(origin);
  preview->SetRotationAngle(at.Rotation);
  preview->SetPosition(at.Position);
  preview->SetVisible(true);
  if (host_.Repaint) host_.Repaint();
}

// --- settings ----------------------------------------------------------------------------------------------

void TMainVenueObjects::ApplySettings(const TPrefSettings& settings) {
  panelWidget_->SmoothMagComboBox().setCurrentIndex(settings.smoothMag);
  view_->SetSmoothMag(settings.smoothMag);
  panelWidget_->MicSizeNB().setValue(settings.micSize);
  microphones_->SetMicSize(panelWidget_->MicSizeNB().value());
}

void TMainVenueObjects::CollectSettings(TCloseSettings& values) const {
  values.smoothMag = panelWidget_->SmoothMagComboBox().currentIndex();
  values.micSize = panelWidget_->MicSizeNB().value();
}

}  // namespace lumira
