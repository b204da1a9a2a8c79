// The window's project files.
#include "mainwindow/window/main_project.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>

#include <cstdlib>

#include "dialogs/input_query_form.h"
#include "dialogs/options_form.h"
#include "dialogs/texture_pick_form.h"
#include "document/bulk_edit_guard.h"
#include "document/layer_list.h"
#include "dspedit/process_list.h"
#include "engine/physical_space.h"
#include "files/file_io.h"
#include "files/project_file.h"
#include "layers/layer_operations.h"
#include "library/model_library.h"
#include "qtplatform/qt_text.h"
#include "mainwindow/results/results_view.h"
#include "views/camera_records.h"
#include "views/view_controller.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/file_builders_host.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/main_venue_objects.h"
#include "measure/microphones.h"
#include "measure/overlays.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/floating_windows.h"
#include "platform/picture_decoder.h"
#include "platform/scene3d/bitmap.h"
#include "projectio/project_opener.h"
#include "projectio/project_saver.h"
#include "projectio/sound_system_records.h"
#include "projectio/stored_ranges.h"
#include "projectio/venue_records.h"
#include "projectio/zone_records.h"
#include "results/color_maps.h"
#include "results/level_scale.h"
#include "results/results_presenter.h"
#include "venue/ornaments.h"
#include "viewport_tools/selection.h"
#include "zones/zones.h"

namespace lumira {
namespace {

template <class T>
std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<T*> pointers;
  for (const auto& item : owned) pointers.push_back(item.get());
  return pointers;
}

// The groups of one kind in a project list.
template <class T>
std::vector<T*> GroupsOf(const std::vector<std::unique_ptr<TCabinetGroup>>& owned) {
  std::vector<T*> groups;
  for (const auto& item : owned) {
    if (auto* group = dynamic_cast<T*>(item.get())) groups.push_back(group);
  }
  return groups;
}

// While objects are built from a file: the project's events and hit
// points off.
TBulkEditFlags LoadingFlags() {
  TBulkEditFlags flags = TBulkEditFlags::Nothing();
  flags.EventsEnabled = false;
  flags.CalcHitPointEnabled = false;
  return flags;
}

}  // namespace

TMainProject::TMainProject(TMainForm& form) : form_(form) {
  const TAppVersion& version = form_.Version();
  IProjectCommandsHost& host = *this;
  commands_ = std::make_unique<TProjectCommands>(
      form_.Document(), form_, MakeFileVersionText(version.AppMajorVersion, version.AppMinorVersion), host);
  BindCommands();
}

void TMainProject::EndPlacementAndToolWindows() { form_.EndPlacementAndToolWindows(); }

void TMainProject::ClearForNewProject() {
  form_.Selection().UnSelectAllObjects();
  ClearProject();
  TLayerList& layers = form_.Document().Layers();
  layers.GlobalLayer().SetName(std::string(GlobalLayerName));
  form_.LayerPanel().LayersReplaced();
  form_.AcousticProject().ZonasCrecenParriba = true;
  window_ = TWindowSettings{};
  ShowProjectValues("New Project");
}

void TMainProject::RecentChanged(const std::vector<std::string>& recent) {
  form_.Settings().WriteMRU(recent);
  FillRecentMenu();
}

void TMainProject::ShowFileVersion(const std::string& version) { form_.SetFileVersionText(version); }

TFloatingWindows& TMainProject::FloatingWindows() { return form_.Floating(); }

void TMainProject::BindCommands() {
  TMainActions& actions = form_.Actions();
  actions.SetHandler("NewProjectAction", [this] { commands_->NewProject(); });
  actions.SetHandler("OpenProjectAction", [this] { commands_->OpenProject(); });
  actions.SetHandler("OpenRecentAction", [this] { commands_->OpenProject(); });
  actions.SetHandler("OpenTemplateItem", [this] { commands_->OpenTemplate(); });
  actions.SetHandler("SaveProjectAction", [this] { commands_->Save(); });
  actions.SetHandler("SaveAsProjectAction", [this] { commands_->SaveAs(); });
  actions.SetHandler("ExportVenueAction", [this] { VenueExportActionExecute(); });
  actions.SetHandler("ImportVenueAction", [this] { VenueImportActionExecute(); });
  actions.SetHandler("OpenFileSoundSystemAction", [this] { OpenFileSoundSystemActionExecute(); });
  actions.SetHandler("OpenLibSoundSystemAction", [this] { OpenLibSoundSystemActionExecute(); });
  actions.SetHandler("SaveSoundSystemAction", [this] { SaveSoundSystemActionExecute(); });
}

void TMainProject::RecentLoaded(const std::vector<std::string>& recent) {
  commands_->SetRecent(recent);
  FillRecentMenu();
}

