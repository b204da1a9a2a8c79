// The window's commands on projects of many objects, as the user runs them
// in the program's own window (run under xvfb-run): the "Demo Hall"
// template with 1,000 and 10,000 objects of one kind added, and as many as
// the kind or a project may hold, opened by File > Open; then each command
// through the window's own actions, keys and mouse, on a selection of
// everything where it acts on a selection. For each: the time of the
// command (to its events handled), the longest silence of the window's
// event loop meanwhile, and whether a progress showed on the status bar
// (its bar painted moved from where it stood) while it ran; then, per kind
// and command, the ratio of the times for 10x the objects and the targets
// met or missed: within 3 s at the bound, no silence of 1 s, a progress
// where it takes over a second, 10x the objects at most about 12x the time.
//
// Opening a project at the bound takes long, so one process opens it once
// and runs the commands in turn, printing each one's figures as it ends.
// A command that needs a selection or a state (locked objects, a layer to
// move to, something copied, the whole project again after a delete) sets
// it up itself, outside its measured time. The process is this program
// again, told its row in LUMIRA_COMMAND_BENCH_ROW; a command that passes
// LUMIRA_COMMAND_BENCH_LIMIT seconds (60 by default) is stopped with its
// process and marked, and a new process goes on from the next command. The
// open and the set-ups have LUMIRA_COMMAND_BENCH_SETUP_LIMIT (300 s).
// LUMIRA_COMMAND_BENCH_KINDS and _COUNTS choose rows as the open bench's
// do (see row_choice.h); LUMIRA_COMMAND_BENCH_COMMANDS names the commands
// to run, separated by commas ("Select All,Lock"). With LUMIRA_SCREENSHOT_DIR
// set, the screen is saved after each command and at the first move of
// the status bar's progress during it, for a person to look at. Figures
// of one run, printed; only that each open built every object is asserted.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_window.h"
#include "dialogs/duplication_form.h"
#include "document/layer_list.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "event_loop_watch.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/result_views/render_button.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_project.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/scene_kinds.h"
#include "projectio/project_commands.h"
#include "repeated_kinds.h"
#include "results/render_button.h"
#include "row_choice.h"
#include "row_process.h"
#include "scene/ze_control3d.h"
#include "scene/ze_layer.h"
#include "support_qt/repeated_objects.h"
#include "support_qt/screenshots.h"
#include "support_qt/widget_input.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/paste_state.h"
#include "window_targets.h"

namespace lumira::bench {
namespace {

namespace fs = std::filesystem;

const TRowChoice kChoice("LUMIRA_COMMAND_BENCH");
constexpr const char* kRowVariable = "LUMIRA_COMMAND_BENCH_ROW";

// --- the kinds -------------------------------------------------------------------------------

// Objects of one line array here: the array, its frame and four cabinets.
constexpr int kArrayObjects = 6;

// n objects in line arrays of kArrayObjects each (the last takes what is
// left), each array at a place of its own.
void AddLineArrays(rProjectFile& record, int n) {
  const int arrays = std::max(1, n / kArrayObjects);
  for (int i = 0; i < arrays; ++i) {
    const int rest = i + 1 == arrays ? n - arrays * kArrayObjects : 0;
    AddLineArray(record, 1, kArrayObjects - 2 + rest, test::GridPlace(i));
  }
}

std::vector<TRepeatedKind> MakeKinds() {
  std::vector<TRepeatedKind> kinds;
  for (const char* name : {"single cabinets", "line array cabinets", "cluster cabinets", "beam-steering columns",
                           "microphones", "layers", "DSP processes", "zones", "ornaments"}) {
    kinds.push_back(*KindNamed(name));
  }
  kinds.push_back({"line arrays", AddLineArrays, ArrayObjectsOf});
  kinds.push_back(*KindNamed("mix of kinds"));
  kinds.push_back(
      MixOf("cabinets, mics, layers", {KindNamed("single cabinets"), KindNamed("microphones"), KindNamed("layers")}));
  return kinds;
}

const std::vector<TRepeatedKind>& Kinds() {
  static const std::vector<TRepeatedKind> kinds = MakeKinds();
  return kinds;
}

const TRepeatedKind* CommandKindNamed(std::string_view name) {
  for (const TRepeatedKind& kind : Kinds()) {
    if (kind.Name == name) return &kind;
  }
  return nullptr;
}

// --- the progress on the status bar ----------------------------------------------------------

// Counts the paints of the window's progress bar that show it moved from
// where it stood when the watch began: a progress the user saw.
class TProgressWatch : public QObject {
public:
  // `shot`, when given, names the picture of the screen saved once the
  // progress has first moved (taken as the command's events go on).
  explicit TProgressWatch(QProgressBar* bar, QString shot = {}) : bar_(bar), shot_(std::move(shot)) {
    if (bar_ == nullptr) return;
    value_ = bar_->value();
    maximum_ = bar_->maximum();
    bar_->installEventFilter(this);
  }
  // The paints counted; none after.
  int Stop() {
    if (bar_ != nullptr) bar_->removeEventFilter(this);
    bar_ = nullptr;
    return paints_;
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && bar_ != nullptr && (bar_->value() != value_ || bar_->maximum() != maximum_)) {
      if (++paints_ == 1 && !shot_.isEmpty()) SaveScreenSoon(*bar_, shot_);
    }
    return false;
  }

private:
  // After the paint, once the frame has reached the screen.
  static void SaveScreenSoon(QWidget& widget, const QString& name) {
    QTimer::singleShot(0, &widget, [&widget, name] { test::SaveScreen(widget, name, 0); });
  }

