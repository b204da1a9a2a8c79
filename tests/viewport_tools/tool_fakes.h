/*
 * Fakes for the viewport tools' window interfaces. Tests drive the real tools through them and
 * then read the public fields. TProjectBuilders sends copy and removal to the real project model,
 * choosing the model call by selection kind; a derived fake can override Made to give each copy
 * its 3D object. TRecordingDragHost hands duplication back to the rig's TSelectionEditing, so the
 * drag and the editing commands share one duplication state. TSelectionRig builds the tools in its
 * member order and connects the view and the drag host only after all of them exist.
 */
#pragma once
// Small fakes of what the viewport tools ask of their window and builders,
// for the tools' tests: each records what it was asked and answers as the
// test sets it. TSelectionRig wires the selection, the paste, the editing
// commands and the drag as the window wires them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/copy_offsets.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "platform/work_pulse.h"
#include "platform/scene3d/dummy.h"
#include "scene/ze_control3d.h"
#include "support/counting_pulse.h"
#include "viewport_tools/command_states.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/placement_tools.h"
#include "viewport_tools/selection.h"
#include "viewport_tools/selection_drag.h"
#include "viewport_tools/selection_editing.h"
#include "viewport_tools/sender_objects.h"

namespace lumira::test {

// `object` given a 3D object of its own in `scene`, where it stands.
template <typename T>
T* ShownIn(TDummy& scene, T* object) {
  // AddObject takes the new dummy's unique_ptr, so the scene owns it; the model object keeps only
  // the returned pointer, and that pointer is valid only while the scene lives.
  object->GraphicalObject = scene.AddObject(std::make_unique<TDummy>(&scene));
  // The position is copied once, here; this helper does not follow later moves of the model
  // object.
  object->GraphicalObject->SetPosition(object->Position());
  return object;
}

// Keyed by command name, so a second call for the same command overwrites the first and a test
// sees only the last state; a missing key means the command was never touched.
class TRecordingCommands : public ICommandStates {
public:
  // The view is copied into a std::string because the map keys must own their text.
  void Enable(std::string_view command, bool enabled) override { Enabled[std::string(command)] = enabled; }
  void SetTag(std::string_view command, int tag) override { Tags[std::string(command)] = tag; }

  std::map<std::string, bool> Enabled;
  std::map<std::string, int> Tags;
};

class TRecordingSelectionView : public ISelectionView {
public:
  // Keeps only the latest status, not a history.
  void StatusText(const std::string& text) override { Status = text; }
  void CenterCamerasOnSelection(const TBoundingBox&) override {}
  // One entry per refresh, in call order, so a test can check both the count and the first member
  // of each refresh.
  void ShowForEdition(int startID) override { Shown.push_back(startID); }
  void ShowDistribution() override { ++Distributions; }
  void ListSelectedVenueObjects() override {}

  std::string Status;
  int Distributions = 0;
  std::vector<int> Shown;  // the editors' refreshes, by first member
};

// The project's own copy and remove operations as the builders of every
// kind. A derived fake gives the copies 3D objects (Made).
class TProjectBuilders : public ISceneBuilders {
public:
  // Keeps a reference, so the project must outlive these builders.
  explicit TProjectBuilders(TAcousticProject& project) : project_(project) {}

