// External DSP processes and measure points on the recording canvas.

#include "dsp/sos.h"
#include "fake_report_sources.h"
#include "report_fixture.h"

namespace lumira {
namespace {

class ReportDspTest : public ReportFixture {
protected:
  // dspCharts points at the fake, so every process chart asked for is recorded by name.
  void SetUp() override {
    ReportFixture::SetUp();
    dspCharts = &charts;
  }
  TFakeDspCharts charts;
};

TEST_F(ReportDspTest, NoProcessesNoPage) {
  // With no process there is no chart and no page, but the status line still passes through the
  // DSP step as its tenth entry.
  Write();
  EXPECT_TRUE(charts.charted.empty());
  EXPECT_EQ(canvas.Find("Generating"), nullptr);
  EXPECT_EQ(status.texts[9], "Generating PDF Report...DSPs ");
  EXPECT_EQ(PageOf("Zones List"), 2);  // views on page 1 (no pictures), zones next
}

TEST_F(ReportDspTest, ProcessTitleChartSettingsAndBands) {
  TGenericDSPProcess* p = project->AddDSPProcess();
  p->Name = "Main";
  p->Gain->SetdB(-3);
  p->Gain->Polarity = TGainPolarity::zegmtInverted;
  p->Delay->Setms(1.5);
  p->PEQS->SetNPeqs(2);
  TSOS& band = *p->PEQS->Peq(0);
  band.FilterType = TPeqType::FPARAMETRICOQC;
  band.SetFrequency(1000);
  band.SetQ(2.5);
  band.SetGain(4.5);
  band.Active = true;
  TSOS& shelf = *p->PEQS->Peq(1);
  shelf.FilterType = TPeqType::FSHELVINGPB12STD;
  shelf.Active = false;
  // Gain -3 dB with inverted polarity prints as Negative. Band 1 is an active constant-Q band at
  // 1000 with Q 2.5 and gain 4.5. Band 2 is an inactive 12 dB low shelf, printed as No.
  Write();
  const int page = PageOf("External DSP Process 1 : Main");
  EXPECT_EQ(charts.charted, (std::vector<std::string>{"Main"}));
  const auto pictures = canvas.OfKind(TCanvasOp::Picture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].Page, page);
  // The 1200 by 500 chart is drawn across the 495-wide content, so its height is 495 × 500 / 1200,
  // on white.
  EXPECT_FLOAT_EQ(pictures[0].Rect.Height(), 495.f * 500 / 1200);
  EXPECT_EQ(pictures[0].Color, 0xFFFFFFFFu);
  const TRecordedDrawing* settings =
      canvas.Find("Gain: -3.00 dB           Polarity: Negative            Delay: 1.50 msec");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Box.Height(), 12);
  EXPECT_EQ(settings->Align, TTextAlign::Leading);  // no table row before it in this report
  const auto row = RowOf("1");
  EXPECT_EQ(row, (std::vector<std::string>{"1", "Yes", "PEQ const", "1000", "2.50", "4.50 dB"}));
  EXPECT_EQ(RowOf("2")[1], "No");
  EXPECT_EQ(RowOf("2")[2], "L-Shelf 12");
}

TEST_F(ReportDspTest, ProcessesFollowEachOtherFromOnePage) {
  for (const char* name : {"One", "Two"}) project->AddDSPProcess()->Name = name;
  // Fourteen bands make the first process long enough that the second chart no longer fits under
  // its title.
  project->DSPProcessList[0]->PEQS->SetNPeqs(14);
  Write();
  const int first = PageOf("External DSP Process 1 : One");
  EXPECT_EQ(PageOf("External DSP Process 2 : Two"), first);  // no page test before a title
  // The second chart does not fit under its title: it begins the next page.
  const auto pictures = canvas.OfKind(TCanvasOp::Picture);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1].Page, first + 1);
  // The chart starts at 55, the top of the content on a fresh page.
  EXPECT_EQ(pictures[1].Rect.Top, 55);
  // Each process ends with a rule across the content width.
  EXPECT_EQ(PageOf("Zones List"), first + 2);
  // The second settings line is centred: the first process's bands set it.
  const auto texts = canvas.OfKind(TCanvasOp::Text);
  const auto second = std::find_if(texts.rbegin(), texts.rend(),
                                   [](const TRecordedDrawing& d) { return d.Text.starts_with("Gain: "); });
  EXPECT_EQ(second->Align, TTextAlign::Center);
}

class ReportMicsTest : public ReportFixture {
protected:
  void SetUp() override {
    ReportFixture::SetUp();
    // responseChart points at the fake, which counts pictures and keeps the curve switches.
    responseChart = &chart;
  }
  TFakeResponseChart chart;
};

