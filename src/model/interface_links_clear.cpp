/*
 * Nulls the interface links of a referenced object by trying each model class on its 3D control,
 * then its DSP process, then its layer. A reference that carries several of these has each one
 * cleared.
 */
#include "model/interface_links_clear.h"

#include "engine/mic_point.h"
#include "model/generic_dsp_process.h"
#include "model/mapping_zone.h"
#include "model/array_element.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/ornament.h"
#include "model/overlay.h"
#include "model/sound_system.h"
#include "scene/ze_layer.h"

namespace lumira {

namespace {

// Clears whichever links the object's class has.
template <typename T>
void ClearLinksOf(TControl3D& control) {
  // A control that is none of the listed classes is left as it is.
  auto* object = dynamic_cast<T*>(&control);
  if (object == nullptr) return;
  // The requires checks pick the fields at compile time, so a class lacking a field skips that
  // line instead of failing to build.
  if constexpr (requires { object->GraphicalInterface; }) object->GraphicalInterface = nullptr;
  if constexpr (requires { object->GraphicalObject; }) object->GraphicalObject = nullptr;
  // Magnitude and phase series are cleared as a pair, chosen by whether the magnitude field
  // exists.
  if constexpr (requires { object->MagSerie; }) object->MagSerie = object->PhaseSerie = nullptr;
  if constexpr (requires { object->MagFLSerie; }) object->MagFLSerie = object->PhaseFLSerie = nullptr;
}

// The comma fold tries the classes in the order they are listed.
template <typename... Ts>
void ClearLinksOfAny(TControl3D& control) {
  (ClearLinksOf<Ts>(control), ...);
}

void ClearProcessLinks(TGenericDSPProcess& process) {
  process.GraphicalInterface = nullptr;
  // A stage that was never created is skipped.
  if (process.Gain) process.Gain->GraphicalInterface = nullptr;
  if (process.Delay) process.Delay->GraphicalInterface = nullptr;
  if (process.FIR) process.FIR->GraphicalInterface = nullptr;
  if (process.PEQS) process.PEQS->GraphicalInterface = nullptr;
}

}  // namespace

void ClearInterfaceLinks(const TObjectRef& object) {
  if (TControl3D* control = object.Control()) {
    ClearLinksOfAny<TCabinet, TCabArray, TArrayElement, TCluster, TSingleBeam, TMappingZone, TOrnament, TMicPoint,
                    TOverlay, TSystem>(*control);
  }
  if (TGenericDSPProcess* process = object.Process()) ClearProcessLinks(*process);
  if (TZeLayer* layer = object.Layer()) layer->GraphicalInterface = nullptr;
}

}  // namespace lumira
