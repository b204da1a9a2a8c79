// The DSP-process editors on widgets, offscreen: the response chart drawn
// from a process, the pictures for the report and the rows, and the
// process window with its band editors, fields and chart drags.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "document/document_fixture.h"
#include "document/recording_host.h"
#include "dsp/dsp_space.h"
#include "dsp/peqs.h"
#include "dsp/sos.h"
#include "dspedit/process_curves.h"
#include "dspedit/process_list.h"
#include "editors/dsp_forms/dsp_process_form.h"
#include "editors/dsp_forms/dsp_row_frame.h"
#include "editors/dsp_forms/one_peq_frame.h"
#include "editors/dsp_forms/process_chart.h"
#include "editors/dsp_forms/process_picture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "model/generic_dsp_process.h"
#include "platform/floating_windows.h"

namespace lumira {
namespace {

// Before the test environment makes the application.
[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;

// Rows as widgets, as the DSP tab keeps them.
class TWidgetRows final : public IProcessRows {
public:
  TWidgetRows(const TEditorContext& context, TDSPProcessPresenter& window) : context_(context), window_(window) {}
  void AddRow(TGenericDSPProcess& process) override {
    rows.push_back(std::make_unique<TDSPFr>(context_, window_, process));
    process.GraphicalInterface = rows.back().get();
  }
  std::vector<std::unique_ptr<TDSPFr>> rows;

private:
  const TEditorContext context_;
  TDSPProcessPresenter& window_;
};

class DspEditorsTest : public ::testing::Test, public TDocumentWorld {
protected:
  DspEditorsTest() { document.SetDisableOnChange(false); }

  // A process whose bank has one band on: +6 dB at 1 kHz, Q 2.
  TGenericDSPProcess* PeakAt1k() {
    TGenericDSPProcess* process = project->AddDSPProcess();
    for (int i = 0; i < process->PEQS->NPeqs(); ++i) process->PEQS->Peq(i)->Active = false;
    TSOS& band = *process->PEQS->Peq(5);
    band.Active = true;
    band.SetFrequency(1000);
    band.SetGain(6);
    band.SetQ(2);
    RecalcProcess(*process);
    return process;
  }

  TRecordingHost host;
  TEditorContext context{*project, space, document, host};
};

// For each column of the plot area, the topmost row where two pictures
// differ (-1 where they do not).
std::vector<int> TopOfDifference(const QImage& with, const QImage& without, QRect plot) {
  std::vector<int> top(static_cast<std::size_t>(with.width()), -1);
  for (int x = plot.left(); x <= plot.right(); ++x) {
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
      if (with.pixel(x, y) != without.pixel(x, y)) {
        top[static_cast<std::size_t>(x)] = y;
        break;
      }
    }
  }
  return top;
}

TEST_F(DspEditorsTest, TheChartOfAOnePeakBankShowsItsMaximumAt1kHzOnTheLogarithmicAxis) {
  TGenericDSPProcess* process = PeakAt1k();
  TProcessChart chart;
  chart.resize(1100, 400);
  chart.Replot();
  TProcessChartState state = ProcessCurvesChart(*process, TProcessChartStyle::Gray, false);
  chart.Mirror(state);
  const QImage with = chart.RenderImage(chart.size(), chart.PanelColor());
  state.Magnitude.Look.Active = false;
  chart.Mirror(state);
  const QImage without = chart.RenderImage(chart.size(), chart.PanelColor());

  const QRect plot(QPoint(static_cast<int>(chart.BottomAxis().PixelOf(20)) + 1, static_cast<int>(chart.LeftAxis().PixelOf(18))),
                   QPoint(static_cast<int>(chart.BottomAxis().PixelOf(20000)) - 1,
                          static_cast<int>(chart.LeftAxis().PixelOf(-18))));
  const std::vector<int> top = TopOfDifference(with, without, plot);
  int peakX = -1;
  for (int x = 0; x < static_cast<int>(top.size()); ++x) {
    const int y = top[static_cast<std::size_t>(x)];
    if (y >= 0 && (peakX < 0 || y < top[static_cast<std::size_t>(peakX)])) peakX = x;
  }
  ASSERT_GE(peakX, 0);
  // Within a twelfth of an octave of 1 kHz, 6 dB high.
  EXPECT_NEAR(std::log2(chart.BottomAxis().ValueAt(peakX) / 1000), 0, 1.0 / 12);
  EXPECT_NEAR(chart.LeftAxis().ValueAt(top[static_cast<std::size_t>(peakX)]), 6, 0.4);
  // Decades take equal room on the axis.
  EXPECT_NEAR(chart.BottomAxis().PixelOf(100) - chart.BottomAxis().PixelOf(20),
              chart.BottomAxis().PixelOf(10000) - chart.BottomAxis().PixelOf(2000), 1e-6);
}

TEST_F(DspEditorsTest, PicturesOfAProcessHaveTheirOwnSizeWithoutAnyWindow) {
  TGenericDSPProcess* process = PeakAt1k();
  const QImage report = RenderProcessChart(ProcessCurvesChart(*process, TProcessChartStyle::White, true), QSize(1200, 500));
  EXPECT_EQ(report.size(), QSize(1200, 500));
  EXPECT_EQ(report.pixel(2, 2), 0xFFFFFFFFu);  // the print style's panel
  const QImage thumbnail = RenderProcessThumbnail(*process);
  EXPECT_EQ(thumbnail.size(), QSize(171, 64));
  bool drawn = false;
  for (int x = 0; x < thumbnail.width() && !drawn; ++x) drawn = qGray(thumbnail.pixel(x, thumbnail.height() / 2)) > 60;
  EXPECT_TRUE(drawn);
  // A process with a zero magnitude still gives a picture.
  process->AllProcessResponseMg.assign(process->AllProcessResponseMg.size(), 0.0);
  EXPECT_EQ(RenderProcessThumbnail(*process).size(), QSize(171, 64));
}

// For each column of a picture, the first and the last row that stand
// out of the chart's dark back (-1 where none does).
struct TLit {
  int Top = -1;
  int Bottom = -1;
};
std::vector<TLit> LitRows(const QImage& picture) {
  std::vector<TLit> lit(static_cast<std::size_t>(picture.width()));
  for (int x = 0; x < picture.width(); ++x) {
    for (int y = 0; y < picture.height(); ++y) {
      if (qGray(picture.pixel(x, y)) < 64) continue;
      TLit& column = lit[static_cast<std::size_t>(x)];
      if (column.Top < 0) column.Top = y;
      column.Bottom = y;
    }
  }
  return lit;
}

// A row's picture is the process's magnitude curve on the chart's back
// (0xFF202020), its area and its line white at 60 % (a grey of 121 over
// the back), so that a flat response shows as a line at 0 dB; a band lifted
// by 6 dB rises as far as a response 6 dB down lies below that line.
TEST_F(DspEditorsTest, AThumbnailShowsTheMagnitudeCurveAFlatOneAsALine) {
  TGenericDSPProcess* flat = project->AddDSPProcess();
  RecalcProcess(*flat);
  const QImage line = RenderProcessThumbnail(*flat);
  const std::vector<TLit> zero = LitRows(line);
  const TLit at = zero.front();
  ASSERT_GE(at.Top, 0) << "no line";
  EXPECT_LE(at.Bottom - at.Top, 4);
  EXPECT_TRUE(std::ranges::all_of(zero, [&](TLit c) { return c.Top == at.Top && c.Bottom == at.Bottom; }))
      << "not a line across";
  EXPECT_EQ(line.pixel(line.width() / 2, at.Top / 2), 0xFF202020u);  // the back above it
  EXPECT_NEAR(qGray(line.pixel(line.width() / 2, at.Top + 1)), 121, 3);

  // 6 dB down: a process switched off whose gain is 6 dB.
  TGenericDSPProcess* down = project->AddDSPProcess();
  down->Gain->SetdB(6);
  down->SetActive(false);
  RecalcProcess(*down);
  const QImage below = RenderProcessThumbnail(*down);
  const int drop = LitRows(below).front().Bottom - at.Bottom;
  EXPECT_GT(drop, 4);
  EXPECT_NEAR(qGray(below.pixel(5, at.Bottom + drop / 2)), 121, 3);  // the area from 0 dB down to it

  const std::vector<TLit> lifted = LitRows(RenderProcessThumbnail(*PeakAt1k()));
  EXPECT_EQ(lifted.front().Top, at.Top);  // far from the band
  const int top = std::ranges::min_element(lifted, {}, &TLit::Top)->Top;
  EXPECT_NEAR(at.Top - top, drop, 1);
}

class DspWindowTest : public DspEditorsTest {
protected:
  DspWindowTest() {
    form.resize(1120, 668);
    process = commands.NewDSPProcess();
  }
  ~DspWindowTest() override { form.hide(); }

