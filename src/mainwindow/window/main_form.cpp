/*
 * Builds the main window and owns the objects behind it. The constructor runs a fixed chain of
 * Create steps in which each takes references to what earlier steps made. The model roots read the
 * status bar that BuildWidgets made, the report reads the library, the DSP panel feeds the report,
 * and TMainProject is made last from nearly all of them. The settings file is opened in the
 * constructor but applied only at the first activation while the splash is initiating. Closing
 * runs closeEvent, then MayEndApplication, then FormClose, which sets closed_. The destructor ends
 * carried copies and frees the project while the document holds its change notices.
 */
#include "mainwindow/window/main_form.h"

#include "mainwindow/window/main_measure_tools.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <utility>

#include "engine/physical_space.h"
#include "mainwindow/process_panels/dsp_panel.h"
#include "mainwindow/process_panels/report_dsp_charts.h"
#include "mainwindow/result_views/developer_tab.h"
#include "dialogs/options_form.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_options_host.h"
#include "mainwindow/window/main_results_host.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_updates.h"
#include "mainwindow/window/main_updates_host.h"
#include "platform/floating_windows.h"
#include "settings/language_choice.h"
#include "viewport/viewport3d.h"
#include "views/viewport_views.h"
#include "mainwindow/commands/action_catalog.h"
#include "mainwindow/window/default_colors.h"
#include "mainwindow/window/input_plane.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/main_report.h"
#include "mainwindow/window/main_status_bar.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/measure_host.h"
#include "mainwindow/window/venue_host.h"
#include "mainwindow/window/report_views.h"
#include "mainwindow/window/sources_host.h"
#include "report/layout/library_models.h"
#include "mainwindow/window/mouse_tool_buttons.h"
#include "mainwindow/window/view_controls.h"
#include "mainwindow/window/viewport_hosts.h"
#include "mainwindow/window/viewport_input.h"
#include "mainwindow/window/window_commands.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/scene_overlays.h"
#include "viewport_tools/selection_drag.h"
#include "viewport_tools/selection.h"
#include "mainwindow/window/step_box_focus.h"
#include "mainwindow/window/window_chrome.h"
#include "model/acoustic_project.h"
#include "platform/dialogs.h"
#include "platform/floating_windows.h"
#include "platform/logger.h"
#include "scene/cone_inv.h"
#include "qtplatform/qt_text.h"

