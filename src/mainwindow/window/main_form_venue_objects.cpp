// The main window's venue objects: microphones, overlays, their responses
// and ornaments (on the venue tabs the zones show), with the floating tool
// windows' registry they join and the host they reach the window through.

#include "mainwindow/window/main_form.h"

#include "dialogs/measure_forms/mic_response_frame.h"
#include "dialogs/measure_forms/response_chart.h"
#include "dialogs/texture_pick_form.h"
#include "layers/layer_operations.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_options_host.h"
#include "mainwindow/window/main_report.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/measure_host.h"
#include "mainwindow/window/venue_host.h"
#include "mainwindow/window/viewport_input.h"
#include "measure/response_view.h"
#include "platform/floating_windows.h"
#include "report/chart_pictures/chart_picture.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/placement_tools.h"

namespace lumira {

void TMainForm::CreateVenueObjects() {
  measureHost_ = std::make_unique<TMeasureHost>(
      TMeasureHostParts{*objectMouse_, *viewport_, *this, Floating(), *optionsForm_, measCone3D_, options_.Splash});
  const TVenueObjectsParts parts{*library_,
                                 viewport_->Root(),
                                 *tabs_,
                                 *actions_,
                                 Floating(),
                                 zones_->Tabs(),
                                 resultsView_->Distribution(),
                                 *viewportInput_,
                                 defaultMicColors_,
                                 defaultOverlaysColors_,
                                 options_.Version,
                                 *measureHost_,
                                 *venueHost_};
  venueObjects_ = std::make_unique<TMainVenueObjects>(Context(), parts);
  optionsHost_->SetResponses(venueObjects_->Responses());
  // The report's measure points draw the panel's chart.
  report_->SetResponseChart(std::make_unique<TResponseChartSource>(venueObjects_->MicResponseFrame().ResponseChart()));
}

}  // namespace lumira
