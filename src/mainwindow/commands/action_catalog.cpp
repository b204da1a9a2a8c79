/*
 * Holds the program's command catalog and its menu layouts as static data. Actions are described
 * once, by name, with a category, a caption and further texts; menu entries refer to an action by
 * name and may override its caption, while plain items, check items, radio items, sub-menus and
 * separators are described directly. Each catalog is built on its first use and kept for the rest
 * of the run, and EntryCaption joins the two by falling back to an action's own caption when an
 * entry gives none.
 */
#include "mainwindow/commands/action_catalog.h"

#include <algorithm>

namespace lumira {

namespace {

using C = TActionCategory;
using K = TMenuEntry::TKind;

// The list order is the order ActionCatalog returns; FindActionInfo takes the first entry with a
// given name.
std::vector<TActionInfo> MakeActions() {
  // Each entry gives name, category, caption, a longer text, a shortcut string such as
  // "Ctrl+Alt+X" and one more string, which only DuplicateSymYAction, OnCabinetsAction and
  // OffCabinetsAction set, each to a single letter. Names are matched exactly elsewhere in this
  // file, so spellings such as ApplyOfssetAction must be used as they stand in every menu entry.
  // The last entry's caption is the single "-".
  return {
      // File
      {"NewProjectAction", C::File, "New Project", "", "", ""},
      {"OpenProjectAction", C::File, "Open", "", "", ""},
      {"OpenRecentAction", C::File, "Open Recent", "", "", ""},
      {"ImportToLibAction", C::File, "Import To Library", "", "", ""},
      {"ExportLibAction", C::File, "Export Library", "", "", ""},
      {"SaveProjectAction", C::File, "Save", "", "", ""},
      {"SaveAsProjectAction", C::File, "Save as", "", "", ""},
      {"SaveReportAction", C::File, "Save Report", "", "", ""},
      {"ExitAction", C::File, "Exit", "", "", ""},
      {"AboutAction", C::File, "About", "", "", ""},
      // Edit
      {"CopyAction", C::Edit, "Copy", "Copy All Selected objects", "Ctrl+C", ""},
      {"PasteAction", C::Edit, "Paste", "Paste objects copied", "Ctrl+V", ""},
      {"DeleteAction", C::Edit, "Delete", "Delete All Selected objects", "", ""},
      {"DeleteCabsAction", C::Edit, "Delete Cabinets", "", "", ""},
      {"SaveOverlayAction", C::Edit, "Save Overlay", "Save Selected Overlays", "", ""},
      {"ImportOverlayAction", C::Edit, "Import Overlay", "", "", ""},
      {"ExportVenueAction", C::Edit, "Export Venue", "", "", ""},
      {"ImportVenueAction", C::Edit, "Import Venue", "", "", ""},
      {"ClearVenueAction", C::Edit, "Clear Venue", "Clear Venue, removing all its Zones", "", ""},
      {"ArrayAutoSplayAction", C::Edit, "AutoSplay Array in Selection", "AutoSplay Array over selected zones", "", ""},
      {"LockSelAction", C::Edit, "Lock", "Lock selected objects (disabled edition)", "", ""},
      {"LockAllZonesAction", C::Edit, "Lock All Surfaces", "Lock all surfaces (disabled edition)", "", ""},
      {"UnlockAllAction", C::Edit, "Unlock All", "Unlock all  objects (enabled edition)", "", ""},
      {"UnlockSelAction", C::Edit, "Unlock", "Unlock selected objects (enabled edition)", "", ""},
      {"DuplicateOffsetAction", C::Edit, "Duplicate with Offset", "Duplicate all selected object with an offset",
       "Ctrl+D", ""},
      {"DuplicateSymXAction", C::Edit, "Duplicate with Symmetry on X axis",
       "Duplicate all selected objects with Symetry on X axis", "Ctrl+Alt+X", ""},
      {"DuplicateSymYAction", C::Edit, "Duplicate with Symmetry on Y axis",
       "Duplicate all selected objects with Symetry on Y axis", "Ctrl+Alt+Y", "Y"},
      {"ApplyOfssetAction", C::Edit, "Move / Rotate", "Apply an offset to selected objects", "Ctrl+M", ""},
      {"SelectAllAction", C::Edit, "Select All", "", "Ctrl+A", ""},
      {"SelectVenueAction", C::Edit, "Select All venue Objects", "", "", ""},
      {"SelectZonesAction", C::Edit, "Select Surfaces", "", "", ""},
      {"SelectOrnasAction", C::Edit, "Select Ornaments", "", "", ""},
      {"SelectLineArrayAction", C::Edit, "Select Line Arrays", "", "", ""},
      {"SelectAllCabsAction", C::Edit, "Select All Cabinets", "", "", ""},
      {"SelectSingleCabsAction", C::Edit, "Select Single Cabinets", "", "", ""},
      {"SelectAllHiddenAction", C::Edit, "Select Hidden Objects", "", "", ""},
      {"SelectAllLockedAction", C::Edit, "Select Locked Objects", "", "", ""},
      {"SelectInLayerAction", C::Edit, "Select Objects in current Layer", "", "", ""},
      {"ListVenueObjectsAction", C::Edit, "List All Venue Objects", "", "", ""},
      {"SaveSoundSystemAction", C::Edit, "Save Sound System", "", "", ""},
      {"OpenLibSoundSystemAction", C::Edit, "Add Sound System", "", "", ""},
      {"OpenFileSoundSystemAction", C::Edit, "Load Sound System from File", "", "", ""},
      {"OnCabinetsAction", C::Edit, "Enable Selected Cabinets", "Enable all selected cabinets", "Ctrl+E", "E"},
      {"OffCabinetsAction", C::Edit, "Disable Selected Cabinets", "Disable all selected cabinets", "Ctrl+W", "D"},
      {"OpenLibOrnamentAction", C::Edit, "Insert Ornamental Object", "Insert an Ornamental Object", "", ""},
      {"ExplodeClusterAction", C::Edit, "Explode Cluster", "Explode Cluster as Single Cabinets", "", ""},
      {"ArrayAddAnotherCabinetAction", C::Edit, "Add another cabinet in the selected Array",
       "Add one more cabinet to the Array", "", ""},
      {"DuplicateArraySymYB", C::Edit, "Duplicate Sym Y", "Duplicate all selected Line Arrays with Symetry on Y axis",
       "", ""},
      // Project
      {"AddCabinetAction", C::Project, "Add New Cabinet", "", "", ""},
      {"ChangeCabModelAction", C::Project, "Change Cabinet Model", "", "", ""},
      {"AddMeasurePointAction", C::Project, "Add Measure Point", "Insert Microphone", "", ""},
      {"DupMeasurePointAction", C::Project, "Duplicate Measure Point", "Duplicate Microphone", "", ""},
      {"AddLineArrayAction", C::Project, "Add Line Array", "", "", ""},
      {"DrawSurfaceAction", C::Project, "Draw Surface", "Draw Surface  Points", "", ""},
      {"AddBeamSteeringAction", C::Project, "Add Beam Steering", "Add Beam Steering Columns", "", ""},
      // DSP
      {"AddDSPProcessAction", C::DSP, "Add New DSP Process", "", "", ""},
      {"DuplicateDSPProcessAction", C::DSP, "Duplicate DSP Process", "", "", ""},
      {"AssignDSPProcessAction", C::DSP, "Assign DSP Process", "", "", ""},
      {"DeleteDSPProcessAction", C::DSP, "Delete Process", "", "", ""},
      {"CreateAndAssigNewDSPProcessAction", C::DSP, "Add New DSP Process and Assign to Selection", "", "", ""},
      // Layers
      {"AddLayerAction", C::Layers, "Add New Layer", "Create New Layer", "Ctrl+L", ""},
      {"DeleteLayerAction", C::Layers, "Delete Active Layer", "", "", ""},
      {"ChangeLayerNameAction", C::Layers, "Change Layer Name", "", "", ""},
      {"MoveToLayerAction", C::Layers, "Change Selection to Layer", "", "", ""},
      {"CreateAndAssignLayerAction", C::Layers, "Add New Layer and Change on Selection",
       "Create Layer and Assign it on selection", "Ctrl+K", ""},
      // View
      {"ClearMappingColorsAction", C::View, "Clear Mapping Colors", "", "", ""},
      {"View3DAction", C::View, "3D View", "3D View", "F1", ""},
      {"SideViewAction", C::View, "Side View", "Side View", "F2", ""},
      {"TopViewAction", C::View, "Top View", "Top View", "F3", ""},
      {"FrontViewAction", C::View, "Front View", "Front View", "F4", ""},
      {"DefaultMouseAction", C::View, "Default Mouse Selection", "", "", ""},
      // The separator of the viewport pop-up menu.
      {kSeparatorActionName, C::View, "-", "", "", ""},
  };
}

// An entry standing for the action named action. An empty caption lets EntryCaption read the
// action's own; a given one replaces it, as "Open Project" does for OpenProjectAction, whose
// catalog caption is "Open".
TMenuEntry A(std::string_view action, std::string_view caption = {}) {
  TMenuEntry e;
  e.Kind = K::Action;
  e.Name = action;
  e.Caption = caption;
  return e;
}

// A menu item bound to no catalog action: its caption is shown as given and its shortcut is kept
// as text.
TMenuEntry Item(std::string_view name, std::string_view caption, std::string_view shortcut = {}) {
  TMenuEntry e;
  e.Kind = K::Item;
  e.Name = name;
  e.Caption = caption;
  e.Shortcut = shortcut;
  return e;
}

// Built on Item, so name, caption and shortcut carry over and only the check state is added.
TMenuEntry Check(std::string_view name, std::string_view caption, bool checked, std::string_view shortcut = {}) {
  TMenuEntry e = Item(name, caption, shortcut);
  e.Checkable = true;
  e.Checked = checked;
  return e;
}

// A check item that also carries a group name, e.g. the five ColorMap items, of which only
// LumiraItem starts checked.
TMenuEntry Radio(std::string_view group, std::string_view name, std::string_view caption, bool checked) {
  TMenuEntry e = Check(name, caption, checked);
  e.Group = group;
  return e;
}

// Starts as an Item to get name and caption, then becomes a SubMenu; an empty children list is
// accepted, as for ReOpenItem and the layer sub-menus.
TMenuEntry Sub(std::string_view name, std::string_view caption, std::vector<TMenuEntry> children) {
  TMenuEntry e = Item(name, caption);
  e.Kind = K::SubMenu;
  e.Children = std::move(children);
  return e;
}

// A separator carries no name, caption or shortcut.
TMenuEntry Sep() {
  TMenuEntry e;
  e.Kind = K::Separator;
  return e;
}

// Takes the entry by value and returns it marked hidden, so it keeps its place in the layout, as
// ExportLibAction does in the File menu.
TMenuEntry Hidden(TMenuEntry e) {
  e.Hidden = true;
  return e;
}

// The menu bar in order: File, Edit, Layers, Project, View, Options; each menu is a name, a
// caption and its entries.
std::vector<TMenuInfo> MakeMenuBar() {
  // An action entry without a caption shows the catalog's, e.g. A("SaveAsProjectAction") gives
  // "Save as". One action may appear in several menus: SelectInLayerAction sits in both Edit and
  // Layers. Check items hold their starting state; in View every toggle starts checked except Tool
  // Panel and SPL Bar Panel, RenderQuality starts on MidItem and CameraTarget on ResetCenterItem.
  return {
      {"FileMenu",
       "File",
       {A("NewProjectAction"), A("OpenProjectAction", "Open Project"), Sub("ReOpenItem", "Open Recent", {}),
        Item("OpenTemplateItem", "Open Template"), Sep(), A("ImportToLibAction"), A("OpenFileSoundSystemAction"),
        Hidden(A("ExportLibAction")), Sep(), A("SaveProjectAction"), A("SaveAsProjectAction"),
        A("SaveReportAction"), A("SaveSoundSystemAction"), Sep(), A("ExitAction"), A("AboutAction")}},
      {"EditMenu",
       "Edit",
       {A("CopyAction"), A("PasteAction"), A("DeleteAction"), Sep(), A("SelectAllAction"),
        Sub("SelectSourcesItem", "Select Sound Sources",
            {A("SelectLineArrayAction"), A("SelectSingleCabsAction"), A("SelectAllCabsAction")}),
        Sub("SelectVenueItem", "Select Venue Objects",
            {A("SelectZonesAction"), A("SelectOrnasAction"), A("SelectVenueAction")}),
        A("SelectInLayerAction"), A("SelectAllHiddenAction"), A("SelectAllLockedAction"),
        A("ListVenueObjectsAction"), Sep(), A("DuplicateOffsetAction"), A("DuplicateSymXAction"),
        A("DuplicateSymYAction"), Sep(), A("ApplyOfssetAction"),
        // The venue's transfer has no other way in: it sits with the venue commands it serves.
        Sep(), A("ExportVenueAction"), A("ImportVenueAction"),
        // Nor have the locks: they follow, as one group.
        Sep(), A("LockSelAction"), A("UnlockSelAction"), A("LockAllZonesAction"), A("UnlockAllAction")}},
      {"LayersMenu",
       "Layers",
       {A("AddLayerAction"), A("CreateAndAssignLayerAction"),
        Sub("ChangeLayerMenuItem", "Change Selection to Layer", {}), A("ChangeLayerNameAction"),
        A("DeleteLayerAction"), A("SelectInLayerAction")}},
      {"ProjectMenu",
       "Project",
       {Item("AddCabinetMenuItem", "Add Cabinet"), A("AddLineArrayAction"), A("ArrayAutoSplayAction"),
        A("OpenLibSoundSystemAction"), Item("AddClusterMenuItem", "Add New Cluster"), A("ExplodeClusterAction"),
        Sep(), A("AddDSPProcessAction"), A("CreateAndAssigNewDSPProcessAction"), Sep(), A("OnCabinetsAction"),
        A("OffCabinetsAction"), Sep(), Item("VenueDesignItem", "Venue Design"),
        Item("ShowCabinetsItem", "Cabinets Configuration"), Item("ShowArrayItem", "Array Configuration"),
        Item("ShowMechanicalItem", "Mechanical Data"), Item("ShowFreqRespItem", "Measurments"),
        Item("DSPProcessItem", "DSP Process"), Sep(), Item("ProjectInfoItem", "Project Info")}},
      {"ViewMenu",
       "View",
       {A("View3DAction"), A("SideViewAction"), A("TopViewAction"), A("FrontViewAction"), Sep(),
        Check("ShortCutsItem", "Show Short Cuts", true), Check("ShowThrowItem", "Show Throw Lines", true, "F6"),
        Check("ShowCoverageItem", "Show Coverage Lines", true, "F7"),
        Check("ShowFloorItem", "Show Grid Venue", true, "F8"),
        Check("ShowZoneEdgesItem", "Show Zone Edges", true, "F9"),
        Check("ShowAxisNumbersItem", "Show Axis Numbers", true), Sep(),
        Sub("MappingColorsItem", "Mapping Colors",
            {Radio("ColorMap", "LumiraItem", "Lumira", true), Radio("ColorMap", "FireItem", "Fire", false),
             Radio("ColorMap", "WideFireItem", "Wide Fire", false),
             Radio("ColorMap", "RedToBlueItem", "Red to Blue", false),
             Radio("ColorMap", "LumiraCompItem", "Lumira Compress", false)}),
        A("ClearMappingColorsAction"), Check("LeftToolPanelItem", "Tool Panel", false),
        Check("SPLBarPanelItem", "SPL Bar Panel", false), Check("ConfigPanelItem", "Configuration Panel", true)}},
      {"OptionsMenu",
       "Options",
       {Item("PreferMenuItem", "Preferences", "Ctrl+P"), Item("LibraryReportItem", "Manage Library"), Sep(),
        Item("MappingConfigItem", "Mapping Config"), Check("ContinuousRenderItem", "Continuous Render", false),
        Sub("RenderResolutionItem", "Render Resolution",
            {Radio("RenderQuality", "VeryLowItem", "Lowest", false), Radio("RenderQuality", "LowItem", "Low", false),
             Radio("RenderQuality", "MidItem", "Mid", true), Radio("RenderQuality", "HighItem", "High", false),
             Radio("RenderQuality", "VeryHighItem", "Highest", false)}),
        Item("EnvironmentItem", "Environment Data"), Check("AirAbsoptionItem", "Show Air Absorption", true),
        Sub("CameraTargetItem", "Camera Target",
            {Radio("CameraTarget", "ResetCenterItem", "Axis 0,0,0", true),
             Radio("CameraTarget", "CenterSelItem", "Center of Selection", false)})}},
  };
}

// Two empty sub-menus captioned Category and Family under the given names; the model pop-up and
// the Add Cabinets sub-menu use different names so each pair can be found by itself.
std::vector<TMenuEntry> CategoryAndFamily(std::string_view category, std::string_view family) {
  // Category comes first, then Family.
  return {Sub(category, "Category", {}), Sub(family, "Family", {})};
}

// Pop-up menus have empty captions and are found by name; PopupOrnaments and EmptyPopupMenu have
// no entries at all.
std::vector<TMenuInfo> MakePopups() {
  // A("AddDSPProcessAction", "Add DSP Process") replaces the catalog caption "Add New DSP
  // Process". The hidden entries, the Array Processing sub-menu with its four items and
  // UnlockAllAction, stay in the list at their places. Several separators sit between the hidden
  // UnlockAllAction and its neighbours.
  return {
      {"PopupModels", "", CategoryAndFamily("CategoryMenuItem", "FamilyMenuItem")},
      {"PopupGlobalMenu",
       "",
       {A("AddLineArrayAction"), Item("AddZoneMenuItem", "Add Zone"),
        Sub("AddCabinetsMenuItem", "Add Cabinets",
            CategoryAndFamily("GlobalCategoryMenuItem", "GlobalFamilyMenuItem")),
        A("AddDSPProcessAction", "Add DSP Process"), Item("AddCabClusterMenuItem", "Add Cabinet Cluster"),
        A("ExplodeClusterAction"), Sep(), A("OpenLibSoundSystemAction"), A("OpenFileSoundSystemAction"),
        A("SaveSoundSystemAction"), Sep(), Sub("AssignDSPProcessMenuItem", "Assign DSP Process", {}),
        A("CreateAndAssigNewDSPProcessAction"),
        Hidden(Sub("ArrayProcessingMenuItem", "Array Processing : Create DSP Process",
                   {Item("PerCabinetProcessItem", "Per Cabinet"), Item("Group2ProcessItem", "Group of 2 Cabinet"),
                    Item("Group3ProcessItem", "Group of 3 Cabinet"),
                    Item("Group4ProcessItem", "Group of 4 Cabinet")})),
        Sep(), Sub("MoveToLayerMenuItem", "Change selection to Layer", {}), A("CreateAndAssignLayerAction"), Sep(),
        A("ApplyOfssetAction"), A("DuplicateOffsetAction"), A("DuplicateSymXAction"), A("DuplicateSymYAction"),
        Sep(), A("ArrayAutoSplayAction"), Sep(), Hidden(A("UnlockAllAction")), Sep(), A("CopyAction"),
        A("PasteAction"), Sep(), A("DeleteAction"), Sep(), A("ListVenueObjectsAction"),
        A("SelectAllHiddenAction"), A("SelectAllLockedAction"), A("SelectInLayerAction"),
        A("SelectAllAction")}},
      {"PopupCabinetMenu",
       "",
       {A("AddCabinetAction"), Sub("ChangeModelMenuItem", "Change Selection to Layer", {}), A("DeleteCabsAction")}},
      {"PopupLayers", "", {A("AddLayerAction"), Hidden(A("ChangeLayerNameAction"))}},
      {"PopupChangeLayer", "", {Sub("ChangeToLayerMenuItem", "Change to Layer", {})}},
      {"PopupOrnaments", "", {}},
      {"EmptyPopupMenu", "", {}},
  };
}

}  // namespace

// A function-local static: built on the first call, once, and the same vector is returned
// afterwards; the language makes that first initialization thread-safe.
const std::vector<TActionInfo>& ActionCatalog() {
  static const std::vector<TActionInfo> actions = MakeActions();
  return actions;
}

// Linear search with exact, case-sensitive names. The returned pointer refers into the static
// catalog and stays valid for the rest of the run; an unknown name gives null.
const TActionInfo* FindActionInfo(std::string_view name) {
  const auto& actions = ActionCatalog();
  const auto it = std::find_if(actions.begin(), actions.end(), [&](const TActionInfo& a) { return a.Name == name; });
  return it == actions.end() ? nullptr : &*it;
}

// Built once, on first call, like the action catalog.
const std::vector<TMenuInfo>& MenuBarCatalog() {
  static const std::vector<TMenuInfo> menus = MakeMenuBar();
  return menus;
}

// Built once, on first call, like the action catalog.
const std::vector<TMenuInfo>& PopupMenuCatalog() {
  static const std::vector<TMenuInfo> menus = MakePopups();
  return menus;
}

// The shortcut memo, one string per line in order: underscore lines divide the camera, object and
// keyboard groups, and the two empty strings at the end count as lines too.
const std::vector<std::string_view>& ShortcutMemoLines() {
  static const std::vector<std::string_view> lines = {
      "CAMERA",
      "  Rot:   Mid Mouse",
      "  Pan:   Shift+ Mid Mouse",
      "  Zoom:  Mouse wheel",
      "______________________",
      "OBJECT",
      "  Select: Ctrl+ L Mouse",
      "  Select Area : Ctrl+Shift + L",
      "  Move:   Shift+ L Mouse",
      "  Duplicate:  Alt+ L Mouse",
      "  Options:    Right Mouse",
      "______________________",
      "KEYBOARD",
      "  Select All:   Ctrl+A",
      "  Move:         Ctrl+M",
      "  Delete:       Supr",
      "  Duplicate:    Ctrl+D",
      "  Dup Sym X:    x",
      "  Dup Sym Y:    y",
      "  Center View:  c",
      "  3D View:      F1",
      "  Side View:    F2",
      "  Top View:     F3",
      "  Front View:   F4",
      "  Enable Cabs:  Ctrl+E",
      "  Disable Cabs: Ctrl+W",
      "",
      "",
  };
  return lines;
}

// The order of the tests matters: a given caption always wins, and any entry that is not an action
// returns its own caption even when empty, so a separator gives "". Only a caption-less action
// entry reaches the catalog. The returned view points into entry or into the static catalog, so an
// entry's own caption lives only as long as entry does.
std::string_view EntryCaption(const TMenuEntry& entry) {
  if (!entry.Caption.empty() || entry.Kind != TMenuEntry::TKind::Action) return entry.Caption;
  const TActionInfo* info = FindActionInfo(entry.Name);
  // An action name missing from the catalog gives an empty caption, not an error.
  return info != nullptr ? info->Caption : std::string_view{};
}

}  // namespace lumira
