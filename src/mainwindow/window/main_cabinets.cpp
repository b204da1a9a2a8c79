#include "mainwindow/window/main_cabinets.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "document/host_services.h"
#include "document/project_document.h"
#include "editors/cabinet/cabinet_row_layout.h"
#include "editors/cabinet/cabinets_frame.h"
#include "editors/kit/row_list.h"
#include "editors/kit/tagged_menu.h"
#include "layers/layer_operations.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/models_detected.h"
#include "model/scene_kinds.h"

namespace lumira {
namespace {

constexpr int kLayoutScrollWidth = 16;

TCabinetsFr* RowOf(const TCabinet& cabinet) { return dynamic_cast<TCabinetsFr*>(cabinet.GraphicalInterface); }

QToolButton* CommandButton(QWidget& parent, QAction* action) {
  auto* button = new QToolButton(&parent);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

}  // namespace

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
  BuildPage(page, menuColumn);
  BindCommands();
}

TMainCabinets::~TMainCabinets() = default;

// --- the Cabinets tab ----------------------------------------------------------------

void TMainCabinets::BuildPage(QWidget& page, QWidget& menuColumn) {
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
  list_ = new TRowList(page, "CabinetScrollBox");
  layout->addWidget(list_, 1);
}

// The captions over the columns, the tick-all box over the selection
// boxes, and the spacer standing for the list's scroll bar.
QWidget* TMainCabinets::BuildHeader(QWidget& parent) {
  auto* header = new QWidget(&parent);
  header->setObjectName("TopListPanel");
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(kCabinetRowMargin + 1, 2, kCabinetRowMargin, 2);
  row->setSpacing(kCabinetRowSpacing);
  for (const TCabinetColumn& column : kCabinetColumns) {
    QWidget* cell = nullptr;
    if (QString(column.Control) == "SelCheckBox") {
      selCabCheckBox_ = new QCheckBox(header);
      selCabCheckBox_->setObjectName("SelCabCheckBox");
      selCabCheckBox_->setToolTip(QStringLiteral("Select all Cabinets"));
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
  layoutScroll_->hide();
  row->addWidget(layoutScroll_);
  return header;
}

void TMainCabinets::BindCommands() {
  actions_.SetHandler("AddCabinetAction", [this] { AddCabinetActionExecute(); });
  actions_.SetHandler("AddCabinetMenuItem", [this] { AddCabinetActionExecute(); });
  actions_.SetHandler("OnCabinetsAction", [this] { cabinets_->SwitchSelectedCabinets(true); });
  actions_.SetHandler("OffCabinetsAction", [this] { cabinets_->SwitchSelectedCabinets(false); });
  actions_.SetHandler("DeleteCabsAction", [this] { DeleteCabsActionExecute(); });
  // A model menu closed without a choice forgets what it was opened for
  // (a choice, which comes right after the closing, has read it by then).
  if (QMenu* models = menus_.Menu("PopupModels")) {
    connect(models, &QMenu::aboutToHide, this, [this] {
      QTimer::singleShot(0, this, [this] {
        context_.Document.SetPopupTagObject(TPopupTag::PopupModels, {});
        modelsForCluster_ = false;
      });
    });
  }
}

// --- rows ----------------------------------------------------------------------------------

void TMainCabinets::AddRow(TCabinet& cabinet) {
  auto* row = new TCabinetsFr(context_, *this, &list_->Holder());
  row->setObjectName(QStringLiteral("CabinetFrame") + QString::number(context_.Project.UniqueID));
  row->setProperty("Tag", context_.Project.NCabinets());
  cabinet.GraphicalInterface = row;
  row->SetAsignedCabinet(&cabinet);
  list_->Add(*row);
}

// The row goes once the event that removed its cabinet has ended; it lets
// go of the cabinet at once.
void TMainCabinets::ReleaseRow(TCabinet& cabinet) {
  TCabinetsFr* row = RowOf(cabinet);
  if (row == nullptr) return;
  row->SetAsignedCabinet(nullptr);
  row->hide();
  list_->Remove(*row);
  row->deleteLater();
}

void TMainCabinets::ReleaseAllRows() {
  for (const auto& cabinet : context_.Project.Cabinets) {
    if (TCabinetsFr* row = RowOf(*cabinet)) row->SetAsignedCabinet(nullptr);
    cabinet->GraphicalInterface = nullptr;
  }
  list_->Clear();
}

void TMainCabinets::RowsChanged() {
  UpdateCabinetListScroll();
  ArrangeCabinetFrames();
}

void TMainCabinets::ArrangeCabinetFrames() {
  const std::vector<TCabinetsFr*> rows = Rows();
  list_->Arrange({rows.begin(), rows.end()});
}

void TMainCabinets::UpdateCabinetListScroll() {
  layoutScroll_->setVisible(LayoutScrollVisible(context_.Project.NCabinets()));
}

std::vector<TCabinetsFr*> TMainCabinets::Rows() const {
  std::vector<TCabinetsFr*> rows;
  for (const auto& cabinet : context_.Project.Cabinets) {
    if (TCabinetsFr* row = RowOf(*cabinet)) rows.push_back(row);
  }
  return rows;
}

void TMainCabinets::ShowRowSelection(TCabinet& cabinet, bool selected) {
  if (TCabinetsFr* row = RowOf(cabinet)) row->Presenter().State().SetChecked("SelCheckBox", selected);
}

void TMainCabinets::SetRowVisible(const TCabinet& cabinet, bool visible) {
  if (TCabinetsFr* row = RowOf(cabinet)) row->setVisible(visible);
}

void TMainCabinets::ScrollToRow(TCabinet& cabinet) {
  TCabinetsFr* row = RowOf(cabinet);
  if (row == nullptr) return;
  for (QWidget* up = row->parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* list = qobject_cast<QScrollArea*>(up)) {
      // Half the list's height on either side: the row comes to the middle.
      list->ensureWidgetVisible(row, 0, list->viewport()->height() / 2);
      return;
    }
  }
}

void TMainCabinets::SelCabCheckBoxClick(bool ticked) {
  std::vector<TCabinetsFr*> rows = Rows();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) (*it)->Presenter().State().SetChecked("SelCheckBox", ticked);
}

void TMainCabinets::DeleteCabsActionExecute() {
  std::vector<TCabinet*> ticked;
  std::vector<TCabinetsFr*> rows = Rows();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if ((*it)->IsTicked() && (*it)->AsignedCabinet() != nullptr) ticked.push_back((*it)->AsignedCabinet());
  }
  cabinets_->DeleteCabinets(ticked);
}

