// A project at the bound in a real window: every command of the window,
// each action of its menus and pop-ups and each of its buttons, run as a
// user goes on with it, adds nothing past the bound, and each that would
// add says the count and the bound. The commands are found in the window,
// not listed by hand, so a new way of adding cannot be left out.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/duplication_form.h"
#include "dialogs/measure_forms/floating_panel_window.h"
#include "dialogs/texture_pick_form.h"
#include "dialogs/venue_pages/venue_tab_control.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/viewport_input.h"
#include "clusters/clusters.h"
#include "layers/layer_operations.h"
#include "measure/microphones.h"
#include "measure/overlay_files.h"
#include "measure/overlays.h"
#include "model/generic_dsp_process.h"
#include "model/ornament.h"
#include "platform/file_dialogs.h"
#include "projectio/project_commands.h"
#include "projectio/venue_records.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/widget_input.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/placement_tools.h"

namespace lumira {
namespace {

using test::DemoWindowTest;

constexpr std::string_view kBoundWords = " objects are more than the 12000 a project may hold";

// The open dialog of each kind of file that adds objects gives that file;
// every other dialog is cancelled.
class TAddingFileDialogs final : public TFileDialogService {
public:
  void Offer(const std::string& filter, const std::filesystem::path& file) { files_[filter] = file.string(); }
  TFileDialogResult ShowOpenDialog(const TOpenDialogRequest& request) override {
    const auto offered = files_.find(request.Filter);
    if (offered == files_.end()) return {};
    return {true, {offered->second}, request.FilterIndex};
  }
  TFileDialogResult ShowSaveDialog(const TSaveDialogRequest&) override { return {}; }

private:
  std::map<std::string, std::string> files_;
};

// The library picker's first entry, clicked; `confirm`: and OK pressed
// (the ornaments' palette takes the click alone: it starts a placement).
void PickFirst(TTexturePickForm& picker, bool confirm) {
  QListWidget& list = picker.LibListView();
  if (list.count() > 0) {
    list.setCurrentRow(0);
    emit list.itemClicked(list.item(0));
  }
  if (confirm) picker.OkButton().click();
}

// The first enabled choice of a menu, its submenus' first choices taken.
QAction* FirstChoice(const QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isEnabled() || !action->isVisible()) continue;
    if (action->menu() == nullptr) return action;
    if (QAction* leaf = FirstChoice(*action->menu())) return leaf;
  }
  return nullptr;
}

// A pop-up menu open: its first choice, taken as a click takes it (the
// menu closes first).
void ChooseInPopup() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return;
  QAction* choice = FirstChoice(*menu);
  menu->hide();
  if (choice != nullptr) choice->trigger();
}

// The modal windows that open while a command runs, answered as a user
// who goes on: OK, the library picker's first entry, a pop-up menu's
// first choice.
class TModalAnswers {
public:
  void During(const std::function<void()>& command) {
    armed_ = true;
    Arm();
    command();
    armed_ = false;
  }

private:
  void Arm() {
    QTimer::singleShot(0, &guard_, [this] { Answer(); });
  }
  void Answer() {
    if (!armed_) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* picker = qobject_cast<TTexturePickForm*>(modal)) {
      PickFirst(*picker, true);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->accept();
    } else {
      ChooseInPopup();
    }
    Arm();
  }

  QObject guard_;
  bool armed_ = false;
};

// A command of the window: an action of a menu or pop-up, or a button.
struct TCommand {
  std::string kind;  // its object name, or its caption when it has none
  std::string name;  // its kind in its place, numbered when repeated there
  QObject* object = nullptr;
};

std::vector<std::string> NamesOf(const std::vector<TCommand>& commands) {
  std::vector<std::string> names;
  for (const TCommand& command : commands) names.push_back(command.name);
  return names;
}

// The names only in `now` and those only in `before`.
std::string Difference(const std::vector<std::string>& now, const std::vector<std::string>& before) {
  std::string text;
  for (const std::string& name : now) {
    if (std::find(before.begin(), before.end(), name) == before.end()) text += " new: " + name;
  }
  for (const std::string& name : before) {
    if (std::find(now.begin(), now.end(), name) == now.end()) text += " gone: " + name;
  }
  return text;
}

// Where a command sits: its `depth` nearest named holders, without the
// numbers that rows take from their objects.
std::string PlaceOf(const QObject& object, int depth) {
  static const QRegularExpression number("[0-9]+$");
  std::string place;
  int holders = 0;
  for (const QObject* holder = object.parent(); holder != nullptr && holders < depth; holder = holder->parent()) {
    QString name = holder->objectName();
    if (name.isEmpty() || name.startsWith("qt_")) continue;
    place += (holders++ == 0 ? "" : "/") + name.remove(number).toStdString();
  }
  return place;
}

