// The window's project files.
#include "mainwindow/window/main_project.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "dialogs/input_query_form.h"
#include "dialogs/options_form.h"
#include "dialogs/texture_pick_form.h"
#include "document/bulk_edit_guard.h"
#include "document/host_services.h"
#include "document/layer_list.h"
#include "document/object_bound.h"
#include "document/window_caption.h"
#include "dspedit/process_list.h"
#include "editing/scoped_value.h"
#include "engine/map_bytes_ahead.h"
#include "engine/map_storage.h"
#include "engine/physical_space.h"
#include "files/file_io.h"
#include "files/project_file.h"
#include "identity/app_folders.h"
#include "identity/app_identity.h"
#include "identity/app_version.h"
#include "layers/layer_operations.h"
#include "library/model_library.h"
#include "qtplatform/qt_text.h"
#include "mainwindow/result_views/results_view.h"
#include "views/camera_records.h"
#include "views/view_controller.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/file_builders_host.h"
#include "mainwindow/window/command_progress.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/map_memory_wait.h"
#include "mainwindow/window/window_host.h"
#include "measure/microphones.h"
#include "measure/overlays.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/floating_windows.h"
#include "platform/printable_text.h"
#include "platform/picture_decoder.h"
#include "platform/scene3d/bitmap.h"
#include "projectio/project_opener.h"
#include "projectio/project_saver.h"
#include "projectio/save_folders.h"
#include "projectio/sound_system_records.h"
#include "projectio/stored_ranges.h"
#include "projectio/venue_records.h"
#include "projectio/zone_records.h"
#include "results/color_maps.h"
#include "results/level_scale.h"
#include "results/results_presenter.h"
#include "settings/settings_store.h"
#include "venue/ornaments.h"
#include "viewport_tools/selection.h"
#include "zones/zones.h"