// One item per path, named "MRU" + its place, the path as text and hint.
void TMainProject::FillRecentMenu() {
  QMenu* menu = form_.Menus().Menu("ReOpenItem");
  if (menu == nullptr) return;
  menu->clear();
  const std::vector<std::string>& recent = commands_->Recent();
  for (std::size_t i = 0; i < recent.size(); ++i) {
    if (recent[i].empty()) continue;
    QAction* item = menu->addAction(ToQString(recent[i]));
    item->setObjectName(ToQString("MRU" + std::to_string(i)));
    item->setToolTip(ToQString(recent[i]));
    const std::string path = recent[i];
    QObject::connect(item, &QAction::triggered, menu, [this, path] { commands_->OpenRecent(path); });
  }
  // The menu was built empty (and so disabled); it opens once it lists a project.
  menu->menuAction()->setEnabled(!menu->actions().isEmpty());
}

// Line arrays, clusters and columns go with their tabs, rows and 3D
// objects.
void TMainProject::RemoveSourceGroups() {
  const TAcousticProject& project = form_.AcousticProject();
  for (TCabArray* array : GroupsOf<TCabArray>(project.CabArrays)) form_.LineArrays().Arrays().RemoveArray(array);
  TClusters& clusters = form_.ClusterTabs().Clusters();
  for (TCluster* cluster : GroupsOf<TCluster>(project.Clusters)) clusters.RemoveCluster(cluster);
  for (TBeamContainer* column : GroupsOf<TBeamContainer>(project.Beams)) clusters.RemoveBeamSteering(column);
}

void TMainProject::ClearProject() {
  TProjectDocument& document = form_.Document();
  TAcousticProject& project = form_.AcousticProject();
  document.ClearWorkingLists();
  project.DontSumAllMaps = true;
  project.SetAllCabsCalculated();
  RemoveSourceGroups();
  project.RemoveCabinets(Pointers(project.Cabinets));
  for (TMappingZone* zone : Pointers(project.MappingZones)) project.RemoveMappingZone(zone);
  for (TOverlay* overlay : Pointers(project.Overlays)) project.RemoveOverlay(overlay);
  for (TMicPoint* mic : Pointers(project.Mics)) project.RemoveMic(mic);
  project.RemoveDSPProcess(Pointers(project.DSPProcessList));
  UpdateProcessItems(document);
  for (TOrnament* ornament : Pointers(project.Ornaments)) project.RemoveOrnament(ornament);
  document.Layers().Clear();
  document.Layers().GlobalLayer().SetVisible(true);
  document.Layers().SetSelectedLayer(&document.Layers().GlobalLayer());
  form_.LayerPanel().Operations().RestartLayerColors();
  form_.VenueObjects().ProjectCleared();
  project.DontSumAllMaps = false;
}

FileStatus TMainProject::WriteProject(const std::filesystem::path& file) {
  TSaveRequest request;
  request.File = file;
  request.SoftwareName = form_.Identity().SoftwareName;
  request.Brand = form_.Identity().AppBrand;
  request.Version = ProgramVersion();
  CollectDisplaySettings();
  request.Window = window_;
  return SaveProject(form_.AcousticProject(), form_.Document().Layers(), request);
}

FileStatus TMainProject::ReadProject(const std::filesystem::path& file) {
  rProjectFile record;
  const FileStatus read = ReadProjectToOpen(file, form_.Identity().SoftwareName, record);
  if (!read) return read;
  form_.StatusLabel().SetText("Opening File: " + file.string());
  form_.SetFileVersionText(FileVersionText(record.Header));
  Rebuild(record, file);
  form_.StatusLabel().SetText(" ");
  // Objects stored as selected: the status bar counts them again.
  if (!form_.Document().SelectedObjList().Empty()) form_.Selection().ShowSelectionOptionsMenu(0);
  form_.ShowMemoryInfo();
  return FileStatus::Ok();
}

void TMainProject::Rebuild(const rProjectFile& record, const std::filesystem::path& file) {
  // Unselected first, so the selection's commands follow the new project.
  form_.Selection().UnSelectAllObjects();
  TAcousticProject& project = form_.AcousticProject();
  TBulkEditFlags flags = LoadingFlags();
  flags.DontCalcMICS = true;
  TBulkEditGuard guard(form_.Document(), flags);
  ClearProject();
  TFileBuildersHost builders(form_, true);
  RebuildProject(record, file, project, form_.Document().Layers(), window_, builders);
  form_.LineArrays().ArraysLoaded();
  UpdateProcessItems(form_.Document());
  guard.Restore();
  project.RecalcHitPoints();
  project.ReCalculateAllMics();
  RecalculateAfterOpen(project);
  ShowProjectValues(project.InstallationName);
}

