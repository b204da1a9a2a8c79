#pragma once
// TMainCabinets: the main window's single cabinets. It fills the Cabinets
// tab (the list's header with its captions, the tick-all box and the
// spacer that shows from the ninth cabinet on, and the list of cabinet
// rows), binds the cabinet commands (add, on, off, delete the ticked
// rows), opens the pop-up menus the rows ask for, and dispatches a model
// chosen from the model menus: a new model for the cabinets, a new
// cluster, or the mouse placement of a new cabinet. Every single cabinet
// has its row's presenter; only the rows in the list's sight are widgets,
// so a project of thousands of cabinets opens and closes without a row of
// widgets for each. The operations are
// TSingleCabinets'; the placement tool and the clusters are other parts
// of the window, reached through IModelChoiceHost.

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/editor_context.h"
#include "document/editor_menus.h"
#include "editors/kit/rows_in_sight.h"
#include "sources/single_cabinets.h"
#include "sources/source_materials.h"

class QCheckBox;
class QWidget;

namespace lumira {

class TCabinetsFr;
class TCluster;
class TLayerOperations;
class TMainActions;
class TMainMenus;
class TModelLibrary;
class TModelLookup;
class TCabinetRowPresenter;

// The other parts of the window a model choice leads to.
class IModelChoiceHost {
public:
  virtual ~IModelChoiceHost() = default;
  // Ends a running placement tool and returns to the default mouse tool.
  virtual void EndPlacement() = 0;
  // Starts placing a cabinet of this model with the mouse.
  virtual void PlaceCabinet(const std::string& model, const std::string& variant) = 0;
  virtual void NewCluster(int modelTag) = 0;
  virtual void ChangeClusterModel(TCluster& cluster, int modelTag) = 0;
};

class TMainCabinets final : public QObject, public IEditorMenus, private ICabinetRows, private IRowSource {
public:
  TMainCabinets(const TEditorContext& context, TLayerOperations& layers, TModelLookup& lookup,
                TModelLibrary& library, TControl3D& sceneRoot, QWidget& page, QWidget& menuColumn,
                TMainActions& actions, TMainMenus& menus, ISingleCabinetsHost& host, IModelChoiceHost& choices);
  ~TMainCabinets() override;

  TSingleCabinets& Cabinets() { return *cabinets_; }
  TSourceMaterials& Materials() { return materials_; }
  // The model and variant the running cabinet placement places.
  const std::string& InsertModel() const { return insertModel_; }
  const std::string& InsertVariant() const { return insertVariant_; }

  // A model chosen from a model menu (its registry index).
  void ModelMenuItemClick(int modelTag);
  // Opens the model menu for adding a cabinet (or, for a new cluster, a
  // cluster) of the model chosen.
  void AddCabinetActionExecute(bool forCluster = false);
  void SelCabCheckBoxClick(bool ticked);
  void DeleteCabsActionExecute();
  // Every row's external-process selector lists the processes again.
  void UpdateProcessItems();
  // The rows' presenters, in the project's order.
  std::vector<TCabinetRowPresenter*> Rows() const;
  // The widget of a single cabinet's row while it is in the list's sight.
  TCabinetsFr* RowWidget(const TCabinet& cabinet) const;
  // The cabinet list scrolls to bring a single cabinet's row into view.
  static void ScrollToRow(const TCabinet& cabinet);
  // The list shows a single cabinet's row only while the selection does
  // (the list follows at its next arrangement).
  void SetRowVisible(const TCabinet& cabinet, bool visible);
  // Whether the list shows the cabinet's row (in sight or not).
  bool RowShown(const TCabinet& cabinet) const { return rows_.contains(&cabinet) && !hidden_.contains(&cabinet); }

  // IEditorMenus
  void PopupCabinetMenu(std::function<void()> closed) override;
  void PopupModels(const TObjectRef& object) override;
  void PopupChangeLayer(const TObjectRef& object) override;
  // The rows stand in the project's cabinet order, the last in view.
  void ArrangeCabinetFrames();
  // Every row goes at once, its cabinet's link to it cleared (the project
  // is being emptied: the removal of each cabinet finds no row). Beats the
  // project's pulse as the presenters go.
  void ReleaseAllRows();

private:
  void BuildPage(QWidget& page, QWidget& menuColumn);
  QWidget* BuildHeader(QWidget& parent);
  void BindCommands();
  void UpdateCabinetListScroll();
  void ScrollTo(const TCabinet& cabinet);

  // ICabinetRows
  void AddRow(TCabinet& cabinet) override;
  void ReleaseRow(TCabinet& cabinet) override;
  void RowsChanged() override;

  // IRowSource: the rows shown, in the project's order as last arranged.
  int RowCount() const override { return static_cast<int>(shown_.size()); }
  const void* RowKey(int index) const override { return shown_[static_cast<std::size_t>(index)]; }
  QWidget* MakeRow(const void* key, QWidget& holder) override;

  TEditorContext context_;
  TLayerOperations& layers_;
  TMainActions& actions_;
  TMainMenus& menus_;
  IModelChoiceHost& choices_;
  TSourceMaterials materials_;
  std::unique_ptr<TSingleCabinets> cabinets_;
  bool modelsForCluster_ = false;
  std::string insertModel_;
  std::string insertVariant_;
  QWidget* layoutScroll_ = nullptr;
  QCheckBox* selCabCheckBox_ = nullptr;
  TRowsInSight* list_ = nullptr;
  std::unordered_map<const TCabinet*, std::shared_ptr<TCabinetRowPresenter>> rows_;
  std::unordered_set<const TCabinet*> hidden_;
  std::vector<const TCabinet*> shown_;
};

}  // namespace lumira
