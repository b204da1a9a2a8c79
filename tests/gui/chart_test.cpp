/*
 * Tests for the TChart widget, which draws through a QCustomPlot child and is exercised offscreen.
 * The fixture builds a chart with a logarithmic frequency axis and a decibel axis. Each test adds
 * series, calls Replot so that pixel mappings are laid out, and then checks one of several things:
 * axis value–pixel round trips, tick labels, pixel colours of rendered pictures, hit testing,
 * mouse-driven zoom and pan, axis fitting, or partial rendering. Several checks look inside the
 * plot itself (ticks, graph data, layers) through findChild.
 */
#include "charts/chart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <qcustomplot.h>

#include "charts/frequency_axis.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"

namespace lumira {
namespace {

// Charts draw without a display; the application is made after this.
[[maybe_unused]] const bool kOffscreen = qputenv("QT_QPA_PLATFORM", "offscreen");

// Colours carry alpha in the top byte, as the red, green and blue literals below show; kBack is
// what an untouched plot pixel reads as, QColor(0x20, 0x20, 0x20).
constexpr TAlphaColor kPanel = 0xFF000000;
constexpr TAlphaColor kBack = 0xFF202020;

// A response chart: frequency 20 Hz .. 20 kHz on a logarithmic axis with
// the fixed labels, level -18 .. 18 dB in steps of 6.
class ChartTest : public ::testing::Test {
protected:
  // Every test starts from a fresh 800 x 400 chart. The bottom range spans three decades, so on
  // the logarithmic axis each decade gets a third of the width.
  ChartTest() {
    chart.resize(800, 400);
    chart.SetPanelColor(kPanel);
    chart.SetBackColor(kBack);
    chart.BottomAxis().SetLogarithmic(true);
    chart.BottomAxis().SetRange(20, 20000);
    chart.BottomAxis().SetCustomLabels(FrequencyAxisLabels());
    chart.BottomAxis().SetMinorTicks(false);
    chart.LeftAxis().SetRange(-18, 18);
    chart.LeftAxis().SetIncrement(6);
    chart.LeftAxis().SetLabelFormat("0");
  }

  // The axis rect is in plot widget coordinates, the same ones PixelOf returns, so the two can be
  // compared directly.
  QRect PlotArea() { return plot().axisRect()->rect(); }
  // The result is dereferenced unchecked, so every test relies on the chart owning a QCustomPlot
  // child.
  QCustomPlot& plot() { return *chart.findChild<QCustomPlot*>(); }
  // toPoint rounds to the nearest whole pixel, which is why checks near edges use offsets of
  // several pixels.
  QColor PixelAt(const QImage& image, QPointF p) { return image.pixelColor(p.toPoint()); }
  // One red square at (500 Hz, -6), the chart laid out.
  TChartSeries& RedPoint() {
    // The series is owned by the chart; callers keep the returned reference, and the Replot makes
    // its PixelOf usable at once.
    TChartSeries& point = chart.AddSeries(TSeriesKind::skPoint);
    point.SetColor(0xFFFF0000);
    point.SetMarker(TMarkerStyle::msRectangle, 6);
    point.Add(500, -6);
    chart.Replot();
    return point;
  }

