/*
 * Places a built array for the wizard's preview and works out where the double-scale copy's
 * container and the camera go. It also switches the preview camera between projections. Flown
 * arrays are placed from the array's height. Stacked ones are placed from their first element's
 * model height, while the container uses that element's 3D template height.
 */
#include "arrays/wizard_preview.h"

#include <algorithm>

#include "library/model_library.h"
#include "model/cab_array.h"
#include "scene/model3d.h"

namespace lumira {
namespace {

constexpr float kPreviewScale = 2;

// The height of the first element's library template; 0 for a spacer.
float FirstTemplateHeight(const TCabArray& array, const TModelLibrary& library) {
  // Gives 0 when the head is not a frame or cabinet with a model, or when its id has no library
  // template.
  const TControl3D* head = array.Item(1);
  int id = -1;
  if (const auto* frame = dynamic_cast<const TRiggingFrame*>(head); frame != nullptr && frame->Model()) {
    id = frame->Model()->ModelID;
  } else if (const auto* cabinet = dynamic_cast<const TCabinet*>(head); cabinet != nullptr && cabinet->Model()) {
    id = cabinet->Model()->ModelID;
  }
  const TModel3D* modelTemplate = id >= 0 ? library.Model3D(id) : nullptr;
  return modelTemplate != nullptr ? modelTemplate->Height() : 0.0f;
}

// Half the height of the first element's model above the floor.
float StackedHeight(const TCabArray& array) {
  const TControl3D* head = array.Item(1);
  if (const auto* frame = dynamic_cast<const TRiggingFrame*>(head); frame != nullptr && frame->Model()) {
    // For example, a frame model 0.4 high puts the array at Y -0.2.
    return static_cast<float>(-frame->Model()->Height / 2);
  }
  if (const auto* cabinet = dynamic_cast<const TCabinet*>(head); cabinet != nullptr && cabinet->Model()) {
    return static_cast<float>(-cabinet->Model()->Height / 2);
  }
  return 0;
}

}  // namespace

TPreviewPlacement PlaceArrayForPreview(TCabArray& array, const TModelLibrary& library) {
  TPreviewPlacement placement;
  const bool stacked = array.MountingType() == TArrayMounting::zeaStacked;
  const auto height = static_cast<float>(array.GetHeight());
  if (!stacked) {
    // For example, a height of 3 puts the array at Y -7 and the container at -6.
    array.SetPosition({2, -4 - height, 0});
    placement.Container = {0, -kPreviewScale * height, 0};
  } else if (array.NObjects() >= 1) {
    array.SetPosition({2, StackedHeight(array), 0});
    placement.Container = {0, -kPreviewScale * FirstTemplateHeight(array, library) / 2, 0};
  }
  // The camera takes half the container's Y, clamped to the scroll bar's range. For example, a
  // container at -6 gives -3, and one at -20 gives -8.
  placement.CameraY = std::clamp(placement.Container.Y / 2, -8.0f, 0.0f);
  return placement;
}

void TWizardCamera::SetOrthographic(bool value) {
  // Multiplying and then dividing by the same angle makes two switches cancel, so the camera
  // returns to its earlier distance.
  if (value == Orthographic()) return;
  if (value) {
    AngleOfView = 1;
    Distance *= kPerspectiveAngle;
  } else {
    AngleOfView = kPerspectiveAngle;
    Distance /= kPerspectiveAngle;
  }
}

}  // namespace lumira
