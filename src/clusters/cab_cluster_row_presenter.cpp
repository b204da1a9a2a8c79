/*
 * Builds the presenter behind one cabinet's row. The constructor declares the row's controls,
 * paints its background and hides its selection box. It then subscribes to the cabinet and to the
 * group's Active and Model fields, so that any of them changing reruns UpdateCabinet. Handlers
 * write through the document's commit path. Detach nulls both pointers and drops both
 * subscriptions, after which the handlers and refreshers shown here return early. AddCabinetRow in
 * the editor calls Initialize and then UpdateCabinet right after making the row.
 */
#include "clusters/cab_cluster_row_presenter.h"

#include <string>

#include "clusters/clusters.h"
#include "document/cabinet_dsp_selectors.h"
#include "document/commit.h"
#include "document/follow.h"
#include "document/context_kit_host.h"
#include "document/project_document.h"
#include "editing/row_colors.h"
#include "editing/scoped_value.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/cluster.h"

namespace lumira {

// The process selector gets a getter lambda rather than the pointer, so it reads FCabinet on each
// call and sees null once the row has let go of its cabinet.
TCabClusterRowPresenter::TCabClusterRowPresenter(TClusters& clusters, TCabinet& cabinet, TCluster& group, int tag)
    : TFramePresenter(std::make_unique<TContextKitHost>(clusters.Context())),
      FClusters(clusters),
      FContext(clusters.Context()),
      FCabinet(&cabinet),
      FCluster(&group),
      FTag(tag),
      FProcessSelector(clusters.Context().Document, *this, "ExtProcessComboBox", [this] { return FCabinet; }) {
  DeclareControls();
  State().SetColor("BackRect", kRowColor);
  State().SetVisible("SelCheckBox", false);
  // Its own cabinet, and the group's state and model, which are its
  // cabinets': a command on thousands of objects reaches the rows of what
  // it changed, not every row of every group.
  const auto update = [this] {
    // Both subscriptions share this lambda. The null check keeps a detached row from touching a
    // cabinet it no longer holds.
    if (FCabinet != nullptr) UpdateCabinet();
  };
  // The subscriptions live in members, so they end with the row. Assigning an empty subscription
  // in Detach ends them earlier.
  FFollow = FContext.Document.SubscribeObject(cabinet, [update](const TChange&) { update(); });
  FFollowGroup =
      FollowObject(FContext.Document, &group, FieldBit::Active | FieldBit::Model, [update](TFieldBits) { update(); });
}

// Afterwards HasObject is false, and no change notification reaches UpdateCabinet again.
void TCabClusterRowPresenter::Detach() {
  FCabinet = nullptr;
  FCluster = nullptr;
  FFollow = {};
  FFollowGroup = {};
}

// The write runs inside the document's commit with the given field bits. The direction toggle
// passes FieldBit::None.
void TCabClusterRowPresenter::CommitCabinet(TFieldBits fields, const std::function<void()>& write) {
  lumira::Commit(FContext.Document, FCabinet, fields, write);
}

void TCabClusterRowPresenter::DeclareControls() {
  AddBox("ActiveCabCheckBox", OnOffClick([this] { return FCabinet != nullptr && FCabinet->Active(); },
                                         [this](bool on) { ActiveCabCheckBoxClick(on); }));
  AddBox("InvDirectionCB", [this](bool inverted) { InvDirectionCBClick(inverted); });
  AddBox("SelCheckBox", [this](bool selected) {
    // The qualified call goes straight to the TZeControl3D base and skips any TCabinet override.
    // The box is hidden, so the user cannot click it.
    if (FCabinet != nullptr) FCabinet->TZeControl3D::SetIsObjectSelected(selected);
  });
  DeclareCabinetDspSelectors(*this, FContext, [this] { return FCabinet; }, TSameDspChoice::Skip, TPresetHint::Kept);
}

// Switching a cabinet on switches its group on first.
void TCabClusterRowPresenter::ActiveCabCheckBoxClick(bool on) {
  // With no group (after Detach) nothing happens. Switching off never touches the group. Switching
  // on in a group that is off commits the group first, in its own commit, so both end up on.
  if (FCluster == nullptr) return;
  if (on && !FCluster->Active()) {
    lumira::Commit(FContext.Document, FCluster, FieldBit::Active, [&] { FCluster->SetActive(true); });
  }
  CommitCabinet(FieldBit::Active, [&] { FCabinet->SetActive(on); });
  // Material, repaint and map clearing follow the commit, so the mesh and the maps reflect the new
  // state.
  SetMaterialInCabinet();
  if (FCabinet->GraphicalObject != nullptr) FCabinet->GraphicalObject->Repaint();
  FContext.Project.ClearAllMaps();
}

// The cabinet is reversed in the model alone (it marks itself for a new
// calculation); the group's 3D view follows on its next redraw.
void TCabClusterRowPresenter::InvDirectionCBClick(bool inverted) {
  if (FCabinet == nullptr) return;
  CommitCabinet(FieldBit::None, [&] {
    FCabinet->SetCabDirection(inverted ? TCabDirection::zeaInvertedDir : TCabDirection::zeaNormalDir);
  });
}

void TCabClusterRowPresenter::Initialize() {
  if (FCabinet == nullptr || FCluster == nullptr) return;
  // The scope keeps the host's change handlers quiet, so checking the boxes here does not come
  // back as a click.
  const TDisableOnChangeScope quiet(Host());
  State().SetChecked("ActiveCabCheckBox", FCabinet->Active());
  State().SetChecked("SelCheckBox", false);
}

void TCabClusterRowPresenter::UpdateCabinet() {
  if (FCluster == nullptr || FCabinet == nullptr) return;
  // The label shows the cabinet's current ArrayCabinetPosID, not FTag, which is fixed when the row
  // is made.
  State().SetText("NCabLabel", std::to_string(FCabinet->ArrayCabinetPosID));
  const TCabModel* model = FCabinet->Model().get();
  // The direction box is hidden when there is no model or the model cannot change direction. Its
  // check is still set from the cabinet.
  State().SetVisible("InvDirectionCB", model != nullptr && model->CanChangeDirectionStack);
  State().SetChecked("InvDirectionCB", FCabinet->CabDirection() == TCabDirection::zeaInvertedDir);
  ShowCabinetDirectivity(State(), *FCabinet);
  FProcessSelector.ShowProcess();
  ShowCabinetPreset(*this, FContext, *FCabinet, TUnlistedPreset::None, TPresetHint::Kept);
  State().SetChecked("ActiveCabCheckBox", FCabinet->Active());
  SetMaterialInCabinet();
  // The hidden box still mirrors the cabinet's selection.
  State().SetChecked("SelCheckBox", FCabinet->IsObjectSelected());
}

void TCabClusterRowPresenter::SetMaterialInCabinet() const {
  if (FCabinet != nullptr) FClusters.SetMaterialInCabinet(*FCabinet);
}

}  // namespace lumira