  QPointer<QProgressBar> bar_;
  QString shot_;
  int value_ = 0;
  int maximum_ = 0;
  int paints_ = 0;
};

// --- the window and its commands -------------------------------------------------------------

class TCommandBench;

// One command: the state it needs set up, and what the user does.
struct TCommand {
  const char* Name;
  std::function<void(TCommandBench&)> SetUp;
  std::function<void(TCommandBench&)> Act;
  // What it did, in words: checked by eye that the command ran.
  std::function<std::string(TCommandBench&)> Effect;
  // It may change which objects the project holds.
  bool Alters = false;
  // Its time at the bound: an open is judged as the open bench judges it.
  double Target = kCommandTarget;
};

// A command's figures.
struct TFigures {
  double Seconds = 0;
  double Silence = 0;
  int ProgressPaints = 0;
  std::string Effect;
  std::string Message;  // the last message shown meanwhile, if any
};

class TCommandBench : public TBenchWindow {
public:
  explicit TCommandBench(const TRepeatedKind& kind) : kind_(kind) { dialogs_.SetDefaultAnswer(TModalResult::mrNo); }

  TProjectDocument& Document() { return form->Document(); }
  TViewport3D& Viewport() { return form->Viewport3D1(); }
  int Selected() { return Document().SelectedObjList().Count(); }
  int Locked() { return Document().LockedList().Count(); }

  // File > Open on the row's project, from a new project; the objects of
  // the kind after it.
  int Open(const fs::path& file) {
    file_ = file;
    form->ProjectFiles().Commands().NewProject();
    Settle(0);
    TriggerOpen(file);
    Settle(0);
    opened_ = ObjectsIn(Document());
    ++edits_;
    cabinetsOff_ = false;
    return kind_.Count(*form);
  }

  // The action's trigger, as a menu item's click; a disabled action is
  // noted, as the user could not have run it.
  void Trigger(const char* name) {
    QAction* action = form->Actions().Find(name);
    if (!action->isEnabled()) notes_ += std::string(name) + " was disabled; ";
    action->trigger();
  }

  // --- the states the commands set up ---
  void Whole() {
    if (whole_) return;
    Open(file_);
    whole_ = true;
  }
  // Select All, unless the selection holds what it gave last since the
  // objects last changed (it takes minutes on a large project).
  void SelectAll() {
    if (std::pair{Selected(), edits_} == allSelected_) return;
    Trigger("SelectAllAction");
    allSelected_ = {Selected(), edits_};
  }
  // A click in an empty corner of the 3D view empties the selection.
  void SelectNone() {
    if (Selected() > 0) test::LeftClick(Viewport(), QPointF(5, 5));
  }
  void Unlocked() {
    if (Locked() > 0) Trigger("UnlockAllAction");
  }
  void AllLocked() {
    SelectAll();
    if (Locked() == 0) Trigger("LockSelAction");
  }
  void Copied() {
    if (Document().CopyObjList().Empty()) Trigger("CopyAction");
  }
  void CabinetsOff() {
    if (!cabinetsOff_) Trigger("OffCabinetsAction");
    cabinetsOff_ = true;
  }
  // The selection of everything, unlocked, in `view` ("View3DAction").
  void Editable(const char* view = "View3DAction") {
    Whole();
    Unlocked();
    SelectAll();
    Trigger(view);
    Settle();
    Viewport().setFocus();
    reference_ = ReferenceObject();
    before_ = Place(reference_);
  }

