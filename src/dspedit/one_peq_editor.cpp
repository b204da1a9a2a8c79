/*
 * Drives the editor of one band of a DSP process's equaliser bank. The band is looked up by tag on
 * every access, so it can be absent, and every handler returns early when it is. The field
 * setters, the type list and the on/off box all end in CommitBand, which writes the band inside
 * the window's process commit, recomputes the band, the bank and the process there, and asks for
 * the maps once the commit has returned. Entering any editing control makes this band the current
 * band and draws its curve. Leaving one by the mouse gives the chart back to the current band.
 * Control refreshes run inside a TDisableOnChangeScope on the host.
 */
#include "dspedit/one_peq_editor.h"

#include <algorithm>
#include <utility>

#include "document/context_kit_host.h"
#include "dsp/peq_type.h"
#include "dsp/peqs.h"
#include "dsp/sos.h"
#include "dspedit/dsp_fields.h"
#include "dspedit/process_window.h"
#include "editing/scoped_value.h"
#include "model/generic_dsp_process.h"

namespace lumira {

// Item i of the type list is PeqFilterTypes[i]. Only the first kOfferedPeqTypes entries are
// listed, so FCoefIIR, the last entry, is never an item.
const std::array<TPeqType, 10> PeqFilterTypes = {
    TPeqType::FPARAMETRICOQA, TPeqType::FSHELVINGPB12Q, TPeqType::FSHELVINGPA12Q, TPeqType::FPASOBAJOQ,
    TPeqType::FPASOALTOQ,     TPeqType::FPASOBANDA,     TPeqType::FELIMINABANDA,  TPeqType::FBYPASS180,
    TPeqType::FBYPASS360,     TPeqType::FCoefIIR,
};

namespace {

// The controls whose entering makes the band current and whose leaving by
// the mouse hides the other bands.
constexpr std::array<const char*, 5> kEditingControls = {"ActiveProcessCheckBox", "FiltertypeCombo", "FreqNB", "QNB",
                                                         "GainNB"};

// Builds one name per offered type in PeqFilterTypes order, so ChooseType can map an item index
// straight back into PeqFilterTypes.
std::vector<std::string> OfferedTypeNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kOfferedPeqTypes; ++i) names.emplace_back(PeqTypeName(PeqFilterTypes[static_cast<std::size_t>(i)]));
  return names;
}

// The list item of a type, or -1 when the type is not offered.
int OfferedIndexOf(TPeqType type) {
  // The search stops before the unoffered tail, so a band of type FCoefIIR, which sits at index 9,
  // gets -1.
  const auto end = PeqFilterTypes.begin() + kOfferedPeqTypes;
  const auto it = std::find(PeqFilterTypes.begin(), end, type);
  return it == end ? -1 : static_cast<int>(it - PeqFilterTypes.begin());
}

}  // namespace

// Several types share a shape: both FPARAMETRICOQ variants draw a bell, and three variants each
// way draw a shelf. FCoefIIR and any other unlisted type fall to None.
TPeqIcon PeqIconOf(TPeqType type) {
  switch (type) {
    case TPeqType::FPARAMETRICOQA:
    case TPeqType::FPARAMETRICOQC: return TPeqIcon::Bell;
    case TPeqType::FSHELVINGPB6:
    case TPeqType::FSHELVINGPB12:
    case TPeqType::FSHELVINGPB12Q: return TPeqIcon::LowShelf;
    case TPeqType::FSHELVINGPA6:
    case TPeqType::FSHELVINGPA12:
    case TPeqType::FSHELVINGPA12Q: return TPeqIcon::HighShelf;
    case TPeqType::FPASOBAJO:
    case TPeqType::FPASOBAJOQ: return TPeqIcon::LowPass;
    case TPeqType::FPASOALTO:
    case TPeqType::FPASOALTOQ: return TPeqIcon::HighPass;
    case TPeqType::FPASOBANDA: return TPeqIcon::BandPass;
    case TPeqType::FELIMINABANDA: return TPeqIcon::Reject;
    case TPeqType::FBYPASS180:
    case TPeqType::FBYPASS360: return TPeqIcon::AllPass;
    default: return TPeqIcon::None;
  }
}

