#pragma once
// The splay angles a cabinet of a line array may take: the allowed-angle
// table of its model chosen by the array's mounting and by the element the
// cabinet hangs from (its carrier: a rigging frame, a spacer or the
// cabinet before it), the texts of the row's splay list, and where a
// stored splay stands in that list.
//
// Splays are stored in the cabinet's Z rotation, in single precision, and
// negated for stacked arrays; the tables hold positive doubles. A stored
// splay is found in the list within a tolerance, so that any angle of the
// table survives a refresh.

#include <optional>
#include <string>
#include <vector>

namespace lumira {

class TCabArray;
class TCabinet;
class TControl3D;

// Angles within this of each other (degrees) are the same splay.
inline constexpr double kSplayTolerance = 1e-4;

// The element the cabinet hangs from (the parent of its direction joint),
// or null.
const TControl3D* CarrierOf(const TCabinet& cabinet);

// The table of the cabinet's model for the array's mounting and the
// cabinet's carrier; empty for other mountings, another carrier or no
// model.
std::vector<double> SplayTable(const TCabArray& array, const TCabinet& cabinet);

// The items of the row's splay list: every angle in the shortest general
// form.
std::vector<std::string> SplayItems(const std::vector<double>& table);

// The splay the user sees: the stored angle folded into (-180, 180],
// without its sign.
double ShownSplay(double storedDegrees);
// The angle stored for a splay chosen from the list: negated for stacked
// arrays.
double StoredSplay(const TCabArray& array, double chosenDegrees);

// The item of `items` showing `shownDegrees`, if any.
std::optional<int> SplayItemOf(const std::vector<std::string>& items, double shownDegrees);

}  // namespace lumira