// Every command of the window and its floating panels, in the order of
// their names. A dialog's buttons answer the command that opened it, and
// a button that shows an action or a menu is walked as that action or
// the menu's items.
std::vector<TCommand> CommandsOf(QWidget& window) {
  std::vector<QWidget*> roots{&window};
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<TFloatingPanelWindow*>(top) != nullptr) roots.push_back(top);
  }
  std::vector<TCommand> commands;
  std::map<std::string, int> seen;
  // A button's kind names its holder: two panels may have buttons of one name.
  const auto add = [&](QObject& object, const QString& caption, bool button) {
    const std::string named = (object.objectName().isEmpty() ? caption : object.objectName()).toStdString();
    const std::string kind = button ? "button " + named + " in " + PlaceOf(object, 1) : named;
    const std::string placed = (button ? "button " : "") + named + " in " + PlaceOf(object, 3);
    const int n = seen[placed]++;
    commands.push_back({kind, n > 0 ? placed + " #" + std::to_string(n + 1) : placed, &object});
  };
  for (QWidget* root : roots) {
    for (QAction* action : root->findChildren<QAction*>()) {
      if (!action->isSeparator() && action->menu() == nullptr) add(*action, action->text(), false);
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
      if (qobject_cast<QDialog*>(button->window()) != nullptr) continue;
      const auto* tool = qobject_cast<QToolButton*>(button);
      const auto* push = qobject_cast<QPushButton*>(button);
      if ((tool != nullptr && (tool->defaultAction() != nullptr || tool->menu() != nullptr)) ||
          (push != nullptr && push->menu() != nullptr)) {
        continue;
      }
      add(*button, button->text(), true);
    }
  }
  std::sort(commands.begin(), commands.end(), [](const TCommand& a, const TCommand& b) { return a.name < b.name; });
  return commands;
}

class BoundWindowTest : public DemoWindowTest {
protected:
  // A project of every kind of object, each selected and copied (a
  // microphone with a curve kept as an overlay, a DSP process and a layer
  // of its own too), filled up to the bound with bare ornaments of the
  // model alone: no editor, row or mesh of the window follows them, so the
  // fill is quick. It is a template, so a save asks for a name.
  void FillToTheBound() {
    TProjectDocument& document = form->Document();
    document.SetIsProjectModified(false);
    ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(every_));
    form->Selection().SelectAllAction();
    form->Actions().Find("CopyAction")->trigger();
    real_ = document.SelectedObjList().Snapshot();
    // Each venue tab's editor, made when its page first shows, as a user
    // who visited each tab has them.
    TVenueTabControl& venueTabs = form->Zones().TabControl();
    for (int i = 0; i < venueTabs.count(); ++i) venueTabs.Editor(i);
    // And each group's editor, made when its tab's page is first shown.
    for (TGroupTabControl* groups :
         {&form->LineArrays().LineArrayTabControl(), &form->ClusterTabs().BeamStTabControl()}) {
      for (int i = 0; i < groups->count(); ++i) groups->widget(i);
    }
    TAcousticProject& project = form->AcousticProject();
    // Ticked, as its row's box ticks it.
    for (const auto& process : project.DSPProcessList) {
      process->IsSelected = true;
      document.SelectedProcessList().Add(process.get());
    }
    while (ObjectsIn(document) < kMostObjects) project.AddOrnament(bare_, {0, 0, 0}, {0, 0, 0}, false);
    document.SetIsProjectModified(true);
    FlushDeletes();
  }
  // Rows and frames of objects gone are deleted once the event loop runs:
  // until then they are nobody's commands.
  static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // The project as FillToTheBound left it.
  bool AtTheBound() const {
    const TProjectDocument& document = form->Document();
    return ObjectsIn(document) == kMostObjects && document.SelectedObjList().Snapshot() == real_ &&
           document.CopyObjList().Snapshot() == real_ &&
           document.SelectedProcessList().Count() == form->AcousticProject().NDSPProcess() && !form->isMinimized();
  }
  // The template of every kind of object, and the files of the kinds that
  // add objects offered by `files`.
  void MakeFiles(TAddingFileDialogs& files);

  // Runs the command as a user who goes on with what it opens: a question
  // answered Yes, a modal window OK, the library's first entry, a pop-up
  // menu's first choice, a window it leaves open OK, and a placement
  // clicked three times on the floor of the top view (a cabinet, a
  // microphone or an ornament placed, an outline of three points closed).
  void RunAsAUser(QObject& command);
  void FinishWhatItOpened(const std::vector<QDialog*>& shownBefore);
  void ClickThreePointsOnTheFloor();

  std::filesystem::path every_;
  std::shared_ptr<TOrnaModel> bare_;
  std::vector<TZeControl3D*> real_;
  TModalAnswers answers_;
};

