/*
 * Presents one row of the process list: the number, name, gain, delay, polarity, on/off state and
 * selection tick of one process. The row follows its process through a field follower on all bits.
 * On every change it rereads each value, and it redraws the window's thumbnail when the acoustics
 * or the active state changed, whoever changed them. A removal subscription clears process_ and
 * stops following when its process goes; from then on, the handlers that check process_ for null
 * do nothing. Edits write the process directly, recompute it and its maps, and publish the change,
 * which the row itself then hears.
 */
#include "dspedit/process_row.h"

#include <string>
#include <utility>

#include "document/context_kit_host.h"
#include "document/project_document.h"
#include "dspedit/dsp_fields.h"
#include "dspedit/process_list.h"
#include "dspedit/process_window.h"
#include "editing/row_colors.h"
#include "model/acoustic_project.h"
#include "model/generic_dsp_process.h"

namespace lumira {

TDSPRowPresenter::TDSPRowPresenter(const TEditorContext& context, TDSPProcessPresenter& window,
                                   TGenericDSPProcess& process)
    : TFramePresenter(std::make_unique<TContextKitHost>(context)),
      context_(context),
      window_(window),
      process_(&process),
      follower_(context.Document, FieldBit::All, [this](TFieldBits fields) { ShowChange(fields); }) {
  DeclareControls();
  // Following starts only after the controls are declared, and the first UpdateValues fills them.
  // The removal hook is subscribed last and kept in removing_.
  follower_.Follow(process_);
  UpdateValues();
  removing_ = context_.Document.SubscribeRemoving([this](const TObjectRef& object) {
    // The hook compares by identity with process_ and ignores every other object.
    if (object.Process() != process_) return;
    process_ = nullptr;
    follower_.Follow({});
  });
}

void TDSPRowPresenter::DeclareControls() {
  State().SetColor("BackgroundRect", kRowColor);
  State().SetChecked("ActiveProcessCheckBox", true);
  // A rename refreshes the names every selector lists before the row's own Name change goes out.
  AddTextField("NameProcessEdit", {22, [this](const std::string& name) {
                                     process_->Name = name;
                                     UpdateProcessItems(context_.Document);
                                     PublishProcessChange(context_.Document, *process_, FieldBit::Name);
                                   },
                                     {}});
  // Gain runs from -18 to 18 and steps by 1. Delay runs from 0 to 9000 with two decimals. Both
  // write through the process's setters and then run AfterCommit.
  TFieldSpec gain = DspField(-18, 18, "0.0", 1, [this] { return process_->Gain->dB(); },
                             [this](double v) { process_->Gain->SetdB(v); });
  gain.AfterWrite = [this] { AfterCommit(); };
  TFieldSpec delay = DspField(0, 9000, "0.00", 1, [this] { return process_->Delay->ms(); },
                              [this](double v) { process_->Delay->Setms(v); });
  delay.KeyFilter = TKeyFilter::DecimalNoMinus;
  delay.AfterWrite = [this] { AfterCommit(); };
  AddField("GainNB", std::move(gain));
  AddField("DelayNB", std::move(delay));

  // These two boxes only mark the project modified on click. The writes run from the OnChange
  // handlers below.
  const auto markModified = [this](bool) { Host().SetIsProjectModified(true); };
  AddBox("ActiveProcessCheckBox", markModified);
  AddBox("PolarityCheckBox", markModified);
  AddBox("SelCheckBox", [this](bool selected) { Select(selected); });
  State().OnChange("ActiveProcessCheckBox", [this] { SwitchProcess(State().Checked("ActiveProcessCheckBox")); });
  State().OnChange("PolarityCheckBox", [this] { SetPolarity(State().Checked("PolarityCheckBox")); });
  State().OnChange("SelCheckBox", [this] { ShowSelection(); });
  // ActiveProcessCheckBox and SelCheckBox are not in this list, so clicking them does not open the
  // process in the window.
  for (const char* control : {"NameProcessEdit", "PolarityCheckBox", "GainNB", "DelayNB"}) {
    OnEnter(control, [this] { ControlEnter(); });
  }
}

void TDSPRowPresenter::UpdateValues() {
  if (process_ == nullptr) return;
  State().SetText("NProcessLabel", std::to_string(process_->NumberID));
  State().SetText("NameProcessEdit", process_->Name);
  RefreshFields();
  State().SetChecked("PolarityCheckBox", process_->Gain->Polarity == TGainPolarity::zegmtInverted);
  State().SetChecked("ActiveProcessCheckBox", process_->Active());
}

// The thumbnail shows the process's response: drawn anew whenever what
// the response depends on changed, whoever changed it (the row, the
// window, a band editor).
void TDSPRowPresenter::ShowChange(TFieldBits fields) {
  UpdateValues();
  // A change that touches neither bit, such as a Name change from renumbering, refreshes the
  // values but leaves the thumbnail.
  constexpr TFieldBits kResponse = FieldBit::Acoustics | FieldBit::Active;
  if (process_ != nullptr && (fields & kResponse) != 0) window_.RenewThumbnail(*process_);
}

void TDSPRowPresenter::PEQImageClick() {
  if (process_ == nullptr) return;
  window_.CreateProcessForm(*process_);
  window_.UpdateControls();
  window_.Open();
}

void TDSPRowPresenter::ControlEnter() {
  if (process_ == nullptr) return;
  window_.CreateProcessForm(*process_);
  window_.UpdateControls();
  window_.RecalAllPEQS();
}

// A gain or delay written: the process's response is recomputed; the
// window and the thumbnail follow the process.
void TDSPRowPresenter::AfterCommit() {
  // The process, then its maps, then the change, in the same order SwitchProcess and SetPolarity
  // use.
  process_->CalculateProcess();
  process_->CalculateMaps();
  PublishProcessChange(context_.Document, *process_, FieldBit::Acoustics);
}

void TDSPRowPresenter::SwitchProcess(bool active) {
  if (process_ == nullptr || active == process_->Active()) return;
  process_->SetActive(active);
  process_->CalculateProcess();
  process_->CalculateMaps();
  // The window shows the process switched, and follows it (as the
  // thumbnail does) from the change.
  window_.CreateProcessForm(*process_);
  PublishProcessChange(context_.Document, *process_, FieldBit::Active);
}

void TDSPRowPresenter::SetPolarity(bool inverted) {
  // Polarity also waits on the project's EventsEnabled, which the on/off switch does not. A box
  // state equal to the stored polarity commits nothing.
  if (process_ == nullptr || !context_.Project.EventsEnabled() ||
      inverted == (process_->Gain->Polarity == TGainPolarity::zegmtInverted)) {
    return;
  }
  process_->Gain->Polarity = inverted ? TGainPolarity::zegmtInverted : TGainPolarity::zegmtNormal;
  process_->CalculateProcess();
  process_->CalculateMaps();
  PublishProcessChange(context_.Document, *process_, FieldBit::Acoustics);
}

// The tick sets IsSelected and adds the process to, or removes it from, the document's
// selected-process list, which DeleteEnabled and RemoveSelectedProcess read.
void TDSPRowPresenter::Select(bool selected) {
  if (process_ == nullptr) return;
  process_->IsSelected = selected;
  if (selected) {
    context_.Document.SelectedProcessList().Add(process_);
  } else {
    context_.Document.SelectedProcessList().Remove(process_);
  }
}

void TDSPRowPresenter::ShowSelection() {
  // A row whose process was removed shows the unselected colour.
  const bool selected = process_ != nullptr && process_->IsSelected;
  State().SetColor("BackgroundRect", RowColor(selected));
}

}  // namespace lumira
