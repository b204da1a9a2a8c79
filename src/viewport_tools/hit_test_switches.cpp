/*
 * Switches mouse hit testing and automatic capture on or off in bulk for the input planes, the
 * zones' surfaces, the single cabinets' meshes and the line arrays' tagged nodes. Each project
 * list is walked through ForEach with a function that maps an object to its scene node, so objects
 * without a node are skipped. Null planes are skipped too.
 */
#include "viewport_tools/hit_test_switches.h"

#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/scene_kinds.h"
#include "model/zone_object.h"
#include "platform/scene3d/control3d.h"

namespace lumira {
namespace {

void Set(TControl3D* node, bool value) {
  if (node != nullptr) node->SetHitTest(value);
}

// Generic walk over a project list: nodeOf picks one object's node, and a null result skips that
// object.
template <typename Node, typename Apply>
void ForEach(const std::vector<std::unique_ptr<Node>>& list, TControl3D* (*nodeOf)(const Node&), Apply apply) {
  for (const auto& object : list)
    if (TControl3D* node = nodeOf(*object)) apply(*node);
}

// The nodes under `node` (itself included) tagged with `tag`.
void SetTaggedAutoCapture(TControl3D& node, const TObject* tag, bool value) {
  // Every child is visited whatever its tag, so tagged nodes nested under untagged ones are still
  // reached.
  if (node.TagObject() == tag) node.SetAutoCapture(value);
  for (std::size_t i = 0; i < node.ChildrenCount(); ++i) SetTaggedAutoCapture(*node.Child(i), tag, value);
}

}  // namespace

TControl3D* CabinetMesh(const TCabinet& cabinet) {
  const auto* object = static_cast<const TControl3D*>(cabinet.GraphicalObject);
  return object != nullptr ? object->Child(0) : nullptr;
}

void SetInputAxesHitTest(const TInputPlanes& planes, bool value) {
  Set(planes.Side, value);
  Set(planes.Top, value);
  Set(planes.Front, value);
}

void SetInputAxisAcordingViews(const TInputPlanes& planes, TViewType view, bool rulerMode) {
  // All three planes go off first so the previous view's plane never stays on; at most one is
  // turned back on below.
  SetInputAxesHitTest(planes, false);
  if (rulerMode) return;
  switch (view) {
    case TViewType::zeaSideView: Set(planes.Side, true); break;
    case TViewType::zeaTopView:
    case TViewType::zeaThreeDView: Set(planes.Top, true); break;
    case TViewType::zeaFrontView: Set(planes.Front, true); break;
  }
}

void SetZonesHitTest(const TAcousticProject& project, bool value) {
  ForEach(project.MappingZones, &ZoneSurface, [value](TControl3D& n) { n.SetHitTest(value); });
}

void SetZonesAutoCapture(const TAcousticProject& project, bool value) {
  ForEach(project.MappingZones, &ZoneSurface, [value](TControl3D& n) { n.SetAutoCapture(value); });
}

void SetCabinetsHitTest(const TAcousticProject& project, bool value) {
  ForEach(project.Cabinets, &CabinetMesh, [value](TControl3D& n) { n.SetHitTest(value); });
}

void SetCabinetsAutoCapture(const TAcousticProject& project, bool value) {
  ForEach(project.Cabinets, &CabinetMesh, [value](TControl3D& n) { n.SetAutoCapture(value); });
}

void SetArraysAutoCapture(const TAcousticProject& project, bool value) {
  for (const auto& group : project.CabArrays) {
    // Only arrays that are scene controls take part, and the array object itself is the tag its
    // handler nodes carry.
    const auto* array = dynamic_cast<const TZeControl3D*>(group.get());
    if (TControl3D* node = array != nullptr ? GraphicalObjectOf(*array) : nullptr)
      SetTaggedAutoCapture(*node, array, value);
  }
}

}  // namespace lumira
