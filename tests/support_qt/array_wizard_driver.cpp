/*
 * Drives the array wizard with simulated presses and typing, and triggers the main window's "Add
 * Line Array" with that drive attached to the wizard. BuildFlownArray moves through the pages in
 * order. Before each step it waits for the wizard to reach the page, or for the array to change,
 * so no press lands on a page that is not yet shown. AddFlownArrayWithWizard registers the modal
 * handler before triggering the action, because the open wizard is answered from the event loop.
 */
#include "support_qt/array_wizard_driver.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <string>

#include "editors/wizard/wizard_array_form.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_form.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/screenshots.h"
#include "support_qt/widget_input.h"

namespace lumira::test {
void BuildFlownArray(TWizardArrayForm& wizard, int cabinets, const char* picture) {
  ASSERT_TRUE(PressWhenShown(wizard, "FlownButton"));
  ASSERT_TRUE(PressWhenShown(wizard, "NextB0"));
  // The quantity and the model click need page 2 with its model list filled.
  ASSERT_TRUE(PumpUntil([&] { return wizard.PageShown() == 2 && wizard.ListView().count() > 0; }));
  TypeIn(*wizard.findChild<QLineEdit*>("QuantityBox"), QString::number(cabinets));
  QListWidget& list = wizard.ListView();
  // Clicks the centre of the first item in the list's viewport. The wait above guarantees that
  // item exists.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
  // Only an array holding the typed count shows that both the quantity and the model choice took
  // effect.
  ASSERT_TRUE(PumpUntil([&] { return wizard.Wizard().Array()->NCabinets() == cabinets; }));
  if (picture != nullptr) {
    // The condition is never true, so this just pumps events for 300 ms and lets the preview paint
    // before it is grabbed.
    PumpUntil([] { return false; }, 300);
    SaveWidget(wizard, picture);
  }
  ASSERT_TRUE(PressWhenShown(wizard, "NextB1"));
  ASSERT_TRUE(PumpUntil([&] { return wizard.PageShown() == 3; }));
  ASSERT_TRUE(PressWhenShown(wizard, "Button2"));
}

TCabArray* AddFlownArrayWithWizard(TMainForm& form, int cabinets) {
  TAcousticProject& project = form.AcousticProject();
  const int before = project.NCabArrays();
  bool driven = false;
  WhenModalShows([&](QWidget& modal) {
    if (auto* wizard = dynamic_cast<TWizardArrayForm*>(&modal)) {
      BuildFlownArray(*wizard, cabinets);
      driven = true;
    }
  });
  form.Actions().Find("AddLineArrayAction")->trigger();
  EXPECT_TRUE(driven) << "the wizard did not show";
  EXPECT_EQ(project.NCabArrays(), before + 1);
  // Taking the last array after a wrong count could return an array the wizard did not add, so
  // this returns null instead.
  if (project.NCabArrays() != before + 1) return nullptr;
  // Null when the last array is not a TCabArray.
  return dynamic_cast<TCabArray*>(project.CabArrays.back().get());
}

}  // namespace lumira::test
