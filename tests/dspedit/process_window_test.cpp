// The DSP process window without widgets: pointing it at a process, the
// chart's curves and markers, dragging a band's centre point and its Q
// handles, the readout, and letting go of a removed process.

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "dsp_fixture.h"
#include "dspedit/one_peq_editor.h"
#include "dspedit/process_curves.h"
#include "support/needs_calc_probe.h"

namespace lumira {
namespace {

class ProcessWindowTest : public DspFixture {
protected:
  // A new process shown in the window; its band 5 (1000 Hz) is current.
  TGenericDSPProcess* Shown() {
    TGenericDSPProcess* process = commands.NewDSPProcess();
    rows.Of(process).PEQImageClick();
    window.FormActivate();
    return process;
  }
  // Band 5 with a gain and a Q, drawn with its handles.
  TSOS& Boosted(TGenericDSPProcess* process, double gain, double q) {
    TSOS& band = Band(process, 5);
    band.SetGain(gain);
    band.SetQ(q);
    window.BandEditor(5).RecalcPeq();
    return band;
  }
  void Press(double x, double y) { window.ResponseChartMouseDown(x, y, true, probe); }
  void Move(double x, double y) { window.ResponseChartMouseMove(x, y, true, probe); }
  void Release(double x, double y) { window.ResponseChartMouseUp(x, y, probe); }
  double X(const TChartMarker& marker) const { return probe.BottomPixelOf(marker.X); }
  double Y(const TChartMarker& marker) const { return probe.LeftPixelOf(marker.Y); }
};

TEST_F(ProcessWindowTest, ANewProcessOpensWithItsMiddleBandCurrentAndItsCaption) {
  TGenericDSPProcess* first = commands.NewDSPProcess();
  TGenericDSPProcess* process = commands.NewDSPProcess();
  process->Name = "Vocals";
  rows.Of(process).PEQImageClick();
  EXPECT_TRUE(view.visible);
  EXPECT_TRUE(window.Shows(*process));
  EXPECT_EQ(window.BandEditorCount(), 10);
  EXPECT_EQ(process->CurrentPeqNumber(), 5);
  EXPECT_EQ(process->CurrentPEQ, &Band(process, 5));
  EXPECT_EQ(window.BandEditor(5).State().Text("NPeqLabel"), "6");
  EXPECT_EQ(Band(process, 5).Frequency(), 1000);
  EXPECT_EQ(view.caption, "DSP Configuration   -   Process 2: Vocals");
  EXPECT_EQ(window.State().Text("NProcessLabel"), "2");

  // Another row's number clicked: window, editors and chart follow it.
  rows.Of(first).PEQImageClick();
  EXPECT_TRUE(window.Shows(*first));
  EXPECT_EQ(Band(first, 0).GraphicalInterface, &window.BandEditor(0));
  EXPECT_EQ(Band(process, 0).GraphicalInterface, nullptr);  // the old editors are gone
  EXPECT_EQ(window.Chart().Centres.size(), 10u);
  EXPECT_EQ(window.Chart().Centres[3].Title, "4");
}

TEST_F(ProcessWindowTest, BandColoursAndQHandlesStandWhereTheirFormulasPutThem) {
  EXPECT_EQ(BandColor(0, 10), 0xFFFF3333u);
  EXPECT_EQ(BandColor(5, 10), 0xFF33FFFFu);
  struct Case {
    double q, left, right;
  };
  for (const Case& c : {Case{20, 865.54, 1155.35}, Case{7, 793.70, 1259.92}}) {
    const TQHandles handles = QHandleFrequencies(1000, c.q, 1.0 / 48, 20, 20000);
    EXPECT_NEAR(handles.Left, c.left, 0.01) << c.q;
    EXPECT_NEAR(handles.Right, c.right, 0.01) << c.q;
  }
  // Kept within the axis.
  EXPECT_DOUBLE_EQ(QHandleFrequencies(20, 0.1, 1.0 / 48, 20, 20000).Left, 20);
  EXPECT_DOUBLE_EQ(QHandleFrequencies(20000, 0.1, 1.0 / 48, 20, 20000).Right, 20000);
}

TEST_F(ProcessWindowTest, DraggingACentrePointShowsTheCursorGainAndStoresTheBandsPrecision) {
  TGenericDSPProcess* process = Shown();
  const TChartMarker centre = window.Chart().Centres[5];
  Press(std::round(X(centre)), std::round(Y(centre)));
  EXPECT_EQ(window.Chart().Centres[5].Title, "1000 Hz  |  0 dB");
  Move(std::round(X(centre)), probe.LeftPixelOf(3.47));
  EXPECT_EQ(window.Chart().Centres[5].Title, "1000 Hz  |  3.47 dB");
  EXPECT_DOUBLE_EQ(Band(process, 5).Gain(), 3.5);
  EXPECT_EQ(Band(process, 5).Frequency(), 1000);
  EXPECT_EQ(window.BandEditor(5).State().Text("GainNB"), "3.5");
  EXPECT_GT(window.Chart().Magnitude.Y[static_cast<std::size_t>(process->DSPSpace->FreqToPoint(1000))], 3.0);
  Release(std::round(X(centre)), probe.LeftPixelOf(3.47));
  EXPECT_EQ(window.Chart().Centres[5].Title, "6");
  EXPECT_EQ(window.Chart().Centres[5].MarksDistance, 12);
  // Below the zero line the title stands under the point.
  Press(std::round(X(centre)), probe.LeftPixelOf(3.5));
  Move(std::round(X(centre)), probe.LeftPixelOf(-2));
  EXPECT_EQ(window.Chart().Centres[5].MarksDistance, -30);
  EXPECT_DOUBLE_EQ(Band(process, 5).Gain(), -2);
}

TEST_F(ProcessWindowTest, QHandlesWidenTheBandOutwardsAndStopAtTheSmallestQ) {
  TGenericDSPProcess* process = Shown();
  TSOS& band = Boosted(process, 6, 5);
  const TChartMarker right = window.Chart().QRight;
  ASSERT_TRUE(right.Look.Active);
  Press(X(right), Y(right));
  Move(X(right) + 20, Y(right));
  EXPECT_DOUBLE_EQ(band.Q(), 4.0);
  EXPECT_EQ(window.Chart().Centres[5].Title, " Q: 4.0");
  EXPECT_EQ(window.BandEditor(5).State().Text("QNB"), "4.0");
  Move(X(right) + 400, Y(right));
  EXPECT_DOUBLE_EQ(band.Q(), 0.1);
  Release(X(right) + 400, Y(right));
  EXPECT_DOUBLE_EQ(band.Q(), 0.1);

  // The left handle dragged inwards narrows the band.
  const TChartMarker left = window.Chart().QLeft;
  Press(X(left), Y(left));
  Move(X(left) + 20, Y(left));
  EXPECT_DOUBLE_EQ(band.Q(), 1.1);
}

TEST_F(ProcessWindowTest, HandlesShowForBoostsCutsAndPassFiltersOnly) {
  TGenericDSPProcess* process = Shown();
  TSOS& band = Band(process, 5);
  window.ShowFreqResponse(true);
  EXPECT_FALSE(window.Chart().QLeft.Look.Active);  // a bell at 0 dB
  Boosted(process, -3, 2);
  EXPECT_TRUE(window.Chart().QLeft.Look.Active);
  const double shownAt = window.Chart().QRight.X;
  band.FilterType = TPeqType::FPASOBAJOQ;
  band.SetGain(0);
  window.BandEditor(5).RecalcPeq();
  EXPECT_TRUE(window.Chart().QRight.Look.Active);
  // An all-pass band neither moves nor hides the handles.
  band.FilterType = TPeqType::FBYPASS180;
  band.SetQ(10);
  window.BandEditor(5).RecalcPeq();
  EXPECT_TRUE(window.Chart().QRight.Look.Active);
  EXPECT_DOUBLE_EQ(window.Chart().QRight.X, shownAt);
  // Leaving the chart hides bands, centre points and handles.
  window.ResponseChartMouseLeave();
  EXPECT_FALSE(window.Chart().QRight.Look.Active);
  EXPECT_FALSE(window.Chart().Bands[2].Look.Active);
  EXPECT_FALSE(window.Chart().Centres[5].Look.Active);
  EXPECT_TRUE(window.Chart().Magnitude.Look.Active);
}

TEST_F(ProcessWindowTest, TheCurrentBandIsWhiteAndItsCurveHalfTransparent) {
  TGenericDSPProcess* process = Shown();
  window.BandEditor(2).FiltertypeComboEnter();
  EXPECT_EQ(process->CurrentPeqNumber(), 2);
  const TProcessChartState& chart = window.Chart();
  EXPECT_EQ(chart.Centres[2].Look.Color, kHandleColor);
  EXPECT_EQ(chart.Centres[2].Look.Transparency, 5);
  EXPECT_EQ(chart.Bands[2].Look.Transparency, 50);
  EXPECT_EQ(chart.Centres[5].Look.Color, BandColor(5, 10));
  EXPECT_EQ(chart.Centres[5].Look.Transparency, 40);
  EXPECT_EQ(chart.Bands[5].Look.Transparency, 92);
}

// The report prints the window's chart: in the white style, every band's
// centre point numbered, in its hue darkened for paper, where the band
// stands, whatever the mouse showed or hid; nothing of the mouse's (the
// current band's highlight, its handles, the band curves). The window
// keeps its own.
TEST_F(ProcessWindowTest, ThePrintedChartShowsEveryBandsNumberedPointInItsColour) {
  TGenericDSPProcess* process = Shown();
  Boosted(process, 6, 2);
  Band(process, 2).SetGain(-4.5);
  window.BandEditor(2).RecalcPeq();
  window.ResponseChartMouseLeave();  // the points hidden on screen
  const TProcessChartState print = window.PrintChart();
  EXPECT_EQ(print.Style, TProcessChartStyle::White);
  EXPECT_EQ(print.Magnitude.Look.Color, MagnitudeColor(TProcessChartStyle::White));
  EXPECT_EQ(print.Magnitude.Y, window.Chart().Magnitude.Y);
  ASSERT_EQ(print.Centres.size(), 10u);
  for (std::size_t k = 0; k < print.Centres.size(); ++k) {
    const TChartMarker& centre = print.Centres[k];
    EXPECT_TRUE(centre.Look.Active) << k;
    EXPECT_EQ(centre.Look.Color, PrintedBandColor(static_cast<int>(k), 10)) << k;
    EXPECT_EQ(centre.Look.Transparency, 0) << k;
    EXPECT_EQ(centre.Title, std::to_string(k + 1));
    EXPECT_DOUBLE_EQ(centre.X, window.Chart().Centres[k].X) << k;
    EXPECT_FALSE(print.Bands[k].Look.Active) << k;
  }
  EXPECT_DOUBLE_EQ(print.Centres[2].Y, -4.5);
  EXPECT_DOUBLE_EQ(print.Centres[5].Y, 6);
  EXPECT_FALSE(print.QLeft.Look.Active);
  EXPECT_FALSE(print.QRight.Look.Active);
  EXPECT_EQ(window.Chart().Style, TProcessChartStyle::Gray);
  EXPECT_FALSE(window.Chart().Centres[2].Look.Active);
}

TEST_F(ProcessWindowTest, AZeroMagnitudeIsDrawnAtTheFloorNotMinusInfinity) {
  TGenericDSPProcess* process = Shown();
  process->AllProcessResponseMg[7] = 0;
  window.PeqResponseMg(5)[9] = -std::numeric_limits<double>::infinity();
  window.ShowFreqResponse(true);
  EXPECT_DOUBLE_EQ(window.Chart().Magnitude.Y[7], kFloorDb);
  EXPECT_DOUBLE_EQ(window.Chart().Bands[5].Y[9], kFloorDb);
  EXPECT_DOUBLE_EQ(MagnitudeDb(std::nan("")), kFloorDb);
  EXPECT_DOUBLE_EQ(MagnitudeDb(1), 0);
}

TEST_F(ProcessWindowTest, TheReadoutShowsTheBanksSumAtTheCursor) {
  TGenericDSPProcess* process = Shown();
  Boosted(process, 6, 2);
  window.ResponseChartMouseMove(probe.BottomPixelOf(1000), probe.LeftPixelOf(0), false, probe);
  const std::string text = window.State().Text("CoordLabel");
  EXPECT_EQ(text.rfind("Sum Response: 1000 Hz  |  6.0 dB  |  ", 0), 0u) << text;
  EXPECT_EQ(SumResponseText(20, -1.25, 45), "Sum Response: 20 Hz  |  -1.3 dB  |  45.0\u00ba");
}

TEST_F(ProcessWindowTest, ARemovedProcessLeavesTheWindowWithoutItsBandEditors) {
  TGenericDSPProcess* process = Shown();
  window.FormClose();  // the window is closed by the user first
  view.visible = false;
  rows.Of(process).ControlEnter();  // a row entered re-targets the hidden window
  ASSERT_TRUE(window.Shows(*process));
  process->IsSelected = true;
  document.SelectedProcessList().Add(process);
  commands.RemoveSelectedProcess();
  EXPECT_EQ(window.AsignedProcess(), nullptr);
  EXPECT_EQ(window.BandEditorCount(), 0);
  EXPECT_TRUE(window.Chart().Centres.empty());
  // Nothing the window or a stale event does reaches the freed process.
  window.UpdateControls();
  window.RecalAllPEQS();
  window.ResponseChartMouseDown(10, 10, true, probe);
  window.ResponseChartMouseMove(10, 10, true, probe);
  window.ResponseChartMouseUp(10, 10, probe);
  window.FormClose();
  EXPECT_FALSE(window.Commit("GainNB"));
}

TEST_F(ProcessWindowTest, ClearingTheProjectLetsGoOfTheShownProcess) {
  Shown();
  project->FreeClass();
  EXPECT_EQ(window.AsignedProcess(), nullptr);
  EXPECT_EQ(window.BandEditorCount(), 0);
  EXPECT_TRUE(rows.rows.empty());
  EXPECT_EQ(view.closes, 1);
}

TEST_F(ProcessWindowTest, ABankReadWithFewerBandsTakesItsMiddleBand) {
  TGenericDSPProcess* process = Shown();
  process->SetCurrentPeqNumber(8);
  process->PEQS->SetNPeqs(4);  // as a process rebuilt from a file record
  window.CreateProcessForm(*process);
  EXPECT_EQ(window.BandEditorCount(), 4);
  EXPECT_EQ(process->CurrentPeqNumber(), 2);
  EXPECT_EQ(process->CurrentPEQ, &Band(process, 2));
  window.RecalAllPEQS();
  window.ShowFreqResponse(true);
  EXPECT_EQ(window.Chart().Centres.size(), 4u);
}

// A release on the chart asks for new maps only when a source uses the
// process; a press that hit nothing still ends in a release.
TEST_F(ProcessWindowTest, AClickOnEmptyChartRecalculatesTheZonesOfAProcessInUse) {
  TGenericDSPProcess* process = Shown();
  TMappingZone* zone = Zone();
  TCabinet* cabinet = Single();
  const auto click = [&] {
    zone->StoreMapState(TCalcState::zeaCalculated);
    Press(100, 100);
    Release(100, 100);
    return zone->MapState();
  };
  EXPECT_EQ(click(), TCalcState::zeaCalculated);
  cabinet->SetExternalDSPProcess(process);
  EXPECT_EQ(click(), TCalcState::zeaNeedsCalculate);
}

TEST_F(ProcessWindowTest, TheWindowsOwnFieldsCommitWithoutTheRenderButton) {
  TGenericDSPProcess* process = Shown();
  const int renders = host.renderCalls;
  const test::TNeedsCalcProbe marks(document);
  window.TextEdited("GainNB", "-3");
  window.FocusLeft("GainNB");
  EXPECT_DOUBLE_EQ(process->Gain->dB(), -3);
  EXPECT_EQ(rows.Of(process).State().Text("GainNB"), "-3.0");
  window.TextEdited("DelayNB", "1.01");
  window.KeyDown("DelayNB", TFieldKey::Enter);
  EXPECT_EQ(process->Delay->Samples(), 48);
  EXPECT_EQ(window.State().Text("DelayNB"), "1.00");
  EXPECT_EQ(host.renderCalls, renders);
  window.Clicked("PolarityCheckBox", true);
  EXPECT_EQ(process->Gain->Polarity, TGainPolarity::zegmtInverted);
  EXPECT_TRUE(rows.Of(process).State().Checked("PolarityCheckBox"));
  // Every commit is a change of the process that the calculation reads.
  EXPECT_EQ(host.renderCalls, renders);
  EXPECT_EQ(marks.Marks(), 3);
  window.TextEdited("NameProcessEdit", "Fill");
  window.FocusLeft("NameProcessEdit");
  EXPECT_EQ(document.ExtDSPProcessNames().back(), "1 : Fill");
  EXPECT_EQ(view.caption, "DSP Configuration   -   Process 1: Fill");
}

// Every edit of a band, in its editor or on the chart, is one change of
// the process's acoustics on the document (a held bulk edit's once, at its
// end): the render button, the row and its thumbnail follow it.
TEST_F(ProcessWindowTest, EveryBandEditIsOnePublishedChangeOfTheProcess) {
  TGenericDSPProcess* process = Shown();
  int published = 0;
  const TSubscription heard = document.Subscribe([&](const TChange& change) {
    if (change.Kind == TChangeKind::Changed && change.Object.Process() == process &&
        (change.Fields & FieldBit::Acoustics) != 0) {
      ++published;
    }
  });
  const test::TNeedsCalcProbe marks(document);
  TOnePeqPresenter& editor = window.BandEditor(5);
  const auto commit = [&](const char* field, const char* text) {
    editor.TextEdited(field, text);
    editor.FocusLeft(field);
  };
  const std::pair<const char*, std::function<void()>> edits[] = {
      {"gain", [&] { commit("GainNB", "4"); }},
      {"Up on the frequency", [&] { editor.KeyDown("FreqNB", TFieldKey::Up); }},
      {"type", [&] {
         editor.IndexChosen("FiltertypeCombo", 6);
         editor.PopupClosed("FiltertypeCombo");
       }},
      {"chart drag", [&] {
         const TChartMarker centre = window.Chart().Centres[5];
         Press(std::round(X(centre)), std::round(Y(centre)));
         for (const double dB : {1.0, 2.0, 3.0}) Move(std::round(X(centre)), probe.LeftPixelOf(dB));
         Release(std::round(X(centre)), probe.LeftPixelOf(3));
       }},
      {"switch", [&] { editor.Clicked("ActiveProcessCheckBox", !Band(process, 5).Active); }},
  };
  for (const auto& [name, edit] : edits) {
    const int before = published;
    const std::size_t thumbnails = view.thumbnails.size();
    const int marked = marks.Marks();
    edit();
    EXPECT_EQ(published, before + 1) << name;
    EXPECT_EQ(marks.Marks(), marked + 1) << name;
    ASSERT_EQ(view.thumbnails.size(), thumbnails + 1) << name;
    EXPECT_EQ(view.thumbnails.back(), process) << name;
  }
  // An unchanged value publishes nothing.
  commit("QNB", editor.State().Text("QNB").c_str());
  EXPECT_EQ(published, 5);
  {
    const auto hold = document.HoldChanges();
    commit("GainNB", "-2");
    commit("QNB", "3");
    EXPECT_EQ(published, 5);
  }
  EXPECT_EQ(published, 6);
  EXPECT_DOUBLE_EQ(Band(process, 5).Gain(), -2);
}

}  // namespace
}  // namespace lumira
