// The main window's line arrays: the Line Arrays tab, the wizard and the
// Mechanical Info window (which also gives the report its pictures of the
// arrays), on the window's library, viewport, commands, selection and
// object handlers.

#include "mainwindow/window/main_form.h"

#include "viewport/viewport3d.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_report.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/report_mechanics.h"

namespace lumira {

void TMainForm::CreateLineArrays() {
  QWidget& page = tabs_->Page(TMainTab::LineArray);
  TMainArraysParts parts{*library_,
                         *viewport_,
                         *actions_,
                         *menus_,
                         *selection_,
                         *objectMouse_,
                         layers_->Operations(),
                         *cabinets_,
                         *tabs_,
                         *page.findChild<QWidget*>("LineArrayContentLayout"),
                         *page.findChild<QWidget*>("LineArrayMenuLayout"),
                         *this};
  arrays_ = std::make_unique<TMainArrays>(Context(), parts);
  report_->SetMechanics(std::make_unique<TWindowReportMechanics>(arrays_->Mechanics()));
  editing_->BindArrays(arrays_->Arrays());
}

}  // namespace lumira
