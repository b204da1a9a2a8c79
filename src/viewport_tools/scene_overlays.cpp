/*
 * Hooks render callbacks onto scene nodes and draws overlay shapes for them. Bind picks, by mouse
 * kind, which routine a node renders with. Each routine finds its model object from the node,
 * fills an input struct and passes the shapes built from it to DrawOverlayShapes. Cabinets draw
 * acoustic data and the throw hit, and array elements add the rigging frame's pick points while
 * the array is selected. Beam containers draw each active single beam when ShowThrow is on, and
 * ornaments draw their selection look. Hit points are turned into the drawn node's local frame.
 */
#include "viewport_tools/scene_overlays.h"

#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/ornament.h"
#include "model/rig_frame_model.h"
#include "scene/model3d.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

// This rise is applied as -Y in scene space and turned into the mesh's frame in ArrayRender.
constexpr float kPickLineRise = 2;  // metres

TSelectionLook SelectionOf(const TZeControl3D& object, bool selected) {
  TSelectionLook look;
  look.Selected = selected;
  // An object without a layer keeps the look's default layer colour.
  if (const TZeLayer* layer = object.MyLayer()) look.LayerColor = layer->Color;
  return look;
}

// A hit point kept in scene coordinates, in the frame of the node drawn
// (the model's frame of a source may lack the turn its mesh carries).
template <typename TSource>
std::optional<TPoint3D> HitIn(const TControl3D& node, const TSource& source) {
  // With no zone hit, no throw hit is drawn and the absolute hit point is not read.
  if (source.HitPointZoneThrow == nullptr) return std::nullopt;
  return node.AbsoluteToLocalVector(source.HitPointAbsThrow).ToPoint3D();
}

TCabinetOverlayInput CabinetInput(const TCabinet& cabinet, const TCabModel& model, const TControl3D& mesh) {
  TCabinetOverlayInput in;
  // The model's Y is negated here, as the pick points' Y is in ArrayRender.
  in.AcousticCentre = {static_cast<float>(model.AcousticCenterXm()), static_cast<float>(-model.AcousticCenterYm()),
                       static_cast<float>(model.AcousticCenterZm())};
  in.AcousticRotationRadY = model.AcousticRotationRadY();
  in.AcousticRotationRadZ = model.AcousticRotationRadZ();
  in.CoverageH = model.CoverageH;
  in.CoverageV = model.CoverageV;
  // Any horn rotation index other than 0 counts as turned.
  in.HornTurned = cabinet.HornRotationIndex() != 0;
  in.Moving = cabinet.IsMovingOBJ3D;
  in.HasSingleBeams = !cabinet.SingleBeamList.empty();
  in.ThrowHit = HitIn(mesh, cabinet);
  in.Selection = SelectionOf(cabinet, cabinet.IsObjectSelected());
  in.MeshSize = mesh.LocalBounds().Size();
  in.RotationCentre = mesh.RotationCenter();
  in.InGroup = cabinet.IsLineArray() || cabinet.IsCluster();
  return in;
}

TBeamOverlayInput BeamInput(const TSingleBeam& beam, const TControl3D& container) {
  TBeamOverlayInput in;
  in.EmisionPoint = beam.EmisionPoint;
  in.AngleDeg = beam.Angle();
  in.CurvatureDeg = beam.CurvatureAngle();
  in.SourceSeparation = beam.SourceSeparation();
  in.ThrowHit = HitIn(container, beam);
  // Acoustic data come from the beam's first cabinet; with no cabinet or no model, the input's
  // defaults stay.
  if (!beam.CabinetList.empty() && beam.CabinetList.front()->Model()) {
    const TCabModel& model = *beam.CabinetList.front()->Model();
    in.AcousticCentreX = model.AcousticCenterXm();
    in.AcousticRotationRadY = model.AcousticRotationRadY();
    in.AcousticRotationRadZ = model.AcousticRotationRadZ();
    in.CoverageV = model.CoverageV;
  }
  return in;
}

}  // namespace