void BoundWindowTest::MakeFiles(TAddingFileDialogs& files) {
  TProjectCommands& commands = form->ProjectFiles().Commands();
  ASSERT_TRUE(commands.OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
  TAcousticProject& project = form->AcousticProject();
  const auto documents = home_.Base().documents;
  std::filesystem::create_directories(documents);
  const auto venue = documents / "Hall.venue";
  ASSERT_TRUE(ExportVenue(project, form->Identity().SoftwareName, {1, 4, 0, 0}, venue));
  TZeLayer& stage = form->LayerPanel().Operations().AddLayer();
  form->LayerPanel().AddInterfaceToLayer(stage);
  form->Actions().Find("AddDSPProcessAction")->trigger();
  TNewMic mic;
  mic.Position = {2, -1.2f, 6};
  ASSERT_NE(form->VenueObjects().Microphones().CreateMeasurePoint(mic), nullptr);
  const std::vector<double> mag(1001, 90.0), phase(1001, 0.0);
  TOverlay* overlay = form->VenueObjects().Overlays().AddOverlay(mag, phase, 0xFF00FF00u, false, "Kept", true, false);
  ASSERT_NE(overlay, nullptr);
  const auto overlays = documents / "Kept.overlay";
  ASSERT_TRUE(form->VenueObjects().OverlayFiles().ExportOverlays(overlays.string(), std::vector<TOverlay*>{overlay}));
  test::InsertOneGroupOfEachKind(*form);
  ASSERT_FALSE(HasFailure());
  every_ = form->Folders().TemplatesPath() / "Every Kind.L3DPrj";
  ASSERT_TRUE(commands.SaveTo(every_));
  files.Offer(form->Identity().VenueFileFilter, venue);
  files.Offer(form->Identity().SoundSystemFileFilter, form->Folders().SoundSystemsPath() / "Demo LR Line.system");
  files.Offer(form->Identity().OverlayFileFilter, overlays);
  bare_ = std::make_shared<TOrnaModel>(&form->PhysicalSpace(), &project);
}

void BoundWindowTest::RunAsAUser(QObject& command) {
  std::vector<QDialog*> shown;
  for (QDialog* dialog : form->findChildren<QDialog*>()) {
    if (dialog->isVisible()) shown.push_back(dialog);
  }
  answers_.During([&] {
    if (auto* action = qobject_cast<QAction*>(&command)) {
      action->trigger();
    } else if (auto* button = qobject_cast<QAbstractButton*>(&command)) {
      button->click();
    }
  });
  FinishWhatItOpened(shown);
}

void BoundWindowTest::FinishWhatItOpened(const std::vector<QDialog*>& shownBefore) {
  QCoreApplication::processEvents();
  ChooseInPopup();
  std::vector<QDialog*> opened;
  for (QDialog* dialog : form->findChildren<QDialog*>()) {
    if (!dialog->isVisible() || std::find(shownBefore.begin(), shownBefore.end(), dialog) != shownBefore.end()) {
      continue;
    }
    opened.push_back(dialog);
    if (auto* picker = qobject_cast<TTexturePickForm*>(dialog)) {
      PickFirst(*picker, false);
      continue;
    }
    // The offsets window keeps what was typed last: a metre along X.
    if (auto* offsets = dynamic_cast<TDuplicationForm*>(dialog)) offsets->Edit(TOffsetEdit::XCabOffset).setText("1");
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == "OK" && button->isVisible()) {
        button->click();
        break;
      }
    }
  }
  if (form->ViewportInput().Placement().IsInsertigInViewPort3D()) ClickThreePointsOnTheFloor();
  for (QDialog* dialog : opened) dialog->close();
  // A panel taken out into its own window goes home.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<TFloatingPanelWindow*>(top) != nullptr && top->isVisible()) top->close();
  }
  form->EndPlacementAndToolWindows();
  if (form->isMinimized()) form->showNormal();
  FlushDeletes();
}

