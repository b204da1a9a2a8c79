/*
 * Runs the layer panel: a top strip showing the selected layer's item, a drop-down list with one
 * row per document layer, the menus that list layers, and the layer commands. The list builds its
 * rows through RowCount, RowKey, MakeRow and DropRow; each row's key is a document layer, whose
 * GraphicalInterface is pointed at that row's item. A document subscription keeps the rows, the
 * menus and the command states in step with changes to the layers and the selection. An
 * application-wide event filter opens and closes the list and shows the layer pop-up.
 */
#include "mainwindow/window/main_layers.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "dialogs/layer/layer_frame.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "editors/kit/tagged_menu.h"
#include "layers/layer_panel_rules.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"
#include "model/acoustic_project.h"
#include "platform/dialogs.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

// Panel width and the heights of the top strip and of each list row, in pixels; the open and
// closed panel heights are computed from them.
constexpr int kPanelWidth = 358;
constexpr int kTopPanelHeight = 26;
constexpr int kLayerFrameHeight = 22;

// The layer's item, or null when the layer has no interface or its interface is not a layer item.
TLayerFr* ItemOf(const TZeLayer& layer) { return dynamic_cast<TLayerFr*>(layer.GraphicalInterface); }

// A swatch of the layer's colour with margins 4 at top, left and bottom.
QIcon Swatch(TAlphaColor color) {
  // The width holds one margin and the height two, so the right edge has no padding; everything
  // outside the filled rectangle stays transparent.
  QPixmap picture(kLayerSwatchMargin + kLayerSwatchWidth, kLayerSwatchHeight + 2 * kLayerSwatchMargin);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.fillRect(kLayerSwatchMargin, kLayerSwatchMargin, kLayerSwatchWidth, kLayerSwatchHeight,
                   QColor::fromRgba(color));
  return QIcon(picture);
}

}  // namespace

TMainLayers::TMainLayers(const TEditorContext& context, std::span<const TAlphaColor> defaultColors, ILayerHost& host,
                         QWidget& panel, QWidget& panelControls, TMainActions& actions, TMainMenus& menus)
    : context_(context),
      host_(host),
      ops_(context.Document, defaultColors, host),
      panel_(panel),
      panelControls_(panelControls),
      actions_(actions),
      menus_(menus) {
  // The panel must be built before the subscription and the top item, since both use list_ and
  // topClient_; the global layer then gets its place, and the commands and menus follow.
  BuildPanel();
  // The subscription is kept in changes_ and reset first in the destructor, so no change reaches
  // an object that is being destroyed.
  changes_ = context_.Document.Subscribe([this](const TChange& change) { Follow(change); });
  TZeLayer& global = context_.Document.GlobalLayer();
  AddInterfaceToLayer(global);
  CreateActiveLayerFrame(global);
  BindCommands();
  UpdateLayersItems();
  qApp->installEventFilter(this);
}

// The list goes before the panel it asks for its items.
TMainLayers::~TMainLayers() {
  qApp->removeEventFilter(this);
  changes_.Reset();
  // Layers whose interface is one of this object's items are cleared of it, so no layer keeps a
  // pointer to a deleted item; layers whose interface is something else keep it.
  for (const auto& layer : context_.Document.Layers().Items()) {
    if (ItemOf(*layer) != nullptr) layer->GraphicalInterface = nullptr;
  }
  delete list_;
}

// Layers added join the list; layers added or removed make the project
// modified; the menus follow the layers' names and colours, the commands
// the layers and the selection.
void TMainLayers::Follow(const TChange& change) {
  // On removal the top item and the list drop their links to the layer while it still exists.
  if (change.Kind == TChangeKind::Removing) {
    if (TZeLayer* layer = change.Object.Layer()) Release(*layer);
  } else if (change.Kind == TChangeKind::Changed) {
    // Only a change to a layer's name or colour refills the menus; other layer fields and other
    // objects are ignored.
    if (change.Object.Layer() != nullptr && (change.Fields & (FieldBit::Name | FieldBit::Color)) != 0) {
      UpdateLayersItems();
    }
  } else if (change.Kind == TChangeKind::ListChanged) {
    // A change to the layer list marks the project modified and rebuilds the rows and menus; a
    // change to the selection only resets the commands' states. When both bits are set the first
    // branch still reaches LayerListNotify through UpdateLayersItems.
    if ((change.Fields & ListBit::LayerList) != 0) {
      context_.Document.SetIsProjectModified(true);
      ArrangeLayerFrames();
      UpdateLayersItems();
    } else if ((change.Fields & ListBit::SelectedObjList) != 0) {
      LayerListNotify();
    }
  }
}

