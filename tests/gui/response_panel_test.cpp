// The frequency-response panel on Qt, offscreen: the response chart drawn
// with its logarithmic frequency labels and a microphone's curve, the rows
// made and released as the builders ask, the read-out over the chart, the
// floating response window, and an ornament's frame on its venue tab.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <qcustomplot.h>

#include <set>

#include "dialogs/measure_forms/floating_panel_window.h"
#include "dialogs/measure_forms/mic_response_frame.h"
#include "dialogs/measure_forms/mic_row_frame.h"
#include "dialogs/measure_forms/response_chart.h"
#include "editors/kit/rows_in_sight.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "measure/mic_row_presenter.h"
#include "measure/microphones.h"
#include "measure/response_panel_presenter.h"
#include "measure_world.h"
#include "platform/floating_windows.h"

namespace lumira::test {
namespace {

[[maybe_unused]] const bool kOffscreen = qputenv("QT_QPA_PLATFORM", "offscreen");

class ResponsePanelTest : public MeasureTest {
protected:
  ResponsePanelTest() {
    frame = new TMicResponseFr(panel, mics, overlays, {}, &home);
    rowLists.micPanel = frame;
    rowLists.overlayPanel = frame;
    homeLayout->addWidget(frame);
    frame->ResponseChart().Mirror(view.Chart());
    tabs.addTab(new QWidget, "Other");
    tabs.addTab(tabPage, "Frequency Response");
    window.SetPanel(*frame, {&home, &frame->ExpandPath(), &tabs, tabPage});
    QObject::connect(&frame->ExpandPath(), &QToolButton::clicked, &window, [this] { window.Undock(); });
    home.resize(1400, 300);
  }
  ~ResponsePanelTest() override {
    project->FreeClass();
    delete frame;
  }

  bool TabShown() const { return tabs.isTabVisible(tabs.indexOf(tabPage)); }

  QCustomPlot& Plot() { return *frame->ResponseChart().findChild<QCustomPlot*>(); }
  template <class W>
  W* Child(const char* name) { return frame->findChild<W*>(name); }

