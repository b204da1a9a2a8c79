/*
 * Wires the main window's Line Arrays tab to TLineArrays. The constructor sets the two materials,
 * builds the arrays and the auto-splay on them, makes the wizard and mechanics windows, lays out
 * the page, then binds the commands. That order matters, since each step uses what the one before
 * made. As ILineArrayHost it answers the arrays' requests through the parts it was lent. File
 * loads go through InsertFromFile per array, then ArraysLoaded once.
 */
#include "mainwindow/window/main_arrays.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "document/host_services.h"
#include "arrays/line_array_presenter.h"
#include "document/project_document.h"
#include "editing/scoped_value.h"
#include "editors/array/line_array_config_frame.h"
#include "editors/kit/action_button.h"
#include "editors/mechanics/mechanical_form.h"
#include "editors/wizard/wizard_array_form.h"
#include "viewport/viewport3d.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/main_tabs.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/selection.h"

namespace lumira {
namespace {

// Shows the action's own caption and follows it through setDefaultAction.
QToolButton* CommandButton(QWidget& parent, QAction* action, const char* name) {
  auto* button = new QToolButton(&parent);
  button->setObjectName(name);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

// A button of the action under a shorter caption, which the column's width
// shows whole (the menus show the action's own): its hint, state and
// press are the action's.
QToolButton* ShortCommandButton(QWidget& parent, QAction* action, const char* name, const QString& caption) {
  auto* button = new QToolButton(&parent);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The button keeps its own caption while following the action.
  FollowAction(*button, action);
  return button;
}

void SetMaterialColors(TLightMaterialSource& material, TAlphaColor diffuse, TAlphaColor ambient) {
  material.SetDiffuse(diffuse);
  material.SetAmbient(ambient);
}

}  // namespace

TMainArrays::TMainArrays(const TEditorContext& context, TMainArraysParts parts)
    : context_(context), parts_(parts) {
  // These materials must hold their colors before TLineArrays is handed pointers to them.
  SetMaterialColors(boxMaterial_, 0xFF5A6068u, 0xFF30343Au);
  SetMaterialColors(unactiveMaterial_, 0xFF9A9A9Au, 0xFF606060u);
  arrays_ = std::make_unique<TLineArrays>(context_, parts_.Layers, parts_.Library.Library(), parts_.Viewport.Root(),
                                          TArrayMaterials{&boxMaterial_, &unactiveMaterial_},
                                          static_cast<ILineArrayHost&>(*this));
  autoSplay_ = std::make_unique<TArrayAutoSplay>(*arrays_);
  // The Qt parent is the window, which owns the wizard and the mechanics form; these members only
  // point to them.
  wizard_ = new TWizardArrayForm(context_, parts_.Library.Lookup(), parts_.Library.Library(), &boxMaterial_,
                                 &parts_.Window);
  mechanics_ = new TMechanicalForm(*arrays_, &boxMaterial_, &parts_.Window);
  BuildPage();
  // A tab change tells the arrays which object became current. With no tab, ObjectAt gives null.
  connect(tabs_, &TGroupTabControl::currentChanged, this,
          [this](int index) { arrays_->LineArrayTabChange(tabs_->ObjectAt(index)); });
  BindCommands();
  // The array actions stay off until a project's arrays are loaded.
  EnableArrayActions(false);
}

TMainArrays::~TMainArrays() = default;

// --- the tab -------------------------------------------------------------------------

void TMainArrays::BuildPage() {
  // The page and its command column are shared with the clusters, which may
  // have laid them out first: the array commands go at the top of the
  // column, the arrays' tabs into the one tab control.
  auto* column = qobject_cast<QBoxLayout*>(parts_.MenuColumn.layout());
  // No layout yet means the clusters have not laid the column out. The trailing stretch keeps the
  // buttons at the top.
  if (column == nullptr) {
    column = new QVBoxLayout(&parts_.MenuColumn);
    column->setContentsMargins(4, 4, 4, 4);
    column->addStretch(1);
  }
  TMainActions& actions = parts_.Actions;
  // Inserting at 0, 1 and 2 puts the array buttons above anything the clusters already added.
  column->insertWidget(0, CommandButton(parts_.MenuColumn, actions.Find("AddLineArrayAction"), "NewArrayB"));
  column->insertWidget(1, ShortCommandButton(parts_.MenuColumn, actions.Find("ArrayAutoSplayAction"), "AutoSplayB",
                                              QStringLiteral("AutoSplay")));
  column->insertWidget(2, CommandButton(parts_.MenuColumn, actions.Find("DuplicateArraySymYB"), "DuplicateArraySymYB"));
  tabs_ = &TGroupTabControl::On(parts_.Page, "LineArrayTabControl");
}

// --- the host of the line arrays --------------------------------------------------------

TLineArrayConfigPresenter& TMainArrays::AddEditor(TCabArray& array) {
  // The tab's presenter is built from the arrays, and the same reference is handed back to them.
  return tabs_->Add<TLineArrayConfigPresenter, TLineArrayConfigFr>(array, *arrays_);
}

void TMainArrays::ReleaseEditor(TCabArray& array) { tabs_->Release(array); }

void TMainArrays::SortTabs() { tabs_->Sort(); }

TObject* TMainArrays::ActiveTabObject() const { return tabs_->CurrentObject(); }

bool TMainArrays::RunWizard(TCabArray& array) { return wizard_->Run(array); }

void TMainArrays::ShowMechanicalInfo(TCabArray& array) {
  // The flag is set around the modal run and the view repainted on each side. The main view draws
  // without cabinet lines while the window is open and with them afterwards.
  mechanicalView_ = true;
  parts_.Viewport.Repaint();
  mechanics_->ShowModal(array);
  mechanicalView_ = false;
  parts_.Viewport.Repaint();
}

void TMainArrays::PopupChangeLayer(TCabArray& array) { parts_.Cabinets.PopupChangeLayer(&array); }

void TMainArrays::UnSelectAllObjects() { parts_.Selection.UnSelectAllObjects(); }

void TMainArrays::ArrayAutoSplay() { autoSplay_->ArrayAutoSplayActionExecute(false); }

void TMainArrays::BindMesh(TControl3D& mesh) { parts_.ObjectMouse.Bind(mesh, TMouseKind::ArrayElement); }

void TMainArrays::Repaint() { parts_.Viewport.Repaint(); }

// Developer mode is read from whether the developer tab shows.
bool TMainArrays::IsDeveloperMode() const { return parts_.Tabs.IsTabVisible(TMainTab::Developer); }

// --- commands ----------------------------------------------------------------------------

void TMainArrays::BindCommands() {
  TMainActions& actions = parts_.Actions;
  actions.SetHandler("AddLineArrayAction", [this] {
    arrays_->NewArrayFromWizard();
    // Render controls and memory figures are refreshed after an array is added.
    context_.Host.UpdateRenderControls();
    context_.Host.ShowMemoryInfo();
  });
  // The viewport's pop-up treats the array it was opened on alone.
  actions.SetHandler("ArrayAutoSplayAction", [this] { autoSplay_->ArrayAutoSplayActionExecute(popupOpen_); });
  if (QMenu* popup = parts_.Menus.Menu("PopupGlobalMenu")) {
    connect(popup, &QMenu::aboutToShow, this, [this] { popupOpen_ = true; });
    // Clearing waits for a zero-time timer, so an action picked from the menu, whose handler may
    // run after the menu hides, still sees popupOpen_ true.
    connect(popup, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, [this] { popupOpen_ = false; }); });
  }
  actions.SetHandler("ArrayAddAnotherCabinetAction", [this] {
    // With no array in edition, the command does nothing.
    if (TCabArray* array = context_.Document.ArrayInEdition()) arrays_->ArrayAddAnotherCabinet(*array);
  });
  actions.SetHandler("ShowMechanicalItem", [this] { arrays_->ShowMechanicalItemClick(); });
}