  // --- what the commands do ---
  void Key(Qt::Key key) { QTest::keyClick(Viewport().window()->windowHandle(), key); }
  // A Shift-drag from a selected object shown in the 3D view.
  void DragSelection() {
    if (reference_ == nullptr) return;
    const TPoint3D at = Viewport().WorldToScreen(before_);
    test::LeftDrag(Viewport(), QPoint(static_cast<int>(at.X), static_cast<int>(at.Y)), {60, 20}, Qt::ShiftModifier);
  }
  // The Offsets window, when the command shows it, filled and confirmed.
  void Offsets(const char* x, const char* y, const char* rotation) {
    TDuplicationForm& offsets = form->Editing().OffsetsWindow();
    if (!offsets.isVisible()) return;
    const std::pair<TOffsetEdit, const char*> values[] = {
        {TOffsetEdit::XCabOffset, x},   {TOffsetEdit::YCabOffset, y},   {TOffsetEdit::ZCabOffset, "0"},
        {TOffsetEdit::RotXOffset, "0"}, {TOffsetEdit::RotYOffset, "0"}, {TOffsetEdit::RotZOffset, rotation}};
    for (const auto& [edit, text] : values) offsets.Edit(edit).setText(text);
    offsets.OkClicked();
  }
  void Paste() {
    Trigger("PasteAction");
    if (form->Paste().IsPasting()) test::LeftClick(Viewport(), QPointF(Viewport().rect().center()));
  }
  // A layer to move the selection to: a new one, the newest of the menu
  // "Change Selection to Layer" (at the bound none is added: then the
  // newest there is), or the global layer if the selection is there.
  void LayerToMoveTo() {
    Trigger("AddLayerAction");
    const TLayerList& layers = Document().Layers();
    layer_ = layers.Count() - 1;
    const TZeLayer* from = reference_ != nullptr ? reference_->MyLayer() : nullptr;
    if (from == &layers.At(layer_)) layer_ = 0;
  }
  // Its item of the menu "Change Selection to Layer".
  void MoveToLayer() {
    for (QAction* item : form->Menus().Menu("ChangeLayerMenuItem")->actions()) {
      if (item->data().toInt() == layer_) item->trigger();
    }
  }
  std::string InLayer() {
    return std::to_string(Document().Layers().At(layer_).ObjListInLayer.size()) + " in layer " + std::to_string(layer_);
  }
  // The render button, and its maps received.
  void Render() {
    int announced = 0;
    const TSubscription heard = Document().Subscribe([&announced](const TChange& change) {
      if (change.Kind == TChangeKind::MapsReceived) ++announced;
    });
    TRenderButton& button = form->ResultsView().RenderB();
    button.click();
    // The limit of a command stops it, if nothing else.
    WaitUntil([&] { return announced > 0 && button.ImageIndex() == kCalculatedImage && CalculationQuiet(); }, 1e6);
    rendered_ = announced > 0;
  }
  fs::path SavedFile() const { return Folder() / "Saved.L3DPrj"; }
  void SaveAs() {
    fs::remove(SavedFile());
    fileDialogs_.ScriptSave(SavedFile().string());
    Trigger("SaveAsProjectAction");
  }
  // The whole project locked and saved (nothing selected, as the row's
  // own open), and File > New in its place.
  void LockedSaved() {
    Whole();
    AllLocked();
    SelectNone();
    SaveAs();
    Trigger("NewProjectAction");
    Settle(0);
    whole_ = false;
  }
  // File > Open on what LockedSaved saved: the whole project, locked.
  void OpenSaved() {
    TriggerOpen(SavedFile());
    ++edits_;
    whole_ = true;
  }
  std::string Saved() const {
    std::error_code failed;
    const auto bytes = fs::file_size(SavedFile(), failed);
    return failed ? "nothing saved" : std::to_string(bytes / 1024) + " kB saved";
  }
  void Delete() {
    dialogs_.ScriptAnswer(TModalResult::mrYes);
    Trigger("DeleteAction");
    // Unasked, the answer would go to a later question.
    if (dialogs_.UnusedScript() > 0) dialogs_.Clear();
  }
  // File > Exit: the window closed and gone.
  void Exit() {
    Trigger("ExitAction");
    form.reset();
  }

  // --- what the commands did ---
  std::string Selection() { return std::to_string(Selected()) + " selected, " + std::to_string(Locked()) + " locked"; }
  std::string Objects() { return std::to_string(ObjectsIn(Document())) + " objects"; }
  std::string Moved() {
    if (reference_ == nullptr) return "no selected object in sight";
    char text[64];
    std::snprintf(text, sizeof text, "moved %.2f m", (Place(reference_) - before_).Length());
    return text;
  }
  std::string CabinetsOn() {
    int on = 0;
    const std::vector<TCabinet*> cabinets = form->AcousticProject().AllCabinets();
    for (const TCabinet* cabinet : cabinets) on += cabinet->Active() ? 1 : 0;
    return std::to_string(on) + " of " + std::to_string(cabinets.size()) + " cabinets on";
  }
  std::string Rendered() const { return rendered_ ? "maps received" : "no maps"; }
  std::string Closed() const { return form == nullptr ? "window closed" : "window still open"; }
  bool HasWindow() const { return form != nullptr; }
  void SaveScreen(const QString& name) { test::SaveScreen(*form, name); }