TProgramVersion TMainProject::ProgramVersion() const {
  const TAppVersion& v = form_.Version();
  return {v.Major_Version, v.Minor_Version, v.Release_Version, std::atoi(v.AppBuildVersion.c_str())};
}

void TMainProject::VenueExportActionExecute() {
  TSaveDialogRequest request;
  request.Filter = form_.Identity().VenueFileFilter;
  request.InitialDir = form_.ActualFolder();
  request.Extension = form_.Identity().VenueFileExt;
  const TFileDialogResult chosen = SaveFileDialog(request);
  if (!chosen.Accepted) return;
  const std::string file = chosen.FileName();
  form_.StatusLabel().SetText("Exporting Venue: " + file);
  const FileStatus written = ExportVenue(form_.AcousticProject(), form_.Identity().SoftwareName, ProgramVersion(), file);
  if (!written) {
    form_.StatusLabel().SetText(" ");
    ShowWarning("The venue was not exported: " + written.Message());
    return;
  }
  form_.StatusLabel().SetText("Exported Venue: " + file);
}

void TMainProject::VenueImportActionExecute() {
  TOpenDialogRequest request;
  request.Filter = form_.Identity().VenueFileFilter;
  request.InitialDir = form_.ActualFolder();
  const TFileDialogResult chosen = OpenFileDialog(request);
  if (!chosen.Accepted) return;
  const std::filesystem::path file = chosen.FileName();
  rVenueFile record;
  if (const FileStatus read = ReadVenueToImport(file, form_.Identity().SoftwareName, record); !read) {
    ShowWarning(std::string(kVenueNotImportedPrefix) + read.Message());
    return;
  }
  TAcousticProject& project = form_.AcousticProject();
  {
    TBulkEditGuard guard(form_.Document(), LoadingFlags());
    form_.StatusLabel().SetText("Importing Venue: " + file.string());
    TFileBuildersHost builders(form_, false);
    FitCellToZonesToRead(record.MappingZones, project);
    ImportVenue(record, file, form_.Document().Layers(), builders);
    SizeMapsOfReadZones(project);
    form_.LayerPanel().UpdateLayersItems();
    form_.StatusLabel().SetText("Imported Venue: " + file.string());
  }
  project.RecalcHitPoints();
  ShowImported();
}

// After an import: the maps need a calculation, the render items show the
// quality the memory check left, and the memory figures are new.
void TMainProject::ShowImported() {
  form_.RenderButtonNeedsCalc();
  form_.UpdateRenderControls();
  form_.ShowMemoryInfo();
}

void TMainProject::OpenFileSoundSystemActionExecute() {
  if (!form_.LayerPanel().Operations().CheckIfAddingOnInvisibleLayer()) return;
  form_.EndPlacementAndToolWindows();
  TOpenDialogRequest request;
  request.Filter = form_.Identity().SoundSystemFileFilter;
  request.InitialDir = form_.ActualFolder();
  const TFileDialogResult chosen = OpenFileDialog(request);
  if (chosen.Accepted) LoadSoundSystem(chosen.FileName());
}

void TMainProject::OpenLibSoundSystemActionExecute() {
  if (!form_.LayerPanel().Operations().CheckIfAddingOnInvisibleLayer()) return;
  const int index = [this] {
    const TModalScope modal(form_.Floating());
    return form_.TexturePickForm().PickSoundSystem(form_.geometry());
  }();
  const auto& systems = form_.Library().Library().SoundSystems();
  if (index < 0 || index >= static_cast<int>(systems.size())) return;
  LoadSoundSystem(form_.Folders().SoundSystemsPath() / systems[static_cast<std::size_t>(index)].FileName);
}

std::vector<uint8_t> TMainProject::AskSystemPicture() const {
  if (AskYesNo("Do you want to add an image of the Sound System?") != TModalResult::mrYes) return {};
  TOpenDialogRequest request;
  request.Title = "Select the Sound System image";
  request.Filter = "Images |*.png;*.jpg;*.jpeg";
  request.InitialDir = form_.ActualFolder();
  const TFileDialogResult chosen = OpenFileDialog(request);
  if (!chosen.Accepted) return {};
  std::vector<uint8_t> bytes;
  TBitmap picture;
  if (!ReadFileBytes(chosen.FileName(), bytes) || !DecodePicture(bytes, picture)) {
    ShowWarning("You must load a valid Image file");
    return {};
  }
  return bytes;
}