void TSceneOverlays::Bind(TControl3D& carrier, TMouseKind kind) {
  // One lambda serves the Cabinet, Cluster and Beam cases.
  const auto cabinet = [this](TControl3D& s, TRenderContext& c) { CabinetRender(s, c); };
  switch (kind) {
    case TMouseKind::Cabinet:
    case TMouseKind::Cluster:
      carrier.OnRender = cabinet;
      break;
    case TMouseKind::ArrayElement:
      // Array elements draw the cabinet overlay first, then the pick points after it.
      carrier.OnRender = [this](TControl3D& s, TRenderContext& c) {
        CabinetRender(s, c);
        ArrayRender(s, c);
      };
      break;
    case TMouseKind::Beam:
      carrier.OnRender = cabinet;
      // The container's graphical object gets BeamRender only if the container and its object
      // exist when Bind runs.
      if (const TBeamContainer* column = BeamFromSender(carrier);
          column != nullptr && column->GraphicalObject != nullptr) {
        column->GraphicalObject->OnRender = [this](TControl3D& s, TRenderContext& c) { BeamRender(s, c); };
      }
      break;
    case TMouseKind::Ornament:
      carrier.OnRender = [this](TControl3D& s, TRenderContext& c) { OrnamentRender(s, c); };
      break;
    // A zone's OnRender is left untouched.
    case TMouseKind::Zone: break;
  }
}

void TSceneOverlays::CabinetRender(const TControl3D& mesh, TRenderContext& context) const {
  // Mechanical view suppresses the cabinet overlay only; ArrayRender has no such check, so pick
  // points still draw.
  if (host_->MechanicalView()) return;
  const auto* model3D = dynamic_cast<const TModel3D*>(&mesh);
  // Only a TModel3D holding at least one mesh draws.
  if (model3D == nullptr || model3D->MeshCount() == 0) return;
  const TCabinet* cabinet = CabinetFromSender(project_, mesh);
  if (cabinet == nullptr || !cabinet->Model()) return;
  DrawOverlayShapes(context, CabinetOverlay(CabinetInput(*cabinet, *cabinet->Model(), mesh), host_->Switches()));
}

void TSceneOverlays::ArrayRender(const TControl3D& mesh, TRenderContext& context) const {
  const TCabArray* array = ArrayFromSender(mesh);
  // Pick points show only while the array is selected.
  if (array == nullptr || !array->IsObjectSelected()) return;
  const TMechanicalData& mechanics = array->MechanicalData;
  const auto* frame = dynamic_cast<const TRiggingFrame*>(mechanics.RigFrame);
  // The frame must exist, be a TRiggingFrame, draw on this very mesh and have a model; otherwise
  // nothing is drawn.
  if (!mechanics.RigFrameExists || frame == nullptr || frame->GraphicalObject != &mesh || !frame->Model()) return;
  TPickPointOverlayInput in;
  for (const TRigFrameModel::TPickPoint& p : frame->Model()->PickPoints) in.PickPoints.emplace_back(p.X, -p.Y, p.Z);
  in.OnePoint = array->OriginType() == TOriginType::zeaFlyOnePoint;
  in.FlyingPoint = mechanics.FlyingPoint;
  // With w = 0, this is turned as a direction, so the mesh's translation does not shift it.
  in.Up = mesh.AbsoluteToLocalDirection(TVector3D(0, -kPickLineRise, 0, 0)).ToPoint3D();
  if (const TZeLayer* layer = array->MyLayer()) in.LayerColor = layer->Color;
  DrawOverlayShapes(context, PickPointOverlay(in));
}

void TSceneOverlays::BeamRender(const TControl3D& container, TRenderContext& context) const {
  const TBeamContainer* column = BeamFromSender(container);
  // With ShowThrow off, none of the column's beams draw.
  if (column == nullptr || !host_->Switches().ShowThrow) return;
  TOverlayShapes shapes;
  for (const TSingleBeam* beam : column->SingleBeams) {
    // Inactive beams are skipped; all active ones collect into one shape set drawn in a single
    // call.
    if (beam->Active()) AddBeamOverlay(BeamInput(*beam, container), shapes);
  }
  DrawOverlayShapes(context, shapes);
}

void TSceneOverlays::OrnamentRender(const TControl3D& mesh, TRenderContext& context) const {
  const TOrnament* ornament = OrnamentFromSender(project_, mesh);
  if (ornament == nullptr) return;
  TOrnamentOverlayInput in;
  in.Selection = SelectionOf(*ornament, ornament->IsObjectSelected());
  in.HighLight = ornament->IsHighLight();
  // The ornament's size comes from the mesh's own dimensions, where cabinets use its local bounds.
  in.MeshSize = {mesh.Width(), mesh.Height(), mesh.Depth()};
  in.RotationCentre = mesh.RotationCenter();
  DrawOverlayShapes(context, OrnamentOverlay(in));
}

}  // namespace lumira
