/*
 * Gives the cabinet tests a world to build on. TCabinetWorld extends the layer world with two
 * detected models: Alpha with two presets, and Beta with a variant. It installs one library
 * template per model and wires TSingleCabinets to a recording menu and a test cabinet window. When
 * a cabinet is created, the window's AddRow gives it a TTestRow, which points the cabinet's
 * GraphicalInterface back at itself so RowOf can recover the presenter. The menus keep the order
 * of popups and the close callback, so a test can end a menu whenever it likes.
 */
#pragma once
// A project with a library of two cabinet models and their template
// meshes, the single-cabinet operations on a scene root, and a cabinet
// list whose rows are presenters (as the window's rows are), recording the
// menus they open.

#include <memory>
#include <string>
#include <vector>

#include "document/editor_frame.h"
#include "document/editor_menus.h"
#include "layers/layer_world.h"
#include "library/model_library.h"
#include "library/model_lookup.h"
#include "model/models_detected.h"
#include "model/scene_kinds.h"
#include "platform/scene3d/dummy.h"
#include "scene/model3d.h"
#include "sources/cabinet_row_presenter.h"
#include "sources/single_cabinets.h"
#include "sources/source_materials.h"

namespace lumira {

class TRecordingMenus final : public IEditorMenus {
public:
  void PopupCabinetMenu(std::function<void()> closed) override {
    calls.push_back("cabinet menu");
    // Keeps only the latest callback; a second popup replaces it before the first is closed.
    closeCabinetMenu = std::move(closed);
  }
  void PopupModels(const TObjectRef& object) override {
    calls.push_back("models");
    tag = object;
  }
  void PopupChangeLayer(const TObjectRef& object) override {
    calls.push_back("change layer");
    tag = object;
  }
  std::vector<std::string> calls;
  TObjectRef tag;
  std::function<void()> closeCabinetMenu;
};

// A row of the cabinet list: its presenter, linked both ways.
class TTestRow final : public IEditorFrame {
public:
  TTestRow(const TEditorContext& context, IEditorMenus& menus, TCabinet& cabinet) : presenter(context, menus) {
    // Set before the presenter is assigned, so RowOf can find this row from the cabinet as soon as
    // the row exists.
    cabinet.GraphicalInterface = this;
    presenter.SetAsignedCabinet(&cabinet);
  }
  // The cabinet's frame calls arrive here and are passed straight on to the presenter.
  void UpdateValues() override { presenter.UpdateValues(); }
  void UpdateLockUnlock() override { presenter.UpdateLockUnlock(); }
  TCabinetRowPresenter presenter;
};

// The cabinet list of presenter rows, and the rest of the window: meshes
// bound, selections and repaints counted, groups switched through the model.
class TTestCabinetsWindow : public ICabinetRows, public ISingleCabinetsHost {
public:
  TTestCabinetsWindow(const TEditorContext& context, IEditorMenus& menus) : context_(context), menus_(menus) {}
  void AddRow(TCabinet& cabinet) override {
    // With makeRow set, nothing is pushed into rows, so rows and RowOf do not cover such cabinets.
    if (makeRow) {
      makeRow(cabinet);
    } else {
      rows.push_back(std::make_unique<TTestRow>(context_, menus_, cabinet));
    }
  }
  void ReleaseRow(TCabinet& cabinet) override {
    released.push_back(&cabinet);
    // The cabinet is recorded as released even when no row holds it; any row whose presenter is
    // assigned to it is dropped.
    std::erase_if(rows, [&](const auto& row) { return row->presenter.AsignedCabinet() == &cabinet; });
  }
  void RowsChanged() override { ++rowsChanged; }
  void BindCabinetMesh(TControl3D& mesh) override { boundMeshes.push_back(&mesh); }
  void UpdateRenderControls() override {}
  // Groups are switched straight through the model, with no window of its own involved.
  void SwitchGroup(TZeControl3D& group, bool on) override { SetSourceActive(group, on); }
  void Repaint() override { ++repaints; }