  // The command run and measured, after its set-up.
  TFigures Run(const TCommand& command, const QString& shot = {}) {
    TFigures figures;
    const std::size_t shown = dialogs_.CallCount();
    notes_.clear();
    TProgressWatch progress(form->findChild<QProgressBar*>("ProgressBar"), shot.isEmpty() ? shot : shot + " progress.png");
    TSilenceWatch silence;
    const Clock::time_point start = Clock::now();
    silence.Start();
    command.Act(*this);
    figures.ProgressPaints = progress.Stop();
    Settle(0);
    figures.Silence = silence.Stop();
    figures.Seconds = Seconds(Clock::now() - start);
    if (command.Alters && HasWindow() && ObjectsIn(Document()) != opened_) {
      whole_ = false;
      ++edits_;
    }
    figures.Effect = command.Effect(*this);
    if (dialogs_.CallCount() > shown) figures.Message = dialogs_.Calls().back().text;
    figures.Message = notes_ + figures.Message;
    return figures;
  }

  // Waits (outside any measure) for the calculation a command started.
  void Calm() {
    if (!HasWindow()) return;
    WaitUntil([this] { return CalculationQuiet(); }, 30);
    Settle();
  }

private:
  // A selected object shown in the 3D view, or null.
  TZeControl3D* ReferenceObject() {
    const QRect sight = Viewport().rect().adjusted(20, 20, -80, -40);
    for (int i = 0; i < Selected(); ++i) {
      TZeControl3D* object = Document().SelectedObjList().At(i);
      if (GraphicalObjectOf(*object) == nullptr) continue;
      const TPoint3D at = Viewport().WorldToScreen(Place(object));
      if (sight.contains(static_cast<int>(at.X), static_cast<int>(at.Y))) return object;
    }
    return nullptr;
  }
  // The middle of what the 3D view shows of it.
  static TPoint3D Place(TZeControl3D* object) {
    const TControl3D* shown = object != nullptr ? GraphicalObjectOf(*object) : nullptr;
    return shown != nullptr ? shown->GlobalBounds().CenterPoint() : TPoint3D{};
  }

