// Microphones, overlays and an ornament in the main window, on the demo
// library: the commands with their hints, the frequency-response panel in
// its tab with a response drawn and its axis labels whole at the window's
// smallest size, the ornament's tab among the venue tabs, the venue tab
// strip with a few tabs and with thousands, and (with
// LUMIRA_SCREENSHOT_DIR set) pictures of the window.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "demo_library.h"
#include "dialogs/measure_forms/floating_panel_window.h"
#include "dialogs/measure_forms/mic_response_frame.h"
#include "dialogs/measure_forms/response_chart.h"
#include "dialogs/options_form.h"
#include "dialogs/venue_pages/ornament_fr.h"
#include "dialogs/venue_pages/venue_tab_control.h"
#include "editors/kit/popup_combo_box.h"
#include "editors/kit/tab_strip.h"
#include "dsp/dsp_space.h"
#include "engine/mic_point.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/screenshots.h"
#include "qtplatform/qt_ui_queue.h"
#include "settings/ini_file.h"
#include "views/camera_navigation.h"
#include "viewport/viewport3d.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_report.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/viewport_input.h"
#include "measure/microphones.h"
#include "measure/response_view.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/source_point.h"
#include "engine/physical_space.h"
#include "platform/service_registry.h"
#include "viewport_tools/placement_tools.h"
#include "preferences/options_presenter.h"
#include "report/chart_pictures/chart_picture.h"
#include "venue/ornaments.h"
#include "venue/venue_tabs.h"
#include "zones/zones.h"

namespace lumira {
namespace {

class VenueWindowTest : public test::MainFormTest {
protected:
  // The window on the demo library.
  std::unique_ptr<TMainForm> DemoForm() {
    auto form = StartedForm();
    EXPECT_TRUE(demo::WriteDemoLibrary(form->Folders().AppDataPath));
    form->ReadLibraryFiles();
    return form;
  }
};

// The interface queue and message pump of Qt, through which the
// microphones' results come.
struct TQtQueues {
  TQtUiQueue queue;
  TScopedService<TUiQueue> queueScope{UiQueueSlot(), queue};
  TScopedService<TMessagePump> pumpScope{MessagePumpSlot(), queue};
};

// A demo subwoofer at the origin and a microphone `metres` before it on
// its axis.
TMicPoint* MicBeforeADemoSub(TMainForm& form, float metres) {
  TAcousticProject& project = form.AcousticProject();
  project.PhysicalSpace().SetAirLoss(false);
  auto sub = form.Library().Lookup().GetCabModelByName("LD-S18", "");
  if (sub == nullptr) return nullptr;
  TCabinet* cabinet = project.AddCabinet(sub, {0, -1.2f, 0}, {0, 0, 0}, false, sub->DefaultPlacement, 0, true);
  const TSourcePoint& s = *cabinet->SourcePoints.front();
  const double px = project.PhysicalSpace().PixelToMeters();
  TNewMic spec;
  spec.Position = {float(s.XpixAbs * px) + metres, float(-s.YpixAbs * px), float(s.ZpixAbs * px)};
  return form.VenueObjects().Microphones().CreateMeasurePoint(spec);
}

TEST_F(VenueWindowTest, MicrophonesAndAnOrnamentShowInTheirTabsWithTheResponsesDrawn) {
  const TQtQueues queues;
  auto form = DemoForm();
  EXPECT_EQ(form->Actions().Find("AddMeasurePointAction")->toolTip(), "Insert Microphone");
  EXPECT_EQ(form->Actions().Find("SaveOverlayAction")->toolTip(), "Save Selected Overlays");
  // "Add Measure Point" starts the microphone tool with the placing cursor.
  form->Actions().Find("AddMeasurePointAction")->trigger();
  EXPECT_EQ(form->Viewport3D1().ViewCursor(), kCursorPlacing);
  form->ViewportInput().Placement().EndInsertionInViewPort3D();
  EXPECT_EQ(form->Viewport3D1().ViewCursor(), crDefault);

  TAcousticProject& project = form->AcousticProject();
  TMainVenueObjects& venue = form->VenueObjects();
  TMicPoint* near = MicBeforeADemoSub(*form, 2);
  ASSERT_NE(near, nullptr);
  const TPoint3D nearAt = near->Position();
  TNewMic spec;
  spec.Position = {nearAt.X + 2, nearAt.Y, nearAt.Z};
  TMicPoint* far = venue.Microphones().CreateMeasurePoint(spec);
  TNewOrnament stage;
  stage.Name = "Demo Stage";
  stage.ModelName = "Demo Stage";
  stage.Position = {4, 0, 6};
  stage.Width = 8;
  stage.Height = 1;
  stage.Depth = 5;
  ASSERT_NE(venue.Ornaments().CreateOrnament(stage), nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return !near->MagnitudePointAllFreqs.empty() && !far->MagnitudePointAllFreqs.empty(); },
                              60000));

