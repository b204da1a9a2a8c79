/*
 * Runs the editor panel of a beam-steering column: a quantity field and an add-beam button on top
 * of the shared cluster editor controls. It also keeps one row presenter per single beam in
 * FBeamRows, mirrored into FBeamView. Each beam points back to its row through GraphicalInterface,
 * and the rows are rebuilt whole on every refresh. A quantity change frees the column's 3D
 * objects, commits the change, trims beams past the new maximum and then rebuilds the objects.
 */
#include "clusters/beam_steering_presenter.h"

#include <algorithm>
#include <string>

#include "clusters/clusters.h"
#include "clusters/single_beam_presenter.h"
#include "document/commit.h"
#include "document/object_bound.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"

namespace lumira {
namespace {

constexpr int kMaxQuantity = 100;

}  // namespace

TBeamSteeringPresenter::TBeamSteeringPresenter(TClusters& clusters) : TClusterEditor(clusters) {
  DeclareGroupControls();
  // The model value is compared with two decimals, so every commit frees
  // and rebuilds the cabinets' objects and rows.
  TFieldSpec quantity = IntegerField(
      1, kMaxQuantity, 1, [this] { return FGroup->QuantityV(); },
      [this](double value) { ChangeQuantity(static_cast<int>(value)); });
  quantity.ComparePattern = "0.00";
  AddField("VQtyNB", std::move(quantity));
  AddBox("AddbeamButton", [this](bool) { AddbeamButtonClick(); });
}

TBeamSteeringPresenter::~TBeamSteeringPresenter() {
  // Rows are shared pointers handed to FBeamView as well, so they may outlive the presenter; each
  // one is detached here.
  for (const auto& row : FBeamRows) row->Detach();
}

TBeamContainer* TBeamSteeringPresenter::AsignedBeamContainer() const {
  // Gives null when no group is assigned or when the group is not a beam container.
  return dynamic_cast<TBeamContainer*>(FGroup);
}

// --- handlers ---------------------------------------------------------------------------

// Beams beyond the new maximum go last first, through the project.
void TBeamSteeringPresenter::ChangeQuantity(int quantity) {
  TBeamContainer& column = *AsignedBeamContainer();
  // Going from 8 to 12 asks room for 4 objects and 4 column objects; a decrease asks for a
  // negative count.
  const int64_t added = quantity - column.QuantityV();
  if (!RoomFor(FContext.Document, {.Objects = added, .ColumnObjects = added})) {
    // A refused change puts the model's quantity back into the field, so the rejected number is
    // not left showing.
    RefreshField("VQtyNB");
    return;
  }
  // The objects are freed before the commit and rebuilt only after the surplus beams are gone, so
  // the rebuild sees the final quantity and beam list.
  FClusters.FreeClusterObj3D(column);
  // Computed before the commit, while QuantityV still holds the old value.
  FClusters.CheckMemoryForNewCabinets(quantity - column.QuantityV());
  CommitGroup(FieldBit::Size | FieldBit::Acoustics, [&] { column.SetQuantityV(quantity); });
  ShowAddBeam();
  // MaxSingleBeams is read after the commit, so the trimming follows the new quantity.
  while (static_cast<int>(column.SingleBeams.size()) > column.MaxSingleBeams()) {
    FClusters.RemoveSingleBeam(*column.SingleBeams.back());
  }
  FClusters.BuildClusterObj3D(column);
  ShowLayoutScroll();
  // The commit is flagged Acoustics, so every computed map of the project is cleared.
  FContext.Project.ClearAllMaps();
}

void TBeamSteeringPresenter::AddbeamButtonClick() {
  TBeamContainer* column = AsignedBeamContainer();
  if (column == nullptr) return;
  if (static_cast<int>(column->SingleBeams.size()) < column->MaxSingleBeams()) {
    CommitGroup(FieldBit::Acoustics, [&] { column->AddSingleBeam(); });
    // Repaints through the first cabinet's graphical object, and skips this when the list is empty
    // or the object is missing.
    if (!column->CabinetList.empty() && column->CabinetList.front()->GraphicalObject != nullptr) {
      column->CabinetList.front()->GraphicalObject->Repaint();
    }
    UpdateSingleBeamFrames();
  }
  // Runs even when the column is already at its maximum, so the fields and the button's visibility
  // are refreshed after every click.
  UpdateBeamContainerValues();
}

// --- beam rows ----------------------------------------------------------------------------

void TBeamSteeringPresenter::ReleaseBeamRows() {
  while (!FBeamRows.empty()) {
    // The row is copied out before the pop, so it stays alive through Detach and Removing.
    const std::shared_ptr<TSingleBeamPresenter> row = FBeamRows.back();
    FBeamRows.pop_back();
    // The back-pointer is cleared only while it still names this row, so a beam already tied to
    // another row keeps that link.
    if (TSingleBeam* beam = row->AsignedBeam(); beam != nullptr && beam->GraphicalInterface == row.get()) {
      beam->GraphicalInterface = nullptr;
    }
    row->Detach();
    FBeamView.Removing(*row);
  }
}

void TBeamSteeringPresenter::ReleaseRows() {
  // The base editor's rows go first, then the beam rows.
  TClusterEditor::ReleaseRows();
  ReleaseBeamRows();
}

void TBeamSteeringPresenter::UpdateSingleBeamFrames() {
  // The old rows are released first, which clears each beam's back-pointer before the new rows set
  // it again.
  ReleaseBeamRows();
  TBeamContainer* column = AsignedBeamContainer();
  if (column == nullptr) return;
  for (TSingleBeam* beam : column->SingleBeams) {
    // Bumping the project's counter gives each frame a fresh name: a counter of 41 becomes 42 and
    // names the row SingleBeamFrame42.
    ++FContext.Project.UniqueID;
    auto row = std::make_shared<TSingleBeamPresenter>(FClusters, *beam,
                                                      "SingleBeamFrame" + std::to_string(FContext.Project.UniqueID));
    beam->GraphicalInterface = row.get();
    FBeamRows.push_back(row);
    FBeamView.Added(row);
  }
  // The view arranges all the rows once, after every row has been added.
  FBeamView.Arranged(FBeamRows);
}

void TBeamSteeringPresenter::RemoveBeamRow(const TSingleBeam& beam) {
  // Rows are matched by the beam's address; a beam with no row leaves the list untouched, and the
  // beam's GraphicalInterface is not cleared here.
  const auto it = std::find_if(FBeamRows.begin(), FBeamRows.end(),
                               [&](const auto& row) { return row->AsignedBeam() == &beam; });
  if (it == FBeamRows.end()) return;
  const std::shared_ptr<TSingleBeamPresenter> row = *it;
  FBeamRows.erase(it);
  row->Detach();
  FBeamView.Removing(*row);
}

// --- refreshers ------------------------------------------------------------------------------

void TBeamSteeringPresenter::ShowAssigned() {
  UpdateSingleBeamFrames();
  UpdateBeamContainerValues();
}

void TBeamSteeringPresenter::UpdateBeamContainerValues() {
  // With no group assigned, nothing is refreshed.
  if (FGroup == nullptr) return;
  ShowGroupValues();
  RefreshField("VQtyNB");
  SetCabinetsSpaicing();
  ShowLayoutScroll();
  ShowAddBeam();
  UpdateLockUnlock();
}

void TBeamSteeringPresenter::SetCabinetsSpaicing() {
  // Commits only when the spacing is not already zero, so a refresh of a column already at zero
  // makes no commit.
  if (FGroup->LinearVSpace() != 0) CommitGroup(FieldBit::Acoustics, [&] { FGroup->SetLinearVSpace(0); });
}

void TBeamSteeringPresenter::ShowAddBeam() {
  TBeamContainer* column = AsignedBeamContainer();
  if (column == nullptr) return;
  // The button stays visible only while the column has fewer beams than its maximum.
  State().SetVisible("AddbeamButton", static_cast<int>(column->SingleBeams.size()) < column->MaxSingleBeams());
}

}  // namespace lumira