// --- the panel -------------------------------------------------------------------

void TMainLayers::BuildPanel() {
  panel_.setObjectName("PanelLayers");
  // The panel starts closed, at its drop-up height.
  panel_.setFixedSize(kPanelWidth, DropUpLayersHeight(kTopPanelHeight));
  panel_.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&panel_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  topPanel_ = new QWidget(&panel_);
  topPanel_->setObjectName("LayerTopPanel");
  topPanel_->setFixedHeight(kTopPanelHeight);
  topPanel_->setToolTip(QStringLiteral("Active Layer"));
  auto* topRow = new QHBoxLayout(topPanel_);
  topRow->setContentsMargins(0, 2, 0, 2);
  topClient_ = new QWidget(topPanel_);
  topClient_->setObjectName("LayerTopClientLayout");
  auto* clientRow = new QHBoxLayout(topClient_);
  clientRow->setContentsMargins(0, 0, 0, 0);
  topRow->addWidget(topClient_, 1);
  // The arrow ignores the mouse, so a press on it lands on the top panel and reaches the filter.
  auto* arrow = new QLabel(QStringLiteral("\u25BE"), topPanel_);
  arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
  topRow->addWidget(arrow);
  layout->addWidget(topPanel_);

  // The list asks this object for its rows and stays hidden until the panel drops down.
  list_ = new TRowsInSight(panel_, "LayerFramedSB", *this, kLayerFrameHeight);
  list_->hide();
  layout->addWidget(list_, 1);
}

// The layer is not used here: its row is made when the list is arranged.
void TMainLayers::AddInterfaceToLayer(TZeLayer& /*layer*/) { ArrangeLayerFrames(); }

// The callback runs once per layer without being given the layer; the list is arranged once, and
// not at all for an empty span.
void TMainLayers::AddInterfaceToLayers(std::span<TZeLayer* const> layers, const std::function<void()>& each) {
  if (each) {
    for (std::size_t i = 0; i < layers.size(); ++i) each();
  }
  if (!layers.empty()) ArrangeLayerFrames();
}

int TMainLayers::RowCount() const { return context_.Document.Layers().Count(); }

// Row i's key is the address of layer i in the document's list, the pointer MakeRow and DropRow
// cast back.
const void* TMainLayers::RowKey(int index) const { return &context_.Document.Layers().At(index); }

QWidget* TMainLayers::MakeRow(const void* key, QWidget& holder) {
  // The key is one of the document's layers, which the item edits.
  auto& layer = *const_cast<TZeLayer*>(static_cast<const TZeLayer*>(key));
  auto* item = new TLayerFr(context_, *this, &holder);
  // The name and Tag come from the layer's NumID, the Tag one higher: NumID 3 gives LayerFrame3
  // and Tag 4.
  item->setObjectName(QStringLiteral("LayerFrame") + QString::number(layer.NumID()));
  layer.GraphicalInterface = item;
  item->setProperty("Tag", layer.NumID() + 1);
  item->Presenter().SetAsignedLayer(&layer);
  // When the new row belongs to the layer the top item shows, the top item takes it as its
  // drop-down frame.
  if (top_ != nullptr && top_->AsignedLayer() == &layer) top_->Presenter().SetDropdownFrame(&item->Presenter());
  return item;
}

// Undoes MakeRow's links, clearing the layer's interface only while it still points at this row.
void TMainLayers::DropRow(const void* key, QWidget& row) {
  auto& layer = *const_cast<TZeLayer*>(static_cast<const TZeLayer*>(key));
  auto& item = static_cast<TLayerFr&>(row);
  if (top_ != nullptr && top_->Presenter().DropdownFrame() == &item.Presenter()) {
    top_->Presenter().SetDropdownFrame(nullptr);
  }
  item.Presenter().SetAsignedLayer(nullptr);
  if (layer.GraphicalInterface == &item) layer.GraphicalInterface = nullptr;
}