  // Copy builds the model copy and Made may attach a 3D object; the result is nullptr for a kind
  // with no copier, or for a cabinet when MeshMissing is set.
  TZeControl3D* Duplicate(TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets) override {
    return Made(Copy(source, type, offsets));
  }
  void Remove(TZeControl3D& object) override {
    // Only single cabinets, zones and arrays are removed; for any other kind nothing happens and
    // nothing is counted.
    switch (SelKindOf(object)) {
      case TSelKind::SingleCabinet: project_.RemoveCabinet(static_cast<TCabinet*>(&object)); break;
      case TSelKind::Zone: project_.RemoveMappingZone(static_cast<TMappingZone*>(&object)); break;
      case TSelKind::Array: project_.RemoveArray(static_cast<TCabArray*>(&object)); break;
      default: break;
    }
  }
  // Counts one removal per batch call, however many cabinets it holds, so a test can tell a
  // batched removal from per-object Remove calls, which are not counted.
  void RemoveCabinets(std::span<TCabinet* const> cabinets) override {
    project_.RemoveCabinets(cabinets);
    ++Removals;
  }
  void RemoveZones(std::span<TMappingZone* const> zones) override {
    project_.RemoveMappingZones(zones);
    ++Removals;
  }
  // Recorded in call order, without ownership.
  void ShowPlaced(TZeControl3D& object) override { Placed.push_back(&object); }

  // The removals of single cabinets or zones together asked for.
  int Removals = 0;
  // A cabinet model without its mesh: no cabinet copy can be made.
  bool MeshMissing = false;
  std::vector<TZeControl3D*> Placed;

protected:
  // The default passes the copy through unchanged, nullptr included, so an override must accept
  // nullptr.
  virtual TZeControl3D* Made(TZeControl3D* copy) { return copy; }

private:
  // Dispatches on SelKindOf; clusters and beams are both cast to TCluster and share the group
  // copy.
  TZeControl3D* Copy(TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets) {
    switch (SelKindOf(source)) {
      case TSelKind::SingleCabinet:
        // MeshMissing affects only cabinet copies; arrays, groups and ornaments are still copied.
        return MeshMissing ? nullptr : DuplicateCabinetModel(project_, static_cast<TCabinet&>(source), type, offsets);
      case TSelKind::Array: return DuplicateArrayModel(project_, static_cast<TCabArray&>(source), type, offsets);
      case TSelKind::Cluster:
      case TSelKind::Beam: return DuplicateGroupModel(project_, static_cast<TCluster&>(source), type, offsets);
      case TSelKind::Ornament: return DuplicateOrnamentModel(project_, static_cast<TOrnament&>(source), type, offsets);
      case TSelKind::Zone: {
        const auto& zone = static_cast<TMappingZone&>(source);
        // Only the start point, rotation and surface type come from the source zone; the other
        // arguments are fixed, and the duplication type and offsets are ignored for zones.
        return project_.AddMappingZone("Copy", zone.XYZBegin(), zone.RotationAngle(), 4, 3, 0.1, false,
                                       zone.SurfaceType, true);
      }
      case TSelKind::None: break;
    }
    // Reached only for TSelKind::None, which yields no copy.
    return nullptr;
  }

  TAcousticProject& project_;
};

class TRecordingEditingHost : public IEditingHost {
public:
  // Every question gets the same Answer; set Answer to false to check the refusal path, and read
  // Asked for the question text.
  bool Confirm(const std::string& question) override {
    Asked.push_back(question);
    return Answer;
  }
  void Inform(const std::string& message) override { Told.push_back(message); }
  // Always allows adding, so placement is never blocked by a hidden layer.
  bool CheckIfAddingOnInvisibleLayer() override { return true; }
  void PasteFollowsMouse() override {}
  void ShowMemoryInfo() override {}

  std::vector<std::string> Asked;
  std::vector<std::string> Told;
  bool Answer = true;
};

class TRecordingDragHost : public IDragHost {
public:
  // `pulse`: the project's slot of the work's pulse, which the window's
  // progress takes while the copies are placed.
  TRecordingDragHost(TSelectionEditing& edit, IWorkPulse*& pulse) : edit_(edit), pulse_(pulse) {}