namespace lumira {

namespace {


// Width and height of each of the three input planes that makePlane adds to the viewport root.
constexpr float kInputPlaneSize = 2000.0f;
// Frequency given to each input plane when it is made.
constexpr float kInputPlaneFrequency = 1000.0f;

}  // namespace

// The order of the calls below is load-bearing: a step that dereferences a member made by a later
// step would reach an empty pointer.
TMainForm::TMainForm(TMainFormOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  setObjectName("MainForm");
  CreateFlagsAndColours();
  // Must run before CreateModelRoots, which hands the project the status bar's progress bar and
  // calculation label.
  BuildWidgets();
  CreateModelRoots();
  CreateViewportObjects();
  CreateViews();
  // Needs project_ from CreateModelRoots; the caption listener made here also reads the status
  // bar.
  CreateDocument();
  CreateViewportInput();
  CreateFolders();
  CreateLibrary();
  CreateVenue();
  CreateReport();
  FillCombos();
  // Reads views_, viewControls_ and venueGrid_ from CreateViews, and the DSP-free report is
  // already there for later steps.
  CreateResultsView();
  CreateUpdates();
  CreateOptions();
  CreateVenueObjects();
  // The settings object exists from here on; the file is applied at the
  // first activation. Its saves run off the interface thread.
  settings_.Open(folders_.SettingsFilePath, TSettingsSaving::InBackground);
  // Fills logoImage_, made in BuildWidgets, from the picture bytes passed in the options.
  LoadLogo();
  BindHandlers();
  // Must follow CreateReport: the panel's process form is handed to report_ as its DSP charts.
  CreateDSPPanel();
  CreateSourcesAndLayers();
  CreateLineArrays();
  ConnectHosts();
  CreateViewportHosts();
  // Made after every part it references exists; its commands are then handed to the updates host,
  // which needed them to offer project actions.
  projectFiles_ = std::make_unique<TMainProject>(TMainProjectParts{
      *this, *this, options_.Version, *project_, *physicalSpace_, *document_, *actions_, *menus_, *selection_,
      *editing_, *texturePickForm_, *views_, *resultsView_, *optionsForm_, *library_, *layers_, *dspPanel_,
      *cabinets_, *arrays_, *clusters_, *zones_, *venueObjects_});
  updatesHost_->SetProjectCommands(projectFiles_->Commands());
  // The commands that follow the selection (Explode Cluster, the DSP
  // assignments, Save Sound System...) start as an empty one leaves them,
  // not as binding their handlers left them.
  selection_->ShowSelectionOptionsMenu(-1);
  // The window opens on the Venue and Zones tab whatever BuildWidgets left showing.
  tabs_->Show(TMainTab::VenueAndZones);
  // The construction steps may have marked the project modified; a fresh window starts unmodified,
  // and the caption drawn next shows that.
  project_->SetIsProjectModified(false);
  DrawCaption();
}

// Teardown order matters: carried copies end first, while every view they notify still exists.
TMainForm::~TMainForm() {
  // A carry's end tells views of what it held: all of them are still here.
  EndCarriedCopies();
  // The caption is not drawn while the window goes.
  caption_.reset();
  // The status bar outlives the selection whose summary it stands on.
  statusBar_->SetStandingText({});
  // Preferences works on the project, the library and the updates: it goes
  // before them.
  resultsHost_->SetPreferences(nullptr);
  // optionsForm_ is a raw pointer deleted by hand; it is cleared so later code in the destructor
  // sees no dangling form.
  delete optionsForm_;
  optionsForm_ = nullptr;
  // The workers must stop before the widgets they report into go.
  if (project_) {
    // Stops project events so that freeing the project fires no callbacks into widgets being
    // destroyed.
    project_->SetEventsEnabled(false);
    // The views hear the whole project go at once, not object by object.
    const auto hold = document_->HoldChanges();
    // Runs while the hold is alive, so listeners get one notice for the whole project rather than
    // one per object.
    project_->FreeClass();
  }
}

void TMainForm::CreateFlagsAndColours() {
  changeTab_ = true;
  showPhase_ = true;
  // CreateColors is called with 0.5, 0.7 and 0.4 for layers, microphones and overlays
  // respectively.
  defaultLayerColors_ = CreateColors(0.5f);
  defaultMicColors_ = CreateColors(0.7f);
  defaultOverlaysColors_ = CreateColors(0.4f);
  // Start value of nameID_ for a new window.
  nameID_ = 0;
}

void TMainForm::CreateModelRoots() {
  physicalSpace_ = std::make_unique<TPhysicalSpace>();
  project_ = std::make_unique<TAcousticProject>(*physicalSpace_);
  // A new project starts its unique-ID counter at zero.
  project_->UniqueID = 0;
  project_->ProgressBar = &statusBar_->ProgressBar();
  project_->StatusLabel = &statusBar_->CalculationStatus();
  // The evaluated frequency starts at 1000, the same value given to the input planes.
  project_->SetFreqToEvaluate(1000);
  // The window never leaves continuous rendering on: an edit marks the
  // render button and the user starts the calculation.
  project_->SetContinuousRender(false);
}

// The document takes the project's callbacks (the colour maps and the
// other results listen to it when they come); the caption listens to the
// modified flag and the file name, and stays as it is while a modal window
// is up.
void TMainForm::CreateDocument() {
  document_ = std::make_unique<TProjectDocument>(*project_);
  // A new window's document is named from the application's new-project name plus its project file
  // extension.
  document_->SetActiveProjectFileName(Identity().NewProjectName + Identity().ProjectFileExt);
  preCaption_ = MakePreCaption(Identity().AppCaption, options_.Version.AppMajorVersion,
                               options_.Version.AppMinorVersion);
  currentFileVersionStr_ = MakeFileVersionText(options_.Version.AppMajorVersion, options_.Version.AppMinorVersion);
  // The first callback keeps the status bar's modified mark and the window title in step with the
  // caption; the second lets the listener skip drawing while a modal window is shown.
  caption_ = std::make_unique<TCaptionListener>(
      *document_, preCaption_, currentFileVersionStr_,
      [this](const std::string& caption, bool modified) {
        statusBar_->ShowModified(modified);
        setWindowTitle(QString::fromStdString(caption));
      },
      [this] { return IsModalWindowActive(); });
}

void TMainForm::CreateFolders() {
  folders_ = MakeAppFolders(Identity(), options_.BaseFolders);
  // A folder that cannot be made is not reported here: the file
  // operations that need it report their own failure.
  CreateAppFolders(folders_);
  // The working folder starts as the project folder, kept as a string.
  actualFolder_ = folders_.ProjectFolder.string();
}

void TMainForm::BuildWidgets() {
  setMinimumSize(kMinWindowWidth, kMinWindowHeight);
  resize(kDesignClientWidth, kDesignClientHeight);

  actions_ = std::make_unique<TMainActions>(*this);
  menus_ = std::make_unique<TMainMenus>(*menuBar(), *this, *actions_);
  statusBar_ = std::make_unique<TMainStatusBar>(*statusBar());
  auto* chrome = new TWindowChrome(*this);
  menuBar()->setCornerWidget(chrome, Qt::TopRightCorner);

  // Vertical splitter: the configuration panel on top, the row of view tools, viewport and SPL bar
  // below.
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName("MainSplitter");
  configPanel_ = new QWidget(splitter);
  configPanel_->setObjectName("ConfigPanel");
  auto* configLayout = new QVBoxLayout(configPanel_);
  configLayout->setContentsMargins(0, 0, 0, 0);
  tabs_ = std::make_unique<TMainTabs>(*configPanel_);
  configLayout->addWidget(&tabs_->MainTabControl());
  layersPanel_ = new QWidget(configPanel_);
  layersPanel_->setObjectName("LayersPanel");
  // Fixed at 220 by 24 pixels.
  layersPanel_->setFixedSize(220, 24);

  auto* viewRow = new QWidget(splitter);
  viewRow->setObjectName("ViewRow");
  auto* rowLayout = new QHBoxLayout(viewRow);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  viewToolsPanel_ = new QWidget(viewRow);
  viewToolsPanel_->setObjectName("ViewToolsPanel");
  viewToolsPanel_->setFixedWidth(170);
  viewArea_ = new QWidget(viewRow);
  viewArea_->setObjectName("ViewArea");
  auto* viewGrid = new QGridLayout(viewArea_);
  viewGrid->setContentsMargins(0, 0, 0, 0);
  viewGrid->setSpacing(0);
  // The viewport takes grid cell (0,0); CreateViews later puts the camera scroll bars at (0,1) and
  // (1,0).
  viewport_ = new TViewport3D(viewArea_);
  viewGrid->addWidget(viewport_, 0, 0);
  viewport_->setObjectName("Viewport3D1");
  viewport_->setFocusPolicy(Qt::StrongFocus);
  viewport_->SetColor(SceneBackColor);
  splBarPanel_ = new QWidget(viewRow);
  splBarPanel_->setObjectName("SPLBarPanel");
  splBarPanel_->setFixedWidth(90);
  rowLayout->addWidget(viewToolsPanel_);
  rowLayout->addWidget(viewArea_, 1);
  rowLayout->addWidget(splBarPanel_);
  splitter->addWidget(configPanel_);
  splitter->addWidget(viewRow);
  // Index 1 is the view row, so it takes any extra height when the window grows.
  splitter->setStretchFactor(1, 1);
  setCentralWidget(splitter);

  auto* tools = new QVBoxLayout(viewToolsPanel_);
  freqsCombo_ = new QComboBox(viewToolsPanel_);
  freqsCombo_->setObjectName("FreqsCombo");
  globalPosStepsCB_ = new QComboBox(viewToolsPanel_);
  globalPosStepsCB_->setObjectName("GlobalPosStepsCB");
  globalRotStepsCB_ = new QComboBox(viewToolsPanel_);
  globalRotStepsCB_->setObjectName("GlobalRotStepsCB");
  logoImage_ = new QLabel(viewToolsPanel_);
  logoImage_->setObjectName("LogoImage");
  tools->addWidget(freqsCombo_);
  tools->addWidget(globalPosStepsCB_);
  tools->addWidget(globalRotStepsCB_);
  tools->addStretch(1);
  tools->addWidget(logoImage_);

  // A child of the viewport, so it floats over the 3D view; eventFilter keeps it at the
  // bottom-left corner.
  screenShotButton_ = new QToolButton(viewport_);
  screenShotButton_->setObjectName("ScreenShotButton");
  screenShotButton_->setText(QStringLiteral("Screenshot"));
  connect(screenShotButton_, &QToolButton::clicked, this, [this] { ImageScreenShotClick(); });
  // Without this filter the window would not see the viewport's Resize events that reposition the
  // button and resize the views.
  viewport_->installEventFilter(this);

  shortCutsMemo_ = new QPlainTextEdit(viewport_);
  shortCutsMemo_->setObjectName("ShortCutsMemo");
  shortCutsMemo_->setReadOnly(true);
  // Opaque, so that the view's frames are painted around it: painted again
  // over each frame, its scroll bar is filled on Qt's thread pool, which
  // waits for a core while a render keeps all of them busy.
  shortCutsMemo_->setAutoFillBackground(true);
  QFont memoFont(QStringLiteral("Consolas"), 9);
  memoFont.setStyleHint(QFont::Monospace);
  shortCutsMemo_->setFont(memoFont);
  QStringList lines;
  // Each memo line becomes one text line; the joined text ends with a newline.
  for (std::string_view line : ShortcutMemoLines()) lines << ToQString(line);
  shortCutsMemo_->setPlainText(lines.join('\n') + '\n');
  shortCutsMemo_->setGeometry(8, 8, 270, 480);
  // The close button sits inside the 270-pixel memo, at x 226, 20 pixels wide.
  closeSCPath_ = new QToolButton(shortCutsMemo_);
  closeSCPath_->setObjectName("CloseSCPath");
  closeSCPath_->setText(QStringLiteral("x"));
  closeSCPath_->setGeometry(226, 2, 20, 20);

  // At start Distribution is shown, while Sound System and Developer are hidden.
  tabs_->SetTabVisible(TMainTab::Distribution, true);
  tabs_->SetTabVisible(TMainTab::SoundSystem, false);
  tabs_->SetTabVisible(TMainTab::Developer, false);
}

void TMainForm::CreateViewportObjects() {
  TDummy& root = viewport_->Root();
  // Each plane is 2000 by 2000 at 1000 Hz and ignores hit tests, so picking passes through it to
  // the scene objects.
  const auto makePlane = [&root](const char* tag) {
    auto plane = std::make_unique<TAxis3D>();
    plane->SetTagString(tag);
    plane->SetFrequency(kInputPlaneFrequency);
    plane->SetWidth(kInputPlaneSize);
    plane->SetHeight(kInputPlaneSize);
    plane->SetHitTest(false);
    return root.AddObject(std::move(plane));
  };
  inputSide_ = makePlane("InputSide");
  inputTop_ = makePlane("InputTop");
  inputFront_ = makePlane("InputFront");
  // Top is turned 270 degrees about X and front 270 degrees about Y; side keeps its default
  // orientation.
  inputTop_->SetRotationAngleX(270);
  inputFront_->SetRotationAngleY(270);
  // The top plane takes the input of the 3D view shown at start.
  inputSide_->SetVisible(false);
  inputFront_->SetVisible(false);

  // The measurement cone starts hidden and is never picked.
  auto cone = std::make_unique<TConeInv>();
  cone->SetVisible(false);
  cone->SetHitTest(false);
  measCone3D_ = root.AddObject(std::move(cone));
}

void TMainForm::CreateViews() {
  // A default-constructed venue size; the physical space below receives the same length, width and
  // height, so the grid and the model start with matching dimensions.
  const TVenueSize venue;
  viewportViews_ = std::make_unique<TViewportViews>(viewport_->Root(), venue);
  venueGrid_ = &viewportViews_->Grid();
  views_ = &viewportViews_->Controller();
  views_->SetInputPlanes(inputSide_, inputTop_, inputFront_);
  viewControls_ = std::make_unique<TViewControls>(*views_, *viewToolsPanel_, *viewArea_);
  // Guarded cast: the scroll bars are added only when the view area's layout is the grid set up in
  // BuildWidgets.
  if (auto* grid = qobject_cast<QGridLayout*>(viewArea_->layout())) {
    grid->addWidget(&viewControls_->CamYScrollBar(), 0, 1);
    grid->addWidget(&viewControls_->CamXScrollBar(), 1, 0);
  }
  physicalSpace_->SetVenueLength(venue.Length);
  physicalSpace_->SetVenueWidthHor(venue.Width);
  physicalSpace_->SetVenueHeightVer(venue.Height);
}

TViewController& TMainForm::Views() { return *views_; }
TVenueGrid& TMainForm::VenueGrid() { return *venueGrid_; }

void TMainForm::BindViewCommands() {
  auto* group = new QActionGroup(this);
  group->setObjectName("ViewGroup");
  group->setExclusive(true);
  for (const char* name : {"View3DAction", "SideViewAction", "TopViewAction", "FrontViewAction"}) {
    QAction* action = actions_->Find(name);
    // Made checkable so the exclusive group keeps exactly one view command checked.
    action->setCheckable(true);
    group->addAction(action);
  }
  TMainActions& a = *actions_;
  a.SetHandler("View3DAction", [this] { views_->ThreeDviewActionExecute(); });
  a.SetHandler("SideViewAction", [this] { views_->SideViewActionExecute(); });
  a.SetHandler("TopViewAction", [this] { views_->TopViewActionExecute(); });
  a.SetHandler("FrontViewAction", [this] { views_->FrontViewActionExecute(); });
  // IsChecked reads the item's state at the moment its handler runs.
  a.SetHandler("ShowFloorItem", [this] { venueGrid_->SetShowFloor(IsChecked("ShowFloorItem")); });
  a.SetHandler("ShowAxisNumbersItem",
               [this] { venueGrid_->SetShowAxisNumbers(IsChecked("ShowAxisNumbersItem"), views_->ViewType()); });
  a.SetHandler("ShowZoneEdgesItem", [this] { venueGrid_->SetShowZoneEdges(IsChecked("ShowZoneEdgesItem")); });
  // The lines read the items while they are drawn.
  a.SetHandler("ShowThrowItem", [this] {
    venueGrid_->SetShowThrowLines(IsChecked("ShowThrowItem"));
    viewport_->Repaint();
  });
  a.SetHandler("ShowCoverageItem", [this] { viewport_->Repaint(); });
  a.SetHandler("ResetCenterItem", [this] { views_->SetCenterOnSelection(false); });
  a.SetHandler("CenterSelItem", [this] { views_->SetCenterOnSelection(true); });
}

void TMainForm::FillCombos() {
  for (std::string_view text : PosStepTexts) globalPosStepsCB_->addItem(ToQString(text));
  for (std::string_view text : RotStepTexts) globalRotStepsCB_->addItem(ToQString(text));
  // Index 2 is chosen before the signals below are connected, so no handler runs for this first
  // choice.
  globalPosStepsCB_->setCurrentIndex(2);
  globalRotStepsCB_->setCurrentIndex(2);
  stepFocus_ = new TStepBoxFocus({globalPosStepsCB_, globalRotStepsCB_}, this);
  connect(globalPosStepsCB_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // An index of -1, as from a cleared combo, or one past the value table keeps the previous step
    // unchanged.
    if (index >= 0 && static_cast<size_t>(index) < PosStepValues.size()) {
      globalPosSteps_ = PosStepValues[static_cast<size_t>(index)];
    }
    // While DisableOnChange is set, before the first activation or during closing, a change only
    // updates the step value; it neither marks the project modified nor writes the settings.
    if (document_->DisableOnChange()) return;
    StepChosen(*globalPosStepsCB_);
    settings_.WriteGlobalMoveInc(index);
  });
  connect(globalRotStepsCB_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0 && static_cast<size_t>(index) < RotStepValues.size()) {
      globalRotSteps_ = RotStepValues[static_cast<size_t>(index)];
    }
    if (document_->DisableOnChange()) return;
    StepChosen(*globalRotStepsCB_);
    settings_.WriteGlobalRotInc(index);
  });
}

