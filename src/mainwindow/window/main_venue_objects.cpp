/*
 * Builds the main window's measurement and ornament parts and the widgets that show them. The
 * constructor makes the widget-free builders first, in the order each needs the one before it,
 * then the response panel, the two floating windows, the ornament button and the action handlers.
 * The builders reach the panel only through TPanelRows, which drops their calls until the panel is
 * set and after it is deleted. StartOrnamentPlacement stores a model name; OrnamentToPlace,
 * PlaceOrnament and ShowOrnamentPreview look the model up by that name on every call. The
 * destructor removes the widgets before the builders they show.
 */
#include "mainwindow/window/main_venue_objects.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/measure_forms/floating_panel_window.h"
#include "dialogs/measure_forms/mic_response_frame.h"
#include "dialogs/measure_forms/response_chart.h"
#include "document/project_document.h"
#include "editors/kit/popup_combo_box.h"
#include "mainwindow/result_views/distribution_panel.h"
#include "settings/pref_settings.h"
#include "views/camera_navigation.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/viewport_input.h"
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
#include "viewport_tools/placement_tools.h"
#include "venue/ornaments.h"
#include "venue/venue_tabs.h"

namespace lumira {

namespace {

// The response window and the distribution window: client sizes, minimum.
const QSize kFreqMeasSize{1124, 250};
const QSize kDistributionSize{800, 250};
// Both floating windows share this minimum.
const QSize kFloatingMinimum{800, 250};

// A page's child that takes a panel, given a layout when it has none.
QWidget& PanelHome(QWidget& home) {
  // An existing layout is kept, so callers can add to the returned widget's layout whether or not
  // one was there.
  if (home.layout() == nullptr) {
    auto* layout = new QVBoxLayout(&home);
    // No margins, so the panel fills the page child.
    layout->setContentsMargins(0, 0, 0, 0);
  }
  return home;
}

}  // namespace

// The builders are made before the panel that shows their rows, and the
// panel goes before them: the rows reach it while it is there.
class TMainVenueObjects::TPanelRows final : public IMicRowList, public IOverlayRowList {
public:
  // Called once the panel exists, after every builder is made.
  void SetPanel(TMicResponseFr& panel) { panel_ = &panel; }
  // Before SetPanel, or once the panel widget is deleted, row calls are dropped without effect.
  void AddMicRow(TMicRowPresenter& row) override {
    if (panel_) panel_->AddMicRow(row);
  }
  void ReleaseMicRow(TMicRowPresenter& row) override {
    if (panel_) panel_->ReleaseMicRow(row);
  }
  void ArrangeMicFrames() override {
    if (panel_) panel_->ArrangeMicFrames();
  }
  void AddOverlayRow(TOverlayRowPresenter& row) override {
    if (panel_) panel_->AddOverlayRow(row);
  }
  void ReleaseOverlayRow(TOverlayRowPresenter& row) override {
    if (panel_) panel_->ReleaseOverlayRow(row);
  }
  void ArrangeOverlayFrames() override {
    if (panel_) panel_->ArrangeOverlayFrames();
  }

private:
  // A QPointer turns null when the widget is deleted, which the destructor does before the
  // builders go.
  QPointer<TMicResponseFr> panel_;
};

// rows_ is built in the initializer list because the builders below take it. The order of the
// builders matters: overlays take *view_, microphones take *overlays_ and *rows_, and the
// presenter and overlay files take the ones before them.
TMainVenueObjects::TMainVenueObjects(const TEditorContext& context, const TVenueObjectsParts& parts)
    : context_(context), parts_(parts), rows_(std::make_unique<TPanelRows>()) {
  view_ = std::make_unique<TResponseView>(context_.Document, parts_.Measure);
  overlays_ = std::make_unique<TOverlays>(context_, parts_.Measure, *rows_, *view_, parts_.OverlayColors);
  microphones_ = std::make_unique<TMicrophones>(context_, parts_.Measure, *rows_, *overlays_, parts_.SceneRoot,
                                                parts_.MicColors);
  panel_ = std::make_unique<TResponsePanelPresenter>(*microphones_);
  overlayFiles_ = std::make_unique<TOverlayFiles>(context_, *overlays_, parts_.Version);
  ornaments_ = std::make_unique<TOrnaments>(context_, parts_.Ornaments, parts_.Library.Lookup(),
                                            parts_.Library.Library(), parts_.SceneRoot, parts_.VenueTabs);
  // The panel must exist before the floating windows, which take it, and before BindCommands,
  // whose handlers dereference panelWidget_.
  BuildResponsePanel();
  BuildFloatingWindows();
  BuildOrnamentButton();
  BindCommands();
}

// The floating windows holding the panel are reset first, then the panel is deleted, so rows_ is
// null before the builders are destroyed after this body. If the page already deleted the panel,
// the QPointer is null and delete does nothing.
TMainVenueObjects::~TMainVenueObjects() {
  // The widgets that show the builders go first.
  freqMeasForm_.reset();
  distributionForm_.reset();
  delete panelWidget_;
}

// Valid only while the panel widget lives.
TMicResponseFr& TMainVenueObjects::MicResponseFrame() { return *panelWidget_; }

// --- building ---------------------------------------------------------------------------------------

void TMainVenueObjects::BuildResponsePanel() {
  TMainActions& actions = parts_.Actions;
  // A name Find does not match leaves that command as whatever Find returns for it.
  TResponsePanelCommands commands;
  commands.AddMeasurePoint = actions.Find("AddMeasurePointAction");
  commands.DupMeasurePoint = actions.Find("DupMeasurePointAction");
  commands.ImportOverlay = actions.Find("ImportOverlayAction");
  commands.SaveOverlay = actions.Find("SaveOverlayAction");
  QWidget& home = PanelHome(parts_.Tabs.Layout1());
  panelWidget_ = new TMicResponseFr(*panel_, *microphones_, *overlays_, commands, &home);
  home.layout()->addWidget(panelWidget_);
  rows_->SetPanel(*panelWidget_);
  panelWidget_->ResponseChart().Mirror(view_->Chart());
}

void TMainVenueObjects::BuildFloatingWindows() {
  TMainTabs& tabs = parts_.Tabs;
  freqMeasForm_ = std::make_unique<TFloatingPanelWindow>("FreqMeasForm", "Frequency Meassurements", kFreqMeasSize,
                                                         kFloatingMinimum, parts_.Floating);
  // The panel, then its home, its expand button, the main tab control and its Frequency Response
  // page.
  freqMeasForm_->SetPanel(*panelWidget_, {&tabs.Layout1(), &panelWidget_->ExpandPath(), &tabs.MainTabControl(),
                                          &tabs.Page(TMainTab::FreqResp)});
  // The expand button undocks the response window.
  QObject::connect(&panelWidget_->ExpandPath(), &QToolButton::clicked, freqMeasForm_.get(),
                   [this] { freqMeasForm_->Undock(); });
  distributionForm_ = std::make_unique<TFloatingPanelWindow>("DistributionForm", "% Distribution", kDistributionSize,
                                                             kFloatingMinimum, parts_.Floating);
  TDistributionPanel& distribution = parts_.Distribution;
  // For this window the home and the tab page are the same Distribution page.
  distributionForm_->SetPanel(distribution.PanelDistribution(),
                              {&tabs.Page(TMainTab::Distribution), &distribution.ExpandPath(), &tabs.MainTabControl(),
                               &tabs.Page(TMainTab::Distribution)});
}

// "Insert Ornamental Object" in the venue page's command column, under
// the zones' add buttons.
void TMainVenueObjects::BuildOrnamentButton() {
  // Without a ZonesMenuLayout child no button is made.
  QWidget* commands = parts_.Tabs.Page(TMainTab::VenueAndZones).findChild<QWidget*>("ZonesMenuLayout");
  if (commands == nullptr) return;
  QAction* insert = parts_.Actions.Find("OpenLibOrnamentAction");
  // The action is shared, so its icon text changes for every widget that shows it; a text-only
  // tool button shows this icon text.
  insert->setIconText(QStringLiteral("Ornament"));
  auto* button = new QToolButton(commands);
  button->setObjectName("InsertOrnamentB");
  button->setDefaultAction(insert);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // A layout that is not a box layout leaves the button out of the column.
  auto* column = qobject_cast<QBoxLayout*>(PanelHome(*commands).layout());
  if (column == nullptr) return;
  // Above the stretch that closes the column, when it has one.
  const int last = column->count() - 1;
  // Example: four buttons and a closing stretch give count 5 and last 4; item 4 is a spacer, so
  // the button goes in at 4, above the stretch. An empty column gives last -1 and the button is
  // appended at 0.
  const bool closed = last >= 0 && column->itemAt(last)->spacerItem() != nullptr;
  column->insertWidget(closed ? last : column->count(), button);
}

void TMainVenueObjects::BindCommands() {
  TMainActions& actions = parts_.Actions;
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
  // Any running insertion ends and the default mouse action runs before the microphone tool
  // starts.
  TPlacementTools& placement = parts_.Input.Placement();
  placement.EndInsertionInViewPort3D();
  parts_.Input.DefaultMouseActionExecute();
  // The size is read from the box at each press, so a changed box applies to the next point added.
  microphones_->SetMicSize(panelWidget_->MicSizeNB().value());
  placement.Start(TPlacementTool::Mic);
}

void TMainVenueObjects::StartOrnamentPlacement(const std::string& modelName) {
  TPlacementTools& placement = parts_.Input.Placement();
  placement.EndInsertionInViewPort3D();
  // The library's templates are hidden before the ornament tool starts.
  parts_.Library.Library().HideTemplates();
  // Only the name is kept; the model is looked up when placing or previewing.
  ornamentToPlace_ = modelName;
  placement.Start(TPlacementTool::Ornament);
}

void TMainVenueObjects::UndockDistribution() { distributionForm_->Undock(); }

void TMainVenueObjects::ProjectCleared() {
  microphones_->RestartColors();
  overlays_->RestartColors();
  CloseFreqMeasForm();
}

void TMainVenueObjects::CloseFreqMeasForm() {
  // Does nothing while the panel sits in its tab.
  if (freqMeasForm_->HoldsPanel()) freqMeasForm_->FormClose();
}

// --- the placed ornament -------------------------------------------------------------------------------

std::shared_ptr<TOrnaModel> TMainVenueObjects::OrnamentModel() const {
  // A name the lookup does not know gives no model, and the callers below then do nothing.
  return parts_.Library.Lookup().GetOrnaModelByName(ornamentToPlace_);
}

std::optional<TModelToPlace> TMainVenueObjects::OrnamentToPlace() const {
  const std::shared_ptr<TOrnaModel> model = OrnamentModel();
  if (!model) return std::nullopt;
  // Size in width, height, depth order, with the model's origin-centre flag.
  return TModelToPlace{{model->Width, model->Height, model->Depth}, model->OriginCenter};
}

// Returns null when no model is found. Name and model name both come from the model; the ornament
// goes on the document's selected layer and takes that layer's visibility; the sizes are narrowed
// to float.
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

void TMainVenueObjects::ShowOrnamentPreview(const TPlacement& at, const TPoint3D& origin) const {
  const std::shared_ptr<TOrnaModel> model = OrnamentModel();
  // Without a model, or without a 3D template for its ID, nothing is shown.
  TModel3D* preview = model ? parts_.Library.Library().Ornament3D(model->ModelID) : nullptr;
  if (preview == nullptr) return;
  preview->SetRotationCenter(origin);
  preview->SetRotationAngle(at.Rotation);
  preview->SetPosition(at.Position);
  preview->SetVisible(true);
  // The ornament host repaints after the template moves.
  parts_.Ornaments.Repaint();
}

// --- settings ----------------------------------------------------------------------------------------------

void TMainVenueObjects::ApplySettings(const TPrefSettings& settings) {
  panelWidget_->SmoothMagComboBox().setCurrentIndex(settings.smoothMag);
  // The view gets the smoothing index directly, as well as the combo box.
  view_->SetSmoothMag(settings.smoothMag);
  panelWidget_->MicSizeNB().setValue(settings.micSize);
  // The value is read back from the spin box, so the microphones get what the box clamps and
  // rounds to; a stored size above the box's maximum becomes that maximum.
  microphones_->SetMicSize(panelWidget_->MicSizeNB().value());
}

void TMainVenueObjects::CollectSettings(TCloseSettings& values) const {
  // Both values come from the widgets, not from the builders.
  values.smoothMag = panelWidget_->SmoothMagComboBox().currentIndex();
  values.micSize = MicSize();
}

double TMainVenueObjects::MicSize() const { return panelWidget_->MicSizeNB().value(); }

}  // namespace lumira
