/*
 * Implements IPlacementBuilders: it resolves what is about to be placed, shows and hides its
 * preview, and creates the placed object. The cabinet model is looked up afresh on each call from
 * the model and variant chosen in the cabinets part, so the size query, the preview and the
 * creation all see the current choice. Ornaments are delegated to the venue objects part. Each
 * create step first asks RoomForObjects for one more object and returns null, or does nothing,
 * when it is refused.
 */
#include "mainwindow/window/placement_builders.h"

#include <QWidget>

#include "document/object_bound.h"
#include "document/project_document.h"
#include "library/model_library.h"
#include "library/model_lookup.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_venue_objects.h"
#include "measure/microphones.h"
#include "model/cabinet.h"
#include "scene/cone_inv.h"
#include "scene/model3d.h"
#include "scene/ze_layer.h"
#include "sources/single_cabinets.h"
#include "zones/zones.h"

namespace lumira {
namespace {

// The model's first origin centre, where a placed cabinet is held.
TPoint3D FirstOrigin(const TCabModel& model) {
  // A model with no origin centres yields a default-constructed point.
  if (model.OriginCenters.empty()) return {};
  const auto& origin = model.OriginCenters.front();
  // The origin's coordinates are narrowed to float for TPoint3D.
  return {static_cast<float>(origin.X), static_cast<float>(origin.Y), static_cast<float>(origin.Z)};
}

}  // namespace

std::shared_ptr<TCabModel> TPlacementBuilders::CabinetToPlace() const {
  // The name lookup is redone on every call rather than cached, so a change of model or variant
  // takes effect at once.
  return parts_.Library.Lookup().GetCabModelByName(parts_.Cabinets.InsertModel(), parts_.Cabinets.InsertVariant());
}

std::optional<TModelToPlace> TPlacementBuilders::CabinetModel() const {
  const std::shared_ptr<TCabModel> model = CabinetToPlace();
  if (!model) return std::nullopt;
  // Size is the model's width, height and depth, in that order, paired with the held point from
  // FirstOrigin.
  return TModelToPlace{{model->Width, model->Height, model->Depth}, FirstOrigin(*model)};
}

std::optional<TModelToPlace> TPlacementBuilders::OrnamentModel() const {
  return parts_.VenueObjects.OrnamentToPlace();
}

// A placed cabinet: the placed model's, in its default placement and
// preset, on the active layer, switched on while the window is active.
TZeControl3D* TPlacementBuilders::CreateCabinet(const TPlacement& at) {
  const std::shared_ptr<TCabModel> model = CabinetToPlace();
  // Null when no model is chosen, or when RoomForObjects refuses one more object.
  if (!model || !RoomForObjects(parts_.Document, 1)) return nullptr;
  TNewCabinet spec;
  spec.ModelName = model->ModelName();
  spec.VariantName = model->VariantName();
  spec.Position = at.Position;
  spec.Rotation = at.Rotation;
  spec.PlacementType = model->DefaultPlacement;
  spec.IsActive = parts_.Window.isActiveWindow();
  // The layer is taken by address from the document's selected layer at the moment of creation.
  spec.Layer = &parts_.Document.SelectedLayer();
  spec.InternalPreset = model->DefaultPreset;
  // The cabinets collection builds the object, and its result is returned as it is.
  return parts_.Cabinets.Cabinets().CreateCabinet(spec);
}

void TPlacementBuilders::CreateMeasurePoint(const TPoint3D& at) {
  // Without room nothing is created, and the caller gets no signal.
  if (!RoomForObjects(parts_.Document, 1)) return;
  TNewMic spec;
  spec.Position = at;
  parts_.VenueObjects.Microphones().CreateMeasurePoint(spec);
}

TZeControl3D* TPlacementBuilders::CreateOrnament(const TPlacement& at) {
  // The same room check as for cabinets, after which the venue objects do the placing.
  return RoomForObjects(parts_.Document, 1) ? parts_.VenueObjects.PlaceOrnament(at) : nullptr;
}

void TPlacementBuilders::FinishDrawnSurface(const std::vector<TPoint3D>& points, const TPoint3D& rotation) {
  parts_.Zones.FinishDrawnSurface(points, rotation);
}

// The model's template shows where the cabinet would go, in the colour of
// the active layer.
void TPlacementBuilders::ShowCabinetPreview(const TPlacement& at, const TPoint3D& origin) {
  const std::shared_ptr<TCabModel> model = CabinetToPlace();
  TModelLibrary& library = parts_.Library.Library();
  // Without a chosen model, or without a 3D model for its ID, the preview is left as it was.
  TModel3D* preview = model ? library.Model3D(model->ModelID) : nullptr;
  if (preview == nullptr) return;
  // The library's highlight material takes the selected layer's colour.
  library.HighLightMaterial().SetDiffuse(parts_.Document.SelectedLayer().Color);
  // The rotation centre is set before the angle and position, so the template turns about the
  // model's held point.
  preview->SetRotationCenter(origin);
  preview->SetVisible(true);
  preview->SetRotationAngle(at.Rotation);
  preview->SetPosition(at.Position);
}

void TPlacementBuilders::ShowMicPreview(const TPoint3D& at) {
  TConeInv& cone = parts_.MicPreview;
  // The cone's Y is set half its height below the point; with a height of 2 and a point at Y 5, it
  // goes to Y 4.
  cone.SetPosition({at.X, at.Y - cone.Height() * 0.5f, at.Z});
  cone.SetVisible(true);
}

void TPlacementBuilders::ShowOrnamentPreview(const TPlacement& at, const TPoint3D& origin) {
  parts_.VenueObjects.ShowOrnamentPreview(at, origin);
}

// The cabinet and ornament templates and the cone.
void TPlacementBuilders::HidePreviews() {
  // Both previews are hidden without checking whether they were shown, so this can be called at
  // any time.
  parts_.MicPreview.SetVisible(false);
  parts_.Library.Library().HideTemplates();
}

}  // namespace lumira