void TMainLayers::LayersReplaced() {
  TLayerList& layers = context_.Document.Layers();
  // Every existing item refreshes its controls, the menus are rebuilt and the top item then shows
  // the layer now selected.
  for (const auto& layer : layers.Items()) {
    if (TLayerFr* item = ItemOf(*layer)) item->Presenter().UpdateControls();
  }
  UpdateLayersItems();
  CreateActiveLayerFrame(layers.SelectedLayer());
}

// The items stack in the order of the layer list; the last one shows.
void TMainLayers::ArrangeLayerFrames() { list_->Arrange(); }

void TMainLayers::CreateActiveLayerFrame(TZeLayer& layer) {
  // The top item is made on the first call only; later calls reassign it.
  if (top_ == nullptr) {
    top_ = new TLayerFr(context_, *this, topClient_);
    top_->setObjectName("SelLayerCopyFrame");
    top_->SetTopFrame();
    topClient_->layout()->addWidget(top_);
  }
  // Unlike a list row, the top item's Tag is the NumID itself, not the NumID plus one.
  top_->setProperty("Tag", layer.NumID());
  TLayerFramePresenter& shown = top_->Presenter();
  shown.SetAsignedLayer(&layer);
  TLayerFr* item = ItemOf(layer);
  // A layer that has no row yet leaves the top item without a drop-down frame.
  shown.SetDropdownFrame(item != nullptr ? &item->Presenter() : nullptr);
  topClient_->update();
}

// --- opening and closing the list ----------------------------------------------------

void TMainLayers::DropDownLayers() {
  // The open height depends on the layer count and the height of the controls panel, so the
  // callers that add or remove a layer call this again while the list is open.
  panel_.setFixedHeight(DropDownLayersHeight(kTopPanelHeight, kLayerFrameHeight, context_.Document.Layers().Count(),
                                             panelControls_.height()));
  list_->show();
  // Raised so that the open list draws over the widgets below the panel.
  panel_.raise();
  droppedDown_ = true;
}

void TMainLayers::DropUpLayers() {
  panel_.setFixedHeight(DropUpLayersHeight(kTopPanelHeight));
  list_->hide();
  droppedDown_ = false;
  // A colour chosen in the list is applied.
  TZeLayer* edited = context_.Document.Layers().LastEditedLayer();
  // LastEditedLayer may be null, and a layer without a row is skipped.
  if (TLayerFr* item = edited != nullptr ? ItemOf(*edited) : nullptr) item->Presenter().ComboColorBoxExit();
}

// Installed on the application: it sees every press, and a press the top
// item passes on when it reaches the top panel.
bool TMainLayers::eventFilter(QObject* watched, QEvent* event) {
  // Only mouse presses matter here; every other event passes on untouched.
  if (event->type() != QEvent::MouseButtonPress) return false;
  const auto* press = static_cast<QMouseEvent*>(event);
  // A press on the top panel is consumed: right opens the pop-up with no item, left toggles the
  // list, and other buttons do nothing.
  if (watched == topPanel_) {
    if (press->button() == Qt::RightButton) PopupLayers(nullptr);
    if (press->button() == Qt::LeftButton) droppedDown_ ? DropUpLayers() : DropDownLayers();
    return true;
  }
  // A left press outside the open list closes it (pop-up menus aside).
  const bool outside = !panel_.rect().contains(panel_.mapFromGlobal(press->globalPosition().toPoint()));
  // Presses are not consumed here, so the control under the pointer still gets them.
  if (droppedDown_ && press->button() == Qt::LeftButton && outside && QApplication::activePopupWidget() == nullptr) {
    DropUpLayers();
  }
  return false;
}

// --- the menus ---------------------------------------------------------------------------

