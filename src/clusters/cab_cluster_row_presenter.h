#pragma once
// TCabClusterRowPresenter: the widget-free half of one cabinet's row in a
// cluster's or column's editor (TCabClusterFr, 402 x 23): on/off, its
// number in the group, horn directivity, internal preset, external process
// and direction. Position and turn belong to the group: the row has no
// numeric fields.
//
// Controls (by name), left to right: ActiveCabCheckBox, NCabLabel,
// DirectivityCB, IntProcessComboBox, ExtProcessComboBox, InvDirectionCB,
// SelCheckBox (hidden); behind them BackRect.
//
// The row is its cabinet's GraphicalInterface. Writes go through the
// document's commit path. The row shows its cabinet again whenever it
// changes, or its group's state or model does, whoever changed it.

#include <functional>

#include "document/change.h"
#include "document/editor_context.h"
#include "document/editor_frame.h"
#include "document/ext_process_selector.h"
#include "editing/frame_presenter.h"

namespace lumira {

class TCabinet;
class TCluster;
class TClusters;

class TCabClusterRowPresenter final : public TFramePresenter, public IEditorFrame {
public:
  TCabClusterRowPresenter(TClusters& clusters, TCabinet& cabinet, TCluster& group, int tag);

  TCabinet* AsignedCabinet() const { return FCabinet; }
  TCluster* AsignedCluster() const { return FCluster; }
  // The 1-based place of the cabinet when the row was made.
  int Tag() const { return FTag; }
  // Lets go of the cabinet (it is being removed): the row does nothing.
  void Detach();

  // The on/off box shows the cabinet's state, the selection box is cleared.
  void Initialize();
  // The refresher.
  void UpdateCabinet();
  void UpdateValues() override { UpdateCabinet(); }
  // The cabinet's mesh takes the material of its state.
  void SetMaterialInCabinet() const;

protected:
  bool HasObject() const override { return FCabinet != nullptr; }

private:
  void DeclareControls();
  void ActiveCabCheckBoxClick(bool on);
  void InvDirectionCBClick(bool inverted);
  void CommitCabinet(TFieldBits fields, const std::function<void()>& write);

  TClusters& FClusters;
  TEditorContext FContext;
  TCabinet* FCabinet;
  TCluster* FCluster;
  int FTag;
  TExtProcessSelector FProcessSelector;
  TSubscription FFollow;       // its cabinet's changes
  TSubscription FFollowGroup;  // its group's
};

}  // namespace lumira
