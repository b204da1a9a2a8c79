// The DSP selectors of a cabinet's source row.
#include "document/cabinet_dsp_selectors.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/commit.h"
#include "document/editor_context.h"
#include "editing/dsp_selectors.h"
#include "editing/frame_presenter.h"
#include "model/cabinet.h"
#include "model/user_preset.h"

namespace lumira {
namespace {

// Passes the context's document, the cabinet as the changed object, and the field bits to Commit,
// which runs the write.
void CommitCabinet(const TEditorContext& context, TCabinet& cabinet, TFieldBits fields,
                   const std::function<void()>& write) {
  Commit(context.Document, &cabinet, fields, write);
}

}  // namespace

void DeclareCabinetDspSelectors(TFramePresenter& frame, const TEditorContext& context,
                                std::function<TCabinet*()> cabinet, TSameDspChoice same, TPresetHint hint) {
  // With Skip, a choice equal to what the cabinet already has returns before any Commit.
  const bool skipSame = same == TSameDspChoice::Skip;

  TSelectorSpec directivity;
  // The context is captured by reference. The cabinet getter is captured by value and asked on
  // each apply, so a cabinet that has gone null writes nothing.
  directivity.Apply = [&context, cabinet, skipSame](int item) {
    TCabinet* c = cabinet();
    // With Skip and a horn index of 1, choosing item 1 returns here, while choosing 0 commits an
    // Acoustics change.
    if (c == nullptr || (skipSame && c->HornRotationIndex() == item)) return;
    CommitCabinet(context, *c, FieldBit::Acoustics, [&] { c->SetHornRotationIndex(item); });
  };
  directivity.ChangeApplies = false;
  frame.AddSelector("DirectivityCB", std::move(directivity));

  TSelectorSpec preset;
  preset.Apply = [&frame, &context, cabinet, skipSame, hint](int item) {
    TCabinet* c = cabinet();
    // Without a model there is no preset list to pick from.
    if (c == nullptr || !c->Model()) return;
    std::shared_ptr<TUserPreset> chosen = InternalPresetOfItem(*c->Model(), item);
    // Presets are compared as shared pointers, that is, by identity.
    if (chosen == nullptr || (skipSame && chosen == c->InternalDSPPreset())) return;
    CommitCabinet(context, *c, FieldBit::Process, [&] { c->SetInternalDSPPreset(chosen); });
    // The hint follows the commit, and only for rows whose hint names the preset.
    if (hint == TPresetHint::Shown) frame.State().SetHint("IntProcessComboBox", chosen->Name);
  };
  frame.AddSelector("IntProcessComboBox", std::move(preset));

  TSelectorSpec process;
  process.Apply = [&context, cabinet, skipSame](int item) {
    TCabinet* c = cabinet();
    // The process is looked up in the project before the cabinet check, and nothing is written if
    // either is null.
    TGenericDSPProcess* chosen = ExternalProcessOfItem(context.Project, item);
    if (c == nullptr || chosen == nullptr || (skipSame && chosen == c->ExternalDSPProcess())) return;
    CommitCabinet(context, *c, FieldBit::Process, [&] { c->SetExternalDSPProcess(chosen); });
  };
  process.MarksRenderWithoutItem = true;
  frame.AddSelector("ExtProcessComboBox", std::move(process));
}

void ShowCabinetDirectivity(TFrameState& state, const TCabinet& cabinet) {
  const TCabModel* model = cabinet.Model().get();
  // A missing model or one that does not turn its horn gives an empty, hidden selector.
  const bool horn = model != nullptr && model->AllowHornRotation;
  state.SetItems("DirectivityCB", horn ? std::vector<std::string>{model->DefaultCoverageText,
                                                                   model->SecondCoverageText}
                                       : std::vector<std::string>{});
  state.SetVisible("DirectivityCB", horn);
  const int index = cabinet.HornRotationIndex();
  // An index of 2 or −1 shows item 0, as does any cabinet without a turning horn.
  state.SetIndex("DirectivityCB", horn && index >= 0 && index <= 1 ? index : 0);
}

void ShowCabinetPreset(TFramePresenter& frame, const TEditorContext& context, TCabinet& cabinet,
                       TUnlistedPreset unlisted, TPresetHint hint) {
  TFrameState& state = frame.State();
  const TCabModel* model = cabinet.Model().get();
  const bool presets = model != nullptr && model->NDSPPresets() > 0;
  state.SetVisible("IntProcessComboBox", presets);
  std::shared_ptr<TUserPreset> shown;
  if (presets) {
    const std::vector<std::string> names = model->GetInternalPresetNames();
    state.SetItems("IntProcessComboBox", names);
    int item = InternalPresetItem(cabinet);
    // With three names and a cabinet item of 5, First selects 0 and None selects −1.
    if (item < 0 || item >= static_cast<int>(names.size())) item = unlisted == TUnlistedPreset::First ? 0 : -1;
    state.SetIndex("IntProcessComboBox", item);
    shown = InternalPresetOfItem(*model, item);
    // A null preset leaves an empty hint.
    if (hint == TPresetHint::Shown) state.SetHint("IntProcessComboBox", shown != nullptr ? shown->Name : std::string());
  }
  // Without presets, shown stays null and the cabinet's preset is cleared. Committing only on a
  // difference keeps a repeated show from committing again.
  if (shown != cabinet.InternalDSPPreset()) {
    CommitCabinet(context, cabinet, FieldBit::Process, [&] { cabinet.SetInternalDSPPreset(shown); });
  }
}

}  // namespace lumira