// The user's choice, not a load of the settings.
void TMainForm::StepChosen(QComboBox& box) {
  document_->SetIsProjectModified(true);
  stepFocus_->GiveBack(box);
}

void TMainForm::CreateDSPPanel() {
  QWidget& page = tabs_->Page(TMainTab::DSP);
  // The DSP page must contain children named DSPMenuLayout and DSPContentLayout; both results are
  // dereferenced without a check.
  dspPanel_ = std::make_unique<TDSPPanel>(Context(), *page.findChild<QWidget*>("DSPMenuLayout"),
                                          *page.findChild<QWidget*>("DSPContentLayout"), *actions_, *menus_,
                                          Floating(), *this);
  report_->SetDspCharts(std::make_unique<TReportDspCharts>(dspPanel_->ProcessForm()));
}

void TMainForm::CreateResultsView() {
  // Made before the view so the view can report to it; it also receives the splash from the
  // options.
  resultsHost_ = std::make_unique<TMainResultsHost>(*viewport_, options_.Splash);
  resultsView_ = std::make_unique<TResultsView>(
      TResultsViewParts{*document_, *physicalSpace_, &settings_, *actions_,
                        *qobject_cast<QVBoxLayout*>(viewToolsPanel_->layout()), *freqsCombo_, *splBarPanel_,
                        *statusBar(), tabs_->Page(TMainTab::Distribution)},
      *resultsHost_);
  // The developer tab gets the views, the camera Z track bar and the grid's length axis labels in
  // addition to the results.
  TDeveloperTabParts developer{*document_, *physicalSpace_, resultsView_->Results()};
  developer.Views = views_;
  developer.CamZTrackBar = &viewControls_->CamZTrackBar();
  developer.LengthTexts = &venueGrid_->AxisDummy(TVenueAxis::Length);
  developerTab_ =
      std::make_unique<TDeveloperTab>(tabs_->Page(TMainTab::Developer), std::move(developer), *resultsHost_);
}

