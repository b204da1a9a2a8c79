#pragma once
// The three selectors of a row that shows one cabinet of a group (a
// cluster's or a column's): horn directivity, internal preset and external
// process, declared on the row's presenter and shown from the cabinet.
// Applying an item writes the cabinet through the document's commit path;
// an item equal to the cabinet's value writes nothing. The external
// selector lists the document's process names and follows them whenever
// they change.

#include <functional>

#include "document/change.h"
#include "document/editor_context.h"

namespace lumira {

class TCabinet;
class TFramePresenter;
class TFrameState;

class TCabinetSelectors {
public:
  // `cabinet` gives the row's cabinet (null once the row let go of it).
  TCabinetSelectors(TFramePresenter& presenter, const TEditorContext& context, std::function<TCabinet*()> cabinet);

  // The selectors show the cabinet: the directivity items of a model with
  // a turnable horn (else hidden, index 0), the model's presets (else
  // hidden and the cabinet's preset cleared; a cabinet without a preset
  // shows none), the cabinet's external process.
  void Show();
  // The external selector lists the processes again and shows the
  // cabinet's; its change handler does not act meanwhile.
  void UpdateProcessItems();

private:
  void Declare();
  void ShowDirectivity(const TCabinet& cabinet);
  void ShowPresets(TCabinet& cabinet);
  void Write(TFieldBits fields, const std::function<void(TCabinet&)>& write) const;

  TFramePresenter& FPresenter;
  TEditorContext FContext;
  std::function<TCabinet*()> FCabinet;
  TSubscription FProcessNames;
};

}  // namespace lumira
