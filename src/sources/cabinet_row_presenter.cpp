/*
 * Drives one cabinet row of the cabinet list through named controls in the presenter's State, with
 * every edit committed through CommitCabinet. The constructor declares the edits, boxes and
 * selectors and sets a neutral look. SetAsignedCabinet points the row, its follower and its
 * process selector at a cabinet and then fills every control. After that, the follower passes each
 * change's field bits to Refresh. Refresh either redraws the whole row through UpdateValues or
 * only the selection tick and the lock.
 */
#include "sources/cabinet_row_presenter.h"

#include <string>

#include "document/cabinet_dsp_selectors.h"
#include "document/commit.h"
#include "document/context_kit_host.h"
#include "document/editor_menus.h"
#include "document/host_services.h"
#include "document/project_document.h"
#include "editing/dsp_selectors.h"
#include "editing/lock_display.h"
#include "editing/row_colors.h"
#include "library/model_menus.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/user_preset.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

// Range for each position edit, -2000 to 2000 either way.
constexpr double kPositionLimit = 2000;
// Range for each of the three rotation edits, -180 to 180.
constexpr double kAngleLimit = 180;

// Ceiling and ceiling-sub models hide the placement box in ShowPlacementAndDirectivity.
bool IsCeilingModel(const TCabModel& model) {
  return model.CabinetType == TCabinetType::zeaCeiling || model.CabinetType == TCabinetType::zeaCeilingSub;
}

}  // namespace

// The follower reports every field bit (FieldBit::All) to Refresh. The process selector reads
// FCabinet through a lambda, so it sees whatever the row holds at call time, null before a cabinet
// is assigned.
TCabinetRowPresenter::TCabinetRowPresenter(const TEditorContext& context, IEditorMenus& menus)
    : TFramePresenter(std::make_unique<TContextKitHost>(context)),
      FContext(context),
      FMenus(menus),
      FFollower(context.Document, FieldBit::All, [this](TFieldBits changed) { Refresh(changed); }),
      FProcessSelector(context.Document, *this, "ExtProcessComboBox", [this] { return FCabinet; }) {
  DeclareFields();
  DeclareBoxesAndSelectors();
  // The row's look before the first refresh.
  State().SetColor("BackgroundRect", kRowColor);
  // Shown locked, with the pre-refresh hint, until UpdateLockUnlock runs with a cabinet.
  State().SetImage("LockButton", kLockedImage);
  State().SetHint("LockButton", std::string(kLockHintBeforeRefresh));
  State().SetChecked("ActiveCabCheckBox", true);
}

// The selector and the follower switch to the new cabinet before UpdateValues. For null,
// UpdateValues returns at once, so the controls keep what they last showed.
void TCabinetRowPresenter::SetAsignedCabinet(TCabinet* cabinet) {
  FCabinet = cabinet;
  FProcessSelector.Follow();
  FFollower.Follow(cabinet);
  UpdateValues();
}

// Every edit of the row ends here: `fields` names the bits the change carries and `write` changes
// the cabinet inside the document's commit.
void TCabinetRowPresenter::CommitCabinet(unsigned fields, const std::function<void()>& write) {
  lumira::Commit(FContext.Document, FCabinet, fields, write);
}

// --- declarations ---------------------------------------------------------------------

void TCabinetRowPresenter::DeclareFields() {
  // One getter and one setter of the whole point serve all three axis edits; each write is one
  // commit with FieldBit::Position.
  const auto position = [this] { return FCabinet->Position(); };
  const auto setPosition = [this](const TPoint3D& value) {
    CommitCabinet(FieldBit::Position, [&] { FCabinet->SetPosition(value); });
  };
  // ZCabBox edits TUserAxis::Y and YCabBox edits TUserAxis::Z, matching the user axes the control
  // names stand for.
  for (const auto& [control, axis] : {std::pair{"XCabBox", TUserAxis::X}, std::pair{"ZCabBox", TUserAxis::Y},
                                      std::pair{"YCabBox", TUserAxis::Z}}) {
    AddField(control, PositionField(axis, -kPositionLimit, kPositionLimit, position, setPosition));
  }
  AddField("RotXCabBox", RotationField(-kAngleLimit, kAngleLimit, "0.00", [this] { return FCabinet->RotX(); },
                                       [this](double stored) {
                                         // The X turn and the placement type, written again with
                                         // its current value, land in the same Rotation commit.
                                         CommitCabinet(FieldBit::Rotation, [&] {
                                           FCabinet->SetRotX(stored);
                                           FCabinet->SetPlacementType(FCabinet->PlacementType());
                                         });
                                       }));
  // The Y and Z turns are written together, each from its own edit.
  AddField("RotYCabBox",
           RotationField(-kAngleLimit, kAngleLimit, "0.00", [this] { return FCabinet->RotationAngle().Y; },
                         [this](double stored) { WriteRotationYZ(stored, -NumberIn("RotZCabBox")); }));
  // The other box's shown number is negated before it is passed on. For example, a shown 30 in
  // RotZCabBox is written as Z = -30 when RotYCabBox is edited, so both angles reach
  // WriteRotationYZ in the same stored form as `stored`.
  AddField("RotZCabBox",
           RotationField(-kAngleLimit, kAngleLimit, "0.00", [this] { return FCabinet->RotationAngle().Z; },
                         [this](double stored) { WriteRotationYZ(-NumberIn("RotYCabBox"), stored); }));
}