void TMainForm::ConnectHosts() {
  // Each host is connected to the parts it works with; all of them must already be made by the
  // preceding steps.
  sourcesHost_->Connect({*library_, *cabinets_, clusters_->Clusters(), *venueObjects_, *editing_});
  venueHost_->Connect({*zones_, *resultsView_, layers_->Operations(), *cabinets_});
  resultsHost_->Connect({*resultsView_, *venueObjects_, *editing_, cabinets_->Materials()});
}

void TMainForm::RenderCommand() { resultsView_->RenderBClick(); }

void TMainForm::RenderButtonNeedsCalc() {
  // Guarded because it can be called before CreateResultsView has made the view.
  if (resultsView_) resultsView_->RenderButtonNeedsCalc();
}

void TMainForm::ShowMemoryInfo() {
  if (resultsView_) resultsView_->ShowMemoryInfo();
}

void TMainForm::UpdateRenderControls() {
  if (resultsView_) resultsView_->UpdateRenderControls();
}
void TMainForm::AbortRenderCommand() { resultsView_->AbortCalculation(); }

void TMainForm::LoadLogo() {
  QPixmap logo;
  // An empty picture, or bytes Qt cannot decode, leaves the logo label blank; otherwise the logo
  // is scaled to 150 pixels wide.
  if (!options_.Logo.empty() &&
      logo.loadFromData(options_.Logo.data(), static_cast<uint>(options_.Logo.size()))) {
    logoImage_->setPixmap(logo.scaledToWidth(150, Qt::SmoothTransformation));
  }
}