  QWidget home;
  QVBoxLayout* homeLayout = new QVBoxLayout(&home);
  TResponsePanelPresenter panel{mics};
  TFloatingWindows registry;
  QTabWidget tabs;
  QWidget* tabPage = new QWidget;  // owned by the tabs
  TFloatingPanelWindow window{"FreqMeasForm", "Frequency Meassurements", {1124, 250}, {800, 250}, registry};
  TMicResponseFr* frame = nullptr;
};

TEST_F(ResponsePanelTest, TheChartDrawsAMicrophonesCurveOverItsLogarithmicFrequencyLabels) {
  TCabinet* sub = DemoSub({0, -1.2f, 0});
  TMicPoint* mic = Mic({SourceOf(*sub).X + 2, -1.2f, 0});
  ASSERT_TRUE(PumpUntil([&] { return Received(*mic); }));
  TResponseChart& chart = frame->ResponseChart();
  ASSERT_NE(mic->MagSerie, nullptr);
  ASSERT_NE(mic->PhaseSerie, nullptr);
  EXPECT_EQ(static_cast<std::size_t>(mic->MagSerie->Count()), Curve(*mic, TCurveKind::Magnitude).Points.size());
  EXPECT_EQ(chart.LeftAxis().Maximum() - chart.LeftAxis().Minimum(), 80);

  const QImage picture = ResponseChartPicture(chart, QSize(1200, 500));
  ASSERT_EQ(picture.size(), QSize(1200, 500));
  EXPECT_TRUE(chart.BottomAxis().Logarithmic());
  // The labels the axis has room for at the picture's size.
  chart.resize(1200, 500);
  chart.Replot();
  const QVector<double> ticks = Plot().xAxis->tickVector();
  const QVector<QString> texts = Plot().xAxis->tickVectorLabels();
  const auto textAt = [&](double value) { return texts.value(ticks.indexOf(value), "(no tick)"); };
  EXPECT_EQ(textAt(20), "20");
  EXPECT_EQ(textAt(1000), "1k");
  EXPECT_EQ(textAt(20000), "20k");
  EXPECT_EQ(textAt(500), "");
  EXPECT_EQ(Plot().xAxis->label(), "Frequency");
  EXPECT_EQ(Plot().yAxis->label(), "dB");
  EXPECT_EQ(Plot().yAxis2->label(), "Phase");
  // Light label pixels under the plot at 1 kHz, the curve's colour at 60 Hz.
  const QPointF at1k(chart.BottomAxis().PixelOf(1000), Plot().axisRect()->bottom() + 10);
  int light = 0;
  for (int dx = -12; dx <= 12; ++dx) {
    for (int dy = 0; dy < 14; ++dy) light += qGray(picture.pixel(int(at1k.x()) + dx, int(at1k.y()) + dy)) > 150;
  }
  EXPECT_GT(light, 5);
  const TCurvePoint& p60 = Curve(*mic, TCurveKind::Magnitude).Points[6];
  const QPoint on(int(chart.BottomAxis().PixelOf(p60.X)), int(chart.LeftAxis().PixelOf(p60.Y)));
  int coloured = 0;
  for (int dx = -2; dx <= 2; ++dx) {
    for (int dy = -2; dy <= 2; ++dy) coloured += picture.pixel(on.x() + dx, on.y() + dy) == (mic->Color | 0xFF000000u);
  }
  EXPECT_GT(coloured, 0);
}

TEST_F(ResponsePanelTest, RowsComeAndGoWithTheirMicrophonesAndOverlays) {
  TMicPoint* a = Mic({1, -2, 0});
  Mic({2, -2, 0});
  overlays.AddOverlay(std::vector<double>(10, 1.0), {}, 0xFF0000FFu, false, "Kept", true, false);
  const auto rows = frame->MicScrollBox().findChildren<TSingleMicFr*>();
  ASSERT_EQ(rows.size(), 2);
  TSingleMicFr* first = rows.front();
  EXPECT_EQ(first->objectName().toStdString(), mics.Row(*a)->FrameName);
  EXPECT_EQ(first->findChild<QLineEdit*>("MicYBox")->text(), "2.000");
  EXPECT_EQ(first->findChild<QLabel*>("NMicLabel")->text(), "1");
  EXPECT_EQ(frame->OverlayScrollBox().findChild<QLineEdit*>("NameEdit")->text(), "Kept");
  // The header box ticks every row's box.
  Child<QCheckBox>("SelCheckBox")->click();
  for (TSingleMicFr* row : rows) EXPECT_TRUE(row->findChild<QCheckBox*>("SelCheckBox")->isChecked());
  // Typing a height in a row moves the microphone.
  QLineEdit* height = first->findChild<QLineEdit*>("MicYBox");
  test::TypeIn(*height, "3");
  EXPECT_FLOAT_EQ(a->Position().Y, -3);
  mics.RemoveMic(a);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const auto left = frame->MicScrollBox().findChildren<TSingleMicFr*>();
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left.front()->findChild<QLabel*>("NMicLabel")->text(), "1");
}

// A list of thousands of microphones makes widgets only for the rows in
// sight; the others are built as they scroll into it, and let go of as
// they leave it.
TEST_F(ResponsePanelTest, ThousandsOfMicrophonesMakeRowsOnlyForThoseInSight) {
  home.show();
  std::vector<TNewMic> specs(3000);
  for (std::size_t i = 0; i < specs.size(); ++i) specs[i].Position = {static_cast<float>(i % 50), -2, 1};
  mics.CreateMeasurePoints(specs);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const auto numbers = [&] {
    std::set<int> shown;
    for (const TSingleMicFr* row : frame->MicScrollBox().findChildren<TSingleMicFr*>()) {
      shown.insert(row->findChild<QLabel*>("NMicLabel")->text().toInt());
    }
    return shown;
  };
  std::set<int> shown = numbers();
  EXPECT_LT(shown.size(), 200u);
  EXPECT_TRUE(shown.contains(3000));  // the list shows the last
  EXPECT_FALSE(shown.contains(1));

  frame->MicScrollBox().verticalScrollBar()->setValue(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  shown = numbers();
  EXPECT_LT(shown.size(), 200u);
  EXPECT_TRUE(shown.contains(1));
  EXPECT_FALSE(shown.contains(3000));
  // The first row stands at the top, showing its microphone.
  const std::string firstName = mics.Row(*project->Mics.front())->FrameName;
  auto* first = frame->MicScrollBox().findChild<TSingleMicFr*>(QString::fromStdString(firstName));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->y(), 0);
  EXPECT_EQ(first->findChild<QLineEdit*>("MicXBox")->text(), "0.000");

  // A microphone removed out of sight leaves the rows in sight as they were.
  mics.RemoveMic(project->Mics.back().get());
  QCoreApplication::processEvents();
  EXPECT_EQ(numbers(), shown);
}

TEST_F(ResponsePanelTest, TheReadoutFollowsTheMouseOverThePlotAndEmptiesOverTheMargins) {
  TResponseChart& chart = frame->ResponseChart();
  chart.resize(800, 300);
  chart.Replot();
  auto* label = chart.findChild<QLabel*>("CoordLabel");
  const QPointF inside(chart.BottomAxis().PixelOf(1000), chart.LeftAxis().PixelOf(80));
  Q_EMIT chart.MouseMove(inside, Qt::NoButton, Qt::NoModifier);
  EXPECT_TRUE(label->text().endsWith(" Hz  |  80.0 dB")) << label->text().toStdString();
  EXPECT_NEAR(label->text().section(' ', 0, 0).toDouble(), 1000, 3);
  Q_EMIT chart.MouseMove(QPointF(1, 1), Qt::NoButton, Qt::NoModifier);
  EXPECT_TRUE(label->text().isEmpty());
}

TEST_F(ResponsePanelTest, TheFloatingWindowTakesThePanelAndGivesItBackWhenClosed) {
  home.show();
  frame->ExpandPath().click();
  EXPECT_EQ(frame->window(), &window);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Frequency Meassurements");
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(TabShown());
  EXPECT_TRUE(frame->ExpandPath().isHidden());
  {
    // A modal dialog makes it a normal window meanwhile.
    const TModalScope modal(registry);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  window.close();
  EXPECT_EQ(frame->parentWidget(), &home);
  EXPECT_TRUE(TabShown());
  EXPECT_EQ(tabs.currentWidget(), tabPage);
  EXPECT_FALSE(frame->ExpandPath().isHidden());
  // Closing it with no panel in it: the tab is shown and activated.
  tabs.setCurrentIndex(0);
  window.FormClose();
  EXPECT_EQ(tabs.currentWidget(), tabPage);
  EXPECT_EQ(frame->parentWidget(), &home);
}

}  // namespace
}  // namespace lumira::test
