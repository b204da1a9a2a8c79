/*
 * Presents one cabinet's row in a line array's editor. The constructor declares the row's controls
 * and DSP selectors, then subscribes to the cabinet's changes and to a set of the array's fields;
 * both subscriptions lead to UpdateCabinet, which rewrites every control from the model. Handlers
 * write through the document's commit path with the fields they touch. Initialize fills
 * FSplayItems, which ShowSplay and RotCabComboBChange index into, so it has to run before the
 * refresher can show a splay. Detach nulls the cabinet and array and drops both subscriptions,
 * after which the guarded methods do nothing.
 */
#include "arrays/cab_array_row_presenter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "arrays/line_array_presenter.h"
#include "arrays/line_arrays.h"
#include "arrays/splay_angles.h"
#include "document/cabinet_dsp_selectors.h"
#include "document/commit.h"
#include "document/context_kit_host.h"
#include "document/follow.h"
#include "document/project_document.h"
#include "editing/row_colors.h"
#include "editing/scoped_value.h"
#include "library/model_menus.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "platform/number_text.h"
#include "platform/scene3d/placement_hold.h"
#include "scene/model3d.h"

namespace lumira {
namespace {

// Appended to the angle that AbsLabel shows.
constexpr const char* kDegree = "\u00ba";
// The array's fields whose change the row shows.
constexpr TFieldBits kArrayFields =
    FieldBit::Position | FieldBit::Rotation | FieldBit::Size | FieldBit::Acoustics | FieldBit::Active;

// Whether the model lets a cabinet be reversed in a flown or stacked
// array; nothing for other mountings.
std::optional<bool> CanChangeDirection(const TCabModel& model, TArrayMounting mounting) {
  if (mounting == TArrayMounting::zeaFlown) return model.CanChangeDirectionFlown;
  if (mounting == TArrayMounting::zeaStacked) return model.CanChangeDirectionStack;
  // Any other mounting gives no answer, and ShowDirection then leaves InvDirectionCB's visibility
  // as it was.
  return std::nullopt;
}

}  // namespace

// The process selector's getter reads FCabinet at each call, so after Detach it sees null rather
// than a stale cabinet.
TCabArrayRowPresenter::TCabArrayRowPresenter(TLineArrays& arrays, TCabinet& cabinet, TCabArray& array)
    : TFramePresenter(std::make_unique<TContextKitHost>(arrays.Context())),
      FArrays(arrays),
      FContext(arrays.Context()),
      FCabinet(&cabinet),
      FArray(&array),
      FName("CabArrayFrame" + std::to_string(arrays.NextNameID())),
      FProcessSelector(arrays.Context().Document, *this, "ExtProcessComboBox", [this] { return FCabinet; }) {
  DeclareControls();
  DeclareDspSelectors();
  State().SetColor("BackRect", kRowColor);
  State().SetVisible("SelCheckBox", false);
  // Its own cabinet and its array: a command on thousands of objects
  // reaches the rows of what it changed, not every row of every array.
  FFollow = FContext.Document.SubscribeObject(cabinet, [this](const TChange& change) { CabinetChanged(change); });
  // Only the kArrayFields bits wake this callback, and it ignores which of them changed: any one
  // refreshes the whole row.
  FFollowArray = FollowObject(FContext.Document, &array, kArrayFields, [this](TFieldBits) { UpdateCabinet(); });
}

// Clearing both subscriptions ends the callbacks, and with the pointers null the guarded methods
// return at once.
void TCabArrayRowPresenter::Detach() {
  FCabinet = nullptr;
  FArray = nullptr;
  FFollow = {};
  FFollowArray = {};
}

void TCabArrayRowPresenter::CabinetChanged(const TChange& change) {
  if (FCabinet == nullptr || FArray == nullptr) return;
  UpdateCabinet();
  // The cabinets hanging below a turned one point elsewhere too.
  if ((change.Fields & FieldBit::Rotation) != 0) FArrays.ShowAbsoluteAngles(*FArray);
}

// Every cabinet write of the row goes here, tagged with the fields it changes, so the document's
// followers of those fields hear of it.
void TCabArrayRowPresenter::CommitCabinet(TFieldBits fields, const std::function<void()>& write) {
  lumira::Commit(FContext.Document, FCabinet, fields, write);
}

// Finds the row's cabinet in CabinetList by pointer; the third cabinet gives 2, and a detached row
// or a cabinet missing from the list gives -1.
int TCabArrayRowPresenter::Place() const {
  if (FCabinet == nullptr || FArray == nullptr) return -1;
  const auto& list = FArray->CabinetList;
  const auto it = std::find(list.begin(), list.end(), FCabinet);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// --- declarations ---------------------------------------------------------------------

void TCabArrayRowPresenter::DeclareControls() {
  // The getter reports off once the row is detached, so the box never reads a cleared cabinet.
  AddBox("ActiveCabCheckBox", OnOffClick([this] { return FCabinet != nullptr && FCabinet->Active(); },
                                         [this](bool on) { ActiveCabCheckBoxClick(on); }));
  AddBox("InvDirectionCB", [this](bool inverted) { InvDirectionCBClick(inverted); });
  AddBox("SelCheckBox", [this](bool selected) {
    // The qualified call runs TZeControl3D's own SetIsObjectSelected and skips any override
    // further down the class chain.
    if (FCabinet != nullptr) FCabinet->TZeControl3D::SetIsObjectSelected(selected);
  });
  TSelectorSpec splay;
  splay.Apply = [this](int index) { RotCabComboBChange(index); };
  splay.MarksRender = false;
  AddSelector("RotCabComboB", std::move(splay));
}

void TCabArrayRowPresenter::DeclareDspSelectors() {
  DeclareCabinetDspSelectors(*this, FContext, [this] { return FCabinet; }, TSameDspChoice::Skip);
}

// --- handlers ------------------------------------------------------------------------------

// The splay chosen from the list; the same angle as stored does nothing.
void TCabArrayRowPresenter::RotCabComboBChange(int index) {
  // An out-of-range index, including -1 for no selection, writes nothing.
  if (FCabinet == nullptr || index < 0 || index >= static_cast<int>(FSplayItems.size())) return;
  const std::optional<double> chosen = ParseNumber(FSplayItems[static_cast<std::size_t>(index)]);
  if (!chosen) return;
  // The chosen item is converted into the stored angle for this array. The tolerance test matters
  // because the refresher moves the combo's index without holding this handler, so re-selecting
  // the stored splay must not commit again.
  const double stored = StoredSplay(*FArray, *chosen);
  if (std::fabs(stored - FCabinet->RotationAngle().Z) <= kSplayTolerance) return;
  CommitCabinet(FieldBit::Rotation | FieldBit::Acoustics,
                [&] { FCabinet->SetRotationAngleZ(static_cast<float>(stored)); });
  // Stacked arrays skip both steps. Other mountings recheck the mechanics with a message box for a
  // newly appearing warning, and redraw the 3D objects only when SetArrayOrigin returns true.
  const TArrayMounting mounting = FArray->MountingType();
  if (mounting != TArrayMounting::zeaStacked) {
    if (TLineArrayConfigPresenter* editor = TLineArrays::EditorOf(*FArray)) editor->CheckArrayWarnings(true);
    if (FArray->SetArrayOrigin()) FArrays.DrawArrayObjects(*FArray);
  }
  if (mounting == TArrayMounting::zeaHorizCluster) FCabinet->RotationChanged();
}

// Switching a cabinet on switches its array on first.
void TCabArrayRowPresenter::ActiveCabCheckBoxClick(bool on) {
  // Switching on commits the array first, as its own change, before the cabinet. Switching off
  // never touches the array.
  if (on && !FArray->Active) {
    lumira::Commit(FContext.Document, FArray, FieldBit::Active, [&] { FArray->SetActive(true); });
  }
  CommitCabinet(FieldBit::Active, [&] { FCabinet->SetActive(on); });
  // The material is set after the commit, so it reflects the cabinet's new Active state.
  SetMaterialInCabinet();
  FContext.Project.ClearAllMaps();
}

// The joints turn with the direction, so the chain the change places
// stands as the directions say.
void TCabArrayRowPresenter::InvDirectionCBClick(bool inverted) {
  if (FCabinet == nullptr) return;
  // UpdateDirections runs inside the same commit, so the joint turns are part of the same write as
  // the direction.
  CommitCabinet(FieldBit::Rotation | FieldBit::Acoustics, [&] {
    FCabinet->SetCabDirection(inverted ? TCabDirection::zeaInvertedDir : TCabDirection::zeaNormalDir);
    UpdateDirections();
  });
}

// --- operations -------------------------------------------------------------------------------

void TCabArrayRowPresenter::Initialize() {
  if (FCabinet == nullptr || FArray == nullptr) return;
  // Holds the host's DisableOnChange flag while the controls are filled.
  const TDisableOnChangeScope quiet(Host());
  // One list item per angle that SplayTable allows for this cabinet here; index 0 is selected, or
  // -1 when the list is empty.
  FSplayItems = SplayItems(SplayTable(*FArray, *FCabinet));
  State().SetItems("RotCabComboB", FSplayItems);
  State().SetText("ModelCabEdit", FCabinet->Model() ? ModelItemText(*FCabinet->Model()) : std::string());
  State().SetIndex("RotCabComboB", FSplayItems.empty() ? -1 : 0);
  // Reset to zero; ShowAbsoluteAngle writes the real value on the next refresh.
  State().SetText("AbsLabel", std::string("0") + kDegree);
  State().SetChecked("ActiveCabCheckBox", FCabinet->Active());
  State().SetChecked("SelCheckBox", false);
}

void TCabArrayRowPresenter::DrawArray() {
  // Draws from this cabinet's place on; Place returns -1 when the cabinet is no longer in the
  // list.
  if (FArray != nullptr) FArrays.DrawArrayFrom(*FArray, Place());
}

void TCabArrayRowPresenter::UpdateDirections() {
  if (FArray == nullptr) return;
  // The hold lasts to the end of the method, covering both the joint turns and
  // SetPositionsInsideArray.
  const TPlacementHold hold(*FArray);
  const auto& list = FArray->CabinetList;
  // Walks from this cabinet (from 0 when Place is -1) to the end, stopping at the first cabinet
  // that lacks a row, a 3D object or a parent joint.
  for (int i = std::max(Place(), 0); i < static_cast<int>(list.size()); ++i) {
    TCabinet& cabinet = *list[static_cast<std::size_t>(i)];
    TControl3D* joint = cabinet.Parent();
    if (TLineArrays::RowOf(cabinet) == nullptr || cabinet.GraphicalObject == nullptr || joint == nullptr) break;
    // The first cabinet compares against the normal direction. For directions normal, inverted,
    // inverted, the joints turn 0, 180, 0: a joint turns only where the direction differs from the
    // cabinet before it.
    const TCabDirection previous =
        i == 0 ? TCabDirection::zeaNormalDir : list[static_cast<std::size_t>(i - 1)]->CabDirection();
    joint->SetRotationAngleY(cabinet.CabDirection() != previous ? 180.0f : 0.0f);
  }
  FArray->SetPositionsInsideArray();
}

void TCabArrayRowPresenter::SetMaterialInCabinet() {
  if (FCabinet == nullptr) return;
  // A graphical object that is not a TModel3D keeps its material.
  auto* mesh = dynamic_cast<TModel3D*>(FCabinet->GraphicalObject);
  if (mesh == nullptr) return;
  const TArrayMaterials& materials = FArrays.Materials();
  mesh->SetMaterialOfMeshes(FCabinet->Active() ? materials.Box : materials.Unactive);
  mesh->Repaint();
}

void TCabArrayRowPresenter::ShowAbsoluteAngle() {
  // Shows the negated absolute Z rotation with one decimal, so an absolute rotation of -7.5 shows
  // as 7.5.
  if (FCabinet != nullptr) State().SetText("AbsLabel", FormatNumber(-FCabinet->AbsoluteRotationZ(), "0.0") + kDegree);
}

// --- the refresher ------------------------------------------------------------------------------

void TCabArrayRowPresenter::UpdateCabinet() {
  if (FArray == nullptr || FCabinet == nullptr) return;
  State().SetText("NCabLabel", std::to_string(FCabinet->ArrayCabinetPosID));
  State().SetText("ModelCabEdit", FCabinet->Model() ? ModelItemText(*FCabinet->Model()) : std::string());
  // ShowSplay may itself commit a new rotation when the stored splay is not in the list.
  ShowSplay();
  ShowCabinetDirectivity(State(), *FCabinet);
  ShowAbsoluteAngle();
  ShowDirection();
  FProcessSelector.ShowProcess();
  ShowCabinetPreset(*this, FContext, *FCabinet, TUnlistedPreset::First, TPresetHint::Shown);
  State().SetChecked("ActiveCabCheckBox", FCabinet->Active());
  SetMaterialInCabinet();
  State().SetChecked("SelCheckBox", FCabinet->IsObjectSelected());
}

// The stored splay's item; a splay the list does not offer takes the first
// item, and an empty list leaves the splay as it is.
void TCabArrayRowPresenter::ShowSplay() {
  // Before Initialize the list is empty, so nothing is shown or written.
  if (FSplayItems.empty()) return;
  // The stored Z angle is converted into the list's terms and matched within a tolerance.
  const std::optional<int> item = SplayItemOf(FSplayItems, ShownSplay(FCabinet->RotationAngle().Z));
  if (item) {
    State().SetIndex("RotCabComboB", *item);
    return;
  }
  State().SetIndex("RotCabComboB", 0);
  // A first item that does not parse counts as 0 before being converted to a stored angle.
  const double first = StoredSplay(*FArray, ParseNumber(FSplayItems.front()).value_or(0.0));
  // The first item is written only when it differs from the stored angle, so a later refresh finds
  // it and stops here.
  if (std::fabs(first - FCabinet->RotationAngle().Z) > kSplayTolerance) {
    CommitCabinet(FieldBit::Rotation | FieldBit::Acoustics,
                  [&] { FCabinet->SetRotationAngleZ(static_cast<float>(first)); });
  }
}

void TCabArrayRowPresenter::ShowDirection() {
  // A cabinet with no model, or a mounting that is neither flown nor stacked, leaves the box's
  // visibility unchanged; the check mark is set in every case.
  if (const TCabModel* model = FCabinet->Model().get()) {
    if (const std::optional<bool> allowed = CanChangeDirection(*model, FArray->MountingType())) {
      State().SetVisible("InvDirectionCB", *allowed);
    }
  }
  State().SetChecked("InvDirectionCB", FCabinet->CabDirection() == TCabDirection::zeaInvertedDir);
}

}  // namespace lumira
