#pragma once
// TMainLayers: the main window's layer panel and layer commands. The panel
// sits at the top right of the configuration panel: its top shows the
// active layer (an item that takes no presses); a click on it opens the
// drop-down list of every layer's item, a left press anywhere outside
// closes it. The commands of the Layers menu, the layer pop-up, and the
// four "change to layer" menus (one item per layer with a colour swatch)
// are bound here; the operations themselves are TLayerOperations'.
//
// The panel follows the document: the list shows every layer, an item
// built for each layer in sight (a project may hold thousands), the menus
// follow the layers' names and colours, and a layer's item is released
// through the document's removal hook, only once the event that removed
// the layer (perhaps the item's own remove button) has ended.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>

#include "document/change.h"
#include "document/editor_context.h"
#include "editors/kit/rows_in_sight.h"
#include "layers/layer_frame_presenter.h"
#include "layers/layer_operations.h"
#include "platform/scene3d/alpha_color.h"

class QMenu;
class QWidget;

namespace lumira {

class TLayerFr;
class TMainActions;
class TMainMenus;

class TMainLayers final : public QObject, public ILayerPanel, private IRowSource {
public:
  // `panel` is the window's layer panel (PanelLayers); `panelControls` the
  // panel that bounds the open list's height; `host` the window's selection,
  // removal and viewport services.
  TMainLayers(const TEditorContext& context, std::span<const TAlphaColor> defaultColors, ILayerHost& host,
              QWidget& panel, QWidget& panelControls, TMainActions& actions, TMainMenus& menus);
  ~TMainLayers() override;

  TLayerOperations& Operations() { return ops_; }
  bool IsDroppedDown() const { return droppedDown_; }
  TLayerFr* TopSelLayerframe() const { return top_; }

  // --- commands --------------------------------------------------------------
  // False when the project has no room for another layer (said).
  bool NewLayerActionExecute();
  void CreateAndAssignLayerActionExecute();
  void DeleteLayerActionExecute();
  // From the Layers menu: the active layer.
  void ChangeLayerNameActionExecute();
  void SelectCurrentLayerActionExecute();
  void DropDownLayers();
  // The layer joins the list (its item is built when it comes into sight).
  void AddInterfaceToLayer(TZeLayer& layer);
  // Several layers join the list, arranged once; `each` is called after
  // each layer.
  void AddInterfaceToLayers(std::span<TZeLayer* const> layers, const std::function<void()>& each = {});
  // The four layer menus are built again.
  void UpdateLayersItems();
  // After a project was cleared or opened: every item shows its layer again
  // (the global layer keeps its item but may take a stored name, colour and
  // state), the menus follow and the top item shows the active layer.
  void LayersReplaced();

  // --- ILayerPanel --------------------------------------------------------------
  void CreateActiveLayerFrame(TZeLayer& layer) override;
  void DropUpLayers() override;
  void SelectLayer(TZeLayer& layer) override { ops_.SelectLayer(layer); }
  void RemoveLayer(TZeLayer& layer) override;
  void PopupLayers(TLayerFramePresenter* item) override;
  void Repaint() override { host_.Repaint(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // --- IRowSource ------------------------------------------------------------------
  int RowCount() const override;
  const void* RowKey(int index) const override;
  QWidget* MakeRow(const void* key, QWidget& holder) override;
  void DropRow(const void* key, QWidget& row) override;

  void BuildPanel();
  void BindCommands();
  void Follow(const TChange& change);
  void ArrangeLayerFrames();
  void LayerListNotify();
  void Release(TZeLayer& layer);
  void RenameLayer(TLayerFr& item);
  void RenameFromPopup();
  void FillLayerMenu(QMenu* menu, const char* itemPrefix, const std::function<void(int)>& click);
  void MoveToLayerActionExecute(int index);
  void ChangeToLayer(int index);

  TEditorContext context_;
  ILayerHost& host_;
  TLayerOperations ops_;
  QWidget& panel_;
  QWidget& panelControls_;
  TMainActions& actions_;
  TMainMenus& menus_;
  QWidget* topPanel_ = nullptr;
  QWidget* topClient_ = nullptr;
  TRowsInSight* list_ = nullptr;
  TLayerFr* top_ = nullptr;
  QPointer<TLayerFr> popupItem_;
  // The menus' swatches, one per colour: layers share a few colours.
  std::unordered_map<TAlphaColor, QIcon> swatches_;
  bool droppedDown_ = false;
  TSubscription changes_;
};

}  // namespace lumira
