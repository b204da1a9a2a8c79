#pragma once
// A project with a library of three cabinet models (one source, six and
// three) and their template meshes, the clusters' operations on
// a scene root, and two tab controls whose editors are presenters (as the
// window's are), with rows kept the way the window's widgets keep them:
// a row or editor let go of stays alive until the test ends.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "clusters/beam_steering_presenter.h"
#include "clusters/cab_cluster_row_presenter.h"
#include "clusters/cluster_frame_presenter.h"
#include "clusters/clusters.h"
#include "clusters/single_beam_presenter.h"
#include "layers/layer_world.h"
#include "library/model_library.h"
#include "model/models_detected.h"
#include "platform/scene3d/dummy.h"
#include "scene/model3d.h"
#include "sources/source_materials.h"
#include "scene/ze_layer.h"

namespace lumira {

// One tab control: the tabs in order, each with its tag object and editor.
template <class TEditor>
struct TTestTabs : IGroupTabs {
  explicit TTestTabs(TClusters& clusters) : clusters_(clusters) {}

  TClusterEditor& AddEditor(TCluster& group) override {
    auto editor = std::make_unique<TEditor>(clusters_);
    TEditor& made = *editor;
    Watch(made);
    tabs_.push_back({&group, std::move(editor)});
    active = &group;
    return made;
  }
  void ReleaseEditor(TCluster& group) override {
    const auto it = std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& t) { return t.Object == &group; });
    if (it == tabs_.end()) return;
    released.push_back(std::move(it->Editor));
    tabs_.erase(it);
    if (active == &group) active = tabs_.empty() ? nullptr : tabs_.back().Object;
  }
  void SortTabs() override {
    captions.clear();
    for (const auto& tab : tabs_) captions.push_back(GroupTabCaption(*tab.Object));
  }
  TObject* ActiveTabObject() const override { return active; }

  // Rows the editor lets go of live on, as the window's widgets keep them
  // until the event under way has ended (here: until the test ends).
  template <class TRow>
  struct TKeptRows : IRowsView<TRow> {
    explicit TKeptRows(TTestTabs& owner) : owner_(owner) {}
    void Added(const std::shared_ptr<TRow>& row) override { owner_.kept.push_back(row); }
    void Removing(TRow&) override { ++owner_.rowsReleased; }
    void Arranged(const typename IRowsView<TRow>::TRows&) override {}
    TTestTabs& owner_;
  };

  void Watch(TEditor& editor) {
    editor.RowsView().Bind(cabinetRows_);
    if constexpr (std::is_same_v<TEditor, TBeamSteeringPresenter>) editor.BeamRowsView().Bind(beamRows_);
  }

  TEditor* EditorOf(const TCluster* group) const {
    for (const auto& tab : tabs_)
      if (tab.Object == group) return tab.Editor.get();
    return nullptr;
  }
  int Count() const { return static_cast<int>(tabs_.size()); }

  struct TTab {
    TCluster* Object;
    std::unique_ptr<TEditor> Editor;
  };
  std::vector<TTab> tabs_;
  std::vector<std::unique_ptr<TEditor>> released;
  std::vector<std::shared_ptr<void>> kept;
  std::vector<std::string> captions;
  TObject* active = nullptr;
  int rowsReleased = 0;

private:
  TClusters& clusters_;
  TKeptRows<TCabClusterRowPresenter> cabinetRows_{*this};
  TKeptRows<TSingleBeamPresenter> beamRows_{*this};
};

// The window's side of the clusters: two tab controls, the meshes bound,
// the model picked, and single cabinets made as the test says.
struct TClusterWorld : TLayerWorld, IClusterHost {
  TClusterWorld() {
    point->SetModelName("Point");
    point->Width = 0.4;
    point->Height = 1.2;
    point->Depth = 0.5;
    column->SetModelName("Column");
    column->SetVariantName("C6");
    column->ModelID = 1;
    column->CoverageV = 20;
    triple->SetModelName("Triple");
    triple->ModelID = 2;
    project->ModelsDetected->Assign({point, column, triple});
    TLibraryContents contents;
    for (int i = 0; i < 3; ++i) contents.Models3D.push_back(Template());
    library.Install(std::move(contents));
    document.SetDisableOnChange(false);
  }

