/*
 * Builds the developer tab: a scroll area, inserted at the top of the page's layout, that holds a
 * column of buttons, a column of switches, a grid of number boxes and a read-only memo. Each
 * handler acts on the host's project, physical space, results presenter or view controller. The
 * read-out buttons replace the memo's text through ShowLines. Project and Space are dereferenced
 * without checks. The optional callbacks and Views only disable their buttons when absent. Every
 * connection has no context object and is kept in connections_, so the destructor can break it.
 * The lambdas hold `this` and the project by reference, while the widgets belong to the page.
 */
#include "mainwindow/results/developer_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "engine/physical_space.h"
#include "mainwindow/results/named_widget.h"
#include "mainwindow/viewport/camera.h"
#include "mainwindow/views/view_controller.h"
#include "model/acoustic_project.h"
#include "platform/number_text.h"
#include "results/developer_tools.h"
#include "results/results_presenter.h"
#include "scene/environment.h"

namespace lumira {

namespace {

// The object name lets the button be found by name later.
QPushButton* Button(QWidget& parent, const char* name, const char* caption) {
  return Named(new QPushButton(QString::fromUtf8(caption), &parent), name);
}

// A number typed into one of the tab's boxes, truncated to an integer.
std::optional<int> TruncatedNumber(const QLineEdit& box) {
  const std::optional<double> value = ParseNumber(box.text().toStdString());
  // Values beyond ±1e9 are refused so that the int cast cannot overflow. Unparsable text gives
  // nullopt. For example, "12.9" gives 12 and "-3.7" gives -3.
  if (!value || std::abs(*value) > 1e9) return std::nullopt;
  return static_cast<int>(std::trunc(*value));
}

}  // namespace

TDeveloperTab::TDeveloperTab(QWidget& page, TDeveloperTabHost host) : host_(std::move(host)) {
  // The page's own vertical layout is reused when it has one, so that inserting at index 0 puts
  // the tab above what the page already shows.
  auto* layout = qobject_cast<QVBoxLayout*>(page.layout());
  if (layout == nullptr) layout = new QVBoxLayout(&page);
  // In a scroll area: the tab's height is the configuration panel's,
  // which the tab's many controls must not raise.
  auto* scroll = new QScrollArea(&page);
  // The row is resized to the scroll area's width, and a scroll bar appears only when the content
  // is taller.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* row = new QWidget(scroll);
  auto* columns = new QHBoxLayout(row);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addWidget(BuildButtons(*row));
  columns->addWidget(BuildSwitches(*row));
  columns->addWidget(BuildBoxes(*row));
  memo_ = Named(new QPlainTextEdit(row), "Memo1");
  memo_->setReadOnly(true);
  // The memo's stretch of 1 gives it the width the three control columns leave.
  columns->addWidget(memo_, 1);
  scroll->setWidget(row);
  layout->insertWidget(0, scroll, 1);
}

TDeveloperTab::~TDeveloperTab() {
  // The connections have no context object, so destroying the tab would not end them. Without this
  // loop, a later signal would run a lambda on a freed tab.
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

template <typename Signal, typename Widget, typename F>
void TDeveloperTab::On(Widget* widget, Signal signal, F handler) {
  // The connection is recorded so that the destructor can disconnect it.
  connections_.push_back(QObject::connect(widget, signal, handler));
}

void TDeveloperTab::ShowLines(const std::vector<std::string>& lines) {
  // The memo is cleared first, so each read-out replaces the previous one instead of adding to it.
  memo_->clear();
  for (const std::string& line : lines) memo_->appendPlainText(QString::fromStdString(line));
}

void TDeveloperTab::RenderRequest() {
  // The callback is optional; when it is unset, changes simply do not trigger a render.
  if (host_.RenderRequest) host_.RenderRequest();
}

QWidget* TDeveloperTab::BuildButtons(QWidget& page) {
  auto* box = new QWidget(&page);
  auto* grid = new QVBoxLayout(box);
  TAcousticProject& project = *host_.Project;
  QPushButton* remove = Button(*box, "Button10", "Remove");
  // When no callback is set, the button is disabled, so the click handler never calls an empty
  // std::function.
  remove->setEnabled(static_cast<bool>(host_.RemoveSelection));
  On(remove, &QPushButton::clicked, [this] { host_.RemoveSelection(); });
  On(Button(*box, "Button15", "Optimizar memoria"), &QPushButton::clicked, [] { TrimWorkingSet(); });
  On(Button(*box, "Button18", "ExecuteAllMapsThread"), &QPushButton::clicked, [&project] {
    // The state is set before the thread starts.
    project.AllMapsState = TCalcState::zeaNeedsCalculate;
    project.StartSumThread();
  });
  On(Button(*box, "Button19", "Get Mapping Flags"), &QPushButton::clicked,
     [this, &project] { ShowLines(MappingFlagsLines(project)); });
  On(Button(*box, "Button20", "Calc Mem Used"), &QPushButton::clicked,
     [this, &project] { ShowLines(CalcMemUsedLines(project, host_.Space->PixelToMeters())); });
  QPushButton* read = Button(*box, "Button25", "Read");
  // ReadCamera dereferences Views, so the button is usable only when a view controller was given.
  read->setEnabled(host_.Views != nullptr);
  On(read, &QPushButton::clicked, [this] { ReadCamera(); });
  Button(*box, "SetLightPosButton", "Show Ligth Pos");
  QPushButton* options = Button(*box, "OptionsButton", "Options");
  options->setEnabled(static_cast<bool>(host_.ShowOptions));
  On(options, &QPushButton::clicked, [this] { host_.ShowOptions(); });
  // Every button created on the box is laid out, including SetLightPosButton, which gets no
  // handler.
  for (QPushButton* button : box->findChildren<QPushButton*>()) grid->addWidget(button);
  grid->addStretch(1);
  return box;
}

QWidget* TDeveloperTab::BuildSwitches(QWidget& page) {
  auto* box = new QWidget(&page);
  auto* column = new QVBoxLayout(box);
  TAcousticProject& project = *host_.Project;
  auto* magnitude = Named(new QRadioButton(QStringLiteral("Mag"), box), "ShowMagnitudeRB");
  auto* phase = Named(new QRadioButton(QStringLiteral("Phase"), box), "ShowPhaseRB");
  // Both radio buttons are checked before their handlers are connected, so this initial state
  // triggers no call.
  magnitude->setChecked(!project.OnlyPhase());
  phase->setChecked(project.OnlyPhase());
  On(magnitude, &QRadioButton::toggled, [this](bool on) {
    // Switching radios fires toggled on both: true on one and false on the other. Acting only on
    // true makes a single call.
    if (on) host_.Results->ShowMagnitude();
  });
  On(phase, &QRadioButton::toggled, [this](bool on) {
    if (on) host_.Results->ShowPhase();
  });
  auto* piston = Named(new QCheckBox(QStringLiteral("Piston"), box), "PistonCBox");
  On(piston, &QCheckBox::toggled, [this, &project](bool on) {
    project.SetIdealSpeaker(on);
    RenderRequest();
  });
  auto* axisPhase = Named(new QCheckBox(QStringLiteral("Use Axis Phase"), box), "UseAxisPhaseCheckBox");
  On(axisPhase, &QCheckBox::toggled, [&project](bool on) {
    project.ForceUseAxisPhase = on;
    // After the flag changes, both the zones and the microphones are recalculated.
    project.ReCalculateZones(-1);
    project.ReCalculateAllMics();
  });
  auto* zeroPhase = Named(new QCheckBox(QStringLiteral("Zero Phase"), box), "ZeroPhaseCheckBox");
  On(zeroPhase, &QCheckBox::toggled, [&project](bool on) { project.SetZeroPhaseStart(on); });
  for (QWidget* w : std::initializer_list<QWidget*>{magnitude, phase, piston, axisPhase, zeroPhase}) {
    column->addWidget(w);
  }
  column->addStretch(1);
  return box;
}

QWidget* TDeveloperTab::BuildBoxes(QWidget& page) {
  auto* box = new QWidget(&page);
  auto* grid = new QGridLayout(box);
  TAcousticProject& project = *host_.Project;
  auto* freq = Named(new QLineEdit(box), "FrecEdit");
  // editingFinished fires on Enter or when focus leaves. Invalid or huge text is ignored, and the
  // box keeps showing it.
  On(freq, &QLineEdit::editingFinished, [this, freq] {
    if (const std::optional<int> hz = TruncatedNumber(*freq)) {
      host_.Space->SetFreq(*hz);
      RenderRequest();
    }
  });
  auto* refresh = Named(new QLineEdit(QString::number(project.RefreshTimeMsec), box), "RefreshMsBox");
  On(refresh, &QLineEdit::editingFinished, [&project, refresh] {
    if (const std::optional<int> ms = TruncatedNumber(*refresh)) project.RefreshTimeMsec = *ms;
  });
  auto* waiting = Named(new QSpinBox(box), "AllMapsWaitingMsecNB");
  // The value is set before the handler is connected, so the project's waiting time changes only
  // on the first user edit.
  waiting->setRange(1, 1000);
  waiting->setValue(100);
  waiting->setToolTip(
      QStringLiteral("tiempo de espera en miliseg antes de hacer la suma de todos los mapas"));
  On(waiting, &QSpinBox::valueChanged, [&project](int ms) { project.AllMapsWaitingMsec = ms; });
  // The box starts with the current cell size.
  auto* cell = Named(new QLineEdit(FormatGeneral(host_.Space->PixelToMeters()).c_str(), box), "NumberBox2");
  On(cell, &QLineEdit::editingFinished, [this, &project, cell] {
    // A cell size of zero or less would divide the zones' sizes by it.
    const std::optional<double> size = CellSizeFromText(cell->text().toStdString());
    // When the text is refused, both the cell size and the zones stay as they were.
    if (!size) return;
    host_.Space->SetPixelToMeters(*size);
    project.ReCalculateZones(-1);
  });
  Named(new QLineEdit(box), "NumberBox1");
  const char* captions[] = {"Freq", "Refresh ms", "Wait ms", "Cell m", "NumberBox1"};
  // NumberBox1 is found again by name. The captions and boxes lists must keep the same order and
  // count, since the loop indexes both.
  const QList<QWidget*> boxes = {freq, refresh, waiting, cell, box->findChild<QLineEdit*>("NumberBox1")};
  for (int i = 0; i < boxes.size(); ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), box), i, 0);
    grid->addWidget(boxes[i], i, 1);
  }
  // An empty row with stretch 1 after the last box keeps the rows packed at the top.
  grid->setRowStretch(static_cast<int>(boxes.size()), 1);
  return box;
}

void TDeveloperTab::ReadCamera() {
  const TViewController& views = *host_.Views;
  const TCamera& camera = views.CurrentCamera();
  const double coeff = views.PerspectiveCoeff();
  // Camera Z is −ZoomOut / coefficient; for example, ZoomOut 10 and coefficient 2 give −5. A zero
  // coefficient shows 0 instead of dividing by zero.
  ShowLines({"Angle Of View : " + FormatGeneral(camera.AngleOfView()),
             "Camera Z : " + FormatGeneral(coeff != 0 ? -views.ZoomOut() / coeff : 0),
             "ZoomOut : " + FormatGeneral(views.ZoomOut()),
             "RotationAngle X : " + FormatGeneral(camera.RotationAngle().X)});
}

}  // namespace lumira
