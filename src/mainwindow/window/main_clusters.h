#pragma once
// TMainClusters: the main window's clusters and beam-steering columns. It
// makes the two tab controls their editors live in (LineArrayTabControl,
// shared with the line arrays, on the Line Arrays page; BeamStTabControl on
// the Beam Steering page), one tab per group whose page's tag object is
// the group, the buttons "Add a new Cluster" and "Add Beam Steering", and
// binds the commands of clusters and columns. The operations are
// TClusters'; the other parts of the window are reached through hooks.

#include <QObject>
#include <memory>

#include "clusters/clusters.h"

class QTabWidget;
class QWidget;

namespace lumira {

class TMainActions;

class TMainClusters final : public QObject {
public:
  TMainClusters(const TEditorContext& context, const TLayerOperations& layers, const TModelLibrary& library,
                TControl3D& sceneRoot, TSourceMaterials& materials, QWidget& arraysPage, QWidget& arraysMenu,
                QWidget& beamsPage, TMainActions& actions);
  ~TMainClusters() override;

  TClusters& Clusters() { return *clusters_; }
  QTabWidget& LineArrayTabControl() { return *lineArrayTabs_; }
  QTabWidget& BeamStTabControl() { return *beamTabs_; }
  // A cluster or column built from a file gets its tab, editor, 3D objects
  // and rows as a new one does; its cabinets keep their stored states while
  // a project is being opened. A selected group joins the selection.
  void InsertFromFile(TCluster& group, TZeLayer& layer, bool opening);
  // A file is being read into the project (the groups' hooks ask).
  bool IsOpeningProject() const { return opening_; }
  // The group a tab's page stands for, or null.
  static TObject* TabObject(const QWidget* page);

private:
  TGroupTabs TabsOn(QTabWidget& tabs, bool columns);
  void BindCommands(QWidget& arraysMenu, QWidget& beamsPage);

  TEditorContext context_;
  TMainActions& actions_;
  QTabWidget* lineArrayTabs_ = nullptr;
  QTabWidget* beamTabs_ = nullptr;
  std::unique_ptr<TClusters> clusters_;
  bool opening_ = false;
};

}  // namespace lumira
