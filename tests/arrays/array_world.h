#pragma once
// A project with the demo library's line element, its frame and adapter
// (models and template meshes loaded from the demo records), the window's
// line-array operations on a scene root and the project's layers, and a
// fake window: a tab control kept as a list whose editors are presenters
// (as the window's editors are).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arrays/cab_array_row_presenter.h"
#include "arrays/line_array_presenter.h"
#include "arrays/array_chain3d.h"
#include "arrays/line_arrays.h"
#include "demo_models.h"
#include "document/project_document.h"
#include "document/recording_host.h"
#include "engine/physical_space.h"
#include "layers/layer_operations.h"
#include "layers/recording_layer_host.h"
#include "library/cabinet_loader.h"
#include "library/frame_loader.h"
#include "library/model_library.h"
#include "library/model_lookup.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/models_detected.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_ui_queue.h"
#include "platform/scene3d/dummy.h"
#include "platform/scene3d/material.h"
#include "platform/number_text.h"

namespace lumira {

// The window's side of the line arrays: the tab control kept as a list,
// a wizard that does what the test says, and counts of what was asked.
struct TArrayWorld : ILineArrayHost {
  TArrayWorld() {
    project->SetContinuousRender(false);
    LoadDemoModels();
    document.SetDisableOnChange(false);
  }
  ~TArrayWorld() {
    project->FreeClass();
    ui.ProcessMessages();
  }
  TArrayWorld(const TArrayWorld&) = delete;
  TArrayWorld& operator=(const TArrayWorld&) = delete;

  // The demo cabinets (with `light`, then a copy of the line element
  // named "LD-L10 Light" that weighs nothing), then the frame and the
  // adapter, in the registries and the library (a model's ModelID is its
  // template's slot).
  void LoadDemoModels(bool light = false) {
    TLibraryContents contents;
    std::vector<std::shared_ptr<TCabModel>> cabinets;
    auto files = demo::DemoCabinets();
    if (light) {
      files.push_back(files.at(2));
      files.back().Record.Header.ModelName.SetText("LD-L10 Light");
      files.back().Record.GlobalStaticData.CabWeight.Set(0);
    }
    for (const auto& file : files) {
      auto model = std::make_shared<TCabModel>(space, project.get());
      auto mesh = std::make_unique<TModel3D>();
      contents.CabinetPictures.emplace_back();
      LoadCabinetModel(file.Record, *model, *mesh, contents.CabinetPictures.back(), nullptr);
      model->ModelID = static_cast<int>(cabinets.size());
      cabinets.push_back(model);
      contents.Models3D.push_back(std::move(mesh));
    }
    std::vector<std::shared_ptr<TRigFrameModel>> frames;
    TLightMaterialSource frameMaterial;
    for (const auto& file : demo::DemoRiggings()) {
      auto model = std::make_shared<TRigFrameModel>(space, project.get());
      auto mesh = std::make_unique<TModel3D>();
      LoadFrameModel(file.Record, *model, *mesh, frameMaterial, 0xFFFF00FFu);
      model->ModelID = static_cast<int>(cabinets.size() + frames.size());
      frames.push_back(model);
      contents.Models3D.push_back(std::move(mesh));
    }
    project->ModelsDetected->Assign(cabinets);
    project->FramesDetected->Assign(frames);
    library.Install(std::move(contents));
    dialogs.Clear();
  }

  std::shared_ptr<TCabModel> Line() const { return project->ModelsDetected->At(2); }
  std::shared_ptr<TRigFrameModel> Frame() const { return project->FramesDetected->At(0); }
  std::shared_ptr<TRigFrameModel> Adapter() const { return project->FramesDetected->At(1); }