void TMainCabinets::UpdateProcessItems() {
  for (TCabinetsFr* row : Rows()) row->Presenter().UpdateProcessItems();
}

// --- menus ----------------------------------------------------------------------------------

void TMainCabinets::PopupCabinetMenu(std::function<void()> closed) {
  if (auto* menu = qobject_cast<TTaggedMenu*>(menus_.Menu("PopupCabinetMenu"))) {
    menu->PopupAtMouse(nullptr, std::move(closed));
  }
}

void TMainCabinets::PopupModels(const TObjectRef& object) {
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
  modelsForCluster_ = forCluster;
}

void TMainCabinets::ModelMenuItemClick(int modelTag) {
  TProjectDocument& document = context_.Document;
  const TObjectRef target = document.PopupTagObject(TPopupTag::PopupModels);
  const bool forCluster = modelsForCluster_;
  document.SetPopupTagObject(TPopupTag::PopupModels, {});
  modelsForCluster_ = false;
  if (!layers_.CheckIfAddingOnInvisibleLayer()) return;
  choices_.EndPlacement();
  TControl3D* object = target.Control();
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
    if (modelTag < 0 || modelTag >= registry.Count()) return;
    insertModel_ = registry.At(modelTag)->ModelName();
    insertVariant_ = registry.At(modelTag)->VariantName();
    choices_.PlaceCabinet(insertModel_, insertVariant_);
  }
}

}  // namespace lumira