void TMainLayers::FillLayerMenu(QMenu* menu, const char* itemPrefix, const std::function<void(int)>& click) {
  // A missing menu is skipped.
  if (menu == nullptr) return;
  menu->clear();
  for (const TLayerMenuItem& entry : LayerMenuItems(context_.Document.Layers())) {
    // Swatch icons are cached per colour in swatches_, so each colour is painted once across all
    // menus and refills.
    auto [swatch, made] = swatches_.try_emplace(entry.Color);
    if (made) swatch->second = Swatch(entry.Color);
    QAction* item = menu->addAction(swatch->second, QString::fromStdString(entry.Text));
    // Named items take the prefix and the tag plus one: tag 2 with ChangeLayersPopUp gives
    // ChangeLayersPopUp3.
    if (itemPrefix != nullptr) item->setObjectName(QString::fromUtf8(itemPrefix) + QString::number(entry.Tag + 1));
    item->setData(entry.Tag);
    // The click and the tag are copied into the handler, and the handlers below use the tag as an
    // index into the layer list.
    connect(item, &QAction::triggered, this, [click, tag = entry.Tag] { click(tag); });
  }
}

void TMainLayers::UpdateLayersItems() {
  // Three of the four menus move the selection; the ChangeToLayerMenuItem menu moves the object
  // its pop-up was opened on instead.
  const auto move = [this](int index) { MoveToLayerActionExecute(index); };
  FillLayerMenu(menus_.Menu("MoveToLayerMenuItem"), nullptr, move);
  FillLayerMenu(menus_.Menu("ChangeLayerMenuItem"), nullptr, move);
  FillLayerMenu(menus_.Menu("ChangeToLayerMenuItem"), "ChangeLayersPopUp", [this](int index) { ChangeToLayer(index); });
  FillLayerMenu(menus_.Menu("ChangeModelMenuItem"), "ChangeModelMenuItem", move);
  LayerListNotify();
}

void TMainLayers::LayerListNotify() {
  // LayerCommandsEnabled decides from the layer count and from whether anything is selected; the
  // ChangeToLayerMenuItem menu is enabled in every case.
  const TLayerCommandsEnabled enabled =
      LayerCommandsEnabled(context_.Document.Layers().Count(), context_.Document.SelectedObjList().Empty());
  for (const auto& [name, on] : {std::pair{"DeleteLayerAction", enabled.DeleteLayer},
                                 std::pair{"ChangeLayerNameAction", enabled.ChangeLayerName}}) {
    if (QAction* action = actions_.Find(name)) action->setEnabled(on);
  }
  for (const char* name : {"MoveToLayerMenuItem", "ChangeLayerMenuItem", "ChangeModelMenuItem"}) {
    if (QMenu* menu = menus_.Menu(name)) menu->menuAction()->setEnabled(enabled.MoveToLayer);
  }
  if (QMenu* menu = menus_.Menu("ChangeToLayerMenuItem")) menu->menuAction()->setEnabled(true);
}

void TMainLayers::PopupLayers(TLayerFramePresenter* item) {
  // The pop-up remembers the item of the layer it was opened on; opened from the top panel (null)
  // or on an item with no layer, it remembers none.
  TLayerFr* frame = item != nullptr && item->AsignedLayer() != nullptr ? ItemOf(*item->AsignedLayer()) : nullptr;
  popupItem_ = frame;
  auto* menu = qobject_cast<TTaggedMenu*>(menus_.Menu("PopupLayers"));
  if (menu == nullptr) return;
  if (auto* rename = menu->findChild<QAction*>("ChangeLayerNameActionItem")) {
    // Rename shows only for an item whose layer is not the global layer, NumID 0.
    rename->setVisible(frame != nullptr && frame->AsignedLayer()->NumID() != 0);
  }
  menu->PopupAtMouse(frame);
}

// --- commands -------------------------------------------------------------------------------

void TMainLayers::BindCommands() {
  actions_.SetHandler("AddLayerAction", [this] { NewLayerActionExecute(); });
  actions_.SetHandler("CreateAndAssignLayerAction", [this] { CreateAndAssignLayerActionExecute(); });
  actions_.SetHandler("DeleteLayerAction", [this] { DeleteLayerActionExecute(); });
  actions_.SetHandler("ChangeLayerNameAction", [this] { ChangeLayerNameActionExecute(); });
  actions_.SetHandler("SelectInLayerAction", [this] { SelectCurrentLayerActionExecute(); });
  // The pop-up's rename item names the item it was opened on.
  QMenu* popup = menus_.Menu("PopupLayers");
  // The rename item is cut off from the rename action and renames the item the pop-up was opened
  // on, not the selected layer.
  QAction* rename = popup != nullptr ? popup->findChild<QAction*>("ChangeLayerNameActionItem") : nullptr;
  if (rename != nullptr) {
    QObject::disconnect(rename, &QAction::triggered, actions_.Find("ChangeLayerNameAction"), nullptr);
    connect(rename, &QAction::triggered, this, [this] { RenameFromPopup(); });
  }
}

