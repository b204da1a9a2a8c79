// Mechanics of a line array: weight, centre of gravity, fly point, pick-up
// loads, adapter and the two warnings.

#include "model/cab_array_mechanics.h"

#include <cmath>
#include <optional>

#include "model/cab_array.h"

namespace lumira {

namespace {

// Gravity centre of an element in the scene and its weight; false for an
// entry that weighs nothing (spacers, joints, elements without a model).
bool WeightOf(const TControl3D* e, TPoint3D& g, double& weight) {
  if (const auto* cab = dynamic_cast<const TCabinet*>(e)) {
    const auto& m = cab->Model();
    if (!m) return false;
    const TPoint3D q{static_cast<float>(m->GravityCenterXm()), static_cast<float>(m->GravityCenterYm()),
                     static_cast<float>(m->GravityCenterZm())};
    g = ElementScenePoint(q, cab->AbsoluteRotationZ(), cab->AbsoluteRotationY(), cab->AbsolutePosition());
    weight = m->Weight;
    return true;
  }
  if (const auto* frame = dynamic_cast<const TRiggingFrame*>(e)) {
    const auto& m = frame->Model();
    if (!m) return false;
    g = frame->ScenePoint({static_cast<float>(m->GravityCenterXm()), static_cast<float>(m->GravityCenterYm()),
                           static_cast<float>(m->GravityCenterZm())});
    weight = m->Weight;
    return true;
  }
  return false;
}

bool IsAdapterModel(const std::string& name) { return name == "AF-ADAPT-20" || name == "AF-ADAPT-10"; }

// Loads on the pick-ups from the fly point F (1-based) and the adapter.
void PickupLoads(TMechanicalData& md, const TRiggingFrame& frame) {
  const TRigFrameModel& model = *frame.Model();
  const int n = model.NPickPoints();
  const int f = md.FlyingPoint;
  // Only distances between pick points matter: no translation.
  const auto point = [&](int i) {
    const auto& p = model.PickPoints[static_cast<size_t>(i - 1)];
    return ElementScenePoint({p.X, p.Y, p.Z}, frame.AbsoluteRotationZ(), frame.AbsoluteRotationY(), {});
  };
  const TPoint3D p1 = point(1), pn = point(n), pf = point(f);
  const double span = p1.Distance(pn);
  if (span > 0) {
    const double k = md.TotalWeight / span;
    md.RearPickupLoad = k * p1.Distance(pf);
    md.FrontPickupLoad = k * pn.Distance(pf);
  } else {
    // One pick point (or coincident end points): it carries everything, as
    // the front pick-up does when the fly point is the first one.
    md.RearPickupLoad = 0;
    md.FrontPickupLoad = md.TotalWeight;
  }
  if (IsAdapterModel(model.ModelName())) {
    md.AdapterPosition = "hole on right";
    md.AdapterRigPoint1 = static_cast<int32_t>(std::trunc(f * 0.5));
    md.AdapterRigPoint2 = md.AdapterRigPoint1 + (f % 2 != 0 ? 1 : 2);
  } else {
    md.AdapterPosition = "No Adapter";
    md.AdapterRigPoint1 = -1;
    md.AdapterRigPoint2 = -1;
  }
}

}  // namespace

void TCabArray::RecalcMechanics() {
  TMechanicalData& md = MechanicalData;
  md.TotalWeight = 0;
  md.GravityCenter = {};
  md.GravityCenterOutOfRange = false;
  md.WeightExceded = false;
  if (NObjects() < 1) return;

  TControl3D* head = ArrayList[1];
  auto* frame = dynamic_cast<TRiggingFrame*>(head);
  std::optional<TBoundingBox> base;
  md.RigFrameExists = frame != nullptr;
  md.RigFrame = nullptr;
  if (frame != nullptr) {
    md.RigFrame = head;
    base = head->GlobalBounds();
  } else if (dynamic_cast<TZeDummy*>(head) != nullptr) {
    md.RigFrame = head;
    if (NObjects() >= 2) {
      if (const auto* cab = dynamic_cast<const TCabinet*>(ArrayList[2])) base = cab->GlobalBounds();
    }
  }
  const std::shared_ptr<TRigFrameModel> frameModel = frame != nullptr ? frame->Model() : nullptr;
  if (frameModel) md.MaxSupportWeightOnRigging = frameModel->MaxSupportWeight;

  for (size_t i = 1; i < ArrayList.size(); ++i) {
    TPoint3D g;
    double weight = 0;
    if (!WeightOf(ArrayList[i], g, weight)) continue;
    md.TotalWeight += weight;
    md.GravityCenter += g * static_cast<float>(weight);
  }

  if (frameModel) {
    if (md.IncludeCableInCalculation && !frameModel->PickPoints.empty()) {
      const auto& last = frameModel->PickPoints.back();
      const TPoint3D c = frame->ScenePoint({last.X, last.Y, last.Z});
      // The cable hangs from the top of the array as last computed.
      const double w = md.CableWeightPerMeter * md.MostTopPoint;
      md.TotalWeight += w;
      md.GravityCenter += c * static_cast<float>(w);
    }
    // A safety warning: checked whether or not the cable is included.
    md.WeightExceded = md.TotalWeight - frameModel->Weight > md.MaxSupportWeightOnRigging;
  }

  // Without any weight there is nothing to balance: the centre is taken at
  // the array's origin.
  md.GravityCenter = md.TotalWeight > 0 ? md.GravityCenter / static_cast<float>(md.TotalWeight) : AbsolutePosition();

  if (frameModel && frameModel->NPickPoints() > 0) {
    md.FlyingPoint = frame->GetClosestPickPoint(md.GravityCenter);
    if (md.FlyingPoint == -1) {
      md.GravityCenterOutOfRange = true;
    } else {
      PickupLoads(md, *frame);
    }
  }

  const TBoundingBox box = GlobalBounds();
  md.ElevationOrigin = Position().Y;
  md.ClusterHeight = box.Height();
  md.ClusterWidth = box.Width();
  md.ClusterDepth = box.Depth();
  md.MostTopPoint = -box.Min.Y;
  md.MostBottomPoint = -box.Max.Y;

  if (FArrayMounting == TArrayMounting::zeaStacked && base) {
    if (base->Min.X >= md.GravityCenter.X || md.GravityCenter.X > base->Max.X) md.GravityCenterOutOfRange = true;
  }
}

}  // namespace lumira
