#pragma once
// How the results on screen follow the document's change channel: the
// maps of a calculation arriving are painted; a source, zone, process or
// layer added, removed or changed in what a map shows, and a change of the
// settings the calculation reads, mark the render button (the one place
// that does); every change of the project's objects or of the selection,
// and of the band or the render resolution, refreshes the memory read-out.

#include <vector>

#include "document/change.h"
#include "document/project_document.h"
#include "platform/scene3d/notifier.h"

namespace lumira {

class TCalculationControl;
class TMappingZone;
class TResultsPresenter;

struct TResultsReaction {
  bool PaintMaps = false;
  bool NeedsCalc = false;
  bool Memory = false;
};

// What a change asks of the results.
TResultsReaction ReactionTo(const TChange& change);

// The zones among the document's selected objects, in selection order.
std::vector<const TMappingZone*> SelectedZones(const TProjectDocument& document);

// Listens to a document for as long as it lives.
class TResultsListener {
public:
  TResultsListener(TProjectDocument& document, TCalculationControl& calculation, TResultsPresenter& results);
  TResultsListener(const TResultsListener&) = delete;
  TResultsListener& operator=(const TResultsListener&) = delete;

private:
  void Hear(const TChange& change);

  TCalculationControl& calculation_;
  TResultsPresenter& results_;
  // Once per bulk edit: the read-out counts every object's maps.
  TOnceWork memory_;
  TSubscription subscription_;
};

}  // namespace lumira