// context_ keeps its own copy of the context. The controls are declared once here, but their
// values are filled only when UpdateValues or UpdatePEQControls runs.
TOnePeqPresenter::TOnePeqPresenter(const TEditorContext& context, TDSPProcessPresenter& window,
                                   TGenericDSPProcess& process, int tag)
    : TFramePresenter(std::make_unique<TContextKitHost>(context)),
      context_(context),
      window_(window),
      process_(process),
      tag_(tag) {
  DeclareControls();
}

// The band is looked up anew on each call rather than kept, so a bank that no longer has band tag_
// gives null and callers bail out.
TSOS* TOnePeqPresenter::AsignedPEQ() const { return process_.PEQS->Peq(tag_); }

void TOnePeqPresenter::DeclareControls() {
  // The label counts from 1 while the tag counts from 0: tag 0 shows "1".
  State().SetText("NPeqLabel", std::to_string(tag_ + 1));
  State().SetItems("FiltertypeCombo", OfferedTypeNames());
  State().SetChecked("ActiveProcessCheckBox", true);

  // Frequency ranges from 1 to 20000 in whole numbers and steps by 100. The setter truncates to
  // int, so 999.7 is stored as 999.
  TFieldSpec frequency =
      DspField(1, 20000, "0", 100, [this] { return AsignedPEQ()->Frequency(); },
               [this](double v) { CommitBand([&](TSOS& band) { band.SetFrequency(static_cast<int>(v)); }); });
  frequency.KeyFilter = TKeyFilter::PositiveInteger;
  // Q runs from 0.1 to 20 in tenths. Gain, below it, runs from -18 to 18 with one decimal and
  // steps by 1.
  TFieldSpec q = DspField(0.1, 20, "0.0", 0.1, [this] { return AsignedPEQ()->Q(); },
                          [this](double v) { CommitBand([&](TSOS& band) { band.SetQ(v); }); });
  TFieldSpec gain = DspField(-18, 18, "0.0", 1, [this] { return AsignedPEQ()->Gain(); },
                             [this](double v) { CommitBand([&](TSOS& band) { band.SetGain(v); }); });
  AddField("FreqNB", std::move(frequency));
  AddField("QNB", std::move(q));
  AddField("GainNB", std::move(gain));

  // The click only marks the project modified. The band is switched by the OnChange handler on the
  // next line, which reads the box's checked state.
  AddBox("ActiveProcessCheckBox", [this](bool) { Host().SetIsProjectModified(true); });
  State().OnChange("ActiveProcessCheckBox", [this] { SwitchBand(State().Checked("ActiveProcessCheckBox")); });
  // The type applies when the list closes; its commit asks for the
  // calculation.
  AddSelector("FiltertypeCombo", {[this](int index) { ChooseType(index); }, false, false, false});
  // The same two handlers hang on every editing control, so tabbing or clicking into any of them
  // makes this band current.
  for (const char* control : kEditingControls) {
    OnEnter(control, [this] { FiltertypeComboEnter(); });
    OnMouseLeave(control, [this] { ControlMouseLeave(); });
  }
}

// Every edit of the band: the band, the bank and the process recomputed
// and the change published, then the maps asked for.
void TOnePeqPresenter::CommitBand(const std::function<void(TSOS&)>& write) {
  TSOS* band = AsignedPEQ();
  // Edits apply only while the window shows this band's process. Otherwise the write is dropped
  // and nothing is recomputed.
  if (band == nullptr || !window_.Shows(process_)) return;
  // The write and the recomputation run inside the window's commit for the Acoustics bit.
  // CalculateMaps runs only after the commit returns.
  window_.CommitProcess(FieldBit::Acoustics, [&] {
    write(*band);
    RecalcPeq();
  });
  process_.CalculateMaps();
}