  const TRepeatedKind& kind_;
  fs::path file_;
  int64_t opened_ = 0;
  bool whole_ = true;
  bool cabinetsOff_ = false;
  bool rendered_ = false;
  int edits_ = 0;                            // of the objects: opens and additions or removals
  std::pair<int, int> allSelected_{-1, -1};  // the selection and the edits at the last Select All
  int layer_ = 0;                            // to move the selection to
  TZeControl3D* reference_ = nullptr;
  TPoint3D before_{};
  std::string notes_;
};

using B = TCommandBench;

void Nothing(B&) {}
std::string SelectionOf(B& b) { return b.Selection(); }

// A command that runs one action on what is set up.
TCommand ActionCommand(const char* name, const char* action, std::function<void(B&)> setUp,
                       std::function<std::string(B&)> effect = SelectionOf) {
  return {name, std::move(setUp), [action](B& b) { b.Trigger(action); }, std::move(effect)};
}

// A selecting command, from an empty selection.
TCommand Selecting(const char* name, const char* action) {
  return ActionCommand(name, action, [](B& b) { b.SelectNone(); });
}

std::vector<TCommand> MakeCommands() {
  const auto all = [](B& b) { b.SelectAll(); };
  const auto editable = [](B& b) { b.Editable(); };
  const auto moved = [](B& b) { return b.Moved(); };
  const auto objects = [](B& b) { return b.Objects(); };
  const auto cabinetsOn = [](B& b) { return b.CabinetsOn(); };
  return {
      Selecting("Select All", "SelectAllAction"),
      Selecting("Select All venue Objects", "SelectVenueAction"),
      Selecting("Select Surfaces", "SelectZonesAction"),
      Selecting("Select Ornaments", "SelectOrnasAction"),
      Selecting("Select Line Arrays", "SelectLineArrayAction"),
      Selecting("Select All Cabinets", "SelectAllCabsAction"),
      Selecting("Select Single Cabinets", "SelectSingleCabsAction"),
      Selecting("Select Objects in current Layer", "SelectInLayerAction"),
      Selecting("Select Hidden Objects", "SelectAllHiddenAction"),
      ActionCommand("Select Locked Objects", "SelectAllLockedAction",
                    [](B& b) {
                      b.AllLocked();
                      b.SelectNone();
                    }),
      {"empty the selection (click)", all, [](B& b) { b.SelectNone(); }, SelectionOf},
      ActionCommand("Lock", "LockSelAction",
                    [](B& b) {
                      b.Unlocked();
                      b.SelectAll();
                    }),
      ActionCommand("Unlock", "UnlockSelAction", [](B& b) { b.AllLocked(); }),
      ActionCommand("Lock All Surfaces", "LockAllZonesAction", [](B& b) { b.Unlocked(); }),
      ActionCommand("Unlock All", "UnlockAllAction", [](B& b) { b.AllLocked(); }),
      {"Change Selection to Layer",
       [](B& b) {
         b.Editable();
         b.LayerToMoveTo();
       },
       [](B& b) { b.MoveToLayer(); }, [](B& b) { return b.InLayer(); }},
      // The arrows move the selection in a 2D view (in the 3D view they turn it).
      {"Left arrow key", [](B& b) { b.Editable("TopViewAction"); }, [](B& b) { b.Key(Qt::Key_Left); }, moved},
      {"drag in the 3D view", editable, [](B& b) { b.DragSelection(); }, moved},
      {"Move / Rotate (rotation)", editable,
       [](B& b) {
         b.Trigger("ApplyOfssetAction");
         b.Offsets("0", "0", "10");
       },
       moved},
      ActionCommand("Disable Selected Cabinets", "OffCabinetsAction", all, cabinetsOn),
      ActionCommand(
          "Enable Selected Cabinets", "OnCabinetsAction",
          [](B& b) {
            b.SelectAll();
            b.CabinetsOff();
          },
          cabinetsOn),
      {"Render", Nothing, [](B& b) { b.Render(); }, [](B& b) { return b.Rendered(); }},
      ActionCommand("Clear Mapping Colors", "ClearMappingColorsAction", Nothing),
      {"Save As", Nothing, [](B& b) { b.SaveAs(); }, [](B& b) { return b.Saved(); }},
      // Every object comes back in the locked list, however it was locked.
      {"File > Open (all locked)", [](B& b) { b.LockedSaved(); }, [](B& b) { b.OpenSaved(); }, SelectionOf, true,
       kOpenTarget},
      ActionCommand("Copy", "CopyAction", all,
                    [](B& b) { return std::to_string(b.Document().CopyObjList().Count()) + " copied"; }),
      {"Paste",
       [](B& b) {
         b.SelectAll();
         b.Copied();
       },
       [](B& b) { b.Paste(); }, objects, true},
      {"Duplicate with Offset", editable,
       [](B& b) {
         b.Trigger("DuplicateOffsetAction");
         b.Offsets("0", "2", "0");
       },
       objects, true},
      {"Delete", editable, [](B& b) { b.Delete(); }, objects, true},
      {"File > New",
       [](B& b) {
         b.Whole();
         b.SelectAll();
       },
       [](B& b) { b.Trigger("NewProjectAction"); }, objects, true},
      {"File > Exit",
       [](B& b) {
         b.Whole();
         b.SelectAll();
       },
       [](B& b) { b.Exit(); }, [](B& b) { return b.Closed(); }, true},
  };
}

const std::vector<TCommand>& Commands() {
  static const std::vector<TCommand> commands = MakeCommands();
  return commands;
}

// LUMIRA_COMMAND_BENCH_COMMANDS, when set, names the commands to run,
// separated by commas; the indices of Commands() chosen, in order.
std::vector<int> ChosenCommands() {
  const std::optional<std::string> listed = kChoice.Variable("COMMANDS");
  std::vector<std::string> names;
  if (listed) {
    std::istringstream words(*listed);
    for (std::string name; std::getline(words, name, ',');) {
      name.erase(0, name.find_first_not_of(' '));
      name.erase(name.find_last_not_of(' ') + 1);
      names.push_back(name);
    }
  }
  std::vector<int> chosen;
  for (int i = 0; i < static_cast<int>(Commands().size()); ++i) {
    if (!listed || std::find(names.begin(), names.end(), Commands()[i].Name) != names.end()) chosen.push_back(i);
  }
  return chosen;
}

// --- one row, in a process of its own --------------------------------------------------------
//
// The process tells the table what it is doing, one line each, so that the
// table knows which command passed the limit:
//   BENCH OPEN                           the row's project written and opened
//   BENCH OPENED <s> <n> <built>         the open's time, the objects added, all built
//   BENCH SETUP <i>                      command i's set-up
//   BENCH RUN <i>                        command i itself
//   BENCH DONE <i> <s> <silence> <paints>|<effect>|<message>
//   BENCH END

constexpr std::string_view kMark = "BENCH ";

void Say(const std::string& line) { std::printf("%s%s\n", std::string(kMark).c_str(), line.c_str()); }

// One line of its own: a message of several lines is joined.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '|', '/');
  return text;
}