void TMainForm::CreateReport() {
  // The report views get the scene picture lazily, through GetSceneBMP when a report asks for it.
  auto views = std::make_unique<TWindowReportViews>(*this, *configPanel_, *views_, [this] { return GetSceneBMP(); });
  auto models = std::make_unique<TLibraryModels>(library_->Lookup(), library_->Library());
  report_ = std::make_unique<TMainReport>(*project_, *document_, *this, std::move(views), std::move(models),
                                          preCaption_);
}

void TMainForm::BindHandlers() {
  TMainActions& a = *actions_;
  a.SetHandler("SaveReportAction", [this] { report_->SaveReport(); });
  a.SetHandler("ExitAction", [this] { ExitActionExecute(); });
  a.SetHandler("AboutAction", [this] { AboutActionExecute(); });
  a.SetHandler("ShowArrayItem", [this] { ShowMainTab(TMainTab::LineArray); });
  a.SetHandler("ShowCabinetsItem", [this] { ShowMainTab(TMainTab::Cabinets); });
  a.SetHandler("ShowFreqRespItem", [this] { ShowMainTab(TMainTab::FreqResp); });
  a.SetHandler("LeftToolPanelItem", [this] { LeftToolPanelItemClick(); });
  a.SetHandler("SPLBarPanelItem", [this] { SPLBarPanelItemClick(); });
  a.SetHandler("ConfigPanelItem", [this] { ConfigPanelItemClick(); });
  a.SetHandler("ShortCutsItem", [this] { ShortCutsItemClick(); });
  BindViewCommands();
  connect(closeSCPath_, &QToolButton::clicked, this, [this] { CloseSCPathClick(); });
  connect(&statusBar_->ShowHideControlsCB(), &QCheckBox::clicked, this, [this] { ShowHideControlsCBClick(); });
  connect(&tabs_->Button22(), &QAbstractButton::clicked, this, [this] { ShowMainTab(TMainTab::DSP); });
  connect(&tabs_->MainTabControl(), &QTabWidget::tabBarClicked, this, [this](int index) { MainTabItemClick(index); });
  // The Config Panel item starts checked and the show-hide-controls box unchecked.
  SetChecked("ConfigPanelItem", true);
  statusBar_->ShowHideControlsCB().setChecked(false);
}

