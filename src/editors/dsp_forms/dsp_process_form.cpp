/*
 * Builds the DSP configuration as a top-level window: a response chart with a coordinate and phase
 * strip above a fixed-height bottom strip. That strip holds the process group and a "PEQS" tab of
 * band editors that scrolls sideways. The window owns its presenter and acts as its view. The
 * constructor builds the widgets, then the floating-window helper and the binder, and only then
 * registers itself with SetView and wires chart events. The presenter calls back through the view
 * methods to mirror the chart, rebuild band editors, change the caption and show or close the
 * window. Window events are passed on as FormClose and FormActivate.
 */
#include "editors/dsp_forms/dsp_process_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editors/dsp_forms/dsp_row_frame.h"
#include "editors/dsp_forms/dsp_widgets.h"
#include "editors/dsp_forms/one_peq_frame.h"
#include "editors/dsp_forms/process_chart.h"
#include "editors/kit/frame_binder.h"
#include "qtplatform/qt_floating_window.h"
#include "model/generic_dsp_process.h"

namespace lumira {

namespace {
constexpr QSize kClientSize{1120, 668};
constexpr QSize kSmallestSize{1000, 600};
constexpr int kBottomStripHeight = 290;
constexpr int kProcessGroupWidth = 129;
constexpr TAlphaColor kReadoutColor = 0xFFDDDDDD;
}  // namespace

TDSPProcessForm::TDSPProcessForm(const TEditorContext& context, TFloatingWindows& floating, QWidget* parent)
    : QWidget(parent, Qt::Window), presenter_(context) {
  setObjectName("DSPProcessForm");
  setWindowTitle(QStringLiteral("DSP Configuration"));
  resize(kClientSize);
  setMinimumSize(kSmallestSize);
  Build();
  floating_ = std::make_unique<TQtFloatingWindow>(*this, floating);
  // The binder is made after Build, since it finds the controls by name.
  binder_ = std::make_unique<TFrameBinder>(*this, presenter_);
  // SetView comes after the binder, so that any callback from the presenter finds the widgets and
  // binder already there.
  presenter_.SetView(this);
  ConnectChart();
}

// The band editors go before their presenters (which the presenter owns).
TDSPProcessForm::~TDSPProcessForm() {
  // Clearing the view first stops the presenter from calling back into a window being destroyed.
  presenter_.SetView(nullptr);
  // presenter_ is a member and is destroyed only after this body. The band editors, which refer to
  // the presenter's band editors, are deleted while those still exist.
  BandEditorsDropping();
}

void TDSPProcessForm::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(BuildChartArea(), 1);
  auto* layout5 = new QWidget(this);
  layout5->setObjectName("Layout5");
  // The bottom strip keeps a fixed height, and the chart area above, with stretch 1, takes all the
  // rest.
  layout5->setFixedHeight(kBottomStripHeight);
  auto* strip = new QHBoxLayout(layout5);
  strip->setContentsMargins(0, 0, 0, 0);
  strip->addWidget(BuildProcessGroup());
  strip->addWidget(BuildBandsTab(), 1);
  layout->addWidget(layout5);
}

QWidget* TDSPProcessForm::BuildChartArea() {
  layout2_ = new QWidget(this);
  layout2_->setObjectName("Layout2");
  auto* column = new QVBoxLayout(layout2_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  chart_ = new TProcessChart(layout2_);
  column->addWidget(chart_, 1);
  auto* panel2 = new QWidget(layout2_);
  panel2->setObjectName("Panel2");
  panel2->setAutoFillBackground(true);
  QPalette palette = panel2->palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(0xFF333333));
  palette.setColor(QPalette::WindowText, QColor::fromRgba(kReadoutColor));
  panel2->setPalette(palette);
  auto* row = new QHBoxLayout(panel2);
  row->setContentsMargins(8, 2, 8, 2);
  row->addWidget(NamedLabel(*panel2, "CoordLabel", QString()), 1);
  QCheckBox* phase = NamedCheckBox(*panel2, "ShowPhaseCheckBox", QStringLiteral("Show Phase"));
  phase->setChecked(true);
  phase->setToolTip(QStringLiteral("Polarity Inversion"));
  row->addWidget(phase);
  column->addWidget(panel2);
  return layout2_;
}

QWidget* TDSPProcessForm::BuildProcessGroup() {
  auto* group = new QGroupBox(QStringLiteral("Process"), this);
  group->setObjectName("GroupBox1");
  group->setFixedWidth(kProcessGroupWidth);
  auto* grid = new QGridLayout(group);
  grid->addWidget(NamedCheckBox(*group, "ActiveProcessCheckBox", QStringLiteral("On")), 0, 0);
  QLabel* number = NamedLabel(*group, "NProcessLabel", QString());
  number->setStyleSheet(QStringLiteral("font-weight: bold"));
  grid->addWidget(number, 0, 1, Qt::AlignRight);
  grid->addWidget(NamedLabel(*group, "Label2", QStringLiteral("Name")), 1, 0, 1, 2);
  grid->addWidget(NamedEdit(*group, "NameProcessEdit", 0), 2, 0, 1, 2);
  grid->addWidget(NamedLabel(*group, "Label3", QStringLiteral("Gain")), 3, 0);
  QCheckBox* polarity = NamedCheckBox(*group, "PolarityCheckBox", QStringLiteral("\u00d8"));
  polarity->setToolTip(QStringLiteral("Polarity Inversion"));
  grid->addWidget(polarity, 3, 1);
  grid->addWidget(NamedEdit(*group, "GainNB", 60, Qt::AlignRight), 4, 0);
  grid->addWidget(NamedLabel(*group, "Label5", QStringLiteral("dB")), 4, 1);
  grid->addWidget(NamedLabel(*group, "Label4", QStringLiteral("Delay")), 5, 0, 1, 2);
  grid->addWidget(NamedEdit(*group, "DelayNB", 60, Qt::AlignRight), 6, 0);
  grid->addWidget(NamedLabel(*group, "Label6", QStringLiteral("msec")), 6, 1);
  grid->setRowStretch(7, 1);
  return group;
}

