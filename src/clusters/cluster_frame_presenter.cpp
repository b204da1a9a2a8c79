/*
 * Completes the shared group editor for clusters. The constructor declares the common controls,
 * then the distribution selector and its quantity, spacing, angle and radius fields, and fills the
 * selector's items. Quantity and radius writes commit directly. Spacing and angle edits go through
 * CheckHspace, CheckVspace and CheckAngle, which read the edits' current numbers and commit only
 * what the chosen distribution uses. UpdateClusterValues refreshes every field first and then runs
 * the spacing checks, so a spacing that differs from the cluster's is written.
 */
#include "clusters/cluster_frame_presenter.h"

#include <vector>

#include "clusters/angle_check.h"
#include "clusters/clusters.h"
#include "clusters/distribution_controls.h"
#include "document/commit.h"
#include "document/host_services.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "editing/scoped_value.h"
#include "model/acoustic_project.h"
#include "model/cluster.h"
#include "platform/dialogs.h"
#include "platform/number_text.h"

namespace lumira {
namespace {

// Limits: quantities 1 to 100, spacing 0 to 200, angle steps -90 to 90, radius 0.1 to 500.
constexpr int kMaxQuantity = 100;
constexpr double kMaxSpacing = 200;
constexpr double kAngleStepLimit = 90;
constexpr double kMinRadius = 0.1;
constexpr double kMaxRadius = 500;

std::vector<std::string> DistributionItems() {
  return {ClusterDistributionNames.begin(), ClusterDistributionNames.end()};
}

}  // namespace

// For example, NumberID 7 gives "Remove Cluster 7?".
std::string RemoveClusterQuestion(int numberID) { return "Remove Cluster " + std::to_string(numberID) + "?"; }

TClusterFramePresenter::TClusterFramePresenter(TClusters& clusters) : TClusterEditor(clusters) {
  DeclareGroupControls();
  DeclareDistribution();
  // The selector's index is cast straight to TClusterDistribution, so ClusterDistributionNames
  // must list the names in enum order.
  State().SetItems("DistributionCB", DistributionItems());
}

// --- declarations -------------------------------------------------------------------------------

void TClusterFramePresenter::DeclareDistribution() {
  TSelectorSpec distribution;
  distribution.Apply = [this](int index) { DistributionCBChange(index); };
  distribution.MarksRender = false;
  AddSelector("DistributionCB", std::move(distribution));
  DeclareQuantity("HQtyNB", true);
  DeclareQuantity("VQtyNB", false);
  DeclareSpacing("HSpaceNB", true);
  DeclareSpacing("VSpaceNB", false);
  DeclareAngle("HAngleNB", true);
  DeclareAngle("VAngleNB", false);
  TFieldSpec radius = NumberField(
      kMinRadius, kMaxRadius, "0.00", [this] { return FGroup->AngularRadius(); },
      [this](double value) {
        // The radius is committed first. CheckAngle then refits the angle steps the distribution
        // uses to the new radius.
        CommitGroup(FieldBit::Acoustics, [&] { FGroup->SetAngularRadius(static_cast<float>(value)); });
        CheckAngle();
      });
  AddField("RadiusNB", std::move(radius));
}

// The model value is compared with two decimals, so every commit frees
// and rebuilds the cabinets' objects and rows.
void TClusterFramePresenter::DeclareQuantity(const char* control, bool horizontal) {
  TFieldSpec spec = IntegerField(
      1, kMaxQuantity, 1, [this, horizontal] { return horizontal ? FGroup->QuantityH() : FGroup->QuantityV(); },
      [this, horizontal](double value) { ChangeQuantity(horizontal, static_cast<int>(value)); });
  spec.ComparePattern = "0.00";
  AddField(control, std::move(spec));
}

void TClusterFramePresenter::DeclareSpacing(const char* control, bool horizontal) {
  TFieldSpec spec = NumberField(
      0, kMaxSpacing, "0.00", [this, horizontal] { return horizontal ? FGroup->LinearHSpace() : FGroup->LinearVSpace(); },
      [this, horizontal](double) { horizontal ? CheckHspace() : CheckVspace(); });
  spec.AfterWrite = [this, horizontal] {
    // Only the horizontal spacing clears the project's maps after a write.
    if (horizontal) FContext.Project.ClearAllMaps();
  };
  AddField(control, std::move(spec));
}

void TClusterFramePresenter::DeclareAngle(const char* control, bool horizontal) {
  TFieldSpec spec = NumberField(
      -kAngleStepLimit, kAngleStepLimit, "0.00",
      [this, horizontal] { return horizontal ? FGroup->AngularHAngle() : FGroup->AngularVAngle(); },
      [this](double) { CheckAngle(); });
  // The edit's step comes from the rotation step source, as it does for the Z turn.
  spec.StepSource = TStepSource::Rotation;
  AddField(control, std::move(spec));
}

// --- handlers ---------------------------------------------------------------------------------------

void TClusterFramePresenter::ChangeQuantity(bool horizontal, int quantity) {
  TCluster& cluster = *FGroup;
  // The number of cabinets added, which is negative when shrinking. For example, a cluster with
  // H=3 and V=4 raised to H=5 adds (5-3)*4 = 8.
  const int added = horizontal ? (quantity - cluster.QuantityH()) * cluster.QuantityV()
                               : (quantity - cluster.QuantityV()) * cluster.QuantityH();
  // When there is no room, the edit goes back to the cluster's quantity and nothing else changes.
  if (!RoomForObjects(FContext.Document, added)) {
    RefreshField(horizontal ? "HQtyNB" : "VQtyNB");
    return;
  }
  // The old 3D objects are freed before the commit and rebuilt after it, so the rebuild uses the
  // new quantity.
  FClusters.FreeClusterObj3D(cluster);
  FClusters.CheckMemoryForNewCabinets(added);
  CommitGroup(FieldBit::Size | FieldBit::Acoustics, [&] {
    if (horizontal) {
      cluster.SetQuantityH(quantity);
    } else {
      cluster.SetQuantityV(quantity);
    }
  });
  FClusters.BuildClusterObj3D(cluster);
  ShowLayoutScroll();
  // Only a change to the vertical quantity clears the maps here.
  if (!horizontal) FContext.Project.ClearAllMaps();
}

void TClusterFramePresenter::DistributionCBChange(int index) {
  // Choosing the distribution already in use commits nothing.
  if (FGroup == nullptr || index == static_cast<int>(FGroup->ClusterDistribution())) return;
  CommitGroup(FieldBit::Acoustics,
              [&] { FGroup->SetClusterDistribution(static_cast<TClusterDistribution>(index)); });
  // The controls switch to the new distribution before CheckAngle refits the angle steps that
  // distribution uses.
  UpdateDistributionControls();
  CheckAngle();
}

void TClusterFramePresenter::AfterOrientationChange() {
  CheckHspace();
  CheckVspace();
  CheckAngle();
}

void TClusterFramePresenter::RemoveButtonClick() {
  // Acts on the active tab's cluster, which is not necessarily FGroup.
  TCluster* cluster = FClusters.ActiveTabCluster();
  if (cluster == nullptr) return;
  // The cluster is marked as in edition before the question, and the removal takes the document's
  // ClusterInEdition.
  FContext.Document.SetClusterInEdition(cluster);
  if (AskYesNo(RemoveClusterQuestion(cluster->NumberID)) != TModalResult::mrYes) return;
  // The editor goes with the cluster (once this event has ended): only
  // what outlives it is used after the removal.
  TClusters& clusters = FClusters;
  TProjectDocument& document = FContext.Document;
  {
    // DisableOnChange is set true for the removal and restored when the block ends.
    const TScopedProperty<bool> quiet([&document] { return document.DisableOnChange(); },
                                      [&document](bool value) { document.SetDisableOnChange(value); }, true);
    clusters.RemoveCluster(document.ClusterInEdition());
  }
  clusters.Host().ShowSelectionForEdition();
}

void TClusterFramePresenter::ModelCabEditMouseDown() {
  if (FGroup != nullptr) FClusters.Host().PopupModels(FGroup);
}

void TClusterFramePresenter::LayerColorRectClick() {
  if (FGroup != nullptr) FClusters.Host().PopupChangeLayer(FGroup);
}

// --- checks -------------------------------------------------------------------------------------------

void TClusterFramePresenter::CheckHspace() {
  if (FGroup == nullptr || !UsesHorizontalSpace(FGroup->ClusterDistribution())) return;
  // Exact float comparison between the edit and the cluster. When they are equal, nothing is
  // committed.
  const auto value = static_cast<float>(NumberIn("HSpaceNB"));
  if (value != FGroup->LinearHSpace()) {
    CommitGroup(FieldBit::Acoustics, [&] { FGroup->SetLinearHSpace(value); });
  }
}

void TClusterFramePresenter::CheckVspace() {
  if (FGroup == nullptr || !UsesVerticalSpace(FGroup->ClusterDistribution())) return;
  const auto value = static_cast<float>(NumberIn("VSpaceNB"));
  if (value != FGroup->LinearVSpace()) {
    CommitGroup(FieldBit::Acoustics, [&] { FGroup->SetLinearVSpace(value); });
  }
}

void TClusterFramePresenter::CheckAngle() {
  if (FGroup == nullptr) return;
  const TAngleCheckSizes sizes = AngleCheckSizes(*FGroup);
  const float radius = FGroup->AngularRadius();
  if (UsesHorizontalAngle(FGroup->ClusterDistribution())) {
    // FittingAngleStep works from the edit's step, the cluster's radius and the horizontal size of
    // AngleCheckSizes, and its result is written back.
    WriteAngle("HAngleNB", FittingAngleStep(NumberIn("HAngleNB"), radius, sizes.H), true);
  }
  if (UsesVerticalAngle(FGroup->ClusterDistribution())) {
    WriteAngle("VAngleNB", FittingAngleStep(NumberIn("VAngleNB"), radius, sizes.V), false);
  }
}

// The edit shows the step with two decimals and the cluster takes exactly
// what it shows.
void TClusterFramePresenter::WriteAngle(const char* control, double degrees, bool horizontal) {
  // The text is parsed back, so the cluster gets the rounded value. For example, 12.3456 shows as
  // "12.35" and stores 12.35. If parsing fails, the unrounded degrees are used.
  std::string text = FormatNumber(degrees, "0.00");
  const auto value = static_cast<float>(ParseNumber(text).value_or(degrees));
  State().SetText(control, std::move(text));
  // This commits even when the value equals the cluster's current angle.
  CommitGroup(FieldBit::Acoustics, [&] {
    if (horizontal) {
      FGroup->SetAngularHAngle(value);
    } else {
      FGroup->SetAngularVAngle(value);
    }
  });
}

// --- refreshers ---------------------------------------------------------------------------------------

void TClusterFramePresenter::UpdateClusterValues() {
  if (FGroup == nullptr) return;
  ShowGroupValues();
  // The distribution enum's value is used directly as the selector's index.
  State().SetIndex("DistributionCB", static_cast<int>(FGroup->ClusterDistribution()));
  for (const char* control : {"HQtyNB", "VQtyNB", "HAngleNB", "VAngleNB", "RadiusNB", "HSpaceNB", "VSpaceNB"}) {
    RefreshField(control);
  }
  // The checks run after the refresh, so they compare the freshly shown edits with the cluster.
  CheckHspace();
  CheckVspace();
  UpdateDistributionControls();
  ShowLayoutScroll();
  // The lock display comes last, after every control has been filled.
  UpdateLockUnlock();
}

void TClusterFramePresenter::UpdateDistributionControls() {
  // Which distribution controls show depends on both the distribution and the cluster's mounting.
  if (FGroup != nullptr) ShowDistributionControls(State(), FGroup->ClusterDistribution(), FGroup->ClusterMounting());
}

}  // namespace lumira
