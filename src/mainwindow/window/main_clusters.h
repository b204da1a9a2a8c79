#pragma once
// TMainClusters: the main window's clusters and beam-steering columns. It
// makes the two tab controls their editors live in (LineArrayTabControl,
// shared with the line arrays, on the Line Arrays page; BeamStTabControl on
// the Beam Steering page), one tab per group whose editor's frame is made
// when its page first shows (group_tabs.h), the buttons "Add a new
// Cluster" and "Add Beam Steering", and binds the commands of clusters and
// columns. The operations are TClusters'; it is their host: what they ask
// of the window (the selection, the object handlers on the meshes, the
// single cabinets, the placement tools, the library picker, the editors'
// menus) it asks of the window's parts it is given.

#include <QObject>
#include <memory>

#include "clusters/cluster_host.h"
#include "clusters/clusters.h"

class QWidget;

namespace lumira {

class TGroupTabControl;
class TMainActions;
class TMainCabinets;
class TSelection;
class TTexturePickForm;
class TViewport3D;
class TViewportInput;

// What the main window lends its clusters and columns.
struct TMainClustersParts {
  const TLayerOperations& Layers;
  const TModelLibrary& Library;
  TControl3D& SceneRoot;
  TViewport3D& Viewport;
  TMainActions& Actions;
  TSelection& Selection;
  TObjectMouse& ObjectMouse;
  TMainCabinets& Cabinets;  // single cabinets, their materials and the menus
  TTexturePickForm& Picker;
  TViewportInput& ViewportInput;
  QWidget& ArraysPage;  // the shared tab control's place
  QWidget& ArraysMenu;  // the commands' column
  QWidget& BeamsPage;
  QWidget& Window;  // the picker stands beside it
};

class TMainClusters final : public QObject, private IClusterHost {
public:
  TMainClusters(const TEditorContext& context, TMainClustersParts parts);
  ~TMainClusters() override;

  TClusters& Clusters() { return *clusters_; }
  TGroupTabControl& LineArrayTabControl() { return *lineArrayTabs_; }
  TGroupTabControl& BeamStTabControl() { return *beamTabs_; }
  // A cluster or column built from a file gets its tab, editor, 3D objects
  // and rows as a new one does; its cabinets keep their stored states while
  // a project is being opened. A selected group joins the selection.
  void InsertFromFile(TCluster& group, TZeLayer& layer, bool opening);

private:
  // One tab control of groups, with the editor of its kind.
  class TGroupTabs final : public IGroupTabs {
  public:
    TGroupTabs(TMainClusters& owner, TGroupTabControl& tabs, bool columns)
        : owner_(owner), tabs_(tabs), columns_(columns) {}
    TClusterEditor& AddEditor(TCluster& group) override;
    void ReleaseEditor(TCluster& group) override;
    void SortTabs() override;
    TObject* ActiveTabObject() const override;

  private:
    TMainClusters& owner_;
    TGroupTabControl& tabs_;
    bool columns_;
  };

  void BindCommands();

  // --- IClusterHost ------------------------------------------------------------------
  void UnSelectAllObjects() override;
  void ShowSelectionForEdition() override;
  void BindMesh(TControl3D& mesh, TMouseKind kind) override;
  void Repaint() override;
  bool IsOpeningProject() const override { return opening_; }
  TCabinet* CreateCabinet(const TNewCabinet& spec) override;
  void ArrangeCabinetFrames() override;
  void EndPlacement() override;
  int PickBeamSteeringModel() override;
  void DefaultMouseAction() override;
  void PopupModels(const TObjectRef& object) override;
  void PopupChangeLayer(const TObjectRef& object) override;

  TEditorContext context_;
  TMainClustersParts parts_;
  TGroupTabControl* lineArrayTabs_ = nullptr;
  TGroupTabControl* beamTabs_ = nullptr;
  TGroupTabs clusterTabs_;
  TGroupTabs columnTabs_;
  std::unique_ptr<TClusters> clusters_;
  bool opening_ = false;
};

}  // namespace lumira
