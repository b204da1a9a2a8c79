/*
 * Builds, re-models and switches single cabinets and keeps their rows and 3D objects in step with
 * the document. The constructor subscribes to two document signals: removals, which release a
 * cabinet's row and mesh, and Changed notices, which pass field bits on to ShowCabinetChange.
 * CreateCabinet and DuplicateCabinet add the cabinet to the project and join it to a layer. Both
 * then build its mesh and row through AddInterfaceAndObjectsToCabinet and publish it last.
 * TOnceWork members defer the row layout, the render controls and the cabinet count.
 */
#include "sources/single_cabinets.h"

#include "document/commit.h"
#include "document/follow.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "engine/progress_reporting.h"
#include "layers/layer_operations.h"
#include "library/model_library.h"
#include "library/model_lookup.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/scene_kinds.h"
#include "scene/model3d.h"
#include "scene/smart_cursor.h"
#include "scene/ze_layer.h"
#include "sources/source_materials.h"

namespace lumira {
TSingleCabinets::TSingleCabinets(const TEditorContext& context, TLayerOperations& layers, TModelLookup& lookup,
                                 TModelLibrary& library, TControl3D& sceneRoot, TSourceMaterials& materials,
                                 ICabinetRows& rows, ISingleCabinetsHost& host)
    : FContext(context),
      FLayers(layers),
      FLookup(lookup),
      FLibrary(library),
      FSceneRoot(sceneRoot),
      FMaterials(materials),
      FRows(rows),
      FHost(host),
      FRowsChanged(context.Document, [this] { FRows.RowsChanged(); }),
      FRenderControls(context.Document, [this] { FHost.UpdateRenderControls(); }),
      FCountShown(context.Document,
                  [this] { FContext.Host.ProgressBar().SetMax(FContext.Project.TotalCabinets() + FCountExtra); }) {
  // The dynamic_cast drops every removed object that is not a cabinet; Release then drops array
  // and cluster members.
  FRemovals = FContext.Document.SubscribeRemoving([this](const TObjectRef& object) {
    if (auto* cabinet = dynamic_cast<TCabinet*>(object.Control())) Release(*cabinet);
  });
  // Every Changed notice of a cabinet reaches ShowChange, which ignores cabinets of any kind other
  // than single.
  FChanges = FollowKind(FContext.Document, TChangeKind::Changed, [this](const TChange& change) {
    if (auto* cabinet = dynamic_cast<TCabinet*>(change.Object.Control())) ShowChange(*cabinet, change.Fields);
  });
}

// A single cabinet's 3D object follows it; an array's or cluster's cabinets
// are their builders'.
void TSingleCabinets::ShowChange(TCabinet& cabinet, TFieldBits fields) {
  if (SceneKindOf(cabinet) != TSceneKind::SingleCabinet) return;
  // A model missing from the library gives a null template, and ShowCabinetChange then changes no
  // mesh.
  const TModel3D* modelTemplate = cabinet.Model() ? FLibrary.Model3D(cabinet.Model()->ModelID) : nullptr;
  ShowCabinetChange(cabinet, fields, FMaterials, modelTemplate);
}

// A single cabinet's row and 3D object go while the cabinet is still whole;
// an array's or cluster's cabinets are their builders'.
void TSingleCabinets::Release(TCabinet& cabinet) {
  if (cabinet.IsLineArray() || cabinet.IsCluster()) return;
  if (cabinet.GraphicalInterface != nullptr) FRows.ReleaseRow(cabinet);
  ReleaseCabinetObject3D(cabinet);
}

// --- building ------------------------------------------------------------------------

TCabinet* TSingleCabinets::CreateCabinet(const TNewCabinet& spec) {
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  std::shared_ptr<TCabModel> model = FLookup.GetCabModelByName(spec.ModelName, spec.VariantName);
  const TModel3D* modelTemplate = model ? FLibrary.Model3D(model->ModelID) : nullptr;
  // Checked before anything is added, so a missing model or mesh leaves the project untouched.
  if (modelTemplate == nullptr) return nullptr;
  TAcousticProject& project = FContext.Project;
  TCabinet* cabinet = project.AddCabinet(model, spec.Position, spec.Rotation, spec.IsSelected, spec.PlacementType,
                                         spec.HornRotationIndex, spec.IsActive);
  SetPresetAndProcess(*cabinet, spec);
  // A null spec.Layer falls back to the document's selected layer.
  TZeLayer& layer = spec.Layer != nullptr ? *spec.Layer : FContext.Document.SelectedLayer();
  FLayers.JoinLayer(*cabinet, layer, spec.IsLocked);
  AddInterfaceAndObjectsToCabinet(*cabinet, modelTemplate);
  // Visibility is set from the layer here because the 3D object only exists after the build above.
  cabinet->GraphicalObject->SetVisible(layer.Visible());
  // Extra 0: the bar shows the project's count as it is once the deferred work runs.
  ShowCabinetCount(0);
  FRenderControls.Ask();
  FContext.Document.SetAcousticPrjItemClicked(cabinet);
  if (spec.IsSelected) FContext.Document.SelectedObjList().Add(cabinet);
  PublishAdded(FContext.Document, cabinet);
  return cabinet;
}

// A preset number the model does not have (0, negative, too high) gives
// the model's default preset, and a default out of range its first; a
// process number the project does not have gives the bypass process.
void TSingleCabinets::SetPresetAndProcess(TCabinet& cabinet, const TNewCabinet& spec) const {
  cabinet.SetInternalDSPPreset(cabinet.ModelPreset(spec.InternalPreset));
  const auto& processes = FContext.Project.DSPProcessList;
  const int n = spec.ExternalProcess;
  // With three processes, ExternalProcess 2 takes processes[1], while 0 or 4 take BypassProcess.
  cabinet.SetExternalDSPProcess(n >= 1 && n <= static_cast<int>(processes.size())
                                    ? processes[static_cast<std::size_t>(n - 1)].get()
                                    : FContext.Project.BypassProcess.get());
}

void TSingleCabinets::AddInterfaceAndObjectsToCabinet(TCabinet& cabinet, const TModel3D* modelTemplate) {
  // A null template falls back to the model's own; with neither, no mesh and no row are made.
  if (modelTemplate == nullptr && cabinet.Model()) modelTemplate = FLibrary.Model3D(cabinet.Model()->ModelID);
  if (modelTemplate == nullptr) return;
  BuildCabinetObject3D(cabinet, *modelTemplate, FSceneRoot);
  // BuildCabinetObject3D has just linked the mesh, so CabinetModel3D is not null here.
  FHost.BindCabinetMesh(*CabinetModel3D(cabinet));
  SetMaterialInCabinet(cabinet, FMaterials);
  FRows.AddRow(cabinet);
  FRowsChanged.Ask();
}

// The progress bar counts the project's cabinets (and `extra` more), once
// the cabinets of a bulk edit are all in.
void TSingleCabinets::ShowCabinetCount(int extra) {
  // FCountExtra is read only when the deferred work runs, so the last caller's value wins: 0 from
  // CreateCabinet, 1 from DuplicateCabinet.
  FCountExtra = extra;
  FCountShown.Ask();
}

TCabinet* TSingleCabinets::DuplicateCabinet(const TCabinet& source, TDuplicationType type,
                                           const TCopyOffsets& offsets) {
  const TModel3D* modelTemplate = source.Model() ? FLibrary.Model3D(source.Model()->ModelID) : nullptr;
  // Checked before anything is duplicated, so a missing mesh changes nothing.
  if (modelTemplate == nullptr) return nullptr;
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  TAcousticProject& project = FContext.Project;
  TCabinet* copy = DuplicateCabinetModel(project, source, type, offsets);
  if (copy == nullptr) return nullptr;
  copy->GraphicalObject = nullptr;  // the source's until its own is built
  TZeLayer& layer = FContext.Document.SelectedLayer();
  // Copies always join the selected layer, unlocked, whatever the source's layer or lock.
  FLayers.JoinLayer(*copy, layer, false);
  AddInterfaceAndObjectsToCabinet(*copy, modelTemplate);
  ShowCabinetCount(1);
  FContext.Document.SetAcousticPrjItemClicked(copy);
  PublishAdded(FContext.Document, copy);
  return copy;
}

void TSingleCabinets::ChangeCabinetModel(TCabinet& cabinet, int modelTag) {
  const auto& registry = *FContext.Project.ModelsDetected;
  const TModel3D* modelTemplate = FLibrary.Model3D(modelTag);
  // The template is looked up before the index is checked. An index out of the registry, or one
  // without a mesh, leaves the cabinet unchanged.
  if (modelTag < 0 || modelTag >= registry.Count() || modelTemplate == nullptr) return;
  std::shared_ptr<TCabModel> model = registry.At(modelTag);
  // One commit: the model's default preset (ModelPreset(0)), the size taken from the template's
  // mesh, the model's default placement and horn index 0.
  Commit(FContext.Document, &cabinet, FieldBit::Model | FieldBit::Acoustics, [&] {
    cabinet.SetModel(model);
    cabinet.SetInternalDSPPreset(cabinet.ModelPreset(0));
    cabinet.SetWidth(modelTemplate->Width());
    cabinet.SetHeight(modelTemplate->Height());
    cabinet.SetDepth(modelTemplate->Depth());
    cabinet.SetPlacementType(model->DefaultPlacement);
    cabinet.SetHornRotationIndex(0);
  });
}

void TSingleCabinets::ChangeModelOfSelection(TCabinet& target, int modelTag) {
  ChangeCabinetModel(target, modelTag);
  for (TZeControl3D* object : FContext.Document.SelectedObjList().Snapshot()) {
    if (SceneKindOf(*object) == TSceneKind::SingleCabinet) ChangeCabinetModel(static_cast<TCabinet&>(*object), modelTag);
  }
  // Maps are cleared once, after the target and every selected cabinet have changed.
  FContext.Project.ClearAllMaps();
}

// --- on and off ------------------------------------------------------------------------

int TSingleCabinets::SwitchSelectedCabinets(bool on) {
  int handled = 0;
  {
    // One commit of every source switched: the workers pause once.
    const TCommandCommit command(FContext.Document);
    for (TZeControl3D* object : FContext.Document.SelectedObjList().Snapshot()) {
      const TSceneKind kind = SceneKindOf(*object);
      // Only single cabinets and cabinet groups are switched and counted; other kinds are skipped.
      if (kind != TSceneKind::SingleCabinet && !IsCabinetGroup(kind)) continue;
      ++handled;
      // Each source gets its own Active commit inside the one command: single cabinets through
      // SetSourceActive, groups through the host.
      CommitWithMembers(FContext.Document, *object, FieldBit::Active, [&] {
        if (kind == TSceneKind::SingleCabinet) {
          SetSourceActive(*object, on);
        } else {
          FHost.SwitchGroup(*object, on);
        }
      });
    }
  }
  // Repaints only after the command has closed, and only when at least one source was switched.
  if (handled > 0) FHost.Repaint();
  return handled;
}

}  // namespace lumira
