#pragma once
// TMainCabinets: the main window's single cabinets. It fills the Cabinets
// tab (the list's header with its captions, the tick-all box and the
// spacer that shows from the ninth cabinet on, and the list of cabinet
// rows), binds the cabinet commands (add, on, off, delete the ticked
// rows), opens the pop-up menus the rows ask for, and dispatches a model
// chosen from the model menus: a new model for the cabinets, a new
// cluster, or the mouse placement of a new cabinet. The operations are
// TSingleCabinets'; the placement tool and the clusters are other parts
// of the window, reached through IModelChoiceHost.

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/editor_context.h"
#include "document/editor_menus.h"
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
class TRowList;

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

class TMainCabinets final : public QObject, public IEditorMenus, private ICabinetRows {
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
  std::vector<TCabinetsFr*> Rows() const;
  // A single cabinet's row shows whether the cabinet is selected.
  static void ShowRowSelection(TCabinet& cabinet, bool selected);
  // The cabinet list scrolls to bring a single cabinet's row into view.
  static void ScrollToRow(TCabinet& cabinet);
  // The list shows a single cabinet's row only while the selection does.
  static void SetRowVisible(const TCabinet& cabinet, bool visible);

  // IEditorMenus
  void PopupCabinetMenu(std::function<void()> closed) override;
  void PopupModels(const TObjectRef& object) override;
  void PopupChangeLayer(const TObjectRef& object) override;
  // The rows stand in the project's cabinet order, the last in view.
  void ArrangeCabinetFrames();
  // Every row goes at once, its cabinet's link to it cleared (the project
  // is being emptied: the removal of each cabinet finds no row).
  void ReleaseAllRows();

private:
  void BuildPage(QWidget& page, QWidget& menuColumn);
  QWidget* BuildHeader(QWidget& parent);
  void BindCommands();
  void UpdateCabinetListScroll();

  // ICabinetRows
  void AddRow(TCabinet& cabinet) override;
  void ReleaseRow(TCabinet& cabinet) override;
  void RowsChanged() override;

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
  TRowList* list_ = nullptr;
};

}  // namespace lumira
