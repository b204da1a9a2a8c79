/*
 * Answers the scene overlays' queries by reading the window's state at call time: two checkable
 * menu items, one Preferences value and the arrays part.
 */
#include "mainwindow/window/scene_overlay_host.h"

#include <QAction>

#include "dialogs/options_form.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_arrays.h"
#include "preferences/options_presenter.h"

namespace lumira {
namespace {

bool Checked(const TMainActions& actions, const char* item) {
  const QAction* action = actions.Find(item);
  // A missing action reads as unchecked.
  return action != nullptr && action->isChecked();
}

}  // namespace

TOverlaySwitches TSceneOverlayHost::Switches() const {
  TOverlaySwitches switches;
  switches.ShowThrow = Checked(parts_.Actions, "ShowThrowItem");
  switches.ShowCoverage = Checked(parts_.Actions, "ShowCoverageItem");
  // The length is copied from the Preferences presenter's current values.
  switches.CoverageLinesLength = parts_.Options.Presenter().Values().CoverageLinesLength;
  return switches;
}

bool TSceneOverlayHost::MechanicalView() const { return parts_.Arrays.MechanicalView(); }

}  // namespace lumira
