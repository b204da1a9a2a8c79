// The response chart as the report photographs it: the overlays' curves
// switched through their series and given back as they were.

#include <gtest/gtest.h>

#include "charts/chart.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/overlay.h"
#include "platform/headless_ui_queue.h"
#include "report/chart_pictures/chart_picture.h"
#include "report/layout/overlays_hidden.h"

namespace lumira {
namespace {

// Each curve of the overlay is its own chart series, and CurveActive reads whether that series is
// on: magnitude is on, phase is off. While TOverlaysHidden lives, the magnitude series is off and
// the picture has the report chart's size. Once it is gone, magnitude is on again, phase stays off
// and the overlay is still visible.
TEST(ResponseChartSource, CurvesFollowTheOverlaySeriesAndComeBack) {
  THeadlessUi ui;
  TPhysicalSpace space;
  TAcousticProject project(space);
  TChart chart;
  TOverlay* overlay = project.AddOverlay(0xFF00FF00, false);
  TChartSeries& magnitude = chart.AddSeries(TSeriesKind::skLine);
  TChartSeries& phase = chart.AddSeries(TSeriesKind::skLine);
  overlay->MagFLSerie = &magnitude;
  overlay->PhaseFLSerie = &phase;
  phase.SetActive(false);  // phases not shown
  TResponseChartSource source(chart);
  EXPECT_TRUE(source.CurveActive(*overlay, TOverlayCurve::Magnitude));
  EXPECT_FALSE(source.CurveActive(*overlay, TOverlayCurve::Phase));
  {
    const TOverlaysHidden hidden(project, source);
    EXPECT_FALSE(magnitude.Active());
    const TBitmap picture = source.Picture();
    EXPECT_EQ(picture.Width(), kReportChartWidth);
    EXPECT_EQ(picture.Height(), kReportChartHeight);
  }
  EXPECT_TRUE(magnitude.Active());
  EXPECT_FALSE(phase.Active());
  EXPECT_TRUE(overlay->Visible);
  project.FreeClass();
}

// With no series attached there is nothing to switch, so setting magnitude on leaves it reading
// off.
TEST(ResponseChartSource, OverlayWithoutSeriesHasNoCurves) {
  THeadlessUi ui;
  TPhysicalSpace space;
  TAcousticProject project(space);
  TChart chart;
  TOverlay* overlay = project.AddOverlay(0xFF00FF00, false);
  TResponseChartSource source(chart);
  source.SetCurveActive(*overlay, TOverlayCurve::Magnitude, true);
  EXPECT_FALSE(source.CurveActive(*overlay, TOverlayCurve::Magnitude));
  project.FreeClass();
}

}  // namespace
}  // namespace lumira