void TMainProject::SaveSoundSystemActionExecute() {
  // The whole selection: the record takes its sources and ornaments and
  // numbers the group by their places in it.
  const std::vector<TZeControl3D*> selection = form_.Document().SelectedObjList().Snapshot();
  TSystemInfo info;
  info.Picture = AskSystemPicture();
  TZEInputQueryForm query(&form_);
  query.setWindowTitle("Set Sound System Info");
  query.Edit1().setText("NewSystem");
  query.Edit2().clear();
  query.Edit3().setText("1");
  {
    const TModalScope modal(form_.Floating());
    if (query.exec() != QDialog::Accepted) return;
  }
  info.Name = query.Edit1().text().toStdString();
  info.Description = query.Edit2().text().toStdString();
  bool whole = false;
  const int version = query.Edit3().text().toInt(&whole);
  info.UpdateVersion = whole ? version : 1;
  TSaveDialogRequest request;
  request.Filter = form_.Identity().SoundSystemFileFilter;
  request.InitialDir = form_.ActualFolder();
  request.FileName = info.Name + ".system";
  request.Extension = ".system";
  const TFileDialogResult chosen = SaveFileDialog(request);
  if (!chosen.Accepted) return;
  const FileStatus written = ExportSoundSystem(selection, info, {form_.Identity().AppBrand, form_.Identity().SoftwareName},
                                               ProgramVersion(), chosen.FileName());
  if (!written) {
    ShowWarning("The sound system was not saved: " + written.Message());
    return;
  }
  form_.StatusLabel().SetText("Exported Sound System: " + chosen.FileName());
}

// A file of another program is ignored; one of an old layout says so.
void TMainProject::LoadSoundSystem(const std::filesystem::path& file) {
  rSysHeaderFile header;
  if (!IsSystemFile(file, header, form_.Identity().SoftwareName)) return;
  rSystemFile record;
  FileStatus read = LoadSystemFile(file, record);
  if (read) read = CheckSystemRecord(record);
  if (!read) {
    if (!read.Message().empty()) ShowWarning(read.Message());
    return;
  }
  form_.Selection().UnSelectAllObjects();
  TAcousticProject& project = form_.AcousticProject();
  {
    TBulkEditGuard guard(form_.Document(), LoadingFlags());
    form_.StatusLabel().SetText("Importing Sound System: " + record.Header.Name.Text());
    TFileBuildersHost builders(form_, false);
    ImportSoundSystem(record, project, form_.Document().Layers().SelectedLayer(), builders);
    form_.LineArrays().ArraysLoaded();
    UpdateProcessItems(form_.Document());
    form_.StatusLabel().SetText(" ");
  }
  project.RecalcHitPoints();
  form_.Selection().UpdateAllSelection();
  ShowImported();
  if (!form_.Document().SelectedObjList().Empty()) form_.ZoomToSelection();
  // The system came in centred on the origin, selected: the user places it.
  form_.Editing().MoveSoundSystem(record.SystemImage);
}

// The controls show the settings a file brought.
void TMainProject::ShowSettings() {
  TAcousticProject& project = form_.AcousticProject();
  // Each size change writes all three of the view's sizes into the space:
  // the file's are read before the first is applied.
  const TPhysicalSpace& space = form_.PhysicalSpace();
  const int height = space.VenueHeightVer(), width = space.VenueWidthHor(), length = space.VenueLength();
  form_.Views().RecalculateVenueHeight(height);
  form_.Views().RecalculateVenueWidth(width);
  form_.Views().RecalculateVenueLength(length);
  form_.ResultsView().Results().LevelScaleLoaded();
  ApplyCameraRecords(window_.Cameras, form_.Views().Rig());
  form_.Views().SwitchView(project.ViewType());
  TResultsPresenter& results = form_.ResultsView().Results();
  if (const auto item = StepsItemOf(kColorStepsItems, window_.ColorMapStepsdB)) results.ColorStepsComboBoxChange(*item);
  if (const int tag = ColorMapItemOfName(window_.MappingColors); tag >= 0) results.ColorMapItemClick(tag);
  results.SetDistributionStepsdB(window_.DistributionStepsdB);
  results.ShowDistribution();
  // The boxes that show the project's settings follow.
  form_.Document().Publish({TChangeKind::SettingsChanged, {}, SettingBit::All});
}

// The display choices the project file keeps, as the window shows them.
void TMainProject::CollectDisplaySettings() {
  const TResultsPresenter& results = form_.ResultsView().Results();
  window_.ColorMapStepsdB = results.ColorMapStepsdB();
  window_.MappingColors = ColorMapItemOfName(results.ColorMapName()) >= 0 ? results.ColorMapName() : std::string();
  window_.DistributionStepsdB = results.DistributionStepsdB();
  window_.Cameras = CamerasToRecords(form_.Views().Rig());
}

// The Preferences window shows the project's texts and scale, its name
// field `name`.
void TMainProject::ShowProjectValues(const std::string& name) {
  TOptionsForm& options = form_.OptionsForm();
  options.ShowProjectValues();
  options.Presenter().State().SetText("InstallNameEdit", name);
}

}  // namespace lumira