QWidget* TDSPProcessForm::BuildBandsTab() {
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("ProcessTabControl");
  auto* scroll = new QScrollArea(tabs);
  scroll->setObjectName("PEQSScrollBox");
  scroll->setFrameShape(QFrame::StyledPanel);
  // Vertical scrolling is off, so the band strip scrolls only sideways.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  bandsStrip_ = new QWidget(scroll);
  bandsLayout_ = new QHBoxLayout(bandsStrip_);
  bandsLayout_->setContentsMargins(2, 2, 2, 2);
  bandsLayout_->setSpacing(0);
  // The trailing stretch keeps the band editors packed at the left; BandEditorsRebuilt inserts in
  // front of it.
  bandsLayout_->addStretch(1);
  scroll->setWidget(bandsStrip_);
  tabs->addTab(scroll, QStringLiteral("PEQS"));
  tabs->widget(0)->setObjectName("PEQSTabItem");
  return tabs;
}

void TDSPProcessForm::ConnectChart() {
  connect(chart_, &TChart::MouseDown, this,
          [this](QPointF at, Qt::MouseButton, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
            // leftOnly is true only for the left button alone, with no other button and no
            // modifier held; for example, a left press while Shift is held gives false.
            const bool leftOnly = buttons == Qt::LeftButton && modifiers == Qt::NoModifier;
            presenter_.ResponseChartMouseDown(at.x(), at.y(), leftOnly, TChartProbe(*chart_));
          });
  connect(chart_, &TChart::MouseMove, this,
          [this](QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
            const bool leftOnly = buttons == Qt::LeftButton && modifiers == Qt::NoModifier;
            presenter_.ResponseChartMouseMove(at.x(), at.y(), leftOnly, TChartProbe(*chart_));
          });
  connect(chart_, &TChart::MouseUp, this, [this](QPointF at, Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers) {
    // A release passes no button state, so the presenter decides from the press and move it has
    // already seen.
    presenter_.ResponseChartMouseUp(at.x(), at.y(), TChartProbe(*chart_));
  });
  connect(chart_, &TChart::MouseLeave, this, [this] { presenter_.ResponseChartMouseLeave(); });
  // Zooming and scrolling never move the phase axis.
  for (auto signal : {&TChart::ZoomedIn, &TChart::ZoomUndone, &TChart::Scrolled}) {
    // After every zoom, zoom undo or scroll, the phase axis is reset to its own range.
    connect(chart_, signal, this, [this] { chart_->ResetPhaseAxis(); });
  }
}

// --- IProcessWindowView ------------------------------------------------------------

void TDSPProcessForm::ChartChanged() { chart_->Mirror(presenter_.Chart()); }

void TDSPProcessForm::BandEditorsDropping() {
  // Each band editor is deleted at once, which also takes it out of bandsLayout_; the list is then
  // emptied so no pointer is left behind.
  for (TOnePeqFr* band : bands_) delete band;
  bands_.clear();
}

void TDSPProcessForm::BandEditorsRebuilt() {
  BandEditorsDropping();
  for (int i = 0; i < presenter_.BandEditorCount(); ++i) {
    auto* band = new TOnePeqFr(presenter_.BandEditor(i), bandsStrip_);
    // Inserting at i keeps the order of the presenter's band editors and keeps the stretch last.
    // For example, with three bands the layout holds band 0, band 1, band 2 and then the stretch
    // at index 3.
    bandsLayout_->insertWidget(i, band);
    bands_.push_back(band);
  }
}

void TDSPProcessForm::CaptionChanged(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void TDSPProcessForm::RenewThumbnail(TGenericDSPProcess& process) {
  // dynamic_cast gives null when GraphicalInterface is null or is not a TDSPFr, and then nothing
  // is redrawn.
  if (auto* row = dynamic_cast<TDSPFr*>(process.GraphicalInterface)) row->RedrawThumbnail();
}

void TDSPProcessForm::ShowWindow() {
  // Stay-on-top is set before showing, and raise and activateWindow then bring the window to the
  // front with focus.
  floating_->SetStayOnTop(true);
  show();
  raise();
  activateWindow();
}

void TDSPProcessForm::CloseWindow() { close(); }

bool TDSPProcessForm::WindowVisible() const { return isVisible(); }

// --- Window events ---------------------------------------------------------------------

void TDSPProcessForm::closeEvent(QCloseEvent* event) {
  // The presenter hears of the close before the base handler, which accepts the close by default.
  presenter_.FormClose();
  QWidget::closeEvent(event);
}

void TDSPProcessForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // ActivationChange fires both when the window gains activation and when it loses it. Only
  // gaining activation is passed on.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) presenter_.FormActivate();
}

}  // namespace lumira