TEST_F(ReportMicsTest, NoMicrophonesLeavesTheOverlaysAlone) {
  // An overlay has a curve on, but there is no measure point. The mic page is skipped, the chart
  // is never pictured and the overlay is untouched, while the status still reaches the Mics step.
  TOverlay* overlay = project->AddOverlay(0xFF00FF00, false);
  chart.SetCurveActive(*overlay, TOverlayCurve::Magnitude, true);
  Write();
  EXPECT_EQ(chart.pictures, 0);
  EXPECT_EQ(canvas.Find("Measure Points "), nullptr);
  EXPECT_TRUE(overlay->Visible);
  EXPECT_EQ(status.texts.back(), "Generating PDF Report...Mics ");
}

TEST_F(ReportMicsTest, ChartWithoutOverlaysAndTheMicrophoneTable) {
  // One visible point and one hidden point; the table is the report's last page and comes after
  // the zones list.
  project->AddMeasurePoint({1.5f, -1.2f, 3.0f}, 0xFF123456, false, 0);
  TMicPoint* hidden = project->AddMeasurePoint({0, 0, 0}, 0xFF654321, false, 0);
  hidden->Visible = false;
  Write();
  const int page = PageOf("Measure Points ");
  EXPECT_EQ(page, canvas.Pages());
  EXPECT_GT(page, PageOf("Zones List"));
  EXPECT_EQ(chart.pictures, 1);
  // Position {1.5, -1.2, 3.0} prints 1.50, then the third component 3.00, then the second negated
  // 1.20.
  EXPECT_EQ(RowOf("1"), (std::vector<std::string>{"1", "Yes", "1.50 m", "3.00 m", "1.20 m"}));
  EXPECT_EQ(RowOf("2")[1], "No");
  // The number on a field of the microphone's own colour.
  std::vector<TAlphaColor> fields;
  for (const auto& d : canvas.OfKind(TCanvasOp::Rectangle)) fields.push_back(d.Color);
  EXPECT_EQ(fields, (std::vector<TAlphaColor>{0xFF123456, 0xFF654321}));
  // Full-width rules under the rows.
  const auto lines = canvas.OfKind(TCanvasOp::Line);
  // 545 is the content's right edge: 50 plus the 495 content width.
  EXPECT_EQ(lines.back().Rect.Right, 545);
}

TEST_F(ReportMicsTest, OverlaysComeBackAsTheyWere) {
  project->AddMeasurePoint({0, 0, 0}, 0xFF123456, false, 0);
  // Three overlays: one with both curves on, one with its phase off, and one hidden.
  TOverlay* shown = project->AddOverlay(0xFF00FF00, false);
  TOverlay* phaseOff = project->AddOverlay(0xFF0000FF, false);
  TOverlay* hiddenOverlay = project->AddOverlay(0xFFFF0000, false);
  chart.SetCurveActive(*shown, TOverlayCurve::Magnitude, true);
  chart.SetCurveActive(*shown, TOverlayCurve::Phase, true);
  chart.SetCurveActive(*phaseOff, TOverlayCurve::Magnitude, true);  // phases not shown
  hiddenOverlay->Visible = false;
  Write();
  EXPECT_FALSE(chart.shownAtPicture);  // no overlay curve in the picture
  // After Write, every overlay and curve is back as it was set, and the hidden overlay stays
  // hidden with its curve off.
  EXPECT_TRUE(shown->Visible);
  EXPECT_TRUE(chart.CurveActive(*shown, TOverlayCurve::Phase));
  EXPECT_TRUE(phaseOff->Visible);
  EXPECT_TRUE(chart.CurveActive(*phaseOff, TOverlayCurve::Magnitude));
  EXPECT_FALSE(chart.CurveActive(*phaseOff, TOverlayCurve::Phase));
  EXPECT_FALSE(hiddenOverlay->Visible);
  EXPECT_FALSE(chart.CurveActive(*hiddenOverlay, TOverlayCurve::Magnitude));
}

TEST_F(ReportMicsTest, OverlaysComeBackWhenThePictureFails) {
  project->AddMeasurePoint({0, 0, 0}, 0xFF123456, false, 0);
  TOverlay* overlay = project->AddOverlay(0xFF00FF00, false);
  chart.SetCurveActive(*overlay, TOverlayCurve::Magnitude, true);
  chart.fail = true;
  // The picture throws, yet the overlay and its curve are back as before once Write has thrown.
  EXPECT_THROW(Write(), std::runtime_error);
  EXPECT_TRUE(overlay->Visible);
  EXPECT_TRUE(chart.CurveActive(*overlay, TOverlayCurve::Magnitude));
}

TEST_F(ReportMicsTest, LongTableContinuesUnderARepeatedHeader) {
  // 60 points need two pages: the header repeats once, and the last row lands under the repeated
  // header.
  for (int i = 0; i < 60; ++i) project->AddMeasurePoint({0, 0, static_cast<float>(i)}, 0xFF123456, false, 0);
  Write();
  const auto headers = PagesOf("        Number/Color       ");
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(PageOf("60"), headers[1]);
}

}  // namespace
}  // namespace lumira
