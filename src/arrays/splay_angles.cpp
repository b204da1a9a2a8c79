/*
 * Picks a cabinet's allowed-splay table from its model, based on the array's mounting and the kind
 * of element the cabinet hangs from. It also converts between stored angles, list texts and list
 * positions. SplayTable feeds SplayItems. A stored Z rotation goes through ShownSplay before
 * SplayItemOf looks it up, and a chosen item goes back through StoredSplay.
 */
#include "arrays/splay_angles.h"

#include <cmath>

#include "dsp/phase_wrap.h"
#include "model/cab_array.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

enum class TCarrierKind { Frame, Spacer, Cabinet, Other };

// Frame is tested first, then spacer, then cabinet, so the first matching kind decides.
TCarrierKind KindOf(const TControl3D* carrier) {
  if (dynamic_cast<const TRiggingFrame*>(carrier) != nullptr) return TCarrierKind::Frame;
  if (dynamic_cast<const TZeDummy*>(carrier) != nullptr) return TCarrierKind::Spacer;
  if (dynamic_cast<const TCabinet*>(carrier) != nullptr) return TCarrierKind::Cabinet;
  return TCarrierKind::Other;
}

// A frame whose model is for a top hat on the given side.
bool TopHatFrame(const TControl3D* carrier, bool down) {
  const auto* frame = dynamic_cast<const TRiggingFrame*>(carrier);
  if (frame == nullptr || !frame->Model()) return false;
  return down ? frame->Model()->IsForTopHatDown : frame->Model()->IsForTopHatUp;
}

}  // namespace

const TControl3D* CarrierOf(const TCabinet& cabinet) {
  const TControl3D* joint = cabinet.Parent();
  return joint != nullptr ? joint->Parent() : nullptr;
}

std::vector<double> SplayTable(const TCabArray& array, const TCabinet& cabinet) {
  const auto& model = cabinet.Model();
  if (!model) return {};
  const TControl3D* carrier = CarrierOf(cabinet);
  const TCarrierKind kind = KindOf(carrier);
  // A spacer carrier counts as a head, just like a frame, so the cabinet under it takes the
  // first-cabinet table.
  const bool head = kind == TCarrierKind::Frame || kind == TCarrierKind::Spacer;
  switch (array.MountingType()) {
    case TArrayMounting::zeaFlown:
      // A top-hat frame for the mounting's side (down for flown, up for stacked) takes the
      // bottom-flange table ahead of the first-cabinet table. A top-hat frame for the other side
      // falls through to the first-cabinet table.
      if (TopHatFrame(carrier, true)) return model->AllowedAnglesBotFlange;
      if (head) return model->AllowedAnglesFirstCabFlown;
      if (kind == TCarrierKind::Cabinet) return model->AllowedAnglesFlown;
      return {};
    case TArrayMounting::zeaStacked:
      if (TopHatFrame(carrier, false)) return model->AllowedAnglesBotFlange;
      if (head) return model->AllowedAnglesFirstCabStack;
      if (kind == TCarrierKind::Cabinet) return model->AllowedAnglesStack;
      return {};
    case TArrayMounting::zeaHorizCluster:
      // Horizontal clusters have no top-hat case.
      if (head) return model->AllowedAnglesFirstCabHCluster;
      if (kind == TCarrierKind::Cabinet) return model->AllowedAnglesHCluster;
      return {};
    case TArrayMounting::zeaVertCluster:
    case TArrayMounting::zeaMatrix:
      return {};
  }
  return {};
}

std::vector<std::string> SplayItems(const std::vector<double>& table) {
  std::vector<std::string> items;
  items.reserve(table.size());
  for (const double angle : table) items.push_back(FormatGeneral(angle));
  return items;
}

// For example, a stored -350 folds to 10 and shows as 10, and a stacked -10 also shows as 10.
double ShownSplay(double storedDegrees) { return std::fabs(WrapAngle180(storedDegrees)); }

double StoredSplay(const TCabArray& array, double chosenDegrees) {
  return array.MountingType() == TArrayMounting::zeaStacked ? -chosenDegrees : chosenDegrees;
}

// Items are parsed back instead of compared as text, so a stored single-precision 2.29999995 still
// finds "2.3". The first item within the tolerance wins, and items that fail to parse are passed
// over.
std::optional<int> SplayItemOf(const std::vector<std::string>& items, double shownDegrees) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::optional<double> value = ParseNumber(items[i]);
    if (value && std::fabs(*value - shownDegrees) <= kSplayTolerance) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace lumira