void TOnePeqPresenter::ChooseType(int index) {
  TSOS* band = AsignedPEQ();
  // The index is checked against the offered range, so -1 (no item) or 9 does nothing.
  if (band == nullptr || index < 0 || index >= kOfferedPeqTypes) return;
  const TPeqType type = PeqFilterTypes[static_cast<std::size_t>(index)];
  // Choosing the type the band already has neither marks the project modified nor commits.
  if (type == band->FilterType) return;
  Host().SetIsProjectModified(true);
  CommitBand([type](TSOS& chosen) { chosen.FilterType = type; });
  // The icon is updated after the commit, so it draws the newly stored type.
  UpdateIcon();
  // Pass and all-pass designs zero the gain: show what the band holds now.
  const TDisableOnChangeScope quiet(Host());
  RefreshFields();
}

void TOnePeqPresenter::SwitchBand(bool active) {
  TSOS* band = AsignedPEQ();
  // A box set to the state the band already has commits nothing.
  if (band == nullptr || active == band->Active) return;
  CommitBand([active](TSOS& switched) { switched.Active = active; });
}

void TOnePeqPresenter::UpdatePEQControls() {
  const TSOS* band = AsignedPEQ();
  if (band == nullptr) return;
  // Every control below is set while the scope lives. The fields then read the band through their
  // getters.
  const TDisableOnChangeScope quiet(Host());
  State().SetText("NPeqLabel", std::to_string(tag_ + 1));
  // A type outside the offered nine leaves the list with no item chosen.
  State().SetIndex("FiltertypeCombo", OfferedIndexOf(band->FilterType));
  UpdateIcon();
  RefreshFields();
  State().SetChecked("ActiveProcessCheckBox", band->Active);
}

void TOnePeqPresenter::UpdatePEQControlsFromGraph() {
  if (AsignedPEQ() != nullptr) RefreshFields();
}

// Works from the band outward: its coefficients, then its own response into the window's buffers
// for tag_, the bank's summed response into the process, the process's combined response, and last
// the chart.
void TOnePeqPresenter::RecalcPeq() {
  TSOS* band = AsignedPEQ();
  if (band == nullptr) return;
  band->CalcFilter();
  band->CalcResponse(window_.PeqResponseMg(tag_), window_.PeqResponsePh(tag_));
  process_.PEQS->CalcResponse(process_.PEQSResponseMg, process_.PEQSResponsePh);
  process_.CalculateProcess();
  window_.ShowFreqResponse(true);
}

TPeqIcon TOnePeqPresenter::Icon() const {
  const TSOS* band = AsignedPEQ();
  return band != nullptr ? PeqIconOf(band->FilterType) : TPeqIcon::None;
}

TAlphaColor TOnePeqPresenter::IconColor() const { return window_.BandColour(tag_); }

void TOnePeqPresenter::UpdateIcon() {
  State().SetImage("IconPath", static_cast<int>(Icon()));
}

void TOnePeqPresenter::FiltertypeComboEnter() {
  TSOS* band = AsignedPEQ();
  if (band == nullptr || !window_.Shows(process_)) return;
  // Both the current-band pointer and its number are set, so the process's two records of the
  // current band agree. Only this band's coefficients and curve are recomputed, not the bank's.
  process_.CurrentPEQ = band;
  process_.SetCurrentPeqNumber(tag_);
  band->CalcFilter();
  band->CalcResponse(window_.PeqResponseMg(tag_), window_.PeqResponsePh(tag_));
  window_.ShowFreqResponse(true);
}

void TOnePeqPresenter::ControlMouseLeave() {
  // Gives the chart back to the process's current band. After an enter on this editor, that band
  // is this one.
  if (window_.Shows(process_)) window_.ShowSinglePeqs(false, process_.CurrentPeqNumber());
}

}  // namespace lumira