  // Rows of another kind (widgets) instead of presenter rows.
  std::function<void(TCabinet&)> makeRow;
  std::vector<std::unique_ptr<TTestRow>> rows;
  std::vector<TCabinet*> released;
  std::vector<TControl3D*> boundMeshes;
  int rowsChanged = 0;
  int repaints = 0;

private:
  TEditorContext context_;
  IEditorMenus& menus_;
};

struct TCabinetWorld : TLayerWorld {
  TCabinetWorld() {
    alpha->SetModelName("Alpha");
    test_models::AddFlatPreset(*alpha, 1, 0)->Name = "Flat A";
    test_models::AddFlatPreset(*alpha, 1, 0)->Name = "Flat B";
    // Preset numbers count from 1 here: default 2 is "Flat B", as the preset tests read it.
    alpha->DefaultPreset = 2;
    beta->SetModelName("Beta");
    beta->SetVariantName("V2");
    // The model tests pass 1 to pick Beta.
    beta->ModelID = 1;
    project->ModelsDetected->Assign({alpha, beta});
    TLibraryContents contents;
    // Library index 0 gets a one-mesh template and index 1 a two-mesh one; the model-change test
    // counts these meshes.
    contents.Models3D.push_back(Template(1));
    contents.Models3D.push_back(Template(2));
    library.Install(std::move(contents));
    document.SetDisableOnChange(false);
  }

  // A template of `meshes` triangles, 0.5 x 0.8 x 0.4.
  static std::unique_ptr<TModel3D> Template(int meshes) {
    auto model = std::make_unique<TModel3D>();
    for (int m = 0; m < meshes; ++m) {
      TMeshData data;
      // Each setter's result is checked, so a failed size shows up as a test failure rather than
      // an empty mesh.
      EXPECT_TRUE(data.SetVertexCount(3));
      EXPECT_TRUE(data.SetIndexCount(3));
      // Vertex 0 keeps its default position; vertex 1 moves in z with the mesh number, so the
      // meshes of one template differ.
      data.SetPosition(1, {1, 0, static_cast<float>(m)});
      data.SetPosition(2, {0, 1, 0});
      for (uint32_t i = 0; i < 3; ++i) data.SetIndex(i, i);
      model->AddMesh(std::move(data));
    }
    model->SetWidth(0.5f);
    model->SetHeight(0.8f);
    model->SetDepth(0.4f);
    return model;
  }

  // Returns null when the model is not in the library. By default it makes an unselected Alpha
  // with no variant.
  TCabinet* Make(std::string model = "Alpha", std::string variant = "", bool selected = false) {
    TNewCabinet spec;
    spec.ModelName = std::move(model);
    spec.VariantName = std::move(variant);
    spec.IsSelected = selected;
    return cabinets.CreateCabinet(spec);
  }
  // The cast holds only for rows built by AddRow without makeRow.
  TTestRow& RowOf(const TCabinet* cabinet) { return *static_cast<TTestRow*>(cabinet->GraphicalInterface); }

  std::shared_ptr<TCabModel> alpha = CabModel();
  std::shared_ptr<TCabModel> beta = CabModel();
  // Built from the base world's project, space, document and host, which are constructed before
  // these members.
  const TEditorContext context{*project, space, document, host};
  TModelLibrary library;
  TModelLookup lookup{*project};
  TDummy sceneRoot;
  TSourceMaterials materials;
  TRecordingMenus menus;
  // Declared before cabinets, which takes it by reference twice, as both the rows and the host.
  TTestCabinetsWindow cabinetList{context, menus};
  TSingleCabinets cabinets{context, ops, lookup, library, sceneRoot, materials, cabinetList, cabinetList};
  // These aliases read the window's members, so tests see rows and counts without going through
  // cabinetList.
  std::vector<std::unique_ptr<TTestRow>>& rows = cabinetList.rows;
  std::vector<TCabinet*>& released = cabinetList.released;
  int& rowsChanged = cabinetList.rowsChanged;
};

// Lets TEST_F bodies use the world's members directly, with a fresh world for each test.
class CabinetFixture : public ::testing::Test, public TCabinetWorld {};

}  // namespace lumira