// The pictures' name for a command on a row, or empty when none are wanted.
QString ShotName(const TRepeatedKind& kind, int n, const TCommand& command) {
  if (!test::ScreenshotsWanted()) return {};
  QString name = QString::fromStdString(kind.Name + " " + std::to_string(n) + " " + command.Name);
  for (QChar& c : name)
    if (!c.isLetterOrNumber() && c != ' ' && c != '-') c = '_';
  return name;
}

// The row `spec` ("n|first|kind"; n kLargest for the largest project
// allowed): the template with n objects of the kind added, opened, and the
// commands chosen run from the first-th on. False when it could not run or
// not every object was built.
bool RunOwnRow(const std::string& spec) {
  std::istringstream fields(spec);
  std::string n, first, name;
  std::getline(fields, n, '|');
  std::getline(fields, first, '|');
  std::getline(fields, name);
  const TRepeatedKind* kind = CommandKindNamed(name);
  if (kind == nullptr) return false;
  TCommandBench bench(*kind);
  if (!bench.Start()) return false;
  const std::optional<TBenchWindow::TRowProject> project = bench.WriteRowProject(*kind, std::atoi(n.c_str()));
  if (!project) return false;
  Say("OPEN");
  const Clock::time_point start = Clock::now();
  const int objects = bench.Open(project->File);
  const bool built = objects == project->InTemplate + project->N;
  char line[128];
  std::snprintf(line, sizeof line, "OPENED %.3f %d %d", Seconds(Clock::now() - start), project->N, built ? 1 : 0);
  Say(line);
  if (!built) return false;
  for (const int i : ChosenCommands()) {
    if (i < std::atoi(first.c_str()) || !bench.HasWindow()) continue;
    const TCommand& command = Commands()[static_cast<std::size_t>(i)];
    Say("SETUP " + std::to_string(i));
    command.SetUp(bench);
    Settle();
    Say("RUN " + std::to_string(i));
    const QString shot = ShotName(*kind, project->N, command);
    const TFigures f = bench.Run(command, shot);
    if (!shot.isEmpty() && bench.HasWindow()) bench.SaveScreen(shot + " after.png");
    std::snprintf(line, sizeof line, "DONE %d %.3f %.3f %d|", i, f.Seconds, f.Silence, f.ProgressPaints);
    Say(line + OneLine(f.Effect) + "|" + OneLine(f.Message));
    bench.Calm();
  }
  fs::remove(project->File);
  Say("END");
  return true;
}

// --- the rows, each run and stopped from here --------------------------------------------------

// The limits, in seconds, of a command and of the open or a set-up.
double CommandLimit() { return kChoice.Seconds("LIMIT", 60); }
double SetUpLimit() { return kChoice.Seconds("SETUP_LIMIT", 300); }

// A command's outcome in one row.
struct TOutcome {
  std::optional<TFigures> Figures;  // none: stopped or failed
  std::string Why;                  // why there are none
  bool Stopped = false;             // at the limit, in the command itself
};

// One line of a row's process, read.
struct TSaid {
  std::string Word;
  int Index = -1;
  std::string Rest;
};

std::optional<TSaid> Heard(const std::string& line) {
  if (!line.starts_with(kMark)) return std::nullopt;
  std::istringstream words(line.substr(kMark.size()));
  TSaid said;
  words >> said.Word;
  if (said.Word == "SETUP" || said.Word == "RUN" || said.Word == "DONE") words >> said.Index;
  std::getline(words, said.Rest);
  return said;
}

std::optional<TFigures> ParseFigures(const std::string& rest) {
  TFigures f;
  if (std::sscanf(rest.c_str(), "%lf %lf %d", &f.Seconds, &f.Silence, &f.ProgressPaints) != 3) return std::nullopt;
  const std::size_t bar = rest.find('|');
  const std::size_t second = rest.find('|', bar + 1);
  if (bar == std::string::npos || second == std::string::npos) return std::nullopt;
  f.Effect = rest.substr(bar + 1, second - bar - 1);
  f.Message = rest.substr(second + 1);
  return f;
}

std::string Size(int n) { return n == kLargest ? "bound" : std::to_string(n); }

