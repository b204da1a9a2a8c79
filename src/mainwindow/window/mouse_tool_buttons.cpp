/*
 * Builds the view tools panel's row of left-button tools and keeps it in step with the current
 * mode. The constructor puts four checkable actions in one exclusive group, gives each a tool
 * button in a three-column grid, and wires each to the viewport input or the measure tools. It
 * then inserts the row into the panel's box layout. Show later finds the actions by object name
 * through the window, checks the one for the mode, and enables Rotate only when the view
 * controller allows it.
 */
#include "mainwindow/window/mouse_tool_buttons.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QGridLayout>
#include <QToolButton>
#include <QWidget>

#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_measure_tools.h"
#include "mainwindow/window/viewport_input.h"
#include "views/view_controller.h"

namespace lumira {
namespace {

// The action is owned by parent, so it is freed with the row.
QAction* NewAction(const char* text, const char* name, const char* hint, QWidget& parent) {
  auto* action = new QAction(QString::fromUtf8(text), &parent);
  action->setObjectName(name);
  action->setToolTip(QString::fromUtf8(hint));
  return action;
}

}  // namespace

TMouseToolButtons::TMouseToolButtons(QWidget& toolsPanel, TMainActions& actions, TViewportInput& input,
                                     TMainMeasureTools& measure, const TViewController& views)
    : window_(*toolsPanel.window()), measure_(measure), views_(views) {
  // DefaultMouseB, CamRotB and CamPanB: one of them is pressed.
  auto* row = new QWidget(&toolsPanel);
  row->setObjectName("MouseToolButtons");
  // Three buttons a row: the labels stay whole in the narrow panel.
  auto* layout = new QGridLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* group = new QActionGroup(row);
  group->setExclusive(true);
  // Each action's grid cell follows from its place in the group. Ruler, the fourth, has index 3,
  // so it goes to row 1, column 0, below Select.
  const auto add = [&](QAction* action, const char* buttonName) {
    action->setCheckable(true);
    group->addAction(action);
    auto* button = new QToolButton(row);
    button->setObjectName(buttonName);
    button->setDefaultAction(action);
    // The index is read after addAction, hence the size minus one.
    const int index = static_cast<int>(group->actions().size()) - 1;
    layout->addWidget(button, index / 3, index % 3);
  };
  // Select is the shared DefaultMouseAction from the main actions, not one made here; only its
  // icon text changes.
  QAction* selecting = actions.Find("DefaultMouseAction");
  selecting->setIconText(QStringLiteral("Select"));
  QAction* rotate = NewAction("Rotate", "CamRotAction", "Rotate View", *row);
  QAction* pan = NewAction("Pan", "CamPanAction", "Panning View", *row);
  QAction* ruler = NewAction("Ruler", "RulerAction", "Ruler", *row);
  add(selecting, "DefaultMouseB");
  add(rotate, "CamRotB");
  add(pan, "CamPanB");
  add(ruler, "RulerB");
  // Select starts pressed, and because the group is exclusive, pressing another tool unchecks it.
  selecting->setChecked(true);
  QObject::connect(ruler, &QAction::triggered, row, [&measure] { measure.RulerBClick(); });
  // Select's handler goes through the main actions' handler table, while the row's own actions
  // connect their triggered signal directly.
  actions.SetHandler("DefaultMouseAction", [&input] { input.DefaultMouseActionExecute(); });
  QObject::connect(rotate, &QAction::triggered, row, [&input] { input.CamRotBClick(); });
  QObject::connect(pan, &QAction::triggered, row, [&input] { input.CamPanBClick(); });
  // Index 2 puts the row third in the panel's box layout. If the panel's layout is not a
  // QBoxLayout, the row stays a child of the panel without being laid out.
  if (auto* tools = qobject_cast<QBoxLayout*>(toolsPanel.layout())) tools->insertWidget(2, row);
}

void TMouseToolButtons::Show(TLeftMouseMode mode) {
  // Any mode other than the three named ones maps to DefaultMouseAction.
  const char* name = mode == TLeftMouseMode::lmmCamRotation ? "CamRotAction"
                     : mode == TLeftMouseMode::lmmCamPan    ? "CamPanAction"
                     : mode == TLeftMouseMode::lmmRuler     ? "RulerAction"
                                                            : "DefaultMouseAction";
  // Checking an action in the exclusive group unchecks the others, and setChecked does not emit
  // triggered, so no click handler runs.
  if (auto* action = window_.findChild<QAction*>(name)) action->setChecked(true);
  // Rotating is for the 3D view only.
  if (auto* rotate = window_.findChild<QAction*>("CamRotAction")) rotate->setEnabled(views_.CamRotEnabled());
  // The measure tools are told only after the buttons show the mode.
  measure_.ModeShown();
}

}  // namespace lumira