// Both writes run in one commit under FieldBit::Rotation. The X component stays 0 here because the
// X turn is kept in RotX.
void TCabinetRowPresenter::WriteRotationYZ(double storedY, double storedZ) {
  CommitCabinet(FieldBit::Rotation, [&] {
    FCabinet->SetRotationAngle({0, 0, 0});
    FCabinet->SetRotationAngle({0, static_cast<float>(storedY), static_cast<float>(storedZ)});
  });
}

void TCabinetRowPresenter::DeclareBoxesAndSelectors() {
  // Without a cabinet the box reads unticked; a click commits FieldBit::Active.
  AddBox("ActiveCabCheckBox",
         OnOffClick([this] { return FCabinet != nullptr && FCabinet->Active(); },
                    [this](bool on) { ActiveCabCheckBoxClick(on); }));
  AddBox("SelCheckBox", [this](bool selected) { SelCheckBoxClick(selected); });
  // The background follows the tick at once, without waiting for the document's notice.
  State().OnChange("SelCheckBox", [this] { ShowBackground(); });
  // The placement box acts after its toggle, the refresher's too.
  AddBox("MountingCabCheckBox");
  // The handler reads the box's checked state, so it acts on the value just set, whether a click
  // or the refresher set it.
  State().OnChange("MountingCabCheckBox", [this] { MountingCabCheckBoxChange(); });
  // The lock button only shows the lock.
  AddBox("LockButton");

  // The DSP selectors read the same cabinet getter; picking the DSP already chosen still commits
  // (TSameDspChoice::Commit).
  DeclareCabinetDspSelectors(*this, FContext, [this] { return FCabinet; }, TSameDspChoice::Commit);
}

// --- handlers ------------------------------------------------------------------------------

void TCabinetRowPresenter::ActiveCabCheckBoxClick(bool on) {
  // Every map of the project is cleared after the switch, on or off.
  CommitCabinet(FieldBit::Active, [&] { FCabinet->SetActive(on); });
  FContext.Project.ClearAllMaps();
}

void TCabinetRowPresenter::SelCheckBoxClick(bool selected) {
  // Selection skips the commit path. The flag, the selection list and a Selection notice are
  // written directly, and that notice brings this row back through Refresh's selection-only
  // branch.
  if (FCabinet == nullptr) return;
  FCabinet->SetIsObjectSelected(selected);
  if (selected) {
    FContext.Document.SelectedObjList().Add(FCabinet);
  } else {
    FContext.Document.SelectedObjList().Remove(FCabinet);
  }
  FContext.Document.Publish({TChangeKind::Changed, FCabinet, FieldBit::Selection});
}

void TCabinetRowPresenter::MountingCabCheckBoxChange() {
  if (FCabinet == nullptr) return;
  // Ticked means horizontal, unticked vertical; the commit carries both Rotation and Acoustics
  // bits.
  const TCabPlacement placement =
      State().Checked("MountingCabCheckBox") ? TCabPlacement::zeaHorizontal : TCabPlacement::zeaVertical;
  CommitCabinet(FieldBit::Rotation | FieldBit::Acoustics, [&] { FCabinet->SetPlacementType(placement); });
}

void TCabinetRowPresenter::FrameMouseDown() {
  // The popup colour stays while the menu is open; the menu's close callback sets kRowColor.
  State().SetColor("BackgroundRect", kRowPopupColor);
  FMenus.PopupCabinetMenu([this] { State().SetColor("BackgroundRect", kRowColor); });
}

void TCabinetRowPresenter::ModelCabEditMouseDown() {
  if (FCabinet != nullptr) FMenus.PopupModels(FCabinet);
}

void TCabinetRowPresenter::LayerColorRectClick() {
  if (FCabinet != nullptr) FMenus.PopupChangeLayer(FCabinet);
}

