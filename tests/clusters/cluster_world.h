#pragma once
// A project with a library of three cabinet models (one source, six and
// three) and their template meshes, the clusters' operations on
// a scene root, and two tab controls whose editors are presenters (as the
// window's are), with rows kept the way the window's widgets keep them:
// a row or editor let go of stays alive until the test ends.

#include <algorithm>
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
struct TTestTabs {
  TGroupTabs Hooks(TClusters& clusters) {
    TGroupTabs tabs;
    tabs.AddEditor = [this, &clusters](TCluster& group) -> TClusterEditor* {
      auto editor = std::make_unique<TEditor>(clusters);
      TEditor* raw = editor.get();
      Watch(*raw);
      tabs_.push_back({&group, std::move(editor)});
      active = &group;
      return raw;
    };
    tabs.ReleaseEditor = [this](TCluster& group) {
      const auto it = std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& t) { return t.Object == &group; });
      if (it == tabs_.end()) return;
      released.push_back(std::move(it->Editor));
      tabs_.erase(it);
      if (active == &group) active = tabs_.empty() ? nullptr : tabs_.back().Object;
    };
    tabs.SortTabs = [this] {
      captions.clear();
      for (const auto& tab : tabs_) captions.push_back(GroupTabCaption(*tab.Object));
    };
    tabs.ActiveTabObject = [this]() -> TObject* { return active; };
    return tabs;
  }

  // Rows the editor lets go of live on, as the window's widgets keep them
  // until the event under way has ended (here: until the test ends).
  void Watch(TEditor& editor) {
    TCabinetRowsView view;
    view.Added = [this](const std::shared_ptr<TCabClusterRowPresenter>& row) { kept.push_back(row); };
    view.Removing = [this](TCabClusterRowPresenter&) { ++rowsReleased; };
    editor.SetRowsView(std::move(view));
    if constexpr (std::is_same_v<TEditor, TBeamSteeringPresenter>) {
      TBeamRowsView beams;
      beams.Added = [this](const std::shared_ptr<TSingleBeamPresenter>& row) { kept.push_back(row); };
      editor.SetBeamRowsView(std::move(beams));
    }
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
};

struct TClusterWorld : TLayerWorld {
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
    clusters.SetClusterTabs(clusterTabs.Hooks(clusters));
    clusters.SetColumnTabs(columnTabs.Hooks(clusters));
    TClusterHooks hooks;
    hooks.BindMesh = [this](TControl3D& mesh, TMouseKind kind) { bound.push_back({&mesh, kind}); };
    hooks.UnSelectAllObjects = [this] {
      for (TZeControl3D* o : document.SelectedObjList().Snapshot()) o->SetIsObjectSelected(false);
      document.SelectedObjList().Clear();
    };
    hooks.PickBeamSteeringModel = [this] { return picked; };
    hooks.ClearWhenNoCabinets = [this] { ++clearedWhenEmpty; };
    clusters.SetHooks(std::move(hooks));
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
  TClusters clusters{context, ops, library, sceneRoot, materials};
  TTestTabs<TClusterFramePresenter> clusterTabs;
  TTestTabs<TBeamSteeringPresenter> columnTabs;
  std::vector<TBinding> bound;
  int picked = -1;
  int clearedWhenEmpty = 0;
};

class ClusterFixture : public ::testing::Test, public TClusterWorld {};

}  // namespace lumira