  // The responses on the chart of the panel in the Frequency Response tab.
  TMicResponseFr& panel = venue.MicResponseFrame();
  EXPECT_TRUE(form->Tabs().Page(TMainTab::FreqResp).isAncestorOf(&panel));
  ASSERT_NE(near->MagSerie, nullptr);
  const double at60near = near->MagSerie->Point(6).Y;
  const double at60far = far->MagSerie->Point(6).Y;
  EXPECT_NEAR(at60near - at60far, 20 * std::log10(2.0), 0.01);
  // The report photographs the panel's chart in its on-screen style.
  const TBitmap picture = form->Report().Sources().ResponseChart.Picture();
  ASSERT_EQ(picture.Width(), kReportChartWidth);
  EXPECT_EQ(picture.Pixel(0, 0), kResponseChartBackground);
  // The ornament's tab among the venue tabs.
  auto* zones = form->findChild<TVenueTabControl*>("ZonesTabControl");
  ASSERT_NE(zones, nullptr);
  ASSERT_EQ(zones->count(), 1);
  EXPECT_EQ(zones->tabText(0), "Orna 1: Demo Stage");
  EXPECT_NE(dynamic_cast<TOrnamentFr*>(zones->Editor(0)), nullptr);
  EXPECT_NE(form->findChild<QToolButton*>("InsertOrnamentB"), nullptr);

  if (test::ScreenshotsWanted()) {
    form->ShowMainTab(TMainTab::FreqResp);
    test::SaveScreen(*form, "venue_responses.png", 400);
    form->ShowMainTab(TMainTab::VenueAndZones);
    test::SaveScreen(*form, "venue_ornament.png", 400);
    panel.ExpandPath().click();
    test::SaveScreen(*form, "venue_floating.png", 400);
    test::SaveImage(ResponseChartPicture(panel.ResponseChart(), QSize(1200, 500)), "venue_chart.png");
  }
  project.FreeClass();
}

// In the Frequency Response tab at the window's smallest size, with a
// microphone's response and its phase shown, every label of both value
// axes lies whole inside the chart, clear of its neighbours.
TEST_F(VenueWindowTest, AxisLabelsStayWholeAndApartAtTheSmallestSize) {
  const TQtQueues queues;
  auto form = DemoForm();
  form->resize(form->minimumSize());
  TMicPoint* mic = MicBeforeADemoSub(*form, 2);
  ASSERT_NE(mic, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return !mic->MagnitudePointAllFreqs.empty(); }, 60000));
  form->ShowMainTab(TMainTab::FreqResp);
  TMicResponseFr& panel = form->VenueObjects().MicResponseFrame();
  panel.ShowPhaseCheckBox().setChecked(true);
  TResponseChart& chart = panel.ResponseChart();
  ASSERT_TRUE(test::PumpUntil([&] { return chart.isVisible() && form->size() == form->minimumSize(); }));
  QTest::qWait(100);
  chart.Replot();
  auto& plot = *chart.findChild<QCustomPlot*>();
  const QRect inside = plot.axisRect()->rect();
  // Each label's extent along its axis, from its tick and its measured text.
  for (QCPAxis* axis : {plot.xAxis, plot.yAxis, plot.yAxis2}) {
    SCOPED_TRACE(axis->label().toStdString());
    const QFontMetrics metrics(axis->tickLabelFont());
    const bool vertical = axis->orientation() == Qt::Vertical;
    const QVector<double> ticks = axis->tickVector();
    const QVector<QString> labels = axis->tickVectorLabels();
    EXPECT_GE(ticks.size(), 2);
    std::vector<std::pair<double, double>> extents;
    for (int i = 0; i < ticks.size(); ++i) {
      if (labels[i].isEmpty()) continue;  // a grid line alone
      const double at = axis->coordToPixel(ticks[i]);
      const double half = (vertical ? metrics.height() : metrics.horizontalAdvance(labels[i])) / 2.0;
      extents.emplace_back(at - half, at + half);
      SCOPED_TRACE(labels[i].toStdString());
      EXPECT_GE(at - half, vertical ? inside.top() : 0);
      EXPECT_LE(at + half, vertical ? inside.bottom() + 1 : plot.width());
    }
    std::sort(extents.begin(), extents.end());
    for (std::size_t i = 1; i < extents.size(); ++i) EXPECT_GE(extents[i].first, extents[i - 1].second) << i;
  }
  if (const char* folder = std::getenv("LUMIRA_SCREENSHOT_DIR")) {
    form->grab().save(QString(folder) + "/frequency_response_smallest.png");
  }
  form->AcousticProject().FreeClass();
}