  // An array of `n` line elements under the demo frame, built as the
  // wizard leaves it (the project's last, numbered, placed), then given its
  // interface.
  TCabArray& NewArray(int n, TArrayMounting mounting = TArrayMounting::zeaFlown, bool frame = true) {
    TCabArray* array = project->AddArray(std::make_unique<TCabArray>(space, project.get()));
    array->NumberID = project->NCabArrays();
    array->SetMountingType(mounting);
    if (frame) {
      array->AddFrame(Frame());
    } else {
      array->AddDummy();
    }
    for (int i = 0; i < n; ++i) array->AddCabinet(Line(), false);
    array->SetPositionsInsideArray();
    arrays.InsertNewArray(*array, document.SelectedLayer(), true);
    return *array;
  }

  TLineArrayConfigPresenter& EditorOf(const TCabArray& array) { return *TLineArrays::EditorOf(array); }
  TCabArrayRowPresenter& RowOf(const TCabinet* cabinet) { return *TLineArrays::RowOf(*cabinet); }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& call : dialogs.Calls()) texts.push_back(call.text);
    return texts;
  }

  THeadlessUi ui;
  THeadlessDialogs dialogs;
  TScopedDialogs dialogsScope{dialogs};
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
  TProjectDocument document{*project};
  TRecordingHost host;
  const TEditorContext context{*project, space, document, host};
  TModelLibrary library;
  TModelLookup lookup{*project};
  TDummy sceneRoot;
  TLightMaterialSource box;
  TLightMaterialSource unactive;
  std::array<TAlphaColor, 10> layerColors{};
  TRecordingLayerHost layerHost{document};
  TLayerOperations layers{document, layerColors, layerHost};
  TLineArrays arrays{context, layers, library, sceneRoot, {&box, &unactive}, *this};
  // The tab control: its arrays in tab order, captions after a sort, the
  // active one, and every editor ever made (a tab's editor outlives it,
  // as the window's goes after the event that removed it).
  std::vector<TCabArray*> tabs;
  std::vector<std::string> captions;
  TCabArray* active = nullptr;
  std::vector<std::unique_ptr<TLineArrayConfigPresenter>> editors;
  // The wizard's run on the new array (none: cancelled).
  std::function<bool(TCabArray&)> wizard;
  std::vector<TCabArray*> mechanicsShown;
  std::vector<TCabArray*> layerMenus;
  int meshesBound = 0;
  bool developer = false;
  bool opening = false;

  // --- ILineArrayHost ----------------------------------------------------------
  TLineArrayConfigPresenter& AddEditor(TCabArray& array) override {
    tabs.push_back(&array);
    active = &array;
    array.SetTag(static_cast<int64_t>(tabs.size() - 1));
    editors.push_back(std::make_unique<TLineArrayConfigPresenter>(arrays));
    return *editors.back();
  }
  void ReleaseEditor(TCabArray& array) override {
    std::erase(tabs, &array);
    if (active == &array) active = tabs.empty() ? nullptr : tabs.back();
  }
  void SortTabs() override {
    captions.clear();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      tabs[i]->SetTag(static_cast<int64_t>(i));
      captions.push_back(ArrayTabCaption(*tabs[i]));
    }
  }
  TObject* ActiveTabObject() const override { return active; }
  bool RunWizard(TCabArray& array) override { return wizard && wizard(array); }
  void ShowMechanicalInfo(TCabArray& array) override { mechanicsShown.push_back(&array); }
  void PopupChangeLayer(TCabArray& array) override { layerMenus.push_back(&array); }
  void UnSelectAllObjects() override {
    for (TZeControl3D* o : document.SelectedObjList().Snapshot()) o->SetIsObjectSelected(false);
    document.SelectedObjList().Clear();
  }
  void EnableArrayActions(bool) override {}
  void ArrayAutoSplay() override {}
  void BindMesh(TControl3D& mesh) override {
    ++meshesBound;
    mesh.SetAutoCapture(true);
  }
  void Repaint() override {}
  bool IsOpeningProject() const override { return opening; }
  bool IsDeveloperMode() const override { return developer; }
};

class ArrayFixture : public ::testing::Test, public TArrayWorld {};

}  // namespace lumira