// --- Activation, caption ------------------------------------------------------

void TMainForm::ShowMainWindow() {
  show();
  raise();
  activateWindow();
  FormActivate();
}

void TMainForm::FormActivate() {
  // Only the first activation while the splash is initiating applies the settings, clears the
  // modified flag, enables change handling and focuses the viewport; later activations only redraw
  // the caption and memory info.
  if (options_.Splash != nullptr && options_.Splash->InitiatingSystem()) {
    settings_.FirstActivation(*this, folders_.ProjectFolder.string(), GetOSLangID());
    settingsApplied_ = true;
    project_->SetIsProjectModified(false);
    options_.Splash->SetInitiatingSystem(false);
    document_->SetDisableOnChange(false);
    resultsView_->SystemStarted();
    viewport_->setFocus();
  }
  DrawCaption();
  resultsView_->ShowMemoryInfo();
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Activation is handled only once the settings are applied and the application is not closing,
  // so the first activation goes through ShowMainWindow.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && settingsApplied_ && !document_->ClosingApplication()) {
    FormActivate();
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && event->type() == QEvent::Resize) {
    if (views_ != nullptr) views_->Viewport3D1Resized(viewport_->width(), viewport_->height());
    if (viewControls_) viewControls_->Sync();
    // Bottom-left corner of the viewport.
    screenShotButton_->adjustSize();
    // For example, a viewport 600 pixels high and a button 24 high put the button at y 576.
    screenShotButton_->move(0, viewport_->height() - screenShotButton_->height());
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::DrawCaption() { caption_->Draw(); }

// The recent-file list comes from the project commands.
const std::vector<std::string>& TMainForm::MRU() const { return projectFiles_->Commands().Recent(); }

void TMainForm::SetFileVersionText(std::string text) {
  currentFileVersionStr_ = std::move(text);
  // The caption is redrawn at once so the new version text shows.
  caption_->SetFileVersion(currentFileVersionStr_);
  caption_->Draw();
}

bool TMainForm::IsModalWindowActive() const {
  const QWidget* modal = QApplication::activeModalWidget();
  // Null when no modal window exists; a hidden one does not count.
  return modal != nullptr && modal->isVisible();
}

IStatusLabel& TMainForm::StatusLabel() { return statusBar_->StatusLabel(); }
IProgressBar& TMainForm::ProgressBar() { return statusBar_->ProgressBar(); }

void TMainForm::ShowMainTab(TMainTab tab) { tabs_->Show(tab); }

// --- Closing ------------------------------------------------------------------------------

// A "Yes, save it" answer closes only when the save really happened: a
// save that fails or that the user cancels keeps the window open.
bool TMainForm::MayEndApplication() { return projectFiles_->Commands().MayDiscardProject(); }

void TMainForm::closeEvent(QCloseEvent* event) {
  // Once FormClose has run, a repeated close is accepted without asking again.
  if (closed_) {
    event->accept();
    return;
  }
  EndCarriedCopies();
  // Set before the question so activations during it are ignored; cleared again if the user keeps
  // the window.
  document_->SetClosingApplication(true);
  // Ending for an installer, the user has answered the question already.
  if (!endingForInstaller_ && !MayEndApplication()) {
    document_->SetClosingApplication(false);
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TMainForm::FormClose() {
  document_->SetClosingApplication(true);
  // An open waiting for its maps' memory ends with the window.
  projectFiles_->EndMapMemoryWait();
  project_->CalcHitPointEnabled = false;
  project_->SetEventsEnabled(false);
  document_->SetDisableOnChange(true);
  // Lets queued events run now, with project events off and change handling disabled, so they
  // cannot start new work.
  QCoreApplication::processEvents();
  project_->SetContinuousRender(false);
  // Writes the settings back before the working lists are cleared.
  settings_.Close(*this);
  document_->ClearWorkingLists();
  // Marks the window closed so any later closeEvent accepts at once.
  closed_ = true;
  // A project of thousands takes a while to free: it goes now, the window
  // answering, rather than silently with the window.
  projectFiles_->ClearAnswering();
  // The About window and the response window may be open; nothing of the
  // program stays on screen.
  if (options_.Splash != nullptr) options_.Splash->hide();
  venueObjects_->CloseFreqMeasForm();
  Logger::Log("MainForm.FormClose: settings written back, closing");
}

}  // namespace lumira