void PrintOutcome(const TRepeatedKind& kind, const std::string& n, const TCommand& command, const TOutcome& outcome) {
  std::printf("  %-22s %6s | %-31s | ", kind.Name.c_str(), n.c_str(), command.Name);
  if (!outcome.Figures) {
    std::printf("%s\n", outcome.Why.c_str());
    return;
  }
  const TFigures& f = *outcome.Figures;
  std::printf("%8.3f s | %6.2f s | %5d | %s%s%s\n", f.Seconds, f.Silence, f.ProgressPaints, f.Effect.c_str(),
              f.Message.empty() ? "" : " | ", f.Message.c_str());
}

// The row of n objects of `kind`: each command chosen, in processes that
// go on after a command stopped at the limit or failed. `built`: every
// open built every object.
std::map<int, TOutcome> RunRow(const TRepeatedKind& kind, int n, bool& built) {
  const std::vector<int> chosen = ChosenCommands();
  const double limit = CommandLimit();
  const double setUpLimit = SetUpLimit();
  const auto after = [&chosen](int index) {
    return static_cast<std::size_t>(std::find(chosen.begin(), chosen.end(), index) - chosen.begin()) + 1;
  };
  std::map<int, TOutcome> outcomes;
  std::string size = Size(n);
  const auto mark = [&](int index, const std::string& why) {
    outcomes[index].Why = why;
    PrintOutcome(kind, size, Commands()[static_cast<std::size_t>(index)], outcomes[index]);
  };
  built = true;
  for (std::size_t next = 0; next < chosen.size();) {
    const std::size_t first = next;
    TRowProcess process("CommandBench.Figures", kRowVariable,
                        std::to_string(n) + "|" + std::to_string(chosen[next]) + "|" + kind.Name);
    Clock::time_point deadline = Deadline(setUpLimit);
    int current = -1;
    bool opened = false, inSetUp = false, ended = false;
    while (const std::optional<std::string> line = process.NextLine(deadline)) {
      const std::optional<TSaid> said = Heard(*line);
      if (!said) continue;
      if (said->Word == "OPENED") {
        double seconds = 0;
        int added = 0, done = 0;
        std::sscanf(said->Rest.c_str(), "%lf %d %d", &seconds, &added, &done);
        size = std::to_string(added);
        opened = true;
        built = built && done != 0;
        std::printf("  %-22s %6s | %-31s | %8.3f s |%s\n", kind.Name.c_str(), size.c_str(), "(File > Open)", seconds,
                    done != 0 ? "" : " NOT ALL BUILT");
      } else if (said->Word == "SETUP" || said->Word == "RUN") {
        current = said->Index;
        inSetUp = said->Word == "SETUP";
        deadline = Deadline(inSetUp ? setUpLimit : limit);
      } else if (said->Word == "DONE") {
        TOutcome& outcome = outcomes[said->Index];
        outcome.Figures = ParseFigures(said->Rest);
        if (!outcome.Figures) outcome.Why = "FAILED (no figures)";
        PrintOutcome(kind, size, Commands()[static_cast<std::size_t>(said->Index)], outcome);
        current = -1;
        next = after(said->Index);
      } else if (said->Word == "END") {
        ended = true;
      }
    }
    if (ended) break;
    const std::string why = process.Late() ? "STOPPED at the limit" : "FAILED (its process ended)";
    if (current >= 0) {
      outcomes[current].Stopped = process.Late() && !inSetUp;
      mark(current, why + (inSetUp ? " in its set-up" : ""));
      next = after(current);
    } else if (!opened) {
      // The open did not end: no command of the row is reached.
      std::printf("  %-22s %6s | %s in the open\n", kind.Name.c_str(), size.c_str(), why.c_str());
      built = built && process.Late();
      for (; next < chosen.size(); ++next) outcomes[chosen[next]].Why = why + " in the open";
    } else if (next == first) {
      mark(chosen[next++], why + " before it");
    }
  }
  return outcomes;
}

// --- the summary -------------------------------------------------------------------------------

constexpr double kProgressAfter = 1;    // s: a command this long shows a progress
constexpr double kTenfoldJudged = 0.2;  // s: a ratio of shorter times is timer noise

// A part of a command's summary line, and whether it met its target
// (none: nothing to judge).
struct TJudged {
  std::string Text;
  std::optional<bool> Met;
};