TEST_F(VenueWindowTest, ThePanelsSettingsAreAppliedAtStartAndWrittenBackOnClosing) {
  auto form = StartedForm();
  TMicResponseFr& panel = form->VenueObjects().MicResponseFrame();
  TAcousticProject& project = form->AcousticProject();
  // The first-run values: "1/24th Oct", markers of 0.5 m, the resolution
  // "Mid" (the display grid at 1/24 octave).
  EXPECT_EQ(panel.SmoothMagComboBox().currentText(), "1/24th Oct");
  EXPECT_EQ(project.MicSmoothing, TFreqBands::fbOneTwentyFourOctave);
  EXPECT_EQ(panel.MicSizeNB().value(), 0.5);
  EXPECT_EQ(project.DSPSpaceMicMagnitude->BandPerOctave(), TFreqBands::fbOneTwentyFourOctave);
  // The phase is hidden as Preferences says, at every drawing.
  TOptionsPresenter& options = form->OptionsForm().Presenter();
  options.TextEdited("PhaseThresholdNB", "40");
  options.FocusLeft("PhaseThresholdNB");
  options.Clicked("HidePhaseCheckBox", false);
  EXPECT_FALSE(form->VenueObjects().Microphones().Host().PhaseHiding().Hide);
  EXPECT_EQ(form->VenueObjects().Microphones().Host().PhaseHiding().ThresholdDB, 40);
  panel.SmoothMagComboBox().setCurrentIndex(4);
  EXPECT_EQ(project.MicSmoothing, TFreqBands::fbOneThirdOctave);
  panel.MicSizeNB().setValue(0.8);
  // The new smoothing asked the microphones again: the project is modified.
  // An undocked response panel comes home when the program ends.
  panel.ExpandPath().click();
  ASSERT_TRUE(form->VenueObjects().FreqMeasForm().HoldsPanel());
  dialogs_.ScriptAnswer(TModalResult::mrNo);
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(form->VenueObjects().FreqMeasForm().HoldsPanel());
  EXPECT_FALSE(form->VenueObjects().FreqMeasForm().isVisible());
  TMemIniFile ini(home_.PrefIni());
  EXPECT_EQ(ini.ReadInteger("Options", "SmoothMag", -1), 4);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Options", "MicSize", 0), 0.8);
}

// The venue tabs of a few zones and ornaments, all in sight without
// arrows, and of two thousand zones more: the strip makes a button only
// for each tab in sight, its arrows show, and the current tab's editor is
// on the page. (Pictures of both with LUMIRA_SCREENSHOT_DIR set.)
TEST_F(VenueWindowTest, TheVenueTabStripShowsAFewTabsAndThousandsInSight) {
  auto form = DemoForm();
  form->resize(1600, 1000);
  form->ShowMainTab(TMainTab::VenueAndZones);
  TZones& zones = form->Zones().Zones();
  TNewZone zone;
  for (int i = 0; i < 3; ++i) ASSERT_NE(zones.CreateMappingZone(zone), nullptr);
  TNewOrnament stage;
  stage.Name = stage.ModelName = "Demo Stage";
  for (const float x : {4.0f, -4.0f}) {
    stage.Position = {x, 0, 6};
    ASSERT_NE(form->VenueObjects().Ornaments().CreateOrnament(stage), nullptr);
  }
  QAction& listAll = *form->Actions().Find("ListVenueObjectsAction");
  listAll.trigger();
  TVenueTabControl& control = form->Zones().TabControl();
  const TTabStrip& strip = control.Strip();
  ASSERT_EQ(control.count(), 5);
  EXPECT_EQ(control.tabText(4), "Orna 2: Demo Stage");
  EXPECT_EQ(const_cast<TTabStrip&>(strip).ButtonsInSight().size(), 5u);
  EXPECT_FALSE(strip.BackArrow().isVisible());
  control.setCurrentIndex(1);
  EXPECT_TRUE(form->Zones().FrameWidget(*form->AcousticProject().MappingZones[1])->isVisible());
  if (test::ScreenshotsWanted()) test::SaveScreen(*form, "venue_tabs_few.png", 400);

  for (int i = 0; i < 2000; ++i) {
    zone.Name = "Row " + std::to_string(i + 1);
    zone.Position = {static_cast<float>(i % 40), 0, static_cast<float>(i / 40)};
    ASSERT_NE(zones.CreateMappingZone(zone), nullptr);
  }
  listAll.trigger();
  ASSERT_TRUE(test::PumpUntil([&] { return control.isVisible(); }, 10000));
  ASSERT_EQ(control.count(), 2005);
  control.setCurrentIndex(2002);
  const std::vector<const QWidget*> buttons = const_cast<TTabStrip&>(strip).ButtonsInSight();
  EXPECT_GE(buttons.size(), 2u);
  EXPECT_LT(buttons.size(), 30u);
  EXPECT_TRUE(strip.BackArrow().isVisible());
  EXPECT_TRUE(strip.BackArrow().isEnabled());
  EXPECT_TRUE(strip.ForwardArrow().isEnabled());
  EXPECT_EQ(strip.TabAt(buttons.back()->geometry().center()), 2002);
  EXPECT_EQ(control.tabText(2002), "Zone 2001: Row 1998");
  EXPECT_TRUE(form->Zones().FrameWidget(*form->AcousticProject().MappingZones[2000])->isVisible());
  if (test::ScreenshotsWanted()) test::SaveScreen(*form, "venue_tabs_thousands.png", 400);
  form->AcousticProject().FreeClass();
}

}  // namespace
}  // namespace lumira