  TPoint3D MoveMask() const override { return Mask; }
  // Forwarded so that the drag's duplication lands in the same TSelectionEditing that the rig's
  // commands use.
  void CreateDuplicationObjects(const std::vector<TZeControl3D*>& list) override {
    edit_.CreateDuplicationObjects(list);
  }
  bool CreatingDuplication() const override { return edit_.CreatingDuplication(); }
  void SetViewCursors(TCursor cursor) override { Cursor = cursor; }
  void SetInputAxesHitTest(bool value) override { PlanesHitTest = value; }
  void ShowIfActiveLayerInvisible() override {}
  void Repaint() override {}
  void MoveEnded() override {}
  void PlaceCopies(const std::function<void()>& place) override {
    // For the span of place(), the scope ties the project's pulse slot to beats_, so any beats
    // made while the copies are placed are counted.
    const TPulseScope counting(pulse_, beats_);
    place();
  }
  // The number of beats recorded so far, across every PlaceCopies call.
  int PlacementBeats() const { return static_cast<int>(beats_.Beats().size()); }

  // All three axes are free by default; zero a component to lock moves along that axis.
  TPoint3D Mask{1, 1, 1};
  TCursor Cursor = crDefault;
  // Stays nullopt until the drag sets the hit test, so a test can tell "never set" from false.
  std::optional<bool> PlanesHitTest;

private:
  TSelectionEditing& edit_;
  // A reference to the pointer itself, so the scope writes into the project's slot; that slot must
  // outlive this host.
  IWorkPulse*& pulse_;
  TCountingPulse beats_{{}};
};

// The selection tools as the window wires them. `Builders` may be a
// derived fake that outlives the rig.
struct TSelectionRig {
  // Members are built in declaration order, not in the order of this initialiser list: commands,
  // view and host come before the tools that take them, and edit before dragHost; reordering the
  // fields would hand references to objects not yet built.
  TSelectionRig(TProjectDocument& document, ISceneBuilders& builders)
      : selection(document, commands),
        paste(document),
        edit({document, selection, paste, commands, host, builders}),
        dragHost(edit, document.Project().WorkPulse),
        drag(document, selection, paste) {
    // Done in the body because the tools take their view and drag host through setters, not
    // through their constructors.
    selection.SetView(view);
    drag.SetHost(dragHost);
  }

  TRecordingCommands commands;
  TRecordingSelectionView view;
  TRecordingEditingHost host;
  TSelection selection;
  TPasteState paste;
  TSelectionEditing edit;
  TRecordingDragHost dragHost;
  TSelectionDrag drag;
};

// The placement tools' window and builders: recording builders that make
// bare objects, answers a test sets, nodes resolved as the window does.
class TRecordingPlacement : public IPlacementHost, public IPlacementBuilders {
public:
  // Without a project, Resolve returns an empty TDropInfo for every sender.
  explicit TRecordingPlacement(const TAcousticProject* project = nullptr) : project_(project) {}

  // --- IPlacementBuilders
  std::optional<TModelToPlace> CabinetModel() const override { return CabinetToPlace; }
  std::optional<TModelToPlace> OrnamentModel() const override { return OrnamentToPlace; }
  // Cabinets and ornaments both go through Make, so Placed lists both kinds in one sequence, in
  // call order.
  TZeControl3D* CreateCabinet(const TPlacement& at) override { return Make(at); }
  void CreateMeasurePoint(const TPoint3D& at) override { Mics.push_back(at); }
  TZeControl3D* CreateOrnament(const TPlacement& at) override { return Make(at); }
  // Only the outline is kept; the second point is dropped.
  void FinishDrawnSurface(const std::vector<TPoint3D>& points, const TPoint3D&) override { Zones.push_back(points); }
  void ShowCabinetPreview(const TPlacement&, const TPoint3D&) override {}
  void ShowMicPreview(const TPoint3D&) override {}
  void ShowOrnamentPreview(const TPlacement&, const TPoint3D&) override {}
  void HidePreviews() override {}