// --- refreshers --------------------------------------------------------------------------------

// The lock and the selection alone change often (every lock, every click
// in the scene): they refresh only what shows them.
void TCabinetRowPresenter::Refresh(TFieldBits changed) {
  // Any bit besides Lock and Selection forces a full redraw. For example, Position|Selection goes
  // to UpdateValues, while Selection alone re-ticks SelCheckBox and redraws the lock.
  if ((changed & ~(FieldBit::Lock | FieldBit::Selection)) != 0) {
    UpdateValues();
    return;
  }
  if ((changed & FieldBit::Selection) != 0) State().SetChecked("SelCheckBox", FCabinet->IsObjectSelected());
  UpdateLockUnlock();
}

void TCabinetRowPresenter::UpdateValues() {
  if (FCabinet == nullptr) return;
  ShowLayerAndModel();
  RefreshFields();
  ShowPlacementAndDirectivity();
  State().SetIndex("ExtProcessComboBox", ExternalProcessItem(FCabinet->ExternalDSPProcess()));
  ShowPresets();
  State().SetChecked("ActiveCabCheckBox", FCabinet->Active());
  State().SetChecked("SelCheckBox", FCabinet->IsObjectSelected());
  ShowBackground();
  UpdateLockUnlock();
}

void TCabinetRowPresenter::ShowLayerAndModel() {
  State().SetText("LayerNameLabel", FCabinet->LayerName());
  // Without a layer, the colour rectangle keeps its previous colour.
  if (const TZeLayer* layer = FCabinet->MyLayer()) State().SetColor("LayerColorRect", layer->Color);
  // A cabinet without a model shows an empty model name.
  State().SetText("ModelCabEdit", FCabinet->Model() ? ModelItemText(*FCabinet->Model()) : std::string());
}

void TCabinetRowPresenter::ShowPlacementAndDirectivity() {
  const TCabModel* model = FCabinet->Model().get();
  // The box is visible without a model too; only ceiling models hide it.
  State().SetVisible("MountingCabCheckBox", model == nullptr || !IsCeilingModel(*model));
  // Any placement other than vertical ticks the box.
  State().SetChecked("MountingCabCheckBox", FCabinet->PlacementType() != TCabPlacement::zeaVertical);
  const bool horn = model != nullptr && model->AllowHornRotation;
  // A horn model offers exactly two coverages, the default first. Without horn rotation the list
  // is empty and index 0 is shown.
  State().SetItems("DirectivityCB", horn ? std::vector<std::string>{model->DefaultCoverageText,
                                                                     model->SecondCoverageText}
                                         : std::vector<std::string>{});
  State().SetVisible("DirectivityCB", horn);
  State().SetIndex("DirectivityCB", horn ? FCabinet->HornRotationIndex() : 0);
}

// A cabinet without a preset (possible even when its model has some)
// shows none.
void TCabinetRowPresenter::ShowPresets() {
  const TCabModel* model = FCabinet->Model().get();
  // An NDSPPresets of 0 or less counts as no presets. The commit runs only while a preset is still
  // set, so a later refresh finds null and writes nothing.
  if (model == nullptr || model->NDSPPresets() <= 0) {
    State().SetVisible("IntProcessComboBox", false);
    if (FCabinet->InternalDSPPreset() != nullptr) {
      CommitCabinet(FieldBit::Process, [&] { FCabinet->SetInternalDSPPreset(nullptr); });
    }
    return;
  }
  State().SetVisible("IntProcessComboBox", true);
  State().SetItems("IntProcessComboBox", model->GetInternalPresetNames());
  State().SetIndex("IntProcessComboBox", InternalPresetItem(*FCabinet));
  const std::shared_ptr<TUserPreset>& preset = FCabinet->InternalDSPPreset();
  // The hint names the cabinet's preset, or is empty when it has none.
  State().SetHint("IntProcessComboBox", preset != nullptr ? preset->Name : std::string());
}

void TCabinetRowPresenter::ShowBackground() {
  // Without a cabinet, the unselected row colour is used.
  State().SetColor("BackgroundRect", RowColor(FCabinet != nullptr && FCabinet->IsObjectSelected()));
}

void TCabinetRowPresenter::UpdateLockUnlock() {
  if (FCabinet == nullptr) return;
  // Only the locked hint is set; every other part of TLockDisplay keeps its default.
  TLockDisplay display;
  display.LockedHint = LockedHint("Cabinet");
  ShowLock(State(), display, IsShownLocked(*FCabinet));
}

void TCabinetRowPresenter::UpdateProcessItems() { FProcessSelector.Refill(); }

}  // namespace lumira