void BoundWindowTest::ClickThreePointsOnTheFloor() {
  form->Actions().Find("TopViewAction")->trigger();
  TViewport3D& viewport = form->Viewport3D1();
  const QPointF centre = viewport.rect().center();
  for (const QPointF step : {QPointF(0, 0), QPointF(80, 0), QPointF(80, 80)}) {
    test::SendMouse(viewport, QEvent::MouseMove, centre + step, Qt::NoButton, Qt::NoButton);
    test::LeftClick(viewport, centre + step);
  }
}

// Every command runs on the project at the bound; one that changed it or
// the window's commands (a row more or less) runs on a new fill, so each
// finds what it acts on: the selection, the copies, a microphone, a ticked
// process.
TEST_F(BoundWindowTest, AProjectAtTheBoundRefusesEveryAdditionOfTheWindow) {
  TAddingFileDialogs files;
  const TScopedFileDialogs scope(files);
  MakeFiles(files);
  FillToTheBound();
  const std::vector<std::string> names = NamesOf(CommandsOf(*form));
  dialogs_.SetDefaultAnswer(TModalResult::mrYes);
  // By the commands' names without their numbers: each of a name's
  // commands (a model in each model menu) said it.
  std::map<std::string, int> walked, refused;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::vector<TCommand> commands = CommandsOf(*form);
    if (!AtTheBound() || NamesOf(commands) != names) {
      FillToTheBound();
      commands = CommandsOf(*form);
      ASSERT_EQ(Difference(NamesOf(commands), names), "") << "after " << (i > 0 ? names[i - 1] : "the fill");
    }
    const TCommand& command = commands[i];
    const std::size_t said = dialogs_.CallCount();
    RunAsAUser(*command.object);
    ASSERT_TRUE(form->isVisible()) << command.name;
    EXPECT_LE(ObjectsIn(form->Document()), kMostObjects) << command.name << " added past the bound";
    ++walked[command.kind];
    const std::vector<TDialogCall> calls = dialogs_.Calls();
    const auto bound = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(said), calls.end(),
                                    [](const TDialogCall& call) { return call.text.ends_with(kBoundWords); });
    if (bound == calls.end()) continue;
    EXPECT_GT(std::stoll(bound->text), kMostObjects) << command.name << ": " << bound->text;
    ++refused[command.kind];
  }
  dialogs_.SetDefaultAnswer(std::nullopt);
  // The commands that add objects: each is refused with the count and the bound.
  const std::set<std::string> adding = {
      // Files brought in.
      "ImportVenueAction", "OpenFileSoundSystemAction", "OpenLibSoundSystemAction", "ImportOverlayAction",
      "button ImportOVL in OverlaysLayout",
      // Copies.
      "PasteAction", "DuplicateOffsetAction", "DuplicateSymXAction", "DuplicateSymYAction", "DuplicateArraySymYB",
      "DupMeasurePointAction", "button CornerButton1 in LayoutCabinetMenu", "DuplicateDSPProcessAction",
      // Sources: a model of a model menu placed, arrays, clusters, columns.
      "AddCabinetAction", "AddCabinetMenuItem", "LD-L10", "LD-P12", "LD-S18", "LD-V8", "AddLineArrayAction",
      "ArrayAddAnotherCabinetAction", "button EditArrayCabB in ArrayPanel", "AddClusterMenuItem",
      "AddCabClusterMenuItem", "button NewClusterB in LineArrayMenuLayout",
      "button OpenLibSystemB in LineArrayMenuLayout", "AddBeamSteeringAction",
      // The venue: zones, ornaments, microphones, a microphone's curve kept.
      "AddZoneMenuItem", "DrawSurfaceAction", "button AddSurfaceButton in ZonesMenuLayout",
      "button AddTrapeziumButton in ZonesMenuLayout", "button DrawSurfaceButton in ZonesMenuLayout",
      "button AddPictureButton in ZonesMenuLayout", "OpenLibOrnamentAction", "AddMeasurePointAction",
      "button AddMicButton in LayoutCabinetMenu", "button CaptureCurveB in BackRectangle",
      // Layers and DSP processes.
      "AddLayerAction", "CreateAndAssignLayerAction", "AddDSPProcessAction", "AddDSPProcessActionItem",
      "CreateAndAssigNewDSPProcessAction", "PerCabinetProcessItem", "Group2ProcessItem", "Group3ProcessItem",
      "Group4ProcessItem"};
  for (const auto& [kind, count] : walked) {
    EXPECT_EQ(refused[kind], adding.contains(kind) ? count : 0) << kind << " (" << count << " walked)";
  }
  for (const std::string& kind : adding) EXPECT_TRUE(walked.contains(kind)) << kind << " not found";
}

}  // namespace
}  // namespace lumira