  // --- IPlacementHost
  TDropInfo Resolve(const TControl3D& sender) const override {
    return project_ != nullptr ? DropInfoOf(*project_, sender) : TDropInfo{};
  }
  bool CheckIfAddingOnInvisibleLayer() override { return LayerAnswer; }
  void SelectOnly(TZeControl3D& made) override { Selected = &made; }
  void BringPickerToFront() override {}
  void SetZonesHitTest(bool value) override { ZonesHitTest = value; }
  void SetInputAxesHitTest(bool value) override { PlanesHitTest = value; }
  // Simply turns the planes' hit test on, whatever the view.
  void SetInputAxisAcordingViews() override { PlanesHitTest = true; }
  void SetCursor(TCursor, bool) override {}
  void Repaint() override {}
  // A zoom coefficient of zero.
  double CoefMultZoom() const override { return 0.0; }

  // A model is ready to place by default; set either field to nullopt to act as if none were
  // chosen.
  std::optional<TModelToPlace> CabinetToPlace = TModelToPlace{{1.0, 0.5, 0.4}, {}};
  std::optional<TModelToPlace> OrnamentToPlace = TModelToPlace{{1, 1, 1}, {}};
  // When false, Make still records the placement but returns nullptr, as a failed build would.
  bool BuilderMakes = true;
  bool LayerAnswer = true;
  std::vector<TPlacement> Placed;
  // Owns every made object; the returned raw pointers stay valid while this fake lives, because
  // growing the vector moves only the unique_ptrs, not the objects.
  std::vector<std::unique_ptr<TZeControl3D>> Made;
  std::vector<TPoint3D> Mics;
  std::vector<std::vector<TPoint3D>> Zones;
  TZeControl3D* Selected = nullptr;
  bool ZonesHitTest = false;
  bool PlanesHitTest = false;

private:
  TZeControl3D* Make(const TPlacement& at) {
    Placed.push_back(at);
    // The placement is recorded before this check, so even a refused build appears in Placed.
    if (!BuilderMakes) return nullptr;
    Made.push_back(std::make_unique<TZeControl3D>());
    return Made.back().get();
  }

  const TAcousticProject* project_;
};

// The object handlers' window: the viewport's releases, the cursor and the
// memory read-outs and rows asked for; everything else does nothing.
class TRecordingObjectMouseHost : public IObjectMouseHost {
public:
  void BindRender(TControl3D&, TMouseKind) override {}
  // The ruler never claims a press, so presses always reach the object handlers.
  bool RulerOnMouseDown(TControl3D&, TShiftState, float, float, const TVector3D&, const TVector3D&) override {
    return false;
  }
  void RulerOnMouseMove(TControl3D&, float, float, const TVector3D&, const TVector3D&) override {}
  void CameraMouseDown(float, float) override {}
  void CameraMouseMove(TShiftState, float, float) override {}
  void SetCursorForShift(TControl3D&, TShiftState) override {}
  // Counts releases that fall through to the viewport.
  void ViewportMouseUp(TMouseButton, TShiftState, float, float) override { ++ViewportUps; }
  void CenterCamerasOnSelection() override {}
  bool IfSelectingArea(TShiftState) override { return false; }
  void SelectAreaOnMouseMove(TShiftState, float, float) override {}
  void PopupGlobalMenu(TZeControl3D&) override {}
  void FocusViewport() override {}
  void Repaint() override {}
  void ScrollToCabinetRow(TCabinet& cabinet) override { Scrolled.push_back(&cabinet); }
  void ShowMemoryInfo() override { ++MemoryShown; }
  void SetViewportCursor(TCursor cursor) override { Cursor = cursor; }
  void ShowFreqRespTab() override {}
  TPoint3D MoveMask() const override { return {1, 1, 1}; }
  // No top plane exists, so callers get nullptr.
  TControl3D* TopPlaneIn3DView() override { return nullptr; }

  int ViewportUps = 0;
  int MemoryShown = 0;
  std::vector<TCabinet*> Scrolled;
  TCursor Cursor = crDefault;
};

}  // namespace lumira::test
