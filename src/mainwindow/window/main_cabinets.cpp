/*
 * Builds the Cabinets tab and keeps one row presenter per single cabinet, while the list makes
 * widgets only through MakeRow for the keys it asks of shown_. TSingleCabinets calls back through
 * ICabinetRows. AddRow links a cabinet's GraphicalInterface to a new presenter, ReleaseRow undoes
 * that link, and RowsChanged rebuilds shown_ in the project's order before the list arranges. Rows
 * hidden with SetRowVisible are left out of shown_ at the next arrangement. A model menu's choice
 * reaches ModelMenuItemClick, which reads and then clears the menu's target object and the cluster
 * flag set by AddCabinetActionExecute.
 */
#include "mainwindow/window/main_cabinets.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "document/host_services.h"
#include "document/project_document.h"
#include "editors/cabinet/cabinet_row_layout.h"
#include "editors/cabinet/cabinets_frame.h"
#include "editors/kit/tagged_menu.h"
#include "layers/layer_operations.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/command_progress.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/models_detected.h"
#include "model/scene_kinds.h"
#include "sources/cabinet_row_presenter.h"

namespace lumira {
namespace {

// Fixed width of the header's spacer that stands for the list's scroll bar.
constexpr int kLayoutScrollWidth = 16;

// Null when the cabinet has no interface or its interface is not a row presenter; the dynamic_cast
// keeps other interfaces from being treated as rows.
TCabinetRowPresenter* RowOf(const TCabinet& cabinet) {
  return dynamic_cast<TCabinetRowPresenter*>(cabinet.GraphicalInterface);
}

// A text-only button that takes the action's text, enabled state and trigger through
// setDefaultAction, stretching across the column at a fixed height.
QToolButton* CommandButton(QWidget& parent, QAction* action) {
  auto* button = new QToolButton(&parent);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

}  // namespace

// TSingleCabinets gets this object as its ICabinetRows, so each cabinet it adds or removes calls
// AddRow or ReleaseRow here; materials_ is declared before cabinets_, so it is built before being
// handed over.
TMainCabinets::TMainCabinets(const TEditorContext& context, TLayerOperations& layers, TModelLookup& lookup,
                             TModelLibrary& library, TControl3D& sceneRoot, QWidget& page, QWidget& menuColumn,
                             TMainActions& actions, TMainMenus& menus, ISingleCabinetsHost& host,
                             IModelChoiceHost& choices)
    : context_(context),
      layers_(layers),
      actions_(actions),
      menus_(menus),
      choices_(choices),
      cabinets_(std::make_unique<TSingleCabinets>(context, layers, lookup, library, sceneRoot, materials_,
                                                  static_cast<ICabinetRows&>(*this), host)) {
  // BuildPage sets list_ and layoutScroll_, which the row and delete handlers later use.
  BuildPage(page, menuColumn);
  BindCommands();
}

// The rows go before the cabinets they point at.
TMainCabinets::~TMainCabinets() {
  // Only interfaces that are rows of this object are cleared, so no cabinet keeps a pointer to a
  // presenter freed with rows_; other interfaces are kept.
  for (const auto& cabinet : context_.Project.Cabinets) {
    if (RowOf(*cabinet) != nullptr) cabinet->GraphicalInterface = nullptr;
  }
  // list_ goes in the destructor's body, so its row widgets are gone before the members this
  // object owns are destroyed.
  delete list_;
}

// --- the Cabinets tab ----------------------------------------------------------------

void TMainCabinets::BuildPage(QWidget& page, QWidget& menuColumn) {
  // Add and delete buttons, then the page's "Button22" child if one exists, then a stretch that
  // keeps them all at the top.
  auto* column = new QVBoxLayout(&menuColumn);
  column->setContentsMargins(4, 4, 4, 4);
  column->addWidget(CommandButton(menuColumn, actions_.Find("AddCabinetAction")));
  column->addWidget(CommandButton(menuColumn, actions_.Find("DeleteCabsAction")));
  if (auto* dsp = menuColumn.findChild<QPushButton*>("Button22")) column->addWidget(dsp);
  column->addStretch(1);

  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(BuildHeader(page));
  // The list takes this object as its row source and the fixed row height; the stretch of 1 on the
  // next line gives it the page's remaining height.
  list_ = new TRowsInSight(page, "CabinetScrollBox", *this, kCabinetRowHeight);
  layout->addWidget(list_, 1);
}

// The captions over the columns, the tick-all box over the selection
// boxes, and the spacer standing for the list's scroll bar.
QWidget* TMainCabinets::BuildHeader(QWidget& parent) {
  auto* header = new QWidget(&parent);
  header->setObjectName("TopListPanel");
  auto* row = new QHBoxLayout(header);
  // Margins and spacing repeat the rows' constants so each caption stands over its column; the
  // left margin is one more than the rows'.
  row->setContentsMargins(kCabinetRowMargin + 1, 2, kCabinetRowMargin, 2);
  row->setSpacing(kCabinetRowSpacing);
  // One fixed-width cell per column entry: the column whose control is "SelCheckBox" gets the
  // tick-all box, every other column a caption label.
  for (const TCabinetColumn& column : kCabinetColumns) {
    QWidget* cell = nullptr;
    if (QString(column.Control) == "SelCheckBox") {
      selCabCheckBox_ = new QCheckBox(header);
      selCabCheckBox_->setObjectName("SelCabCheckBox");
      selCabCheckBox_->setToolTip(QStringLiteral("Select all Cabinets"));
      // QCheckBox::clicked fires only on a user's click, so setting the box from code does not
      // tick every row.
      connect(selCabCheckBox_, &QCheckBox::clicked, this, [this](bool ticked) { SelCabCheckBoxClick(ticked); });
      cell = selCabCheckBox_;
    } else {
      cell = new QLabel(QString::fromUtf8(column.Caption), header);
    }
    cell->setFixedWidth(column.Width);
    row->addWidget(cell);
  }
  row->addStretch(1);
  layoutScroll_ = new QWidget(header);
  layoutScroll_->setObjectName("LayoutScroll");
  layoutScroll_->setFixedWidth(kLayoutScrollWidth);
  // Hidden until UpdateCabinetListScroll shows it.
  layoutScroll_->hide();
  row->addWidget(layoutScroll_);
  return header;
}

void TMainCabinets::BindCommands() {
  actions_.SetHandler("AddCabinetAction", [this] { AddCabinetActionExecute(); });
  actions_.SetHandler("AddCabinetMenuItem", [this] { AddCabinetActionExecute(); });
  // On and off apply to the selected cabinets through TSingleCabinets, not to the ticked rows.
  actions_.SetHandler("OnCabinetsAction", [this] { cabinets_->SwitchSelectedCabinets(true); });
  actions_.SetHandler("OffCabinetsAction", [this] { cabinets_->SwitchSelectedCabinets(false); });
  actions_.SetHandler("DeleteCabsAction", [this] { DeleteCabsActionExecute(); });
  // A model menu closed without a choice forgets what it was opened for
  // (a choice, which comes right after the closing, has read it by then).
  if (QMenu* models = menus_.Menu("PopupModels")) {
    connect(models, &QMenu::aboutToHide, this, [this] {
      // The zero-delay timer runs the reset after the current event has ended, when the chosen
      // item's handler has already had its turn.
      QTimer::singleShot(0, this, [this] {
        context_.Document.SetPopupTagObject(TPopupTag::PopupModels, {});
        modelsForCluster_ = false;
      });
    });
  }
}

// --- rows ----------------------------------------------------------------------------------

// The row's widget is made when it comes into sight (the list shows the
// last row once the rows are arranged).
void TMainCabinets::AddRow(TCabinet& cabinet) {
  auto row = std::make_shared<TCabinetRowPresenter>(context_, *this);
  row->SetAsignedCabinet(&cabinet);
  // ShowInList scrolls through ScrollTo, which finds the cabinet in shown_; a hidden row is not
  // there, so nothing scrolls.
  row->SetShowInList([this, &cabinet] { ScrollTo(cabinet); });
  cabinet.GraphicalInterface = row.get();
  // A second AddRow for the same cabinet replaces the earlier presenter rather than keeping both.
  rows_.insert_or_assign(&cabinet, std::move(row));
}

QWidget* TMainCabinets::MakeRow(const void* key, QWidget& holder) {
  // The key is one of shown_'s pointers given out by RowKey; rows_.at throws std::out_of_range if
  // that cabinet's row has been released.
  const auto* cabinet = static_cast<const TCabinet*>(key);
  auto* row = new TCabinetsFr(rows_.at(cabinet), &holder);
  row->setObjectName(QStringLiteral("CabinetFrame%1").arg(cabinet->NumberID));
  return row;
}

// The row lets go of its cabinet at once; its widget, if in sight, goes
// once the event that removed the cabinet has ended.
void TMainCabinets::ReleaseRow(TCabinet& cabinet) {
  // A cabinet with no row, or one already released, leaves everything as it was.
  const auto it = rows_.find(&cabinet);
  if (it == rows_.end()) return;
  it->second->SetAsignedCabinet(nullptr);
  // The interface is cleared only while it still points to this presenter, so one set elsewhere is
  // kept.
  if (cabinet.GraphicalInterface == it->second.get()) cabinet.GraphicalInterface = nullptr;
  rows_.erase(it);
  hidden_.erase(&cabinet);
  // Rows leave from the end most often.
  if (const auto at = std::find(shown_.rbegin(), shown_.rend(), &cabinet); at != shown_.rend()) {
    // std::next(at).base() is the forward iterator of the element found; for shown_ {A, B, C} with
    // C found at rbegin, it is end() - 1, which is C.
    shown_.erase(std::next(at).base());
  }
  // The list drops the widget keyed by this cabinet, if it made one.
  list_->Release(&cabinet);
}

void TMainCabinets::ReleaseAllRows() {
  // The list releases the shown widgets first, while shown_ still names them.
  for (const TCabinet* cabinet : shown_) list_->Release(cabinet);
  shown_.clear();
  hidden_.clear();
  TAcousticProject& project = context_.Project;
  const int64_t count = static_cast<int64_t>(project.Cabinets.size());
  int64_t done = 0;
  for (const auto& cabinet : project.Cabinets) {
    if (const auto it = rows_.find(cabinet.get()); it != rows_.end()) {
      it->second->SetAsignedCabinet(nullptr);
      rows_.erase(it);
    }
    // Cleared for every cabinet, unlike ReleaseRow, which checks the interface first.
    cabinet->GraphicalInterface = nullptr;
    // Beats once per cabinet, e.g. 3 of 1000 after the third.
    project.Pulse().Beat(++done, count);
  }
  // Also drops presenters of cabinets no longer in the project.
  rows_.clear();
}

void TMainCabinets::RowsChanged() {
  // The spacer is set before the list arranges.
  UpdateCabinetListScroll();
  ArrangeCabinetFrames();
}

// The list takes the rows shown, in the project's order, and scrolls to
// the last.
void TMainCabinets::ArrangeCabinetFrames() {
  // Rebuilt from scratch: for cabinets A, B, C with B hidden, shown_ is A, C and RowCount gives 2.
  shown_.clear();
  for (const auto& cabinet : context_.Project.Cabinets) {
    if (rows_.contains(cabinet.get()) && !hidden_.contains(cabinet.get())) shown_.push_back(cabinet.get());
  }
  list_->Arrange();
}

void TMainCabinets::UpdateCabinetListScroll() {
  // Decided from the project's cabinet count, hidden rows included.
  layoutScroll_->setVisible(LayoutScrollVisible(context_.Project.NCabinets()));
}

std::vector<TCabinetRowPresenter*> TMainCabinets::Rows() const {
  std::vector<TCabinetRowPresenter*> rows;
  // Walking the project rather than rows_ gives the project's order, not the unordered map's.
  for (const auto& cabinet : context_.Project.Cabinets) {
    if (const auto it = rows_.find(cabinet.get()); it != rows_.end()) rows.push_back(it->second.get());
  }
  return rows;
}

TCabinetsFr* TMainCabinets::RowWidget(const TCabinet& cabinet) const {
  // The static_cast relies on the list holding only widgets made by MakeRow.
  return static_cast<TCabinetsFr*>(list_->Row(&cabinet));
}

void TMainCabinets::SetRowVisible(const TCabinet& cabinet, bool visible) {
  if (visible) {
    hidden_.erase(&cabinet);
  } else if (rows_.contains(&cabinet)) {
    hidden_.insert(&cabinet);
  }
}

void TMainCabinets::ScrollToRow(const TCabinet& cabinet) {
  // Static because it goes through the cabinet's own presenter; a cabinet without a row does
  // nothing.
  if (const TCabinetRowPresenter* row = RowOf(cabinet)) row->ShowInList();
}

void TMainCabinets::ScrollTo(const TCabinet& cabinet) {
  const auto at = std::find(shown_.begin(), shown_.end(), &cabinet);
  // An index into shown_ is the list's row index because RowKey reads shown_; a cabinet not there
  // does not scroll.
  if (at != shown_.end()) list_->CenterOn(static_cast<int>(at - shown_.begin()));
}

void TMainCabinets::SelCabCheckBoxClick(bool ticked) {
  std::vector<TCabinetRowPresenter*> rows = Rows();
  // Sets the box in every row's state, hidden rows included, walking from the last row to the
  // first.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) (*it)->State().SetChecked("SelCheckBox", ticked);
}

void TMainCabinets::DeleteCabsActionExecute() {
  // A delete of thousands shows its progress on the status bar.
  const TCommandProgress progress(context_.Host.ProgressBar(), *layoutScroll_->window(), context_.Document,
                                  context_.Project.NCabinets(), TChangeKind::Removing);
  std::vector<TCabinet*> ticked;
  std::vector<TCabinetRowPresenter*> rows = Rows();
  // Ticked rows are collected from the last row to the first, skipping rows without a cabinet; an
  // empty list is still passed on.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if ((*it)->IsTicked() && (*it)->AsignedCabinet() != nullptr) ticked.push_back((*it)->AsignedCabinet());
  }
  cabinets_->DeleteCabinets(ticked);
}

void TMainCabinets::UpdateProcessItems() {
  for (TCabinetRowPresenter* row : Rows()) row->UpdateProcessItems();
}

// --- menus ----------------------------------------------------------------------------------

void TMainCabinets::PopupCabinetMenu(std::function<void()> closed) {
  // Nothing opens when the menu is missing or is not a TTaggedMenu.
  if (auto* menu = qobject_cast<TTaggedMenu*>(menus_.Menu("PopupCabinetMenu"))) {
    menu->PopupAtMouse(nullptr, std::move(closed));
  }
}

void TMainCabinets::PopupModels(const TObjectRef& object) {
  // Any opening is for a model change unless AddCabinetActionExecute sets the flag afterwards.
  modelsForCluster_ = false;
  if (auto* menu = qobject_cast<TTaggedMenu*>(menus_.Menu("PopupModels"))) {
    menu->PopupAtMouse(context_.Document, TPopupTag::PopupModels, object);
  }
}

void TMainCabinets::PopupChangeLayer(const TObjectRef& object) {
  if (auto* menu = qobject_cast<TTaggedMenu*>(menus_.Menu("PopupChangeLayer"))) {
    menu->PopupAtMouse(context_.Document, TPopupTag::PopupChangeLayer, object);
  }
}

void TMainCabinets::AddCabinetActionExecute(bool forCluster) {
  PopupModels({});
  // Set after PopupModels, which clears it.
  modelsForCluster_ = forCluster;
}

void TMainCabinets::ModelMenuItemClick(int modelTag) {
  TProjectDocument& document = context_.Document;
  // Target and flag are read and then cleared, so the next opening starts with neither.
  const TObjectRef target = document.PopupTagObject(TPopupTag::PopupModels);
  const bool forCluster = modelsForCluster_;
  document.SetPopupTagObject(TPopupTag::PopupModels, {});
  modelsForCluster_ = false;
  // If the user declines adding on a hidden layer, nothing happens, and the target is already
  // cleared.
  if (!layers_.CheckIfAddingOnInvisibleLayer()) return;
  choices_.EndPlacement();
  TControl3D* object = target.Control();
  // A cabinet target changes the selection's model, a cluster target its cluster's model; with no
  // target the flag picks a new cluster over the placement of a single cabinet.
  const TSceneKind kind = object != nullptr ? SceneKindOf(*object) : TSceneKind::None;
  if (kind == TSceneKind::SingleCabinet) {
    cabinets_->ChangeModelOfSelection(static_cast<TCabinet&>(*object), modelTag);
  } else if (kind == TSceneKind::Cluster) {
    choices_.ChangeClusterModel(static_cast<TCluster&>(*object), modelTag);
    context_.Project.ClearAllMaps();
  } else if (forCluster) {
    choices_.NewCluster(modelTag);
  } else {
    const auto& registry = *context_.Project.ModelsDetected;
    // An out-of-range tag ends here, leaving the stored model and variant as they were.
    if (modelTag < 0 || modelTag >= registry.Count()) return;
    // Kept so InsertModel and InsertVariant report them while the placement runs.
    insertModel_ = registry.At(modelTag)->ModelName();
    insertVariant_ = registry.At(modelTag)->VariantName();
    choices_.PlaceCabinet(insertModel_, insertVariant_);
  }
}

}  // namespace lumira