bool TMainLayers::NewLayerActionExecute() {
  // Refuses when the document has no room for one more object and returns false, so callers stop.
  if (!RoomForObjects(context_.Document, 1)) return false;
  TZeLayer& layer = ops_.AddLayer();
  // The new layer becomes the selected one and the top item shows it; an open list is resized for
  // the extra row.
  context_.Document.Layers().SetSelectedLayer(&layer);
  CreateActiveLayerFrame(layer);
  if (droppedDown_) DropDownLayers();
  return true;
}

void TMainLayers::CreateAndAssignLayerActionExecute() {
  // Nothing selected does nothing, and a selection that lies wholly in locked layers gets a
  // message and no new layer.
  if (context_.Document.SelectedObjList().Empty()) return;
  if (ops_.AllSelectedInLockedLayers()) {
    MessageDlg(kAllLockedMessage, TMsgDlgType::mtCustom, TMsgDlgButtons::mbOK);
    return;
  }
  if (!NewLayerActionExecute()) return;
  // The selected layer is the new one by now.
  ops_.MoveSelectionToLayer(context_.Document.SelectedLayer());
}

void TMainLayers::DeleteLayerActionExecute() {
  RemoveLayer(context_.Document.SelectedLayer());
  Repaint();
}

void TMainLayers::RemoveLayer(TZeLayer& layer) {
  // When the operations refuse the removal nothing changes; otherwise the top item falls back to
  // the global layer.
  if (!ops_.RemoveLayer(layer)) return;
  CreateActiveLayerFrame(context_.Document.GlobalLayer());
  if (droppedDown_) DropDownLayers();
}

// A removed layer's item goes once the event that removed it has ended.
void TMainLayers::Release(TZeLayer& layer) {
  // The top item stops showing the layer before the list releases the layer's row.
  if (top_ != nullptr && top_->AsignedLayer() == &layer) {
    top_->Presenter().SetAsignedLayer(nullptr);
    top_->Presenter().SetDropdownFrame(nullptr);
  }
  list_->Release(&layer);
}

void TMainLayers::ChangeLayerNameActionExecute() {
  TZeLayer& layer = context_.Document.SelectedLayer();
  TLayerFr* item = ItemOf(layer);
  // The global layer (NumID 0) and a layer without a row cannot be renamed.
  if (layer.NumID() == 0 || item == nullptr) return;
  RenameLayer(*item);
}

void TMainLayers::RenameFromPopup() {
  TLayerFr* item = popupItem_.data();
  // The item may be gone or unlinked by the time the menu item is chosen; then nothing is renamed.
  if (item == nullptr || item->AsignedLayer() == nullptr || item->AsignedLayer()->NumID() == 0) return;
  RenameLayer(*item);
}

// The query starts empty; whatever the answer, the project counts as
// modified. The menus and editors follow the new name.
void TMainLayers::RenameLayer(TLayerFr& item) {
  std::string name;
  // Only an accepted query sets the name, even an empty one.
  if (InputQuery("Change Layer Name", "New Name:", name)) item.Presenter().SetLayerName(name);
  context_.Document.SetIsProjectModified(true);
}

void TMainLayers::SelectCurrentLayerActionExecute() { SelectLayer(context_.Document.SelectedLayer()); }

void TMainLayers::MoveToLayerActionExecute(int index) {
  TLayerList& layers = context_.Document.Layers();
  // Indexes outside the layer list are ignored.
  if (index >= 0 && index < layers.Count()) ops_.MoveSelectionToLayer(layers.At(index));
}

void TMainLayers::ChangeToLayer(int index) {
  TLayerList& layers = context_.Document.Layers();
  // The object is the one the change-layer pop-up was opened on; an object that is not a 3D
  // control, or an index outside the list, changes nothing.
  auto* object = dynamic_cast<TZeControl3D*>(context_.Document.PopupTagObject(TPopupTag::PopupChangeLayer).Control());
  if (object != nullptr && index >= 0 && index < layers.Count()) ops_.ChangeToLayer(*object, layers.At(index));
}

}  // namespace lumira