  QLineEdit* Field(QWidget& frame, const char* name) { return frame.findChild<QLineEdit*>(name); }

  TFloatingWindows floating;
  TDSPProcessForm form{context, floating};
  TWidgetRows rows{context, form.Presenter()};
  TDSPProcessCommands commands{context, form.Presenter(), rows};
  TGenericDSPProcess* process = nullptr;
};

TEST_F(DspWindowTest, ARowsThumbnailClickShowsTheWindowWithOneEditorPerBand) {
  EXPECT_EQ(floating.Count(), 1u);
  TDSPFr& row = *rows.rows.front();
  const QImage flat = row.Thumbnail();  // the process's picture from the start
  EXPECT_EQ(flat.size(), QSize(171, 64));
  QTest::mouseClick(row.findChild<QWidget*>("PEQImage"), Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), "DSP Configuration   -   Process 1: No Name 1");
  EXPECT_EQ(form.findChildren<TOnePeqFr*>().size(), 10);
  auto* band6 = form.findChild<TOnePeqFr*>("OnePeqFrame5");
  ASSERT_NE(band6, nullptr);
  EXPECT_EQ(band6->findChild<QLabel*>("NPeqLabel")->text(), "6");
  EXPECT_EQ(Field(*band6, "FreqNB")->text(), "1000");
  EXPECT_TRUE(form.findChild<QCheckBox*>("ShowPhaseCheckBox")->isChecked());