  static TMeshData Triangle() {
    TMeshData data;
    EXPECT_TRUE(data.SetVertexCount(3));
    EXPECT_TRUE(data.SetIndexCount(3));
    data.SetPosition(1, {1, 0, 0});
    data.SetPosition(2, {0, 1, 0});
    for (uint32_t i = 0; i < 3; ++i) data.SetIndex(i, i);
    return data;
  }

  // A template of one triangle, 0.4 x 1.2 x 0.5.
  static std::unique_ptr<TModel3D> Template() {
    auto model = std::make_unique<TModel3D>();
    model->AddMesh(Triangle());
    model->SetWidth(0.4f);
    model->SetHeight(1.2f);
    model->SetDepth(0.5f);
    return model;
  }

  TClusterFramePresenter& EditorOf(const TCluster* cluster) { return *clusterTabs.EditorOf(cluster); }
  TBeamSteeringPresenter& EditorOf(const TBeamContainer* c) { return *columnTabs.EditorOf(c); }
  static TCabClusterRowPresenter& RowOf(const TCabinet* cabinet) {
    return *dynamic_cast<TCabClusterRowPresenter*>(cabinet->GraphicalInterface);
  }

  // Types `text` into a field of `editor` and leaves it.
  static void Type(TFramePresenter& editor, const char* control, const std::string& text) {
    editor.TextEdited(control, text);
    editor.FocusLeft(control);
  }

  struct TBinding {
    TControl3D* Mesh;
    TMouseKind Kind;
  };

  std::shared_ptr<TCabModel> point = CabModel();
  std::shared_ptr<TCabModel> column = CabModel(6);
  std::shared_ptr<TCabModel> triple = CabModel(3);
  const TEditorContext context{*project, space, document, host};
  TModelLibrary library;
  TDummy sceneRoot;
  TSourceMaterials materials;
  TTestTabs<TClusterFramePresenter> clusterTabs{clusters};
  TTestTabs<TBeamSteeringPresenter> columnTabs{clusters};
  TClusters clusters{context, ops, library, sceneRoot, materials, clusterTabs, columnTabs, *this};
  std::vector<TBinding> bound;
  int picked = -1;
  // The single cabinets an exploded cluster becomes (none made without it).
  std::function<TCabinet*(const TNewCabinet&)> createCabinet;
  int cabinetListsArranged = 0;
  std::vector<TControl3D*> modelMenus;
  std::vector<TControl3D*> layerMenus;

  // --- IClusterHost ----------------------------------------------------------------
  void UnSelectAllObjects() override {
    for (TZeControl3D* o : document.SelectedObjList().Snapshot()) o->SetIsObjectSelected(false);
    document.SelectedObjList().Clear();
  }
  void ShowSelectionForEdition() override {}
  void BindMesh(TControl3D& mesh, TMouseKind kind) override { bound.push_back({&mesh, kind}); }
  void Repaint() override {}
  bool IsOpeningProject() const override { return false; }
  TCabinet* CreateCabinet(const TNewCabinet& spec) override { return createCabinet ? createCabinet(spec) : nullptr; }
  void ArrangeCabinetFrames() override { ++cabinetListsArranged; }
  void EndPlacement() override {}
  int PickBeamSteeringModel() override { return picked; }
  void DefaultMouseAction() override {}
  void PopupModels(const TObjectRef& object) override { modelMenus.push_back(object.Control()); }
  void PopupChangeLayer(const TObjectRef& object) override { layerMenus.push_back(object.Control()); }
};

class ClusterFixture : public ::testing::Test, public TClusterWorld {};

}  // namespace lumira