  // Events go straight to the plot widget, so the positions are plot pixels, the same as PixelOf.
  void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    test::SendMouse(plot(), type, at, button, buttons);
  }
  // A full gesture: press, a move with the button held halfway, a move to the end, then a release
  // that holds no button. The chart sees a drag only when all four arrive.
  void Drag(QPointF from, QPointF to, Qt::MouseButton button) {
    Send(QEvent::MouseButtonPress, from, button, button);
    Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    Send(QEvent::MouseMove, to, Qt::NoButton, button);
    Send(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
  }

  TChart chart;
};

TEST_F(ChartTest, LogarithmicAxisWithCustomLabelsMapsPixelsBackToValues) {
  TChartSeries& points = chart.AddSeries(TSeriesKind::skPoint);
  points.SetColor(0xFFFFFFFF);
  points.SetMarker(TMarkerStyle::msCircle, 5);
  points.Add(1000, 6);
  chart.Replot();

  const QPointF at = points.PixelOf(0);
  EXPECT_NEAR(chart.BottomAxis().ValueAt(at.x()), 1000, 1e-6);
  EXPECT_NEAR(chart.LeftAxis().ValueAt(at.y()), 6, 1e-9);
  // Decades take equal room; the range fills the plot area.
  const TChartAxis& bottom = chart.BottomAxis();
  // 20 to 200 and 2000 to 20000 are each one decade, so on a logarithmic axis their pixel spans
  // must match.
  EXPECT_NEAR(bottom.PixelOf(200) - bottom.PixelOf(20), bottom.PixelOf(20000) - bottom.PixelOf(2000), 1e-6);
  EXPECT_NEAR(bottom.PixelOf(20), PlotArea().left(), 1.0);
  EXPECT_NEAR(bottom.PixelOf(20000), PlotArea().right(), 1.0);

  // The custom items are the ticks; some carry no text.
  const QVector<double> ticks = plot().xAxis->tickVector();
  const QVector<QString> texts = plot().xAxis->tickVectorLabels();
  ASSERT_EQ(ticks.size(), texts.size());
  // indexOf gives -1 for a value that is not a tick, and QVector::value(-1, ...) then returns "(no
  // tick)". This keeps a missing tick apart from a tick whose label is empty.
  const auto textAt = [&](double value) { return texts.value(ticks.indexOf(value), "(no tick)"); };
  EXPECT_EQ(textAt(1000), "1k");
  EXPECT_EQ(textAt(15000), "15k");
  // 50 Hz is a tick among the custom labels but carries an empty text.
  EXPECT_EQ(textAt(50), "");
  EXPECT_EQ(textAt(100), "100");
  EXPECT_EQ(plot().yAxis->tickVectorLabels(), (QVector<QString>{"-18", "-12", "-6", "0", "6", "12", "18"}));

  const QImage image = chart.RenderImage(chart.size(), kPanel);
  ASSERT_EQ(image.size(), QSize(800, 400));
  EXPECT_EQ(PixelAt(image, at), QColor(Qt::white));
  // 40 pixels right and down from a 5-pixel circle lands on empty plot, which shows the back
  // colour.
  EXPECT_EQ(PixelAt(image, at + QPointF(40, 40)), QColor(0x20, 0x20, 0x20));
}

TEST_F(ChartTest, HitTestFindsTheNearestPointOfAnActiveSeries) {
  TChartSeries& handles = chart.AddSeries(TSeriesKind::skPoint);
  handles.SetMarker(TMarkerStyle::msLeftTriangle, 5);
  handles.Add(100, 0);
  handles.Add(1000, 6);
  handles.Add(1100, 6);
  chart.Replot();
  const QPointF second = handles.PixelOf(1);
  // A small miss still finds point 1; point 2 at 1100 Hz lies near it on screen, but point 1 is
  // nearer.
  EXPECT_EQ(handles.HitTest(second + QPointF(-2, 3)), 1);
  EXPECT_EQ(handles.HitTest(handles.PixelOf(0)), 0);
  // 30 pixels below is outside the default search distance; the second argument widens that
  // distance to 40, so point 1 is found again.
  EXPECT_EQ(handles.HitTest(second + QPointF(0, 30)), -1);
  EXPECT_EQ(handles.HitTest(second + QPointF(0, 30), 40), 1);

  handles.SetActive(false);
  // An inactive series answers -1 even for a pixel exactly on its point.
  EXPECT_EQ(handles.HitTest(second), -1);
  EXPECT_FALSE(handles.Active());
}

// A chart nobody sees (a panel on a tab not shown) is redrawn at every
// change of its series: drawn without them, thousands of curves cost it
// nothing. Its pictures show them, and so does the chart once it shows.
TEST_F(ChartTest, AHiddenChartDrawsItsSeriesOnlyInPicturesUntilItShows) {
  TChartSeries& point = RedPoint();
  const QPointF at = point.PixelOf(0);
  // Reads the plot's own pixmap, which shows what the widget itself would draw, unlike
  // RenderImage.
  const auto drawn = [&] { return PixelAt(plot().toPixmap(800, 400).toImage(), at) == QColor(Qt::red); };
  EXPECT_FALSE(drawn());
  // RenderImage includes the series while the chart is hidden, and the next line shows it does not
  // leave them in the plot's own drawing.
  EXPECT_EQ(PixelAt(chart.RenderImage(chart.size(), kPanel), at), QColor(Qt::red));
  EXPECT_FALSE(drawn());
  chart.show();
  EXPECT_TRUE(drawn());
  chart.hide();
  EXPECT_FALSE(drawn());
}

TEST_F(ChartTest, AnInactiveSeriesIsNotDrawn) {
  TChartSeries& point = RedPoint();
  const QPointF at = point.PixelOf(0);
  EXPECT_EQ(PixelAt(chart.RenderImage(chart.size(), kPanel), at), QColor(Qt::red));
  point.SetActive(false);
  // Once inactive, the point's pixel shows only the back colour.
  EXPECT_EQ(PixelAt(chart.RenderImage(chart.size(), kPanel), at), QColor(0x20, 0x20, 0x20));
}

// A project's thousands of microphones bring two curves each: the plot,
// which searches its whole lists at each object of its own added or removed,
// holds none per series, so that they come and go in time proportional to
// their number. They are drawn in the order added, later ones on top, also
// once others went from before, between or after them.
TEST_F(ChartTest, SeriesAreNoObjectsOfThePlotAndDrawInTheOrderAdded) {
  // Counts of plottables, of objects on the "series" and "marks" layers, and of the plot's
  // children. Equal counts before and after adding series show the series added no objects to the
  // plot.
  const auto plotObjects = [&] {
    return std::array{plot().plottableCount(), int(plot().layer("series")->children().size()),
                      int(plot().layer("marks")->children().size()), int(plot().children().size())};
  };
  const auto none = plotObjects();
  const TAlphaColor colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  std::vector<TChartSeries*> lines;
  // Colours cycle red, green, blue, so indices 2, 5 and 8 are blue. All nine lines lie at 3 dB on
  // top of each other, so the sampled pixel shows whichever was added last.
  for (int i = 0; i < 9; ++i) {
    TChartSeries& line = chart.AddSeries(TSeriesKind::skLine);
    line.SetColor(colors[i % 3]);
    line.SetPenWidth(5);
    line.Add(20, 3);
    line.Add(20000, 3);
    lines.push_back(&line);
  }
  EXPECT_EQ(plotObjects(), none);
  chart.Replot();
  const QPointF at(chart.BottomAxis().PixelOf(1000), chart.LeftAxis().PixelOf(3));
  const auto drawn = [&] { return PixelAt(chart.RenderImage(chart.size(), kPanel), at); };
  EXPECT_EQ(drawn(), QColor(Qt::blue));
  // What remains is 1, 3, 4, 6, 7; the topmost is 7, which is green because 7 % 3 is 1.
  for (const int gone : {8, 0, 5, 2}) chart.RemoveSeries(*lines[gone]);  // the blue ones and the first
  EXPECT_EQ(drawn(), QColor(Qt::green));
  // Removing 7 leaves 6 on top, and 6 % 3 is 0, which is red.
  chart.RemoveSeries(*lines[7]);
  EXPECT_EQ(drawn(), QColor(Qt::red));
  // An empty new line adds a series but no plot objects. The count is 5, from 1, 3, 4 and 6 plus
  // this one, and the order of the survivors is kept.
  chart.AddSeries(TSeriesKind::skLine);
  EXPECT_EQ(plotObjects(), none);
  EXPECT_EQ(chart.SeriesCount(), 5);
  EXPECT_EQ(&chart.Series(0), lines[1]);
  EXPECT_EQ(&chart.Series(3), lines[6]);
  chart.ClearSeries();
  EXPECT_EQ(drawn(), QColor(0x20, 0x20, 0x20));
}

TEST_F(ChartTest, AreaFillsToTheZeroLineWithItsTransparency) {
  chart.SetBackColor(0xFF000000);
  TChartSeries& area = chart.AddSeries(TSeriesKind::skArea);
  area.SetColor(0xFFFFFFFF);
  // Transparency 60 leaves 40 % opacity, and 0.4 x 255 is 102, the value expected inside the fill.
  area.SetTransparency(60);
  area.SetPenWidth(0);
  for (const double f : {20.0, 20000.0}) area.Add(f, 12);
  chart.Replot();
  const QImage image = chart.RenderImage(chart.size(), kPanel);
  const double x = chart.BottomAxis().PixelOf(1000);
  const QColor inside = PixelAt(image, {x, chart.LeftAxis().PixelOf(6)});
  EXPECT_NEAR(inside.red(), 102, 2);  // 40 % of white over black
  // The fill runs from 12 dB down to 0 dB only, so -6 dB stays black.
  EXPECT_EQ(PixelAt(image, {x, chart.LeftAxis().PixelOf(-6)}), QColor(Qt::black));
}

TEST_F(ChartTest, BarsTakeTheirOwnColoursAndFillTheirStep) {
  chart.BottomAxis().SetLogarithmic(false);
  chart.BottomAxis().ClearCustomLabels();
  chart.BottomAxis().SetRange(0, 9);
  chart.LeftAxis().SetRange(0, 10);
  TChartSeries& bars = chart.AddSeries(TSeriesKind::skBar);
  const TAlphaColor colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  // The bars stand at x 7.5, 4.5 and 1.5, each 8 high, each with its own colour and a text of "6",
  // "3" and "0". With 3 units between centres, each bar is sampled halfway up.
  for (int i = 0; i < 3; ++i) bars.Add({7.5 - 3 * i, 8.0, colors[i], std::to_string(6 - 3 * i)});
  chart.Replot();
  const QImage image = chart.RenderImage(chart.size(), kPanel);
  const double y = chart.LeftAxis().PixelOf(4);
  EXPECT_EQ(PixelAt(image, {chart.BottomAxis().PixelOf(7.5), y}), QColor(Qt::red));
  EXPECT_EQ(PixelAt(image, {chart.BottomAxis().PixelOf(4.5), y}), QColor(Qt::green));
  EXPECT_EQ(PixelAt(image, {chart.BottomAxis().PixelOf(1.2), y}), QColor(Qt::blue));  // bar 0 .. 3
}

TEST_F(ChartTest, MarksShowTheTitleAboveOrBelowThePoint) {
  TChartSeries& centre = chart.AddSeries(TSeriesKind::skPoint);
  centre.SetTitle("6");
  centre.SetColor(0xFFFFFF00);
  centre.SetMarker(TMarkerStyle::msCircle, 2);
  centre.Add(1000, 0);
  chart.Replot();
  const QPointF at = centre.PixelOf(0);
  // Counts pixels with almost no blue in a 30-pixel-wide band around the point. The back colour
  // has blue 0x20, so it does not count; the bands start clear of the 2-pixel marker.
  const auto markPixels = [&](double top, double bottom) {
    const QImage image = chart.RenderImage(chart.size(), kPanel);
    int count = 0;
    for (int y = int(top); y < int(bottom); ++y)
      for (int x = int(at.x()) - 15; x < int(at.x()) + 15; ++x) count += image.pixelColor(x, y).blue() < 0x10;
    return count;
  };
  EXPECT_EQ(markPixels(at.y() - 40, at.y() - 12), 0);
  // An offset of 12 puts the title above the point; the -30 offset below puts it underneath.
  centre.SetMarks({true, true, 12, 1, std::nullopt});
  EXPECT_GT(markPixels(at.y() - 40, at.y() - 12), 0);
  EXPECT_EQ(markPixels(at.y() + 4, at.y() + 40), 0);
  centre.SetMarks({true, true, -30, 1, std::nullopt});
  EXPECT_GT(markPixels(at.y() + 4, at.y() + 30), 0);
  centre.SetActive(false);
  // Deactivating the series removes its mark too.
  EXPECT_EQ(markPixels(at.y() + 4, at.y() + 30), 0);
}

TEST_F(ChartTest, AxisOffsetsKeepPixelsFreeAtTheEnds) {
  // The first offset frees pixels at the minimum (bottom) end and the second at the maximum (top)
  // end; the value range itself stays -18 .. 18.
  chart.LeftAxis().SetOffsets(20, 30);
  chart.Replot();
  const QRect area = PlotArea();
  EXPECT_NEAR(chart.LeftAxis().PixelOf(18), area.top() + 30, 1.0);
  EXPECT_NEAR(chart.LeftAxis().PixelOf(-18), area.bottom() - 20, 1.0);
  EXPECT_EQ(chart.LeftAxis().Minimum(), -18);
  EXPECT_EQ(chart.LeftAxis().Maximum(), 18);
  // Drawing at another size lays the offsets out there, then comes back.
  const QImage big = chart.RenderImage(QSize(1200, 500), kPanel);
  EXPECT_EQ(big.size(), QSize(1200, 500));
  // After rendering at 1200 x 500, the mapping is back to the chart's own size.
  EXPECT_NEAR(chart.LeftAxis().PixelOf(18), area.top() + 30, 1.0);
  chart.LeftAxis().SetOffsets(0, 0);
  EXPECT_NEAR(chart.LeftAxis().PixelOf(18), area.top(), 1.0);
}

// A fixed increment is the smallest step: the labels never crowd, and one
// replot at a new size lays them out for it.
TEST_F(ChartTest, AFixedIncrementWidensOnAShortAxisAtTheFirstReplot) {
  // The smallest pixel distance between adjacent left-axis ticks.
  const auto smallestGap = [this] {
    const QVector<double> ticks = plot().yAxis->tickVector();
    double gap = 1e9;
    for (int i = 1; i < ticks.size(); ++i) {
      gap = std::min(gap, std::fabs(chart.LeftAxis().PixelOf(ticks[i]) - chart.LeftAxis().PixelOf(ticks[i - 1])));
    }
    return gap;
  };
  chart.LeftAxis().SetRange(30, 110);
  chart.Replot();
  // From 30 to 108 in steps of 6 there are 14 ticks: (108 - 30) / 6 + 1.
  EXPECT_EQ(plot().yAxis->tickVector().size(), 14);  // every 6 dB: room enough
  chart.resize(800, 120);
  chart.Replot();
  EXPECT_GE(smallestGap(), 16);  // a label is some 13 pixels high
  // The widened step is still a whole multiple of the fixed increment.
  EXPECT_EQ(std::fmod(plot().yAxis->tickVector()[1] - plot().yAxis->tickVector()[0], 6.0), 0.0);
  chart.resize(800, 400);
  chart.Replot();
  // Back at full height, one replot returns to steps of 6.
  EXPECT_EQ(plot().yAxis->tickVector().size(), 14);
}

// A delay's phase, wrapped into -180 .. 180 degrees: no segment of the
// line joins the two sides of a wrap, and the line is whole between wraps.
TEST_F(ChartTest, APhaseLineIsBrokenAtEachWrapAndOnlyThere) {
  // A fast line on the right axis; SetBreakAbove(180) breaks the line where two neighbours differ
  // by more than 180.
  TChartSeries& phase = chart.AddSeries(TSeriesKind::skFastLine, TValueAxis::vaRight);
  phase.SetBreakAbove(180);
  int wraps = 0;
  for (int i = 0; i < 60; ++i) {
    // Frequencies grow by 12 % per point from 20 Hz. std::remainder wraps -37 degrees per step
    // into -180 .. 180, so the phase jumps by nearly 360 at each wrap.
    phase.Add(20 * std::pow(1.12, i), std::remainder(-37.0 * i, 360.0));
    if (i > 0 && std::fabs(phase.Point(i).Y - phase.Point(i - 1).Y) > 180) ++wraps;
  }
  ASSERT_GT(wraps, 3);
  chart.RenderImage(chart.size(), kPanel);  // the plot's graph keeps the line it drew last
  const auto& data = *plot().graph(0)->data();
  // The plot's data has one NaN point added per wrap, which QCustomPlot draws as a gap.
  ASSERT_EQ(data.size(), 60 + wraps);
  int gaps = 0;
  for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
    if (std::isnan(it->value)) {
      ++gaps;
    } else if (it != data.constBegin() && !std::isnan((it - 1)->value)) {
      // Between neighbours that are both drawn, the step never exceeds 180, so no segment crosses
      // a wrap.
      EXPECT_LE(std::fabs(it->value - (it - 1)->value), 180) << "at " << it->key << " Hz";
    }
  }
  EXPECT_EQ(gaps, wraps);
}

TEST_F(ChartTest, RightButtonZoomsAndUndoesTheZoom) {
  chart.Replot();
  int zoomed = 0;
  int undone = 0;
  QObject::connect(&chart, &TChart::ZoomedIn, [&] { ++zoomed; });
  QObject::connect(&chart, &TChart::ZoomUndone, [&] { ++undone; });
  const QPointF from(chart.BottomAxis().PixelOf(100), chart.LeftAxis().PixelOf(12));
  const QPointF to(chart.BottomAxis().PixelOf(1000), chart.LeftAxis().PixelOf(0));
  // Dragging right and down from (100 Hz, 12 dB) to (1000 Hz, 0 dB) zooms to that box. The
  // tolerances allow for rounding to whole pixels, which is coarser in hertz at the high end of a
  // log axis.
  Drag(from, to, Qt::RightButton);
  EXPECT_EQ(zoomed, 1);
  EXPECT_NEAR(chart.BottomAxis().Minimum(), 100, 1);
  EXPECT_NEAR(chart.BottomAxis().Maximum(), 1000, 5);
  EXPECT_NEAR(chart.LeftAxis().Minimum(), 0, 0.2);
  EXPECT_NEAR(chart.LeftAxis().Maximum(), 12, 0.2);
  Drag(from, from + QPointF(5, 5), Qt::RightButton);  // too short: nothing
  // Dragging back up and to the left undoes the zoom instead: the full ranges return, and zoomed
  // is not raised again.
  Drag(to, from, Qt::RightButton);
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(chart.BottomAxis().Minimum(), 20);
  EXPECT_EQ(chart.LeftAxis().Maximum(), 18);
  EXPECT_EQ(zoomed, 1);
}

TEST_F(ChartTest, PanningWithTheLeftButtonScrollsTheAllowedAxes) {
  // Only vertical panning is allowed, so the drag's 50-pixel horizontal part must leave the bottom
  // axis alone.
  chart.SetPanning(TPanning::pnVertical);
  chart.Replot();
  int scrolled = 0;
  QObject::connect(&chart, &TChart::Scrolled, [&] { ++scrolled; });
  const QPointF from = PlotArea().center();
  Drag(from, from + QPointF(50, 40), Qt::LeftButton);
  // The Scrolled signal is awaited by pumping events, so the test also passes if it arrives later
  // than the drag.
  ASSERT_TRUE(test::PumpUntil([&] { return scrolled > 0; }));
  EXPECT_EQ(chart.BottomAxis().Minimum(), 20);  // not horizontally
  EXPECT_GT(chart.LeftAxis().Minimum(), -18);
  // Panning shifts the range but keeps its 36 dB span.
  EXPECT_NEAR(chart.LeftAxis().Maximum() - chart.LeftAxis().Minimum(), 36, 1e-9);
}

TEST_F(ChartTest, MouseEventsComeOutInChartPixels) {
  QPointF down;
  Qt::MouseButtons held;
  bool left = false;
  QObject::connect(&chart, &TChart::MouseDown,
                   [&](QPointF p, Qt::MouseButton, Qt::MouseButtons b, Qt::KeyboardModifiers) { down = p, held = b; });
  QObject::connect(&chart, &TChart::MouseLeave, [&] { left = true; });
  Send(QEvent::MouseButtonPress, {120, 80}, Qt::LeftButton, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, {120, 80}, Qt::LeftButton, Qt::NoButton);
  // Positions come out unchanged from what was sent to the plot, that is, in plot pixels.
  EXPECT_EQ(down, QPointF(120, 80));
  EXPECT_EQ(held, Qt::MouseButtons(Qt::LeftButton));
  QEvent leave(QEvent::Leave);
  // A Leave event sent to the plot is turned into the chart's MouseLeave.
  QApplication::sendEvent(&plot(), &leave);
  EXPECT_TRUE(left);
}

TEST_F(ChartTest, FittingAnAxisToItsSeries) {
  TChartSeries& magnitude = chart.AddSeries(TSeriesKind::skFastLine);
  TChartSeries& phase = chart.AddSeries(TSeriesKind::skFastLine, TValueAxis::vaRight);
  for (const double f : {20.0, 200.0, 2000.0}) {
    // Magnitudes are -39, -30 and 60 for 20, 200 and 2000 Hz; every phase is 170.
    magnitude.Add(f, f / 20 - 40);
    phase.Add(f, 170);
  }
  chart.FitToData(TAxisPlace::apLeft);
  // Fitting uses the exact extremes, with no rounding to ticks.
  EXPECT_EQ(chart.LeftAxis().Minimum(), -39);
  EXPECT_EQ(chart.LeftAxis().Maximum(), 60);
  chart.FitToData(TAxisPlace::apRight);  // equal values are widened
  // All values equal 170, so the range is widened by 1 each way.
  EXPECT_EQ(chart.RightAxis().Minimum(), 169);
  EXPECT_EQ(chart.RightAxis().Maximum(), 171);
  magnitude.SetActive(false);
  // Only the active phase series is used, and its frequencies still span 20 .. 2000.
  chart.FitToData(TAxisPlace::apBottom);
  EXPECT_EQ(chart.BottomAxis().Minimum(), 20);
  EXPECT_EQ(chart.BottomAxis().Maximum(), 2000);
}

TEST_F(ChartTest, ARectangleOfTheChartIsThatPartOfItsPicture) {
  TChartSeries& line = chart.AddSeries(TSeriesKind::skLine);
  line.SetColor(0xFF00FFFF);
  line.SetPenWidth(3);
  line.Add(20, 3);
  line.Add(20000, 3);
  chart.Replot();
  const QRect part(100, 50, 300, 200);
  const QImage whole = chart.RenderImage(chart.size(), kPanel);
  const QImage rect = chart.RenderRect(part, kPanel);
  ASSERT_EQ(rect.size(), part.size());
  // RenderRect gives exactly the crop of the full picture, pixel for pixel.
  EXPECT_EQ(rect, whole.copy(part));
  const double y = chart.LeftAxis().PixelOf(3);
  // Column 100 of the crop is chart x 200, and the row is the 3 dB line shifted by the crop's top;
  // the 3-pixel pen makes it cyan there.
  EXPECT_EQ(rect.pixelColor(100, int(std::lround(y)) - part.top()), QColor(Qt::cyan));
}

}  // namespace
}  // namespace lumira