  // A band's gain typed and left: the band, the chart and the maps follow.
  QLineEdit* gain = Field(*band6, "GainNB");
  test::TypeIn(*gain, "4");
  EXPECT_DOUBLE_EQ(process->PEQS->Peq(5)->Gain(), 4);
  const auto at = static_cast<std::size_t>(process->DSPSpace->FreqToPoint(1000));
  EXPECT_NEAR(form.Presenter().Chart().Magnitude.Y[at], 4, 0.01);
  EXPECT_NEAR(form.ResponseChart().Series(1).Point(static_cast<int>(at)).Y, 4, 0.01);

  // The row's thumbnail shows the band lifted.
  form.close();
  EXPECT_NE(row.Thumbnail(), flat);
}

TEST_F(DspWindowTest, DraggingTheCurrentBandsPointOnTheChartChangesItsGain) {
  rows.rows.front()->Presenter().PEQImageClick();
  TProcessChart& chart = form.ResponseChart();
  chart.Replot();
  const TChartAxis& bottom = chart.BottomAxis();
  const TChartAxis& left = chart.LeftAxis();
  const QPointF point(bottom.PixelOf(1000), left.PixelOf(0));
  QWidget* plot = chart.findChild<QWidget*>();
  ASSERT_NE(plot, nullptr);
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    test::SendMouse(*plot, type, at, button, buttons);
  };
  send(QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);  // the points show under the mouse
  send(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
  const QPointF target(point.x(), left.PixelOf(5));
  send(QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
  EXPECT_NEAR(process->PEQS->Peq(5)->Gain(), 5, 0.15);
  EXPECT_EQ(form.Presenter().Chart().Centres[5].Title, "6");
  // The readout under the cursor.
  EXPECT_TRUE(form.findChild<QLabel*>("CoordLabel")->text().startsWith("Sum Response: 10"));

  // A zoom with the right button leaves the phase axis as it was.
  const QPointF from(bottom.PixelOf(200), left.PixelOf(12));
  const QPointF to(bottom.PixelOf(2000), left.PixelOf(-6));
  send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
  send(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
  ASSERT_TRUE(chart.IsZoomed());
  EXPECT_NEAR(chart.BottomAxis().Minimum(), 200, 1);
  EXPECT_DOUBLE_EQ(chart.RightAxis().Minimum(), -180);
  EXPECT_DOUBLE_EQ(chart.RightAxis().Maximum(), 180);
}

TEST_F(DspWindowTest, RemovingTheShownProcessClosesTheWindowAndDropsItsEditors) {
  rows.rows.front()->Presenter().PEQImageClick();
  ASSERT_TRUE(form.isVisible());
  project->RemoveDSPProcess(std::vector<TGenericDSPProcess*>{process});
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.findChildren<TOnePeqFr*>().empty());
  rows.rows.clear();
}

}  // namespace
}  // namespace lumira
