// The results' reactions to the change channel.

#include "results/results_listener.h"

#include "engine/mic_point.h"
#include "model/mapping_zone.h"
#include "model/overlay.h"
#include "model/scene_kinds.h"
#include "results/calculation_control.h"
#include "results/results_presenter.h"

namespace lumira {

namespace {

// Fields whose change alters what a map shows.
constexpr TFieldBits kMapFields = FieldBit::Position | FieldBit::Rotation | FieldBit::Size | FieldBit::Active |
                                  FieldBit::Model | FieldBit::Process | FieldBit::Acoustics;

// Settings the calculation reads.
constexpr TFieldBits kMapSettings = SettingBit::Bands | SettingBit::Prediction;

// What only shows or measures leaves every map as it is: ornaments,
// microphones and overlays; and a layer itself (what its switches change
// of its objects is published as their own changes).
bool MapsRead(const TObjectRef& object) {
  if (object.Layer() != nullptr) return false;
  const TControl3D* control = object.Control();
  if (control == nullptr) return true;
  return SceneKindOf(*control) != TSceneKind::Ornament && dynamic_cast<const TMicPoint*>(control) == nullptr &&
         dynamic_cast<const TOverlay*>(control) == nullptr;
}

}  // namespace

TResultsReaction ReactionTo(const TChange& change) {
  TResultsReaction reaction;
  switch (change.Kind) {
    case TChangeKind::MapsReceived:
      reaction.PaintMaps = true;
      break;
    case TChangeKind::Added:
    case TChangeKind::Removing:
      reaction.NeedsCalc = MapsRead(change.Object);
      reaction.Memory = true;
      break;
    case TChangeKind::Changed:
      reaction.NeedsCalc = (change.Fields & kMapFields) != 0 && MapsRead(change.Object);
      reaction.Memory = true;
      break;
    case TChangeKind::ListChanged:
      // A click that selects an object shows the read-out afresh.
      reaction.Memory = (change.Fields & ListBit::SelectedObjList) != 0;
      break;
    case TChangeKind::SettingsChanged:
      reaction.NeedsCalc = (change.Fields & kMapSettings) != 0;
      reaction.Memory = reaction.NeedsCalc;
      break;
    default:
      break;
  }
  return reaction;
}

std::vector<const TMappingZone*> SelectedZones(const TProjectDocument& document) {
  std::vector<const TMappingZone*> zones;
  for (const TZeControl3D* object : document.SelectedObjList()) {
    if (const auto* zone = dynamic_cast<const TMappingZone*>(object)) zones.push_back(zone);
  }
  return zones;
}

TResultsListener::TResultsListener(TProjectDocument& document, TCalculationControl& calculation,
                                   TResultsPresenter& results)
    : calculation_(calculation),
      results_(results),
      memory_(document, [this] { results_.ShowMemoryInfo(); }),
      subscription_(document.Subscribe([this](const TChange& change) { Hear(change); })) {}

void TResultsListener::Hear(const TChange& change) {
  const TResultsReaction reaction = ReactionTo(change);
  if (change.Kind == TChangeKind::Removing) {
    if (const auto* zone = dynamic_cast<const TMappingZone*>(change.Object.Control())) results_.ForgetZone(*zone);
  }
  if (reaction.PaintMaps) results_.ReceiveAllMaps();
  if (reaction.NeedsCalc) calculation_.RenderButtonNeedsCalc();
  if (reaction.Memory) memory_.Ask();
}

}  // namespace lumira
