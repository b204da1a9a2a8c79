#pragma once
// TMainForm: the application's main window. It owns the model roots (the
// physical space and the project), the project document (the working
// lists, layers, flags, file name), the settings file, and composes the
// parts of the window that live in files of their own: commands and menus,
// tabs, status bar, title-bar buttons and the 3D viewport. It offers the
// host services; editors and dialogs receive its Context() and never
// include this header.

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/about_form.h"
#include "document/editor_context.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "document/window_caption.h"
#include "identity/app_folders.h"
#include "identity/app_identity.h"
#include "identity/app_version.h"
#include "settings/settings_store.h"
#include "mainwindow/window/main_constants.h"
#include "mainwindow/window/window_host.h"
#include "model/acoustic_project.h"

class QCheckBox;
class QImage;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace lumira {

class TAcousticProject;
class TDSPPanel;
class TFloatingWindows;
class TPhysicalSpace;
class TMainActions;
class TMainLibrary;
class TTexturePickForm;
class TMainMenus;
class TMainReport;
class TMainTabs;
class TMainStatusBar;
class TViewport3D;
class TConeInv;
class TAxis3D;
class TControl3D;
class TVenueGrid;
class TViewController;
class TViewportViews;
class TViewControls;
class TMainLayers;
class TMainCabinets;
class TSourcesHost;
class TMainClusters;
class TResultsView;
class TMainResultsHost;
class TDeveloperTab;
class TFloatingWindows;
class TMainVenueObjects;
class TMainZones;
class TMeasureHost;
class TVenueHost;
class TLanguageForm;
class TMainOptionsHost;
class TMainProject;
class TMainUpdatesHost;
class TMainUpdates;
class TOptionsForm;
enum class TOptionsTab : int;
class TViewportInput;
class TMainMeasureTools;
class TSelection;
class TMainEditing;
class TObjectMouse;
class TSceneOverlays;
class TPasteState;
class TSelectionDrag;
class TMainArrays;
class TMouseToolButtons;
class TViewportHosts;
class TWindowCommands;
class TZeControl3D;
class TStepBoxFocus;

struct TMainFormOptions {
  TAppIdentity Identity;
  TAppVersion Version;
  TUserBaseFolders BaseFolders;
  // The decoded logo "LgMn.dat".
  std::vector<uint8_t> Logo;
  // The splash: its InitiatingSystem flag marks the first activation, and
  // About shows it again. May be null (then every activation is later).
  TAboutForm* Splash = nullptr;
  // The floating tool windows' registry (the platform's); null: the window
  // keeps one of its own.
  TFloatingWindows* FloatingWindows = nullptr;
};

class TMainForm final : public QMainWindow,
                        public IHostServices,
                        public ISettingsHost,
                        public IMainWindowStartup,
                        public IWindowHost {
public:
  explicit TMainForm(TMainFormOptions options, QWidget* parent = nullptr);
  ~TMainForm() override;

  const TAppVersion& Version() const { return options_.Version; }
  // The caption's "(major.minor)" of the program that wrote the project.
  void SetFileVersionText(std::string text) override;
  // New, Open, Save and the other project files.
  TMainProject& ProjectFiles() { return *projectFiles_; }
  // The floating tool windows (stepped down around modal windows).
  TFloatingWindows& Floating() override;
  QWidget& Widget() override { return *this; }

  // --- Model roots, document, and what editors receive ------------------------
  TAcousticProject& AcousticProject() { return *project_; }
  TPhysicalSpace& PhysicalSpace() { return *physicalSpace_; }
  TProjectDocument& Document() { return *document_; }
  TEditorContext Context() { return {*project_, *physicalSpace_, *document_, *this}; }

  // --- IHostServices -------------------------------------------------------------
  const TAppIdentity& Identity() const override { return options_.Identity; }
  const TAppFolders& Folders() const override { return folders_; }
  TSettingsStore& Settings() override { return settings_; }
  std::string ActualFolder() const override { return actualFolder_; }
  void SetActualFolder(std::string folder) override { actualFolder_ = std::move(folder); }
  bool IsModalWindowActive() const override;
  void ShowMainTab(TMainTab tab) override;
  void DrawCaption() override;
  IStatusLabel& StatusLabel() override;
  IProgressBar& ProgressBar() override;
  float GlobalPosSteps() const override { return globalPosSteps_; }
  float GlobalRotSteps() const override { return globalRotSteps_; }
  // The render button and the memory read-out come with the calculation
  // controls; until then there is nothing to show.
  void RenderButtonNeedsCalc() override;
  void ShowMemoryInfo() override;
  void UpdateRenderControls() override;
  // The camera frames the selection, or goes back to its start without one
  // ("c", and after a sound system is imported).
  void ZoomToSelection() override;

  // --- ISettingsHost ----------------------------------------------------------
  TFirstRunValues FirstRunValues() const override;
  void ApplySettings(const TPrefSettings& settings) override;
  TCloseSettings CollectCloseSettings() const override;

  // --- IMainWindowStartup -------------------------------------------------------
  // The library scan, its status texts on the splash, and the model menus.
  void ReadLibraryFiles() override;
  // The update list's models: which are new, then the offer to download
  // the new and updated ones.
  void CheckNewModelsOnInternet() override;
  void ShowFilesToUpdate() override;
  void OrganizeCabinetModels() override;
  void ShowMainWindow() override;

  // --- Window events ------------------------------------------------------------
  // First activation: settings; later ones: refresh.
  void FormActivate();

  // Before a new or opened project, a sound system from a file and an
  // import into the library: copies a paste still carries are placed, a
  // pending placement ends, the floating response window and the DSP
  // window close.
  void EndPlacementAndToolWindows() override;
  void EndCarriedCopies() override;
  // The close query before the program ends (for an installer too); true
  // when the program may end.
  bool MayEndApplication() override;
  // The installer runs: the window closes and the program ends.
  void EndApplicationForInstaller() override;
  // The Preferences window on its library tab (once start-up has ended).
  void ShowLibraryReport() override;

  // Commands by name (actions and menu items), for the parts that bind
  // their handlers.
  TMainActions& Actions() { return *actions_; }
  // The calculation control and the results display.
  TResultsView& ResultsView() { return *resultsView_; }
  // The render command (render button, R key): calculates every zone.
  void RenderCommand();
  // Esc while the calculation runs: aborts it.
  void AbortRenderCommand();
  // Microphones, overlays and their responses, ornaments and the venue tabs.
  TMainVenueObjects& VenueObjects() { return *venueObjects_; }
  TMainMenus& Menus() { return *menus_; }
  TMainTabs& Tabs() { return *tabs_; }
  // The DSP tab: process list, commands and menus, the process window.
  TDSPPanel& DSPPanel() { return *dspPanel_; }
  TViewport3D& Viewport3D1() { return *viewport_; }
  // The model library: loaded models' templates, pictures and lists, the
  // lookups and the model menus.
  TMainLibrary& Library() { return *library_; }
  // The library picker (a window of its own, owned by this one).
  TTexturePickForm& TexturePickForm() { return *texturePickForm_; }
  // The Preferences window (a window of its own, owned by this one), shown
  // modally on a page; the updates and the library's imports.
  TOptionsForm& OptionsForm() { return *optionsForm_; }
  void ShowOptions(TOptionsTab tab);
  TMainUpdates& Updates() { return *updates_; }
  // "Save Report" and the texts it prints.
  TMainReport& Report() { return *report_; }
  // The scene picture with its legend, logo, icon and caption strip, as the
  // screenshots and the report's scene pages take it.
  QImage GetSceneBMP();
  TViewController& Views();
  TViewportInput& ViewportInput() { return *viewportInput_; }
  TSelection& Selection() { return *selection_; }
  // The rubber band and the ruler.
  TMainMeasureTools& MeasureTools() { return *measure_; }
  TObjectMouse& ObjectMouse() { return *objectMouse_; }
  TPasteState& Paste() { return *paste_; }
  // The drag of the selection with the mouse.
  TSelectionDrag& Drag() { return *drag_; }
  TMainEditing& Editing() { return *editing_; }
  // The venue page: zones, their editors and the venue object list.
  TMainZones& Zones() { return *zones_; }
  TVenueGrid& VenueGrid();
  const std::vector<std::string>& MRU() const;
  const std::filesystem::path& SettingsFilePath() const { return folders_.SettingsFilePath; }
  TLeftMouseMode LeftMouseMode() const;
  const TColorArray& DefaultLayerColors() const { return defaultLayerColors_; }
  const TColorArray& DefaultMicColors() const { return defaultMicColors_; }
  const TColorArray& DefaultOverlaysColors() const { return defaultOverlaysColors_; }
  // The layer panel and the layer commands.
  TMainLayers& LayerPanel() { return *layers_; }
  // The single cabinets: the Cabinets tab's list, commands and builders.
  TMainCabinets& CabinetList() { return *cabinets_; }
  // The clusters and beam-steering columns: their tabs, editors and
  // commands.
  TMainClusters& ClusterTabs() { return *clusters_; }
  // The line arrays: the Line Arrays tab, the wizard, the Mechanical Info
  // window and the array commands.
  TMainArrays& LineArrays() { return *arrays_; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The viewport's resize: the views and the screenshot button follow.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Creation steps, in order.
  void CreateFlagsAndColours();
  void CreateModelRoots();
  void CreateFolders();
  void CreateLibrary();
  // "Insert Ornamental Object": the picker as a palette of ornaments.
  void OpenLibOrnamentActionExecute();
  void BuildWidgets();
  void CreateViewportObjects();
  void CreateViews();
  // The viewport's mouse tools and the selection (main_form_viewport.cpp).
  void CreateViewportInput();
  void BindSelectCommands();
  // What the viewport's tools ask of the window, once every part exists,
  // and the window's keys; the 3D view shown at start.
  void CreateViewportHosts();
  void CreateVenue();
  void BindViewCommands();
  void CreateDocument();
  void CreateReport();
  void FillCombos();
  void StepChosen(QComboBox& box);
  void BindHandlers();
  void CreateResultsView();
  void CreateVenueObjects();
  void CreateUpdates();
  void CreateOptions();
  void LoadLogo();
  void CreateDSPPanel();
  // The layer panel and the single cabinets with their commands
  // (main_form_sources.cpp).
  void CreateSourcesAndLayers();
  void CreateInsertOffset(QWidget& sideColumn);
  void CreateEditing();
  // Saves the scene picture as JPEG under a name the user confirms.
  void ImageScreenShotClick();
  // The clusters and columns with their commands (main_form_clusters.cpp).
  void CreateClusters();
  // The line arrays and their commands (main_form_arrays.cpp).
  void CreateLineArrays();
  // The adapters made before the parts they reach get them.
  void ConnectHosts();

  // Chrome handlers.
  void ExitActionExecute();
  void AboutActionExecute();
  void MainTabItemClick(int index);
  void LeftToolPanelItemClick();
  void SPLBarPanelItemClick();
  void ConfigPanelItemClick();
  void ShowHideControlsCBClick();
  void ShortCutsItemClick();
  void CloseSCPathClick();
  void FormResize();

  void FormClose();
  void SetChecked(const char* item, bool checked);
  bool IsChecked(const char* item) const;
  void CheckGroupItem(const std::vector<const char*>& items, int index);

  TMainFormOptions options_;
  TAppFolders folders_;
  TSettingsStore settings_;
  // The settings read at the first activation; values whose controls are
  // not in this window yet are kept so that closing writes them back.
  TPrefSettings applied_;
  bool settingsApplied_ = false;

  std::unique_ptr<TPhysicalSpace> physicalSpace_;
  std::unique_ptr<TAcousticProject> project_;
  // The working state of the project; goes before the project.
  std::unique_ptr<TProjectDocument> document_;
  std::unique_ptr<TCaptionListener> caption_;
  // The sources' and layers' host: it outlives the parts it serves.
  std::unique_ptr<TSourcesHost> sourcesHost_;
  // After the project and the document: it goes first, with the templates in
  // the 3D view.
  std::unique_ptr<TMainLibrary> library_;
  TTexturePickForm* texturePickForm_ = nullptr;  // a child window
  std::unique_ptr<TFloatingWindows> ownFloating_;
  std::unique_ptr<TMainUpdatesHost> updatesHost_;
  std::unique_ptr<TMainUpdates> updates_;
  std::unique_ptr<TMainOptionsHost> optionsHost_;
  TOptionsForm* optionsForm_ = nullptr;  // a child window
  // "Save Report", on the project, the document and the viewport.
  std::unique_ptr<TMainReport> report_;
  std::unique_ptr<TMainProject> projectFiles_;

  // Flags.
  bool closed_ = false;
  bool changeTab_ = true;
  bool showPhase_ = true;

  // Texts.
  std::string preCaption_;
  std::string currentFileVersionStr_;
  std::string actualFolder_;
  std::string language_;

  TColorArray defaultLayerColors_{}, defaultMicColors_{}, defaultOverlaysColors_{};
  int nameID_ = 0;
  float globalPosSteps_ = PosStepValues[2];
  float globalRotSteps_ = RotStepValues[2];

  // The close query was answered before an installer started.
  bool endingForInstaller_ = false;

  // Widgets and parts (the widgets belong to the window).
  std::unique_ptr<TMainActions> actions_;
  std::unique_ptr<TMainMenus> menus_;
  std::unique_ptr<TMainTabs> tabs_;
  std::unique_ptr<TMainStatusBar> statusBar_;
  // The results view's and the developer tab's side of the window; it
  // outlives both.
  std::unique_ptr<TMainResultsHost> resultsHost_;
  std::unique_ptr<TResultsView> resultsView_;
  std::unique_ptr<TDeveloperTab> developerTab_;
  TViewport3D* viewport_ = nullptr;
  QWidget* viewArea_ = nullptr;
  QWidget* configPanel_ = nullptr;
  QWidget* viewToolsPanel_ = nullptr;
  QWidget* splBarPanel_ = nullptr;
  QWidget* layersPanel_ = nullptr;
  QPlainTextEdit* shortCutsMemo_ = nullptr;
  QToolButton* closeSCPath_ = nullptr;
  QComboBox* freqsCombo_ = nullptr;
  QComboBox* globalPosStepsCB_ = nullptr;
  QComboBox* globalRotStepsCB_ = nullptr;
  TStepBoxFocus* stepFocus_ = nullptr;
  QLabel* logoImage_ = nullptr;
  QToolButton* screenShotButton_ = nullptr;

  // Scene objects under the viewport root (owned by the scene tree).
  TAxis3D* inputSide_ = nullptr;
  TAxis3D* inputTop_ = nullptr;
  TAxis3D* inputFront_ = nullptr;
  TConeInv* measCone3D_ = nullptr;

  // Cameras, grid and axis numbers (their nodes live in the scene tree).
  std::unique_ptr<TViewportViews> viewportViews_;
  std::unique_ptr<TViewControls> viewControls_;
  std::unique_ptr<TViewportInput> viewportInput_;
  // The commands by name, as the selection tools enable them.
  std::unique_ptr<TWindowCommands> commands_;
  std::unique_ptr<TSelection> selection_;
  // The rubber band and the ruler: they go before the selection and the
  // viewport input they use.
  std::unique_ptr<TMainMeasureTools> measure_;
  std::unique_ptr<TMainEditing> editing_;
  std::unique_ptr<TPasteState> paste_;
  std::unique_ptr<TSelectionDrag> drag_;
  std::unique_ptr<TObjectMouse> objectMouse_;
  std::unique_ptr<TSceneOverlays> overlays_;
  std::unique_ptr<TMouseToolButtons> mouseTools_;
  // The venue's and the measurements' side of the window: they outlive
  // the parts that call them.
  std::unique_ptr<TVenueHost> venueHost_;
  std::unique_ptr<TMeasureHost> measureHost_;
  std::unique_ptr<TMainZones> zones_;
  TLanguageForm* languageForm_ = nullptr;  // a child window
  TVenueGrid* venueGrid_ = nullptr;
  TViewController* views_ = nullptr;

  // Parts that use the document and the widgets above; they go first.
  std::unique_ptr<TDSPPanel> dspPanel_;
  std::unique_ptr<TMainLayers> layers_;
  std::unique_ptr<TMainCabinets> cabinets_;
  std::unique_ptr<TMainClusters> clusters_;
  // Its listeners and editors let go of the project's arrays.
  std::unique_ptr<TMainArrays> arrays_;
  // Last: it goes first, before the tabs, the library, the results and the
  // zones' venue tabs that it uses.
  std::unique_ptr<TMainVenueObjects> venueObjects_;
  // What the viewport's tools ask of the window: it goes before every part
  // it refers to.
  std::unique_ptr<TViewportHosts> viewportHosts_;
};

}  // namespace lumira