namespace lumira {
namespace {

// A closed project's maps go back to the system, but for the buffers the
// maps of the project now open will take. (The heap is not trimmed: in a
// virtual machine a trim of a large project's heap costs seconds of page
// table flushes on every processor.)
void GiveBackMemory() { ReleaseKeptMapBytesBeyond(AnnouncedMapBytes()); }

template <class T>
std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<T*> pointers;
  for (const auto& item : owned) pointers.push_back(item.get());
  return pointers;
}

template <class T>
std::vector<T*> LastFirst(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<T*> pointers = Pointers(owned);
  std::reverse(pointers.begin(), pointers.end());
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
// points off, and the objects built as one bulk edit, whose views hear it
// once at its end (their rows filled without running their handlers).
TBulkEditFlags LoadingFlags() {
  TBulkEditFlags flags = TBulkEditFlags::Nothing();
  flags.EventsEnabled = false;
  flags.CalcHitPointEnabled = false;
  flags.DisableOnChange = true;
  return flags;
}

// Objects built from a file: the workers paused once for them all (not
// once for each), and the load's flags held; the flags go back, and the
// load's changes out, before the workers go on.
class TLoading {
public:
  TLoading(const TMainProjectParts& parts, const TBulkEditFlags& flags)
      : pause_(parts.Project), guard_(parts.Document, flags) {}

private:
  TCalcPause pause_;
  TBulkEditGuard guard_;
};

// The objects a clear frees: the progress counts them as they go.
int64_t ObjectsToFree(const TAcousticProject& project, const TProjectDocument& document) {
  const std::size_t groups = project.CabArrays.size() + project.Clusters.size() + project.Beams.size();
  const std::size_t venue = project.MappingZones.size() + project.Ornaments.size() + project.Overlays.size();
  const std::size_t measures = project.Mics.size() + project.DSPProcessList.size();
  return static_cast<int64_t>(project.TotalCabinets()) + document.Layers().Count() +
         static_cast<int64_t>(groups + venue + measures);
}

}  // namespace

TMainProject::TMainProject(const TMainProjectParts& parts) : parts_(parts) {
  const TAppVersion& version = parts_.Version;
  IProjectCommandsHost& host = *this;
  commands_ = std::make_unique<TProjectCommands>(
      parts_.Document, parts_.Host, MakeFileVersionText(version.AppMajorVersion, version.AppMinorVersion), host);
  BindCommands();
}

void TMainProject::EndPlacementAndToolWindows() { parts_.Window.EndPlacementAndToolWindows(); }

void TMainProject::ClearForNewProject() {
  EndMapMemoryWait();
  UnselectBeforeClear();
  ClearAnswering();
  TLayerList& layers = parts_.Document.Layers();
  layers.GlobalLayer().SetName(std::string(GlobalLayerName));
  parts_.Layers.LayersReplaced();
  parts_.Project.ZonasCrecenParriba = true;
  window_ = TWindowSettings{};
  ShowProjectValues("New Project");
  GiveBackMemory();
}

// The clear's progress lets the window handle its events: the project's
// events stay off meanwhile, as in a load. The workers are not paused all
// at once ahead of it: each removal stops those of its object, and the
// window answers between them.
void TMainProject::ClearAnswering() {
  const TBulkEditGuard clearing(parts_.Document, LoadingFlags());
  ClearProject();
}

// Each member's flag cleared is one change: the views hear them together,
// with the progress of a selection of thousands.
void TMainProject::UnselectBeforeClear() {
  TProjectDocument& document = parts_.Document;
  const TCommandProgress progress(parts_.Host.ProgressBar(), parts_.Window.Widget(), document,
                                  document.SelectedObjList().Count(), TChangeKind::Changed);
  document.Held([this] { parts_.Selection.UnSelectAllObjects(); });
}

void TMainProject::RecentChanged(const std::vector<std::string>& recent) {
  parts_.Host.Settings().WriteMRU(recent);
  FillRecentMenu();
}

void TMainProject::ShowFileVersion(const std::string& version) { parts_.Window.SetFileVersionText(version); }

TFloatingWindows& TMainProject::FloatingWindows() { return parts_.Window.Floating(); }

void TMainProject::BindCommands() {
  TMainActions& actions = parts_.Actions;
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
  QMenu* menu = parts_.Menus.Menu("ReOpenItem");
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
// objects; the tabs are numbered again once for each kind.
void TMainProject::RemoveSourceGroups() {
  const TAcousticProject& project = parts_.Project;
  parts_.Arrays.Arrays().RemoveArrays(GroupsOf<TCabArray>(project.CabArrays));
  std::vector<TCluster*> groups = GroupsOf<TCluster>(project.Clusters);
  for (TBeamContainer* column : GroupsOf<TBeamContainer>(project.Beams)) groups.push_back(column);
  parts_.Clusters.Clusters().RemoveGroups(groups);
}

void TMainProject::ClearProject() {
  // Whichever command replaces the project (Open Template has no preamble).
  parts_.Window.EndCarriedCopies();
  TProjectDocument& document = parts_.Document;
  TAcousticProject& project = parts_.Project;
  const TCommandProgress progress(parts_.Host.ProgressBar(), parts_.Window.Widget(), document,
                                  ObjectsToFree(project, document), TChangeKind::Removing);
  document.ClearWorkingLists();
  project.DontSumAllMaps = true;
  project.SetAllCabsCalculated();
  RemoveSourceGroups();
  parts_.Cabinets.ReleaseAllRows();
  project.RemoveCabinets(Pointers(project.Cabinets));
  // Zones and ornaments last first: their tabs go from the end of the bar.
  // What their removals ask for once (the memory read-out) is done once.
  {
    const auto hold = document.HoldChanges();
    project.RemoveMappingZones(Pointers(project.MappingZones));
  }
  for (TOverlay* overlay : Pointers(project.Overlays)) project.RemoveOverlay(overlay);
  parts_.VenueObjects.Microphones().RemoveMics(Pointers(project.Mics));
  {
    // The processes' names, and every list of them, follow once.
    const TProjectDocument::TChangeHold hold = document.HoldChanges();
    project.RemoveDSPProcess(Pointers(project.DSPProcessList));
    UpdateProcessItems(document);
  }
  {
    const auto hold = document.HoldChanges();
    for (TOrnament* ornament : LastFirst(project.Ornaments)) project.RemoveOrnament(ornament);
  }
  document.Layers().Clear();
  document.Layers().GlobalLayer().SetVisible(true);
  document.Layers().SetSelectedLayer(&document.Layers().GlobalLayer());
  parts_.Layers.Operations().RestartLayerColors();
  parts_.VenueObjects.ProjectCleared();
  project.DontSumAllMaps = false;
}


FileStatus TMainProject::WriteProject(const std::filesystem::path& file) {
  TSaveRequest request;
  request.File = file;
  request.SoftwareName = parts_.Host.Identity().SoftwareName;
  request.Brand = parts_.Host.Identity().AppBrand;
  request.Version = ProgramVersion();
  CollectDisplaySettings();
  request.Window = window_;
  // The project's texts as Preferences shows them (a new project's name
  // is shown before the project has it).
  parts_.Options.Presenter().StoreProjectTexts();
  return SaveProject(parts_.Project, parts_.Document.Layers(), request);
}

FileStatus TMainProject::ReadProject(const std::filesystem::path& file) {
  rProjectFile record;
  const FileStatus read = ReadProjectToOpen(file, parts_.Host.Identity().SoftwareName, record);
  if (!read) return read;
  EndMapMemoryWait();
  parts_.Host.StatusLabel().SetText("Opening File: " + file.string());
  parts_.Window.SetFileVersionText(FileVersionText(record.Header));
  Rebuild(record, file);
  parts_.Host.StatusLabel().SetText(" ");
  parts_.Host.ShowMemoryInfo();
  ShowSelectionAfterLoad();
  return FileStatus::Ok();
}

void TMainProject::Rebuild(const rProjectFile& record, const std::filesystem::path& file) {
  // Unselected first, so the selection's commands follow the new project.
  parts_.Selection.UnSelectAllObjects();
  TAcousticProject& project = parts_.Project;
  {
    TBulkEditFlags flags = LoadingFlags();
    flags.DontCalcMICS = true;
    // Outlives the load's guard: the changes the build held go out under
    // it, and the window answers while every editor follows its object.
    const TWindowWorkProgress publishing(parts_.Host.ProgressBar(), parts_.Window.Widget(), project.WorkPulse, 1);
    const TLoading loading(parts_, flags);
    ClearProject();
    TFileBuildersHost builders(parts_, *this, true, ObjectsIn(record));
    RebuildProject(record, file, project, parts_.Document.Layers(), window_, builders);
    parts_.Arrays.ArraysLoaded();
    UpdateProcessItems(parts_.Document);
  }
  {
    TWindowWorkProgress progress(parts_.Host.ProgressBar(), parts_.Window.Widget(), project.WorkPulse, 1);
    project.RecalcHitPoints();
  }
  project.ReCalculateAllMics();
  RecalculateAfterOpen(project);
  ShowProjectValues(project.InstallationName);
  GiveBackMemory();
}

void TMainProject::WaitForMapMemory() {
  TMapMemoryWait wait(parts_.Host.ProgressBar());
  const TScopedValue<TMapMemoryWait*> running(waiting_, &wait);
  wait.Run();
}

void TMainProject::EndMapMemoryWait() {
  if (waiting_ != nullptr) waiting_->End();
}

TProgramVersion TMainProject::ProgramVersion() const {
  const TAppVersion& v = parts_.Version;
  return {v.Major_Version, v.Minor_Version, v.Release_Version, std::atoi(v.AppBuildVersion.c_str())};
}

void TMainProject::VenueExportActionExecute() {
  TSaveDialogRequest request;
  request.Filter = parts_.Host.Identity().VenueFileFilter;
  request.InitialDir = ActualSaveFolder(parts_.Host);
  request.Extension = parts_.Host.Identity().VenueFileExt;
  const TFileDialogResult chosen = SaveFileDialog(request);
  if (!chosen.Accepted) return;
  const std::string file = chosen.FileName();
  parts_.Host.StatusLabel().SetText("Exporting Venue: " + file);
  const FileStatus written = ExportVenue(parts_.Project, parts_.Host.Identity().SoftwareName, ProgramVersion(), file);
  if (!written) {
    parts_.Host.StatusLabel().SetText(" ");
    ShowWarning("The venue was not exported: " + written.Message());
    return;
  }
  parts_.Host.StatusLabel().SetText("Exported Venue: " + file);
}

void TMainProject::VenueImportActionExecute() {
  TOpenDialogRequest request;
  request.Filter = parts_.Host.Identity().VenueFileFilter;
  request.InitialDir = parts_.Host.ActualFolder();
  const TFileDialogResult chosen = OpenFileDialog(request);
  if (!chosen.Accepted) return;
  const std::filesystem::path file = chosen.FileName();
  rVenueFile record;
  if (const FileStatus read = ReadVenueToImport(file, parts_.Host.Identity().SoftwareName, record); !read) {
    ShowWarning(std::string(kVenueNotImportedPrefix) + read.Message());
    return;
  }
  if (!RoomFor(parts_.Document, {.Objects = ObjectsImported(record), .OutlinePoints = OutlinePointsIn(record)})) return;
  EndMapMemoryWait();
  TAcousticProject& project = parts_.Project;
  {
    const TLoading loading(parts_, LoadingFlags());
    parts_.Host.StatusLabel().SetText("Importing Venue: " + file.string());
    TFileBuildersHost builders(parts_, *this, false, ObjectsIn(record));
    FitCellToZonesToRead(record.MappingZones, project);
    ImportVenue(record, file, parts_.Document.Layers(), builders);
    SizeMapsOfReadZones(project);
    parts_.Layers.UpdateLayersItems();
  }
  project.RecalcHitPoints();
  ShowImported();
  ShowSelectionAfterLoad();
  // The import's word stays in place of the selection's summary.
  parts_.Host.StatusLabel().SetText("Imported Venue: " + file.string());
  WaitForMapMemory();
}

// Objects built from a file come with their editors shown; only the
// selection's stay, whether or not anything was stored as selected. The
// selection's box followed each object appended, and is not taken again:
// with nothing selected it would be the last project's, and the cameras
// the file placed would turn to it. An empty selection leaves the status
// text and the commands that follow the locked list as they are.
void TMainProject::ShowSelectionAfterLoad() {
  TSelection& selection = parts_.Selection;
  if (!selection.SelectedObjList().Empty()) selection.ShowSelectionOptionsMenu(0);
  selection.ShowSelectionForEdition(0);
}

// After an import (the objects' arrival marks the maps for a calculation):
// the render items show the quality the memory check left, and the memory
// figures are new.
void TMainProject::ShowImported() {
  parts_.Host.UpdateRenderControls();
  parts_.Host.ShowMemoryInfo();
}

void TMainProject::OpenFileSoundSystemActionExecute() {
  if (!parts_.Layers.Operations().CheckIfAddingOnInvisibleLayer()) return;
  parts_.Window.EndPlacementAndToolWindows();
  TOpenDialogRequest request;
  request.Filter = parts_.Host.Identity().SoundSystemFileFilter;
  request.InitialDir = parts_.Host.ActualFolder();
  const TFileDialogResult chosen = OpenFileDialog(request);
  if (chosen.Accepted) LoadSoundSystem(chosen.FileName());
}

void TMainProject::OpenLibSoundSystemActionExecute() {
  if (!parts_.Layers.Operations().CheckIfAddingOnInvisibleLayer()) return;
  const int index = [this] {
    const TModalScope modal(parts_.Window.Floating());
    return parts_.Picker.PickSoundSystem(parts_.Window.Widget().geometry());
  }();
  const auto& systems = parts_.Library.Library().SoundSystems();
  if (index < 0 || index >= static_cast<int>(systems.size())) return;
  LoadSoundSystem(parts_.Host.Folders().SoundSystemsPath() / systems[static_cast<std::size_t>(index)].FileName);
}

std::vector<uint8_t> TMainProject::AskSystemPicture() const {
  if (AskYesNo("Do you want to add an image of the Sound System?") != TModalResult::mrYes) return {};
  TOpenDialogRequest request;
  request.Title = "Select the Sound System image";
  request.Filter = "Images |*.png;*.jpg;*.jpeg";
  request.InitialDir = parts_.Host.ActualFolder();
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
  const std::vector<TZeControl3D*> selection = parts_.Document.SelectedObjList().Snapshot();
  TSystemInfo info;
  info.Picture = AskSystemPicture();
  TZEInputQueryForm query(&parts_.Window.Widget());
  query.setWindowTitle("Set Sound System Info");
  query.Edit1().setText("NewSystem");
  query.Edit2().clear();
  query.Edit3().setText("1");
  {
    const TModalScope modal(parts_.Window.Floating());
    if (query.exec() != QDialog::Accepted) return;
  }
  info.Name = query.Edit1().text().toStdString();
  info.Description = query.Edit2().text().toStdString();
  bool whole = false;
  const int version = query.Edit3().text().toInt(&whole);
  info.UpdateVersion = whole ? version : 1;
  TSaveDialogRequest request;
  request.Filter = parts_.Host.Identity().SoundSystemFileFilter;
  request.InitialDir = ActualSaveFolder(parts_.Host);
  request.FileName = info.Name + ".system";
  request.Extension = ".system";
  const TFileDialogResult chosen = SaveFileDialog(request);
  if (!chosen.Accepted) return;
  const FileStatus written = ExportSoundSystem(selection, info, {parts_.Host.Identity().AppBrand, parts_.Host.Identity().SoftwareName},
                                               ProgramVersion(), chosen.FileName());
  if (!written) {
    ShowWarning("The sound system was not saved: " + written.Message());
    return;
  }
  parts_.Host.StatusLabel().SetText("Exported Sound System: " + chosen.FileName());
}

// A file refused says why, and nothing of it is added.
void TMainProject::LoadSoundSystem(const std::filesystem::path& file) {
  rSystemFile record;
  if (const FileStatus read = ReadSystemToImport(file, parts_.Host.Identity().SoftwareName, record); !read) {
    ShowWarning(std::string(kSystemNotLoadedPrefix) + read.Message());
    return;
  }
  const TAddition added{.Objects = ObjectsIn(record),
                        .Columns = static_cast<int64_t>(record.Beams.size()),
                        .ColumnObjects = ColumnObjectsIn(record),
                        .OutlinePoints = OutlinePointsIn(record)};
  if (!RoomFor(parts_.Document, added)) return;
  EndMapMemoryWait();
  parts_.Selection.UnSelectAllObjects();
  TAcousticProject& project = parts_.Project;
  {
    const TLoading loading(parts_, LoadingFlags());
    parts_.Host.StatusLabel().SetText("Importing Sound System: " + PrintableName(record.Header.Name.Text()));
    TFileBuildersHost builders(parts_, *this, false, ObjectsIn(record));
    ImportSoundSystem(record, project, parts_.Document.Layers().SelectedLayer(), builders);
    parts_.Arrays.ArraysLoaded();
    UpdateProcessItems(parts_.Document);
  }
  project.RecalcHitPoints();
  // The selected sources' summary replaces the import's status text.
  ShowSelectionAfterLoad();
  ShowImported();
  if (!parts_.Document.SelectedObjList().Empty()) parts_.Window.ZoomToSelection();
  // The system came in centred on the origin, selected: the user places it.
  parts_.Editing.MoveSoundSystem(record.SystemImage);
  WaitForMapMemory();
}

// The controls show the settings a file brought.
void TMainProject::ShowSettings() {
  TAcousticProject& project = parts_.Project;
  // Each size change writes all three of the view's sizes into the space:
  // the file's are read before the first is applied.
  const TPhysicalSpace& space = parts_.Space;
  const int height = space.VenueHeightVer(), width = space.VenueWidthHor(), length = space.VenueLength();
  parts_.Views.RecalculateVenueHeight(height);
  parts_.Views.RecalculateVenueWidth(width);
  parts_.Views.RecalculateVenueLength(length);
  parts_.Results.Results().LevelScaleLoaded();
  ApplyCameraRecords(window_.Cameras, parts_.Views.Rig());
  parts_.Views.SwitchView(project.ViewType());
  TResultsPresenter& results = parts_.Results.Results();
  if (const auto item = StepsItemOf(kColorStepsItems, window_.ColorMapStepsdB)) results.ColorStepsComboBoxChange(*item);
  if (const int tag = ColorMapItemOfName(window_.MappingColors); tag >= 0) results.ColorMapItemClick(tag);
  results.SetDistributionStepsdB(window_.DistributionStepsdB);
  results.ShowDistribution();
  // The boxes that show the project's settings follow.
  parts_.Document.Publish({TChangeKind::SettingsChanged, {}, SettingBit::All});
}

// The display choices the project file keeps, as the window shows them.
void TMainProject::CollectDisplaySettings() {
  const TResultsPresenter& results = parts_.Results.Results();
  window_.ColorMapStepsdB = results.ColorMapStepsdB();
  window_.MappingColors = ColorMapItemOfName(results.ColorMapName()) >= 0 ? results.ColorMapName() : std::string();
  window_.DistributionStepsdB = results.DistributionStepsdB();
  window_.Cameras = CamerasToRecords(parts_.Views.Rig());
}

// The Preferences window shows the project's texts and scale, its name
// field `name`.
void TMainProject::ShowProjectValues(const std::string& name) {
  TOptionsForm& options = parts_.Options;
  options.ShowProjectValues();
  options.Presenter().State().SetText("InstallNameEdit", name);
}

}  // namespace lumira
