/*
 * Drives the DSP process window without widgets: CreateProcessForm points it at a process, builds
 * one band editor per band (linking each band back to its editor), picks the current band and
 * rebuilds the chart series in chart_. Edits of name, gain, delay, on/off and polarity write
 * straight into the process, recompute it and publish a change while writing_ is set, so the
 * follower's callback skips that echo and only changes made elsewhere reach ShowProcessChange.
 * Removal of the shown process triggers DropProcess, which releases the editors, resets the chart
 * and closes the window. Chart mouse handlers pick a band by its centre point, drag its centre or
 * Q handles, and turn the finished drag into one commit. Each chart mutation ends in ChartChanged
 * so the view can mirror chart_.
 */
#include "dspedit/process_window.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "document/commit.h"
#include "document/context_kit_host.h"
#include "document/project_document.h"
#include "dsp/dsp_space.h"
#include "dsp/peqs.h"
#include "dsp/sos.h"
#include "dspedit/dsp_fields.h"
#include "dspedit/one_peq_editor.h"
#include "dspedit/process_curves.h"
#include "dspedit/process_list.h"
#include "editing/scoped_value.h"
#include "model/acoustic_project.h"
#include "model/generic_dsp_process.h"
#include "platform/number_text.h"

namespace lumira {

namespace {

// 180/π: turns the bank's phase in radians, as CapturaPhase returns it, into degrees for the
// readout.
constexpr double kDegreesPerRadian = 57.29577951308232;
// Pixels from a marker's centre within which a press hits it.
constexpr double kMarkerSize = 5;
// Q per pixel of a handle dragged.
constexpr double kQPerPixel = 0.05;
// A printed centre point is opaque: on white paper a see-through point fades.
constexpr int kPrintedCentreTransparency = 0;

// The shortest decimal text that reads back as the value.
std::string ShortestDecimal(double value) {
  // std::to_chars without a format gives the shortest text that parses back to the same double
  // (0.1 gives "0.1"), and 32 characters hold any double's output.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// The grid point of a frequency clamped to the grid's range.
int FreqPoint(const TDSPSpace& space, int frequency) {
  // std::clamp needs low <= high, so the max with 0 keeps the range valid when the space has no
  // points; the point index then stays within the response arrays' size.
  const int clamped = std::clamp(frequency, space.FrequencyMinValue(), space.FrequencyMaxValue());
  return std::clamp(space.FreqToPoint(clamped), 0, std::max(space.NRealFreqPoints() - 1, 0));
}

// Snaps a frequency to the draw grid's frequency at its point, so centre points sit on plotted
// frequencies; an empty grid leaves the frequency unchanged.
double GridFrequency(const TDSPSpace& space, int frequency) {
  const std::vector<int>& grid = space.FreqDraw();
  return grid.empty() ? frequency : grid[static_cast<std::size_t>(FreqPoint(space, frequency))];
}

// Bands are shown numbered from 1: band 0 gets the title "1".
std::string BandTitle(int band) { return std::to_string(band + 1); }

}  // namespace

std::string SumResponseText(int frequency, double dB, double degrees) {
  return "Sum Response: " + std::to_string(frequency) + " Hz  |  " + FormatNumber(dB, "0.0") + " dB  |  " +
         FormatNumber(degrees, "0.0") + "\u00ba";
}

// Base presenter gets a host built from the context; the follower fires for name, on/off and
// acoustic changes of the followed process.
TDSPProcessPresenter::TDSPProcessPresenter(const TEditorContext& context)
    : TFramePresenter(std::make_unique<TContextKitHost>(context)),
      context_(context),
      follower_(context.Document, FieldBit::Name | FieldBit::Active | FieldBit::Acoustics, [this](TFieldBits) {
        // writing_ is true only during the window's own publishes, which it has already shown.
        if (!writing_) ShowProcessChange();
      }) {
  DeclareControls();
  ApplyStyle(TProcessChartStyle::Gray);
  // Any object removed from the document is checked against the shown process; only a match drops
  // it.
  removing_ = context_.Document.SubscribeRemoving([this](const TObjectRef& object) {
    if (process_ != nullptr && object.Process() == process_) DropProcess();
  });
}

// The editors go first, in the body, while the chart and arrays they may touch through this
// presenter still exist; members are destroyed only after the body.
TDSPProcessPresenter::~TDSPProcessPresenter() { editors_.clear(); }

void TDSPProcessPresenter::DeclareControls() {
  // Renaming writes the name, renews the caption and the process list, then publishes Name with
  // writing_ set so the follower does not redo the controls.
  AddTextField("NameProcessEdit", {22, [this](const std::string& name) {
                                     process_->Name = name;
                                     if (view_ != nullptr) view_->CaptionChanged(Caption());
                                     UpdateProcessItems(context_.Document);
                                     const TScopedValue<bool> own(writing_, true);
                                     PublishProcessChange(context_.Document, *process_, FieldBit::Name);
                                   },
                                     {}});
  // Gain spans -18 to 18 dB shown to one decimal; delay spans 0 to 9000 ms shown to two decimals.
  TFieldSpec gain = DspField(-18, 18, "0.0", 1, [this] { return process_->Gain->dB(); },
                             [this](double v) { process_->Gain->SetdB(v); });
  TFieldSpec delay = DspField(0, 9000, "0.00", 1, [this] { return process_->Delay->ms(); },
                              [this](double v) { process_->Delay->Setms(v); });
  // The delay range has no negative values, so the minus key is filtered out.
  delay.KeyFilter = TKeyFilter::DecimalNoMinus;
  // Both fields end their write in AfterProcessCommit, which recomputes the process and publishes
  // Active and Acoustics itself.
  for (TFieldSpec* spec : {&gain, &delay}) {
    spec->NotifiesChange = false;
    spec->AfterWrite = [this] { AfterProcessCommit(); };
  }
  AddField("GainNB", std::move(gain));
  AddField("DelayNB", std::move(delay));

  // Toggling on/off or polarity marks the project modified; the phase box only changes the view,
  // so it does not.
  const auto markModified = [this](bool) { Host().SetIsProjectModified(true); };
  AddBox("ActiveProcessCheckBox", markModified);
  AddBox("PolarityCheckBox", markModified);
  AddBox("ShowPhaseCheckBox");
  // Defaults before any process is shown: process on, phase curve visible.
  State().SetChecked("ActiveProcessCheckBox", true);
  State().SetChecked("ShowPhaseCheckBox", true);
  State().OnChange("ActiveProcessCheckBox", [this] {
    const bool active = State().Checked("ActiveProcessCheckBox");
    // With the box already matching the model, as after UpdateControls sets it from the process,
    // nothing is written or published.
    if (process_ == nullptr || active == process_->Active()) return;
    process_->SetActive(active);
    AfterProcessCommit();
  });
  State().OnChange("PolarityCheckBox", [this] {
    const bool inverted = State().Checked("PolarityCheckBox");
    // Polarity also waits for the project's events to be enabled; otherwise the box's new state is
    // not written.
    if (process_ == nullptr || !context_.Project.EventsEnabled() ||
        inverted == (process_->Gain->Polarity == TGainPolarity::zegmtInverted)) {
      return;
    }
    process_->Gain->Polarity = inverted ? TGainPolarity::zegmtInverted : TGainPolarity::zegmtNormal;
    AfterProcessCommit();
  });
  State().OnChange("ShowPhaseCheckBox", [this] {
    // Only the chart's phase curve is toggled; the process is untouched.
    chart_.Phase.Look.Active = State().Checked("ShowPhaseCheckBox");
    ChartChanged();
  });
}

// The window's own gain, delay, on/off and polarity: the process's combined
// response from its stored bank response, the chart, the maps, and the row
// follows the process.
void TDSPProcessPresenter::AfterProcessCommit() {
  // Order matters: the process's response is recomputed before the chart reads it, and the maps
  // after; the publish comes last, guarded by writing_.
  process_->CalculateProcess();
  ShowFreqResponse(true);
  process_->CalculateMaps();
  const TScopedValue<bool> own(writing_, true);
  PublishProcessChange(context_.Document, *process_, FieldBit::Active | FieldBit::Acoustics);
}

// Each band is recomputed through its editor before the chart is redrawn, and the band curves are
// not all shown.
void TDSPProcessPresenter::ShowProcessChange() {
  UpdateControls();
  RecalAllPEQS();
  ShowFreqResponse(false);
}

// --- The process shown -------------------------------------------------------

void TDSPProcessPresenter::CreateProcessForm(TGenericDSPProcess& process) {
  // The old editors go first, unlinking their bands, before the new process's bands are linked to
  // new editors.
  DropBandEditors();
  for (int i = 0; i < process.PEQS->NPeqs(); ++i) {
    editors_.push_back(std::make_unique<TOnePeqPresenter>(context_, *this, process, i));
    process.PEQS->Peq(i)->GraphicalInterface = editors_.back().get();
  }
  // process_ is set only after the editors exist; ChooseCurrentBand and CreateSeries both read
  // process_ and the editors.
  process_ = &process;
  follower_.Follow(&process);
  ChooseCurrentBand();
  CreateSeries();
  if (view_ != nullptr) view_->BandEditorsRebuilt();
}

// A process that never had a current band, or whose band is gone (a bank
// read again with fewer bands), takes the middle one; a bank without bands
// has none.
void TDSPProcessPresenter::ChooseCurrentBand() {
  // The middle band is bank size times 0.5, truncated: 7 bands give band 3, 10 bands give band 5.
  TPeqs& bank = *process_->PEQS;
  if (process_->CurrentPeqNumber() == -1 || bank.Peq(process_->CurrentPeqNumber()) == nullptr) {
    process_->SetCurrentPeqNumber(static_cast<int>(bank.NPeqs() * 0.5));
  }
  process_->CurrentPEQ = bank.Peq(process_->CurrentPeqNumber());
}

void TDSPProcessPresenter::CommitProcess(TFieldBits fields, const std::function<void()>& write) {
  // No process shown: the write is dropped.
  if (process_ == nullptr) return;
  // writing_ stays true for the whole commit, so the follower's callback for this change skips it.
  const TScopedValue<bool> own(writing_, true);
  lumira::Commit(context_.Document, process_, fields, write);
}

TSOS* TDSPProcessPresenter::CurrentBand() const {
  if (process_ == nullptr) return nullptr;
  const int current = process_->CurrentPeqNumber();
  // Bounded by the editor count, not the bank's size: a band without an editor is never current.
  return current < BandEditorCount() ? process_->PEQS->Peq(current) : nullptr;
}

void TDSPProcessPresenter::DropBandEditors() {
  // The view hears of the drop before the editors are destroyed.
  if (view_ != nullptr) view_->BandEditorsDropping();
  for (const auto& editor : editors_) {
    // A band is unlinked only while it still points at this editor, so a link set by another
    // editor is kept.
    if (TSOS* band = editor->AsignedPEQ(); band != nullptr && band->GraphicalInterface == editor.get()) {
      band->GraphicalInterface = nullptr;
    }
  }
  editors_.clear();
}

void TDSPProcessPresenter::DropProcess() {
  DropBandEditors();
  process_ = nullptr;
  follower_.Follow({});
  drag_ = {};
  // Style and layout outlive the reset; the layout counter is bumped past its old value so the
  // view sees a new layout for the empty chart.
  const TProcessChartStyle style = chart_.Style;
  const unsigned layout = chart_.Layout;
  chart_ = {};
  chart_.Style = style;
  chart_.Layout = layout + 1;
  chart_.QLeft.Look.Active = chart_.QRight.Look.Active = false;
  if (view_ != nullptr) {
    view_->BandEditorsRebuilt();
    view_->CloseWindow();
  }
  ChartChanged();
}

TAlphaColor TDSPProcessPresenter::BandColour(int band) const {
  // A band index outside the colour list falls back to the handle colour.
  return band >= 0 && band < static_cast<int>(peqColor_.size()) ? peqColor_[static_cast<std::size_t>(band)]
                                                                 : kHandleColor;
}

// --- Series -------------------------------------------------------------------

void TDSPProcessPresenter::ResetBandArrays() {
  // Each band gets a zeroed magnitude and phase array of NRealFreqPoints values, and a colour
  // chosen from its index and the band count.
  const std::size_t bands = editors_.size();
  const auto points = static_cast<std::size_t>(process_->DSPSpace->NRealFreqPoints());
  peqResponseMg_.assign(bands, std::vector<double>(points, 0.0));
  peqResponsePh_.assign(bands, std::vector<double>(points, 0.0));
  peqColor_.clear();
  for (std::size_t j = 0; j < bands; ++j) peqColor_.push_back(BandColor(static_cast<int>(j), static_cast<int>(bands)));
}

void TDSPProcessPresenter::CreateSeries() {
  if (process_ == nullptr) return;
  // ResetBandArrays must run first: BandColour below reads the colours it fills.
  ResetBandArrays();
  const TDSPSpace& space = *process_->DSPSpace;
  const std::vector<int>& grid = space.FreqDraw();
  // Every curve starts flat at zero on the draw grid; ShowFreqResponse at the end fills the real
  // values.
  const std::vector<double> zeros(grid.size(), 0.0);
  const TSOS* current = CurrentBand();
  chart_.Frequencies.assign(grid.begin(), grid.end());
  chart_.Phase = {zeros, {State().Checked("ShowPhaseCheckBox"), kPhaseColor, 0}};
  chart_.Magnitude = MagnitudeCurve(zeros, chart_.Style);
  for (TChartMarker* handle : {&chart_.QLeft, &chart_.QRight}) {
    *handle = {grid.empty() ? 0.0 : grid.front(), current != nullptr ? current->Gain() : 0.0, {true, kHandleColor, 10},
               "", 12};
  }
  chart_.Bands.clear();
  chart_.Centres.clear();
  for (int k = 0; k < BandEditorCount(); ++k) {
    const TSOS& band = *editors_[static_cast<std::size_t>(k)]->AsignedPEQ();
    chart_.Bands.push_back({zeros, {true, BandColour(k), 92}});
    chart_.Centres.push_back(
        {GridFrequency(space, band.Frequency()), band.Gain(), {true, BandColour(k), 30}, BandTitle(k), 12});
    editors_[static_cast<std::size_t>(k)]->UpdateIcon();
  }
  // A new layout tells the view the series themselves changed, not just their values.
  ++chart_.Layout;
  ShowFreqResponse(false);
  if (view_ != nullptr) view_->CaptionChanged(Caption());
}

void TDSPProcessPresenter::ShowFreqResponse(bool showAll) {
  if (process_ == nullptr) return;
  chart_.AxesVisible = true;
  chart_.Phase.Look.Active = State().Checked("ShowPhaseCheckBox");
  chart_.Magnitude.Y = ProcessMagnitudeDb(*process_);
  chart_.Phase.Y = ProcessPhaseDeg(*process_);
  const int current = process_->CurrentPeqNumber();
  if (current >= 0 && current < static_cast<int>(chart_.Bands.size())) {
    std::vector<double>& curve = chart_.Bands[static_cast<std::size_t>(current)].Y;
    const std::vector<double>& dB = peqResponseMg_[static_cast<std::size_t>(current)];
    // The current band's curve is copied from its editor's magnitude through FloorDb, as far as
    // both lengths allow; other bands' curves are not rewritten here.
    for (std::size_t i = 0; i < curve.size() && i < dB.size(); ++i) curve[i] = FloorDb(dB[i]);
  }
  ShowSinglePeqs(showAll, -1);
  SetSelPointsColors();
  MoveMarkers();
  ChartChanged();
}

// Centre points follow their bands and the handles the current band, while
// that band is on.
void TDSPProcessPresenter::MoveMarkers() {
  const TSOS* current = CurrentBand();
  // With no current band, or with it switched off, no centre point moves, not even those of other
  // bands.
  if (current == nullptr || !current->Active) return;
  const TDSPSpace& space = *process_->DSPSpace;
  for (std::size_t i = 0; i < chart_.Centres.size(); ++i) {
    // Centres were made one per editor in CreateSeries, so centre i belongs to editor i.
    const TSOS& band = *editors_[i]->AsignedPEQ();
    chart_.Centres[i].X = GridFrequency(space, band.Frequency());
    chart_.Centres[i].Y = band.Gain();
  }
  if (HasQHandles(current->FilterType)) PlaceHandles(*current);
}

void TDSPProcessPresenter::PlaceHandles(const TSOS& band) {
  // Handle frequencies come from the band's frequency and Q, the space's bands per octave and its
  // frequency range; both handles sit at the band's gain.
  const TQHandles handles = QHandleFrequencies(band.Frequency(), band.Q(), process_->DSPSpace->BandPerOctaveDouble(),
                                               process_->DSPSpace->FrequencyMinValue(),
                                               process_->DSPSpace->FrequencyMaxValue());
  chart_.QLeft.X = handles.Left;
  chart_.QRight.X = handles.Right;
  chart_.QLeft.Y = chart_.QRight.Y = band.Gain();
}

void TDSPProcessPresenter::ShowSinglePeqs(bool showAllPeqs, int exceptNum) {
  for (std::size_t i = 0; i < chart_.Bands.size(); ++i) {
    chart_.Bands[i].Look.Active = showAllPeqs;
    // The centre at exceptNum keeps its visibility; callers here pass -1, so every centre follows
    // showAllPeqs.
    if (static_cast<int>(i) != exceptNum) chart_.Centres[i].Look.Active = showAllPeqs;
  }
  const TSOS* current = CurrentBand();
  if (!showAllPeqs) {
    // Hiding the bands always hides the handles; showing them shows the handles only for a current
    // band of a Q-handle type, as ShowsQHandles decides, and otherwise leaves them as they were.
    chart_.QLeft.Look.Active = chart_.QRight.Look.Active = false;
  } else if (current != nullptr && HasQHandles(current->FilterType)) {
    chart_.QLeft.Look.Active = chart_.QRight.Look.Active = ShowsQHandles(*current);
  }
  ChartChanged();
}

void TDSPProcessPresenter::SetSelPointsColors() {
  for (std::size_t i = 0; i < chart_.Centres.size(); ++i) {
    chart_.Centres[i].Look.Color = BandColour(static_cast<int>(i));
    // Other bands: centres at 40 and curves at 92 transparency; the current band stands out with
    // the handle colour, 5 and 50.
    chart_.Centres[i].Look.Transparency = 40;
    chart_.Bands[i].Look.Transparency = 92;
  }
  const int current = process_ != nullptr ? process_->CurrentPeqNumber() : -1;
  if (current >= 0 && current < static_cast<int>(chart_.Centres.size())) {
    chart_.Centres[static_cast<std::size_t>(current)].Look.Color = kHandleColor;
    chart_.Centres[static_cast<std::size_t>(current)].Look.Transparency = 5;
    chart_.Bands[static_cast<std::size_t>(current)].Look.Transparency = 50;
  }
  ChartChanged();
}

TProcessChartState TDSPProcessPresenter::PrintChart() const {
  // A copy: the chart on screen keeps its style and markers.
  TProcessChartState print = chart_;
  print.Style = TProcessChartStyle::White;
  print.Magnitude.Look.Color = MagnitudeColor(print.Style);
  print.QLeft.Look.Active = print.QRight.Look.Active = false;
  for (TChartCurve& band : print.Bands) band.Look.Active = false;
  for (std::size_t i = 0; i < print.Centres.size(); ++i) {
    TChartMarker& centre = print.Centres[i];
    centre.Look = {true, PrintedBandColor(static_cast<int>(i), static_cast<int>(print.Centres.size())),
                   kPrintedCentreTransparency};
    centre.Title = BandTitle(static_cast<int>(i));
  }
  return print;
}

void TDSPProcessPresenter::SetFiltersID() {
  // Restores the numbers after a drag wrote frequency, gain or Q into a centre's title.
  for (std::size_t i = 0; i < chart_.Centres.size(); ++i) chart_.Centres[i].Title = BandTitle(static_cast<int>(i));
  ChartChanged();
}

void TDSPProcessPresenter::RecalAllPEQS() {
  for (const auto& editor : editors_) {
    // Each band recomputes before its editor's controls are refreshed from it.
    editor->RecalcPeq();
    editor->UpdatePEQControls();
  }
}

void TDSPProcessPresenter::CreateResponseThumbnail() {
  // Drawn only for a shown process that has a GraphicalInterface set.
  if (process_ != nullptr && process_->GraphicalInterface != nullptr) RenewThumbnail(*process_);
}

void TDSPProcessPresenter::RenewThumbnail(TGenericDSPProcess& process) {
  if (view_ != nullptr) view_->RenewThumbnail(process);
}

void TDSPProcessPresenter::SetResponseChartGrayStyle() { ApplyStyle(TProcessChartStyle::Gray); }

void TDSPProcessPresenter::SetResponseChartWhiteStyle() { ApplyStyle(TProcessChartStyle::White); }

void TDSPProcessPresenter::ApplyStyle(TProcessChartStyle style) {
  chart_.Style = style;
  chart_.Magnitude.Look.Color = MagnitudeColor(style);
  ChartChanged();
}

void TDSPProcessPresenter::ChartChanged() const {
  if (view_ != nullptr) view_->ChartChanged();
}

// --- Controls -------------------------------------------------------------------

std::string TDSPProcessPresenter::Caption() const {
  if (process_ == nullptr) return "DSP Configuration";
  // NumberID 3 named "Sub" gives "DSP Configuration   -   Process 3: Sub".
  return "DSP Configuration   -   Process " + std::to_string(process_->NumberID) + ": " + process_->Name;
}

void TDSPProcessPresenter::UpdateControls() {
  if (process_ == nullptr) return;
  State().SetText("NProcessLabel", std::to_string(process_->NumberID));
  State().SetText("NameProcessEdit", process_->Name);
  if (view_ != nullptr) view_->CaptionChanged(Caption());
  RefreshFields();
  State().SetChecked("PolarityCheckBox", process_->Gain->Polarity == TGainPolarity::zegmtInverted);
  State().SetChecked("ActiveProcessCheckBox", process_->Active());
  for (const auto& editor : editors_) editor->UpdatePEQControls();
}

double TDSPProcessPresenter::CapturadB(int frequency) const {
  // No process or no stored response reads as 0; otherwise the frequency is clamped to a grid
  // point and read with bounds checking.
  if (process_ == nullptr || process_->PEQSResponseMg.empty()) return 0;
  const auto point = static_cast<std::size_t>(FreqPoint(*process_->DSPSpace, frequency));
  return process_->PEQSResponseMg.at(point);
}

double TDSPProcessPresenter::CapturaPhase(int frequency) const {
  if (process_ == nullptr || process_->PEQSResponsePh.empty()) return 0;
  const auto point = static_cast<std::size_t>(FreqPoint(*process_->DSPSpace, frequency));
  return process_->PEQSResponsePh.at(point);
}

// --- Window events ------------------------------------------------------------------

void TDSPProcessPresenter::Open() {
  if (view_ != nullptr) view_->ShowWindow();
}

void TDSPProcessPresenter::CloseIfVisible() {
  if (view_ != nullptr && view_->WindowVisible()) view_->CloseWindow();
}

// Activating the window recomputes every band; closing it renews the row's thumbnail.
void TDSPProcessPresenter::FormActivate() { RecalAllPEQS(); }

void TDSPProcessPresenter::FormClose() { CreateResponseThumbnail(); }

bool TDSPProcessPresenter::Hits(const TChartMarker& marker, double x, double y, const IChartProbe& probe) const {
  if (!marker.Look.Active) return false;
  // Hidden markers are never hit; a hit is a pixel distance of at most 5: marker at (100, 50),
  // press at (103, 54) is exactly 5 away and hits.
  return std::hypot(probe.BottomPixelOf(marker.X) - x, probe.LeftPixelOf(marker.Y) - y) <= kMarkerSize;
}

void TDSPProcessPresenter::ResponseChartMouseDown(double x, double y, bool leftOnly, const IChartProbe& probe) {
  if (!leftOnly || process_ == nullptr) return;
  drag_.DownX = x;
  drag_.DownY = y;
  drag_.Mouse = true;
  // Handle hits are tested against the handles of the band current before this press.
  drag_.Left = Hits(chart_.QLeft, x, y, probe);
  drag_.Right = Hits(chart_.QRight, x, y, probe);
  // Every hit centre becomes current in turn, so of overlapping centres the last index wins; each
  // hit centre is retitled with its frequency and gain.
  for (int i = 0; i < static_cast<int>(chart_.Centres.size()); ++i) {
    if (!Hits(chart_.Centres[static_cast<std::size_t>(i)], x, y, probe)) continue;
    drag_.Centre = true;
    process_->SetCurrentPeqNumber(i);
    const TSOS& band = *CurrentBand();
    chart_.Centres[static_cast<std::size_t>(i)].Title =
        std::to_string(band.Frequency()) + " Hz  |  " + ShortestDecimal(band.Gain()) + " dB";
    ShowFreqResponse(true);
  }
}

void TDSPProcessPresenter::ResponseChartMouseMove(double x, double y, bool leftOnly, const IChartProbe& probe) {
  if (process_ == nullptr) return;
  // Moving over the chart shows every band, refreshes the readout, and applies a drag only while
  // the left button alone is down.
  ShowSinglePeqs(true, -1);
  ShowReadout(x, y, probe);
  if (leftOnly && CurrentBand() != nullptr) ApplyGraphDrag(x, y, probe);
}

// The readout is the bank's summed response, not the whole process's.
void TDSPProcessPresenter::ShowReadout(double x, double y, const IChartProbe& probe) {
  // The pointer's frequency is rounded to whole Hz and kept inside the bottom axis; the phase
  // defaults to the right axis value under the pointer, rounded to 0.1.
  const double f = std::clamp(std::round(probe.BottomValueAt(std::round(x))), probe.BottomMinimum(),
                              probe.BottomMaximum());
  double p = std::round(probe.RightValueAt(std::round(y)) * 10) / 10;
  const int frequency = static_cast<int>(f);
  const double m = CapturadB(frequency);
  // Above the left axis minimum the bank's own phase replaces the pointer value, converted from
  // radians.
  if (m > probe.LeftMinimum()) p = CapturaPhase(frequency) * kDegreesPerRadian;
  State().SetText("CoordLabel", SumResponseText(frequency, m, p));
}

// A drag of a band ends as one edit of the process.
void TDSPProcessPresenter::ResponseChartMouseUp(double x, double y, const IChartProbe& probe) {
  if (drag_.Mouse && CurrentBand() != nullptr) {
    // A press that grabbed a centre or handle ends as one Acoustics commit; a press on empty chart
    // recomputes and redraws without committing.
    const bool edited = drag_.Centre || drag_.Left || drag_.Right;
    const auto finish = [&] {
      ApplyGraphDrag(x, y, probe);
      process_->CalculateProcess();
      SetFiltersID();
      ShowFreqResponse(true);
    };
    if (edited) {
      CommitProcess(FieldBit::Acoustics, finish);
    } else {
      finish();
    }
    // The maps are recomputed after the commit, in either case.
    process_->CalculateMaps();
  }
  // The drag state is cleared on every release, even without a process or band.
  drag_ = {};
}

void TDSPProcessPresenter::ResponseChartMouseLeave() { ShowSinglePeqs(false, -1); }

void TDSPProcessPresenter::ApplyGraphDrag(double x, double y, const IChartProbe& probe) {
  TSOS* band = CurrentBand();
  if (band == nullptr) return;
  const int current = process_->CurrentPeqNumber();
  TChartMarker& centre = chart_.Centres.at(static_cast<std::size_t>(current));
  // Frequency rounds to whole Hz, gain to 0.01 dB; the title sits 12 pixels above a centre at or
  // above 0 dB and 30 below otherwise.
  const int f = static_cast<int>(std::round(probe.BottomValueAt(std::round(x))));
  const double g = std::round(probe.LeftValueAt(std::round(y)) * 100) / 100;
  centre.MarksDistance = g >= 0 ? 12 : -30;
  // A grabbed centre wins over handles; it moves the band to the pointer's frequency and gain.
  if (drag_.Centre) {
    centre.Title = std::to_string(f) + " Hz  |  " + ShortestDecimal(g) + " dB";
    band->SetGain(g);
    band->SetFrequency(f);
  } else if (drag_.Right) {
    // The right handle uses direction -1, the left +1, so either handle moved outwards lowers Q.
    DragQ(*band, -1, x);
  } else if (drag_.Left) {
    DragQ(*band, 1, x);
  }
  if (drag_.Centre || drag_.Right || drag_.Left) {
    // The band's editor recomputes its curve and takes the new values into its controls.
    TOnePeqPresenter& editor = BandEditor(current);
    editor.RecalcPeq();
    editor.UpdatePEQControlsFromGraph();
  }
}

// Dragging a handle outwards widens the band (lowers Q), inwards narrows it.
void TDSPProcessPresenter::DragQ(TSOS& band, double direction, double x) {
  // DownX moves on with each call, so Q changes by the step since the last move: Q 2.0 and the
  // right handle 10 pixels right asks for 2.0 - 10 × 0.05 = 1.5.
  band.SetQ(band.Q() + direction * (x - drag_.DownX) * kQPerPixel);
  drag_.DownX = x;
  chart_.Centres.at(static_cast<std::size_t>(process_->CurrentPeqNumber())).Title =
      " Q: " + FormatNumber(band.Q(), "0.0");
}

}  // namespace lumira
