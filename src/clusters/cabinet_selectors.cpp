/*
 * Links one row's three selectors to the cabinet that the getter returns. Declare registers an
 * Apply callback per control. Show fills items and indexes from the cabinet. A document
 * subscription refills the external process list whenever the names change. Each Apply calls the
 * getter afresh, returns on a null cabinet or an unchanged value, and otherwise writes through
 * Write in a single commit. A detached row therefore makes the Apply callbacks and Show do
 * nothing.
 */
#include "clusters/cabinet_selectors.h"

#include <string>
#include <vector>

#include "document/commit.h"
#include "document/project_document.h"
#include "editing/dsp_selectors.h"
#include "editing/frame_presenter.h"
#include "editing/scoped_value.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/user_preset.h"

namespace lumira {

TCabinetSelectors::TCabinetSelectors(TFramePresenter& presenter, const TEditorContext& context,
                                     std::function<TCabinet*()> cabinet)
    : FPresenter(presenter), FContext(context), FCabinet(std::move(cabinet)) {
  Declare();
  // The items are filled once here because the subscription only fires on later changes.
  FPresenter.State().SetItems("ExtProcessComboBox", FContext.Document.ExtDSPProcessNames());
  FProcessNames = FContext.Document.Subscribe([this](const TChange& change) {
    // Only a list change that names the external process names refills the selector. Any other
    // change is ignored.
    if (change.Kind == TChangeKind::ListChanged && (change.Fields & ListBit::ExtDSPProcessNames) != 0) {
      UpdateProcessItems();
    }
  });
}

void TCabinetSelectors::Write(TFieldBits fields, const std::function<void(TCabinet&)>& write) const {
  // A null cabinet skips the commit entirely, so no empty change is recorded.
  if (TCabinet* cabinet = FCabinet()) Commit(FContext.Document, cabinet, fields, [&] { write(*cabinet); });
}

void TCabinetSelectors::Declare() {
  TSelectorSpec directivity;
  directivity.Apply = [this](int item) {
    const TCabinet* cabinet = FCabinet();
    // The selector's item index is the horn rotation index itself: item 1 means the second
    // coverage.
    if (cabinet == nullptr || cabinet->HornRotationIndex() == item) return;
    Write(FieldBit::Acoustics, [item](TCabinet& c) { c.SetHornRotationIndex(item); });
  };
  directivity.ChangeApplies = false;
  FPresenter.AddSelector("DirectivityCB", std::move(directivity));

  TSelectorSpec preset;
  preset.Apply = [this](int item) {
    const TCabinet* cabinet = FCabinet();
    if (cabinet == nullptr || !cabinet->Model()) return;
    // An item that maps to no preset, or to the preset the cabinet already has, writes nothing.
    std::shared_ptr<TUserPreset> chosen = InternalPresetOfItem(*cabinet->Model(), item);
    if (chosen == nullptr || chosen == cabinet->InternalDSPPreset()) return;
    Write(FieldBit::Process, [&chosen](TCabinet& c) { c.SetInternalDSPPreset(chosen); });
  };
  FPresenter.AddSelector("IntProcessComboBox", std::move(preset));

  TSelectorSpec process;
  process.Apply = [this](int item) {
    const TCabinet* cabinet = FCabinet();
    // The lookup runs before the null checks, and the one test that follows covers a missing
    // cabinet, a missing process and an unchanged choice.
    TGenericDSPProcess* chosen = ExternalProcessOfItem(FContext.Project, item);
    if (cabinet == nullptr || chosen == nullptr || chosen == cabinet->ExternalDSPProcess()) return;
    Write(FieldBit::Process, [chosen](TCabinet& c) { c.SetExternalDSPProcess(chosen); });
  };
  process.MarksRenderWithoutItem = true;
  FPresenter.AddSelector("ExtProcessComboBox", std::move(process));
}

void TCabinetSelectors::Show() {
  TCabinet* cabinet = FCabinet();
  if (cabinet == nullptr) return;
  ShowDirectivity(*cabinet);
  FPresenter.State().SetIndex("ExtProcessComboBox", ExternalProcessItem(cabinet->ExternalDSPProcess()));
  ShowPresets(*cabinet);
}

void TCabinetSelectors::ShowDirectivity(const TCabinet& cabinet) {
  TFrameState& state = FPresenter.State();
  const TCabModel* model = cabinet.Model().get();
  // A horn list needs both a model and AllowHornRotation. It then holds exactly two items, default
  // coverage first.
  const bool horn = model != nullptr && model->AllowHornRotation;
  state.SetItems("DirectivityCB", horn ? std::vector<std::string>{model->DefaultCoverageText,
                                                                   model->SecondCoverageText}
                                       : std::vector<std::string>{});
  state.SetVisible("DirectivityCB", horn);
  const int index = cabinet.HornRotationIndex();
  // An index outside 0..1, or any index without a horn, shows item 0. For example,
  // HornRotationIndex 3 shows item 0.
  state.SetIndex("DirectivityCB", horn && index >= 0 && index <= 1 ? index : 0);
}

void TCabinetSelectors::ShowPresets(TCabinet& cabinet) {
  TFrameState& state = FPresenter.State();
  const TCabModel* model = cabinet.Model().get();
  // A model with no presets hides the selector. If the cabinet still holds a preset, for example
  // after a change to such a model, this show also commits the preset's removal.
  if (model == nullptr || model->NDSPPresets() <= 0) {
    state.SetVisible("IntProcessComboBox", false);
    if (cabinet.InternalDSPPreset() != nullptr) {
      Write(FieldBit::Process, [](TCabinet& c) { c.SetInternalDSPPreset(nullptr); });
    }
    return;
  }
  state.SetVisible("IntProcessComboBox", true);
  const std::vector<std::string> names = model->GetInternalPresetNames();
  state.SetItems("IntProcessComboBox", names);
  const int item = InternalPresetItem(cabinet);
  // An item past the end of the names shows no selection. For example, InternalPresetItem 5 with 3
  // names sets the index to -1.
  state.SetIndex("IntProcessComboBox", item < static_cast<int>(names.size()) ? item : -1);
}

void TCabinetSelectors::UpdateProcessItems() {
  // The scope keeps the selector's change handler from applying the index set below.
  const TDisableOnChangeScope quiet(FPresenter.Host());
  FPresenter.State().SetItems("ExtProcessComboBox", FContext.Document.ExtDSPProcessNames());
  if (const TCabinet* cabinet = FCabinet()) {
    FPresenter.State().SetIndex("ExtProcessComboBox", ExternalProcessItem(cabinet->ExternalDSPProcess()));
  }
}

}  // namespace lumira
