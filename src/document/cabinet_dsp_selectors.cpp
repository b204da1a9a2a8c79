// The DSP selectors of a cabinet's source row.
#include "document/cabinet_dsp_selectors.h"

#include <memory>
#include <utility>

#include "document/commit.h"
#include "document/editor_context.h"
#include "editing/dsp_selectors.h"
#include "editing/frame_presenter.h"
#include "model/cabinet.h"
#include "model/user_preset.h"

namespace lumira {

void DeclareCabinetDspSelectors(TFramePresenter& frame, const TEditorContext& context,
                                std::function<TCabinet*()> cabinet, TSameDspChoice same) {
  const auto commit = [&context, cabinet](TFieldBits fields, const std::function<void()>& write) {
    Commit(context.Document, cabinet(), fields, write);
  };
  const bool skipSame = same == TSameDspChoice::Skip;

  TSelectorSpec directivity;
  directivity.Apply = [cabinet, commit](int item) {
    if (TCabinet* c = cabinet()) commit(FieldBit::Acoustics, [&] { c->SetHornRotationIndex(item); });
  };
  directivity.ChangeApplies = false;
  frame.AddSelector("DirectivityCB", std::move(directivity));

  TSelectorSpec preset;
  preset.Apply = [&frame, cabinet, commit, skipSame](int item) {
    TCabinet* c = cabinet();
    if (c == nullptr || !c->Model()) return;
    std::shared_ptr<TUserPreset> chosen = InternalPresetOfItem(*c->Model(), item);
    if (skipSame && chosen == c->InternalDSPPreset()) return;
    commit(FieldBit::Process, [&] { c->SetInternalDSPPreset(chosen); });
    if (chosen != nullptr) frame.State().SetHint("IntProcessComboBox", chosen->Name);
  };
  frame.AddSelector("IntProcessComboBox", std::move(preset));

  TSelectorSpec process;
  process.Apply = [&context, cabinet, commit, skipSame](int item) {
    TCabinet* c = cabinet();
    TGenericDSPProcess* chosen = ExternalProcessOfItem(context.Project, item);
    if (c == nullptr || chosen == nullptr || (skipSame && chosen == c->ExternalDSPProcess())) return;
    commit(FieldBit::Process, [&] { c->SetExternalDSPProcess(chosen); });
  };
  process.MarksRenderWithoutItem = true;
  frame.AddSelector("ExtProcessComboBox", std::move(process));
}

}  // namespace lumira
