#pragma once
// TClusters: the window's clusters and beam-steering columns without
// widgets. A new cluster comes from the model menu, a new column from the
// library picker; a group of the project gets its 3D objects (a container
// with one dummy and mesh per cabinet), its tab with its editor and one row
// per cabinet; its cabinets' objects and rows are freed and built again
// when its quantities change, re-placed after edits, given another model;
// a cluster explodes into single cabinets; groups are removed with their
// tabs, rows and 3D objects.
//
// Everything the window shows of a group hangs on the group, its cabinets
// and its beams through their links (GraphicalObject, GraphicalInterface),
// never in tables by number. Removals go through the project, whose removal
// hook purges the document's lists and lets this part release the tab,
// rows and 3D objects of whatever goes (a group, cabinets of a smaller
// grid, a beam), whoever removes it. The 3D objects follow their group
// through the change channel: a change of its place or turns places the
// container, a change of its layout or model the cabinets, whoever made
// it.

#include <string>
#include <string_view>
#include <vector>

#include "clusters/cluster_host.h"
#include "document/change.h"
#include "document/editor_context.h"
#include "model/copy_offsets.h"
#include "model/model_enums.h"
#include "platform/scene3d/types3d.h"
#include "sources/single_cabinets.h"

namespace lumira {

class TBeamContainer;
class TBeamSteeringPresenter;
class TCabinet;
class TCluster;
class TClusterEditor;
class TClusterFramePresenter;
class TControl3D;
class TLayerOperations;
class TModel3D;
class TModelLibrary;
class TObject;
class TSingleBeam;
class TZeControl3D;
class TZeLayer;

inline constexpr std::string_view kExplodeClustersQuestion = "Explode selected Clusters as Single Cabinets?";

// "Cluster n" for a cluster, "Beam Steering n" for a column, "Array n"
// for a line array; empty otherwise.
std::string GroupTabCaption(const TObject& tagObject);

class TClusters {
public:
  // `clusterTabs` holds the clusters' editors, `columnTabs` the columns'.
  TClusters(const TEditorContext& context, const TLayerOperations& layers, const TModelLibrary& library,
            TControl3D& sceneRoot, TSourceMaterials& materials, IGroupTabs& clusterTabs, IGroupTabs& columnTabs,
            IClusterHost& host);
  ~TClusters();
  TClusters(const TClusters&) = delete;
  TClusters& operator=(const TClusters&) = delete;

  IClusterHost& Host() const { return FHost; }
  const TEditorContext& Context() const { return FContext; }

  // --- clusters ----------------------------------------------------------------
  // A new cluster of the model at this registry index, two cabinets wide,
  // beside the last selected object, selected alone. Null when nothing was
  // added (no such model, or the hidden active layer refused).
  TCluster* NewCluster(int modelTag);
  // Where a new cluster or column stands: beside the last selected object,
  // else beside the last cluster but one, else at the origin.
  TPoint3D NewClusterPosition() const;
  // The tab, editor, container, cabinet objects and rows of a cluster that
  // is the project's last (its NumberID the count of clusters). With
  // `enableCalc` its cabinets are switched on, unless a project is being
  // opened.
  void InsertNewCluster(TCluster& cluster, TZeLayer& layer, bool enableCalc);
  // The cabinets' dummies and meshes under the group's container, and
  // their rows; nothing for a group without cabinets or without container.
  void BuildClusterObj3D(TCluster& group);
  // Frees every cabinet's 3D object and row and clears their links.
  void FreeClusterObj3D(TCluster& group);
  // Container and cabinet objects follow the model again (the channel's
  // changes do this by themselves).
  void DrawClusterObjects(const TCluster& group) const;
  // The cluster and every cabinet take the model at this registry index.
  void ChangeClusterModel(TCluster& cluster, int modelTag);
  // Asks first; explodes the selected clusters (not columns), last
  // selected first.
  void ExplodeClusterActionExecute();
  // Replaces the cluster by selected single cabinets where its cabinets
  // stood.
  void ExplodeCluster(TCluster& cluster);
  // The cluster leaves the project with its tab, rows and 3D objects.
  void RemoveCluster(TCluster* cluster);
  // Clusters and columns leave the project (a clear, a deletion of many);
  // what follows a removal (the numbers and tabs, the maps) is done once.
  void RemoveGroups(const std::vector<TCluster*>& groups);
  // A copy of a cluster or column by `type` with `offsets` (duplication,
  // mirror or paste), on the active layer with its tab, editor, rows and
  // 3D objects; a column copy becomes the column in edition. Not
  // selected; null when none was made.
  TCluster* DuplicateGroup(const TCluster& source, TDuplicationType type, const TCopyOffsets& offsets);

  // --- beam-steering columns ------------------------------------------------------
  // "Add Beam Steering": the picker, then a new column of the model chosen.
  TBeamContainer* AddBeamSteeringActionExecute();
  // A new column of the model at this registry index: one cabinet, one
  // beam, beside the last selected object, selected alone.
  TBeamContainer* CreateBeamSteering(int modelTag);
  // The twin of InsertNewCluster for a column that is the project's last.
  void InsertNewBeamSteeringInterface(TBeamContainer& column, TZeLayer& layer, bool enableCalc);
  void RemoveBeamSteering(TBeamContainer* column);
  // The beam leaves its column with its row; the other beams are numbered
  // again and their rows follow.
  void RemoveSingleBeam(TSingleBeam& beam);

  // --- editors and shared services --------------------------------------------------
  static TClusterEditor* EditorOf(const TCluster& group);
  // The active tab's cluster became the one in edition (null: another
  // kind of tab).
  void LineArrayTabChange(TObject* tagObject);
  // The cluster of the active tab of the clusters' tab control, or null
  // (no tab, or another kind of object).
  TCluster* ActiveTabCluster() const;
  // Before a group grows by `added` cabinets: the render quality is
  // lowered when their maps would not fit in memory.
  void CheckMemoryForNewCabinets(int added) const;
  // Switches a group on or off as its header's "On / Off" does; nothing
  // when it is in that state already.
  void SwitchGroup(TCluster& group, bool on);
  // The cabinet's mesh takes the material of its state and is repainted.
  void SetMaterialInCabinet(const TCabinet& cabinet) const;
  void Repaint() const;
  // Renumbers the clusters and the columns from 1; the tabs follow.
  void RenumberClusters() const;
  void RenumberColumns() const;

private:
  IGroupTabs& TabsOf(const TCluster& group) const;
  void InsertGroup(TCluster& group, TZeLayer& layer, bool enableCalc);
  void JoinLayer(TCluster& group, TZeLayer& layer) const;
  void SelectAlone(TCluster& group);
  void Release(const TObjectRef& object);
  void ReleaseGroup(TCluster& group);
  void ReleaseCabinet(TCabinet& cabinet);
  void ReleaseBeam(TSingleBeam& beam);
  void AfterGroupsRemoved(bool clusters, bool columns);
  // The cabinet takes its model's template sizes; the template, or null.
  const TModel3D* TakeTemplateSizes(TCabinet& cabinet) const;
  void ShowModel(TCluster& group);
  void GroupChanged(const TChange& change);

  TEditorContext FContext;
  const TLayerOperations& FLayers;
  const TModelLibrary& FLibrary;
  TControl3D& FSceneRoot;
  TSourceMaterials& FMaterials;
  IGroupTabs& FClusterTabs;
  IGroupTabs& FColumnTabs;
  IClusterHost& FHost;
  TSubscription FRemovals;
  TSubscription FModelChanges;
};

}  // namespace lumira
