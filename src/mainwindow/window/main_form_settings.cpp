// The main window's side of the settings file: the values a first run
// records, the settings applied at the first activation and the values
// written back on closing.

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>

#include "dialogs/options_form.h"
#include "mainwindow/result_views/results_view.h"
#include "settings/language_choice.h"
#include "viewport/viewport3d.h"
#include "views/viewport_views.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/main_venue_objects.h"
#include "model/acoustic_project.h"

namespace lumira {

namespace {

// The room the window's client area has on its screen: the available area
// less the window frame.
TWindowRoom ScreenRoom(const QWidget& window) {
  // A window that is on no screen yet gets a default-constructed room.
  const QScreen* screen = window.screen();
  if (screen == nullptr) return {};
  // The frame's extra size (frame size less client size) comes off the available area: an
  // available 1920x1040 with a frame 16 wider and 39 taller than the client leaves 1904x1001.
  const QSize room = screen->availableGeometry().size() - (window.frameGeometry().size() - window.size());
  return {room.width(), room.height()};
}

}  // namespace

TFirstRunValues TMainForm::FirstRunValues() const {
  TFirstRunValues values;
  // Only maximized is recorded as a state here; every other state, minimized included, is stored
  // as 0.
  values.windowState = isMaximized() ? static_cast<int32_t>(TWindowState::wsMaximized) : 0;
  values.projectFolder = folders_.ProjectFolder.string();
  values.language = GetOSLangID();
  values.maxMemPercent = project_->MaxUsagePercent();
  // The controls as they are at this moment (as designed on a first run).
  const TOptionsValues& options = optionsForm_->Presenter().Values();
  values.opacityGrid = options.OpacityGrid;
  values.magResoPoints = options.MagResoIndex;
  values.micSize = venueObjects_->MicSize();
  return values;
}

// Items the action list does not know are skipped without notice.
void TMainForm::SetChecked(const char* item, bool checked) {
  if (QAction* action = actions_->Find(item)) action->setChecked(checked);
}

bool TMainForm::IsChecked(const char* item) const {
  const QAction* action = actions_->Find(item);
  // An unknown item reads as unchecked.
  return action != nullptr && action->isChecked();
}

void TMainForm::CheckGroupItem(const std::vector<const char*>& items, int index) {
  // Indexes outside the list, negative ones included, check nothing; the item at a valid index is
  // checked and no other item is touched.
  if (index >= 0 && static_cast<size_t>(index) < items.size()) SetChecked(items[static_cast<size_t>(index)], true);
}

void TMainForm::ApplySettings(const TPrefSettings& s) {
  // The settings are kept whole before any of them are applied.
  applied_ = s;
  // Maximized wins over any stored size; a normal window is resized only when AppliedWindowSize
  // yields a size for the screen room, and otherwise keeps its current size.
  if (s.AppliedWindowState() == TWindowState::wsMaximized) {
    showMaximized();
  } else if (const auto size = s.AppliedWindowSize(ScreenRoom(*this))) {
    showNormal();
    resize(size->first, size->second);
  }
  // A stored tab index outside the tab control's range leaves the current tab shown.
  if (s.tabIndex >= 0 && s.tabIndex < tabs_->MainTabControl().count()) tabs_->MainTabControl().setCurrentIndex(s.tabIndex);
  actualFolder_ = s.lastPath;
  language_ = s.language;
  // A language with no index gives -1, which clears the combo's selection.
  tabs_->LanguageSelect().setCurrentIndex(LanguageIndex(s.language).value_or(-1));
  // Each panel item is checked first and its click handler then runs, so the handler works from
  // the restored check.
  SetChecked("LeftToolPanelItem", s.viewTools);
  LeftToolPanelItemClick();
  SetChecked("SPLBarPanelItem", s.viewSPLBar);
  SPLBarPanelItemClick();
  SetChecked("ConfigPanelItem", s.viewConfig);
  ConfigPanelItemClick();
  tabs_->SetTabVisible(TMainTab::Developer, s.DeveloperMode());
  SetChecked("ContinuousRenderItem", s.continuousRender);
  // Only when the settings name a mapping colour item is one of the five palette items checked, by
  // its index.
  if (const auto item = s.MappingColorsItem()) {
    CheckGroupItem({"LumiraItem", "FireItem", "WideFireItem", "RedToBlueItem", "LumiraCompItem"}, *item);
  }
  project_->SetSPLNormalized(s.splNormalized);
  resultsView_->ApplySettings(s);
  SetChecked("ShortCutsItem", s.showShortCuts);
  shortCutsMemo_->setVisible(s.showShortCuts);
  SetChecked("ShowThrowItem", s.showThrowLines);
  venueGrid_->SetShowThrowLines(s.showThrowLines);
  SetChecked("ShowFloorItem", s.showVenueFloor);
  SetChecked("ShowZoneEdgesItem", s.showZoneEdges);
  venueGrid_->SetShowZoneEdges(s.showZoneEdges);
  SetChecked("ShowAxisNumbersItem", s.showAxisNumbers);
  SetChecked(s.cameraOnSelection ? "CenterSelItem" : "ResetCenterItem", true);
  views_->SetCenterOnSelection(s.cameraOnSelection);
  project_->SetMaxUsagePercent(static_cast<float>(s.maxMemPercent));
  venueGrid_->SetShowAxisNumbers(s.showAxisNumbers, views_->ViewType());
  views_->RecalculateVenueLength(s.defaultLength);
  views_->RecalculateVenueHeight(s.defaultHeight);
  views_->RecalculateVenueWidth(s.defaultDepth);
  venueGrid_->SetGridOpacity(static_cast<float>(s.opacityGrid));
  venueGrid_->SetShowFloor(s.showVenueFloor);
  projectFiles_->RecentLoaded({s.mru.begin(), s.mru.end()});
  viewport_->SetColor(s.backSceneColor);
  // An increment index at or past the combo's item count sets -1, which clears the selection; the
  // same rule holds for the rotation combo below.
  globalPosStepsCB_->setCurrentIndex(s.globalMoveInc < globalPosStepsCB_->count() ? s.globalMoveInc : -1);
  globalRotStepsCB_->setCurrentIndex(s.globalRotInc < globalRotStepsCB_->count() ? s.globalRotInc : -1);
  // The venue objects and the options presenter apply their own parts of the same settings last.
  venueObjects_->ApplySettings(s);
  optionsForm_->Presenter().ApplySettings(s);
}

TCloseSettings TMainForm::CollectCloseSettings() const {
  TCloseSettings values;
  values.lastPath = actualFolder_;
  // Unlike the first-run values, minimized is recorded too; a normal window records 0.
  values.windowState = isMaximized() ? static_cast<int32_t>(TWindowState::wsMaximized)
                                     : (isMinimized() ? static_cast<int32_t>(TWindowState::wsMinimized) : 0);
  // These view states are read back from the menu items' checks, so they hold what ApplySettings
  // checked or the user changed since.
  values.showShortCuts = IsChecked("ShortCutsItem");
  values.showThrowLines = IsChecked("ShowThrowItem");
  values.showVenueFloor = IsChecked("ShowFloorItem");
  values.showZoneEdges = IsChecked("ShowZoneEdgesItem");
  values.showAxisNumbers = IsChecked("ShowAxisNumbersItem");
  values.splNormalized = project_->SPLNormalized();
  // Only the CenterSelItem check is stored; ResetCenterItem being checked is its false case.
  values.cameraOnSelection = IsChecked("CenterSelItem");
  // The options presenter and the venue objects add their own fields to the same values.
  optionsForm_->Presenter().CollectCloseSettings(values);
  venueObjects_->CollectSettings(values);
  return values;
}

}  // namespace lumira