// The ratio of the times of a command on `small` and 10x `large` objects.
TJudged Tenfold(const TOutcome& small, const TOutcome& large, double limit) {
  char text[96];
  if (!small.Figures) return {};
  if (!large.Figures) {
    // Stopped at the limit: the ratio is over what the limit allowed.
    if (!large.Stopped) return {};
    std::snprintf(text, sizeof text, "10x over %.1fx (stopped) MISSED", limit / std::max(small.Figures->Seconds, 1e-3));
    return {text, false};
  }
  const double ratio = large.Figures->Seconds / std::max(small.Figures->Seconds, 1e-6);
  if (large.Figures->Seconds < kTenfoldJudged) {
    std::snprintf(text, sizeof text, "10x %.1fx (too short to judge)", ratio);
    return {text, std::nullopt};
  }
  std::snprintf(text, sizeof text, "10x %.1fx %s", ratio, Mark(ratio <= kTenfoldTarget));
  return {text, ratio <= kTenfoldTarget};
}

// A command's targets at the bound.
TJudged AtTheBound(const TOutcome& outcome, double target) {
  if (!outcome.Figures) return {"at the bound: " + (outcome.Why.empty() ? "not run" : outcome.Why), false};
  const TFigures& f = *outcome.Figures;
  const bool progress = f.Seconds <= kProgressAfter || f.ProgressPaints > 0;
  char text[160];
  std::snprintf(text, sizeof text, "at the bound: %.2f s %s, silence %.2f s %s, progress %s", f.Seconds,
                Mark(f.Seconds <= target), f.Silence, Mark(f.Silence < kSilenceTarget),
                f.Seconds <= kProgressAfter ? "not needed"
                : progress                  ? "shown"
                                            : "MISSED");
  return {text, f.Seconds <= target && f.Silence < kSilenceTarget && progress};
}

// The kind's line for one command: its 10x ratios, and at the bound its
// targets. `rows` follow `counts`.
void PrintSummary(const TRepeatedKind& kind, const TCommand& command, int index, const std::vector<int>& counts,
                  const std::vector<std::map<int, TOutcome>>& rows, double limit) {
  const auto outcome = [&](std::size_t row) {
    const auto found = rows[row].find(index);
    return found != rows[row].end() ? found->second : TOutcome{};
  };
  std::vector<TJudged> parts;
  for (std::size_t i = 0; i + 1 < counts.size(); ++i) {
    if (counts[i] > 0 && counts[i + 1] == 10 * counts[i]) parts.push_back(Tenfold(outcome(i), outcome(i + 1), limit));
  }
  const auto largest = std::find(counts.begin(), counts.end(), kLargest);
  if (largest != counts.end()) parts.push_back(AtTheBound(outcome(static_cast<std::size_t>(largest - counts.begin())), command.Target));
  std::string line;
  std::optional<bool> met;
  for (const TJudged& part : parts) {
    if (part.Text.empty()) continue;
    line += (line.empty() ? "" : "; ") + part.Text;
    if (part.Met) met = met.value_or(true) && *part.Met;
  }
  if (line.empty()) return;
  std::printf("  %-22s | %-31s | %s => %s\n", kind.Name.c_str(), command.Name, line.c_str(),
              met ? Mark(*met) : "nothing to judge");
}

int RunBench() {
  std::printf(
      "The window's commands on the Demo Hall template with n objects of one kind added (or of a mix),\n"
      "opened by File > Open; each on a selection of everything where it acts on one. Each row in a\n"
      "process of its own, a command stopped after %.0f s (its set-up, outside the measure, after %.0f s).\n"
      "A project may hold %lld objects. silence: the event loop's longest during the command; paints:\n"
      "of the status bar's progress moved, during it; then what the command did.\n",
      CommandLimit(), SetUpLimit(), static_cast<long long>(kMostObjects));
  std::printf("  %-22s %6s | %-31s | %10s | %8s | %5s | %s\n", "kind", "n", "command", "time", "silence", "paint",
              "what it did");
  int faults = 0;
  for (const TRepeatedKind& kind : Kinds()) {
    if (!kChoice.Chosen(kind.Name)) continue;
    std::vector<int> counts = kChoice.Counts();
    // A kind bounded lower than a project runs up to its bound only.
    std::erase_if(counts, [&kind](int n) { return kind.Largest > 0 && n > kind.Largest; });
    std::vector<std::map<int, TOutcome>> rows;
    for (const int n : counts) {
      bool built = true;
      rows.push_back(RunRow(kind, n, built));
      faults += built ? 0 : 1;
    }
    std::printf("\n");
    for (const int i : ChosenCommands()) {
      PrintSummary(kind, Commands()[static_cast<std::size_t>(i)], i, counts, rows, CommandLimit());
    }
    std::printf("\n");
  }
  return faults;
}

TEST(CommandBench, Figures) { RunTableOrRow(kRowVariable, RunOwnRow, RunBench); }

}  // namespace
}  // namespace lumira::bench