// --- arrays from files -------------------------------------------------------------------

void TMainArrays::InsertFromFile(TCabArray& array, TZeLayer& layer, bool opening) {
  // opening_ holds `opening` for this call; IsOpeningProject reports it to the arrays.
  const TScopedValue<bool> openingNow(opening_, opening);
  // The array is made the one in edition before it is inserted.
  context_.Document.SetArrayInEdition(&array);
  arrays_->InsertNewArray(array, layer, array.IsActive());
  // Warnings are checked quietly while opening a project and shown otherwise.
  if (TLineArrayConfigPresenter* editor = TLineArrays::EditorOf(array)) editor->CheckArrayWarnings(!opening);
  array.SetArrayOrigin();
  arrays_->DrawArrayObjects(array);
  // Only arrays stored as selected join the selection list.
  if (array.IsObjectSelected()) context_.Document.SelectedObjList().Add(&array);
}

void TMainArrays::ArraysLoaded() {
  arrays_->SetEventsInArrayObjects();
  for (const auto& group : context_.Project.CabArrays) {
    auto* array = dynamic_cast<TCabArray*>(group.get());
    // Groups that are not arrays, and arrays with no objects, are skipped.
    if (array == nullptr || array->NObjects() == 0) continue;
    array->RecalcMechanics();
    if (TLineArrayConfigPresenter* editor = TLineArrays::EditorOf(*array)) editor->CheckArrayWarnings(false);
  }
  EnableArrayActions(true);
  parts_.Viewport.Repaint();
}

void TMainArrays::EnableArrayActions(bool enabled) {
  // Even when asked to enable, the actions stay off while the project has no arrays.
  const bool any = enabled && context_.Project.NCabArrays() > 0;
  for (const char* name : {"ArrayAutoSplayAction", "ArrayAddAnotherCabinetAction"}) {
    if (QAction* action = parts_.Actions.Find(name)) action->setEnabled(any);
  }
}

}  // namespace lumira
