/*
 * Puts the DSP process list into the main window. It builds a header, a scrolled list whose row
 * widgets TRowsInSight creates and drops through the RowCount, RowKey, MakeRow and DropRow
 * callbacks, and a column of buttons driven by the shared actions. It binds the DSP commands to
 * commands_. A document subscription releases the row of a process being removed, marks the Assign
 * menu stale when process names change and re-derives Delete's enabled state when the selection
 * changes. While a row exists, its process's GraphicalInterface points at it.
 */
#include "mainwindow/process_panels/dsp_panel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

#include "document/host_services.h"
#include "document/project_document.h"
#include "editors/dsp_forms/dsp_process_form.h"
#include "editors/dsp_forms/dsp_row_frame.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"
#include "model/acoustic_project.h"
#include "model/generic_dsp_process.h"

namespace lumira {

namespace {

// The header of the list, over the rows' columns.
constexpr std::array<std::pair<const char*, int>, 8> kHeader = {{
    {"On", 22}, {"#", 28}, {"Name", 190}, {"Pol.", 40}, {"Gain", 84}, {"Delay", 112}, {"Response", 65}, {"Sel", 0}}};

// "Array Processing : Create DSP Process": the item and its group size.
constexpr std::array<std::pair<const char*, int>, 4> kArrayProcessing = {{
    {"PerCabinetProcessItem", 1}, {"Group2ProcessItem", 2}, {"Group3ProcessItem", 3}, {"Group4ProcessItem", 4}}};

// spacer is an out parameter; the caller keeps it so SetScrollVisible can show it later.
QWidget* Header(QWidget& parent, QWidget*& spacer) {
  auto* header = new QWidget(&parent);
  header->setObjectName("DSPListHeader");
  header->setFixedWidth(TDSPFr::kRowWidth + 18);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(6, 0, 6, 0);
  row->setSpacing(6);
  for (const auto& [text, width] : kHeader) {
    auto* label = new QLabel(QString::fromUtf8(text), header);
    // A width of 0 (the "Sel" column) leaves the label unfixed.
    if (width > 0) label->setFixedWidth(width);
    row->addWidget(label);
  }
  // The stretch goes before the last label, so "Sel" is pushed to the right edge while the other
  // columns keep their fixed widths.
  row->insertStretch(row->count() - 1, 1);
  spacer = new QWidget(header);
  spacer->setObjectName("LayoutScrollDSP");
  // The hidden 16-pixel spacer after "Sel" takes the scroll bar's room when shown, keeping the
  // header over the row columns.
  spacer->setFixedWidth(16);
  spacer->setVisible(false);
  row->addWidget(spacer);
  return header;
}

}  // namespace

TDSPPanel::TDSPPanel(const TEditorContext& context, QWidget& menu, QWidget& content, TMainActions& actions,
                     TMainMenus& menus, TFloatingWindows& floating, QWidget& window)
    : context_(context),
      actions_(actions),
      menus_(menus),
      form_(std::make_unique<TDSPProcessForm>(context, floating, &window)),
      commands_(context, form_->Presenter(), *this) {
  BuildList(content);
  BuildButtons(menu);
  BindCommands();
  // The subscription is held in changes_; resetting it ends the callbacks.
  changes_ = context_.Document.Subscribe([this](const TChange& change) {
    if (change.Kind == TChangeKind::Removing) {
      if (TGenericDSPProcess* process = change.Object.Process()) ReleaseRow(*process);
    } else if (change.Kind == TChangeKind::ListChanged) {
      if ((change.Fields & ListBit::ExtDSPProcessNames) != 0) assignMenuStale_ = true;
      if ((change.Fields & ListBit::SelectedProcessList) != 0) {
        // SetHandler enables Delete unconditionally, so each selection change sets it again from
        // commands_.DeleteEnabled().
        actions_.Find("DeleteDSPProcessAction")->setEnabled(commands_.DeleteEnabled());
      }
    }
  });
  if (QMenu* assign = menus_.Menu("AssignDSPProcessMenuItem")) {
    // The Assign sub-menu is filled only when about to show, and RebuildAssignMenu skips the work
    // unless the names changed.
    QObject::connect(assign, &QMenu::aboutToShow, assign, [this] { RebuildAssignMenu(); });
  }
}

// The rows go before the process window they point at.
TDSPPanel::~TDSPPanel() {
  // Unsubscribing first keeps change callbacks from reaching the panel while its parts are being
  // torn down.
  changes_ = {};
  for (const auto& process : context_.Project.DSPProcessList) {
    // Only processes whose interface is one of this panel's rows are unlinked, so the project
    // keeps no pointer to a row deleted with the list.
    if (RowOf(*process) != nullptr) process->GraphicalInterface = nullptr;
  }
  delete list_;
}

void TDSPPanel::BuildList(QWidget& content) {
  auto* column = new QVBoxLayout(&content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(Header(content, scrollSpacer_), 0, Qt::AlignLeft);
  list_ = new TRowsInSight(content, "ListDSPScrollBox", *this, TDSPFr::kRowHeight);
  list_->setFixedWidth(TDSPFr::kRowWidth + 20);
  list_->viewport()->setObjectName("ListDSPRows");
  column->addWidget(list_, 1, Qt::AlignLeft);
}

void TDSPPanel::BuildButtons(QWidget& menu) {
  auto* column = new QVBoxLayout(&menu);
  column->setContentsMargins(4, 4, 4, 4);
  for (const char* name : {"AddDSPProcessAction", "DuplicateDSPProcessAction", "DeleteDSPProcessAction"}) {
    auto* button = new QToolButton(&menu);
    // The button is named after its action, e.g. "AddDSPProcessAction" gives
    // "AddDSPProcessButton". setDefaultAction makes it show the action's caption and enabled state
    // and trigger it.
    button->setObjectName(QString::fromUtf8(name).replace("Action", "Button"));
    button->setDefaultAction(actions_.Find(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(button);
  }
  column->addStretch(1);
}

void TDSPPanel::BindCommands() {
  actions_.SetHandler("AddDSPProcessAction", [this] { commands_.NewDSPProcess(); });
  actions_.SetHandler("CreateAndAssigNewDSPProcessAction", [this] { commands_.CreateAndAssigNewDSPProcess(); });
  actions_.SetHandler("DuplicateDSPProcessAction", [this] { commands_.DuplicateSelectedProcess(); });
  actions_.SetHandler("DeleteDSPProcessAction", [this] { commands_.DeleteDSPProcessActionExecute(); });
  actions_.SetHandler("DSPProcessItem", [this] { context_.Host.ShowMainTab(TMainTab::DSP); });
  for (const auto& [name, groupSize] : kArrayProcessing) {
    // Each handler captures its own size, e.g. Group3ProcessItem calls
    // CreateProcessInArrayClick(3).
    actions_.SetHandler(name, [this, size = groupSize] { commands_.CreateProcessInArrayClick(size); });
  }
  // Overrides the enabling SetHandler just did, so Delete starts disabled when commands_ says
  // nothing can be deleted.
  actions_.Find("DeleteDSPProcessAction")->setEnabled(commands_.DeleteEnabled());
}

// One item per name: the bypass process (named "ProcessPopUp" and its
// number), then every process; each item's data is its process's number.
// Filled as the menu is about to show, once after each change of the names.
void TDSPPanel::RebuildAssignMenu() {
  QMenu* menu = menus_.Menu("AssignDSPProcessMenuItem");
  // When the names have not changed, the menu keeps the items from the last rebuild.
  if (menu == nullptr || !assignMenuStale_) return;
  assignMenuStale_ = false;
  // Clearing removes the previous items together with their triggered connections.
  menu->clear();
  const std::vector<std::string>& names = context_.Document.ExtDSPProcessNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    QAction* item = menu->addAction(QString::fromStdString(names[i]));
    // For example, names {bypass, A, B} give tags {BypassProcess->NumberID, 1, 2}.
    const int tag = i == 0 ? context_.Project.BypassProcess->NumberID : static_cast<int>(i);
    if (i == 0) item->setObjectName(QStringLiteral("ProcessPopUp%1").arg(tag));
    item->setData(tag);
    QObject::connect(item, &QAction::triggered, menu, [this, tag] { commands_.AssignDSPProcessActionExecute(tag); });
  }
  // The catalogue's Assign sub-menu starts disabled when it has no children, so it is enabled once
  // it holds items.
  menu->menuAction()->setEnabled(true);
}

// --- Rows -------------------------------------------------------------------------

TDSPFr* TDSPPanel::RowOf(const TGenericDSPProcess& process) {
  // Gives nullptr when GraphicalInterface is null or is not a TDSPFr.
  return dynamic_cast<TDSPFr*>(process.GraphicalInterface);
}

// The row is built when it comes into sight (ArrangeRows shows the last).
void TDSPPanel::AddRow(TGenericDSPProcess& /*process*/) {}

int TDSPPanel::RowCount() const { return static_cast<int>(context_.Project.DSPProcessList.size()); }

const void* TDSPPanel::RowKey(int index) const {
  // index runs from 0 to RowCount() - 1, and the key is the process's address, the same one
  // ReleaseRow passes to Release.
  return context_.Project.DSPProcessList[static_cast<std::size_t>(index)].get();
}

QWidget* TDSPPanel::MakeRow(const void* key, QWidget& holder) {
  // The key is one of the project's processes, which this panel may change.
  auto& process = *const_cast<TGenericDSPProcess*>(static_cast<const TGenericDSPProcess*>(key));
  auto* row = new TDSPFr(context_, form_->Presenter(), process, &holder);
  // A process with NumberID 5 gets the row name "DSPFrame5".
  row->setObjectName(QStringLiteral("DSPFrame%1").arg(process.NumberID));
  // Links the process to its row; DropRow and the destructor undo this.
  process.GraphicalInterface = row;
  return row;
}

void TDSPPanel::DropRow(const void* key, QWidget& row) {
  auto& process = *const_cast<TGenericDSPProcess*>(static_cast<const TGenericDSPProcess*>(key));
  // The link is cleared only while it still points at this row, so a newer row made for the same
  // process stays linked.
  if (process.GraphicalInterface == &static_cast<TDSPFr&>(row)) process.GraphicalInterface = nullptr;
}

void TDSPPanel::ReleaseRow(const TGenericDSPProcess& process) { list_->Release(&process); }

void TDSPPanel::ArrangeRows() { list_->Arrange(); }

// Called with whether the list's scroll bar shows, so the header keeps its columns over the rows.
void TDSPPanel::SetScrollVisible(bool visible) { scrollSpacer_->setVisible(visible); }

}  // namespace lumira
