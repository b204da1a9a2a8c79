/*
 * Builds the response panel's widgets in a grid: a command strip, the microphone and overlay
 * lists, and the chart column, with spin boxes, a read-out label and an expand button floating
 * over the chart. It then routes each control's change to the panel presenter. The two lists show
 * rows drawn from the project's microphones and overlays through row sources kept here, and the
 * scroll boxes build each row widget as it comes into sight. Presenter-side calls release and
 * rearrange those rows. Chart mouse moves drive the coordinate read-out, and zooming or scrolling
 * resets the phase axis.
 */
#include "dialogs/measure_forms/mic_response_frame.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "charts/resize_watch.h"
#include "dialogs/measure_forms/flow_row_layout.h"
#include "dialogs/measure_forms/mic_row_frame.h"
#include "dialogs/named_widget.h"
#include "dialogs/measure_forms/overlay_row_frame.h"
#include "dialogs/measure_forms/presenter_rows.h"
#include "dialogs/measure_forms/response_chart.h"
#include "dialogs/measure_forms/row_widgets.h"
#include "editors/kit/action_button.h"
#include "editors/kit/popup_combo_box.h"
#include "editors/kit/rows_in_sight.h"
#include "engine/mic_point.h"
#include "model/acoustic_project.h"
#include "model/overlay.h"
#include "measure/mic_row_presenter.h"
#include "measure/microphones.h"
#include "measure/overlay_row_presenter.h"
#include "measure/overlays.h"
#include "measure/response_choices.h"
#include "measure/response_panel_presenter.h"
#include "qtplatform/qt_text.h"

namespace lumira {

namespace {

constexpr int kStripWidth = 70;
constexpr int kMicListWidth = 340;
constexpr int kOverlayListWidth = 130;
// Narrow enough for the window's smallest size, tall enough for labels on
// the level axes.
constexpr QSize kChartMinSize{160, 140};
constexpr const char* kShortCuts =
    "Zoom In: Right Mouse (Top to Right)     Zoom Out: Right Mouse (Bottom to Left)    Pan:  Left Mouse";


// A button that runs a window command: enabled and hinted as the command.
QToolButton* CommandButton(QWidget* parent, const char* name, QAction* action, const QString& text) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  FollowAction(*button, action);
  return button;
}

// A compact button over a list's column, as small as its symbol.
QToolButton* HeaderButton(QWidget* parent, const char* name, const char* symbol, const char* hint) {
  auto* button = Named(new QToolButton(parent), name, hint);
  button->setText(QString::fromUtf8(symbol));
  return button;
}

// The range is set before the value, so a start value inside min and max is not clamped by the
// spin box's default range.
QDoubleSpinBox* NumberBox(QWidget* parent, const char* name, double min, double max, int decimals, double value,
                          const char* hint) {
  auto* box = Named(new QDoubleSpinBox(parent), name, hint);
  box->setRange(min, max);
  box->setDecimals(decimals);
  box->setValue(value);
  return box;
}

// A row's height and the space under it, in both lists.
constexpr int kRowPitch = 27;

// A scroll box of rows, one under the other, the newest last.
TRowsInSight* RowList(QWidget* parent, const char* name, IRowSource& rows) {
  // The source is read by reference, so it must outlive the scroll box; the destructor sees to
  // this.
  auto* scroll = new TRowsInSight(*parent, name, rows, kRowPitch);
  scroll->setFrameShape(QFrame::StyledPanel);
  return scroll;
}

}  // namespace

TMicResponseFr::TMicResponseFr(TResponsePanelPresenter& panel, TMicrophones& microphones, TOverlays& overlays,
                               TResponsePanelCommands commands, QWidget* parent)
    : QFrame(parent), panel_(panel), microphones_(microphones), overlays_(overlays), commands_(std::move(commands)) {
  setObjectName("MicResponseFrame");
  // The mouse hints stand under the two lists, where they take two lines
  // at the window's smallest size and leave the chart its height.
  auto* grid = new QGridLayout(this);
  // Grid: the strip in column 0 over both rows, the two lists in row 0, the hints in row 1 under
  // both lists, and the chart column in column 3 over both rows; only the chart column and the top
  // row stretch.
  grid->setContentsMargins(2, 2, 2, 2);
  grid->addWidget(BuildCommandStrip(), 0, 0, 2, 1);
  grid->addWidget(BuildMicList(), 0, 1);
  grid->addWidget(BuildOverlayList(), 0, 2);
  auto* shortCuts = Named(new QLabel(kShortCuts, this), "ShortCutLabel");
  shortCuts->setWordWrap(true);
  grid->addWidget(shortCuts, 1, 1, 1, 2);
  grid->addWidget(BuildChartColumn(), 0, 3, 2, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(0, 1);
  // The floating controls come after the chart column, whose chart is their parent; handlers come
  // last, so the starting values set while building reach no presenter handler.
  BuildChartOverlays();
  BindHandlers();
}

// The lists go before the sources they read.
TMicResponseFr::~TMicResponseFr() {
  // Members are destroyed before the QFrame base deletes its child widgets, so without these
  // deletes micRows_ and overlayRows_ would go while the scroll boxes still held them.
  delete micScroll_;
  delete overlayScroll_;
}

// offsets_ is indexed by the user's axis: 0 X, 1 Y, 2 Z.
double TMicResponseFr::XOffset() const { return offsets_[0]->value(); }
double TMicResponseFr::YOffset() const { return offsets_[1]->value(); }
double TMicResponseFr::ZOffset() const { return offsets_[2]->value(); }

// --- building ----------------------------------------------------------------------------------

QWidget* TMicResponseFr::BuildCommandStrip() {
  auto* strip = Named(new QWidget(this), "LayoutCabinetMenu");
  strip->setFixedWidth(kStripWidth);
  auto* column = new QVBoxLayout(strip);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(CommandButton(strip, "AddMicButton", commands_.AddMeasurePoint, "+ Mic"));
  column->addWidget(Named(new QLabel("Mic Size", strip), "Label2"));
  // Marker size runs from 0 to 1 in steps of 0.1, starting at kDefaultMicSize.
  micSize_ = NumberBox(strip, "MicSizeNB", 0, 1, 1, kDefaultMicSize, "Mic Size");
  micSize_->setSingleStep(0.1);
  column->addWidget(micSize_);
  column->addWidget(CommandButton(strip, "CornerButton1", commands_.DupMeasurePoint, "Dup."));
  auto* group = Named(new QGroupBox("Dup. Offset", strip), "DuplicateOffsetGroupBox", "Duplication Offset");
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(2, 2, 2, 2);
  // The boxes' object names swap Y and Z against their labels: the box named ZOffset is the Y
  // (depth) box, and YOffset the Z (height) one.
  const char* names[] = {"XOffset", "ZOffset", "YOffset"};
  const char* labels[] = {"X", "Y", "Z"};
  const char* hints[] = {"Duplication Offset on axis X (Length)", "Duplication Offset on axis Y (Depth)",
                         "Duplication Offset on axis Z (Height)"};
  for (int i = 0; i < 3; ++i) {
    // X starts at 1 and the others at 0; the boxes take typed values only, without arrows.
    QDoubleSpinBox* box = NumberBox(group, names[i], -1000, 1000, 2, i == 0 ? 1.0 : 0.0, hints[i]);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    grid->addWidget(new QLabel(labels[i], group), i, 0);
    grid->addWidget(box, i, 1);
  }
  // Found again by name and stored by user axis, so offsets_[1] holds the box named ZOffset.
  offsets_[0] = group->findChild<QDoubleSpinBox*>("XOffset");
  offsets_[1] = group->findChild<QDoubleSpinBox*>("ZOffset");
  offsets_[2] = group->findChild<QDoubleSpinBox*>("YOffset");
  column->addWidget(group);
  column->addStretch(1);
  return strip;
}

QWidget* TMicResponseFr::BuildMicList() {
  auto* list = Named(new QWidget(this), "Layout1");
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  auto* header = Named(new QWidget(list), "TopListPanel");
  auto* line = new QHBoxLayout(header);
  line->setContentsMargins(2, 0, 2, 0);
  // Spaced as the rows, the button over their on boxes and numbers, so
  // that each axis stands over its column.
  line->setSpacing(kRowSpacing);
  QToolButton* distribute = HeaderButton(header, "DistributeColorsB", "\u25D0", "Assign Colors in the Lumira Spectrum");
  // Spans the row's on box, the gap and the number's colour, so the axis labels after it line up
  // over the rows' edits.
  distribute->setFixedWidth(kMicOnBoxWidth + kRowSpacing + kMicNumberWidth);
  line->addWidget(distribute);
  for (const char* axis : {"X", "Y", "Z"}) {
    auto* label = new QLabel(axis, header);
    label->setAlignment(Qt::AlignCenter);
    // 52 wide, as the rows' X, Y, Z and delay edits are.
    label->setFixedWidth(52);
    line->addWidget(label);
  }
  auto* msec = Named(new QPushButton("msec", header), "MsecButton", "Compensation Delay (msec)");
  msec->setFlat(true);
  msec->setFixedWidth(52);
  line->addWidget(msec);
  selectAll_ = Named(new QCheckBox(header), "SelCheckBox");
  line->addWidget(selectAll_);
  line->addWidget(HeaderButton(header, "RemoveB", "\u2715", "Remove Selected Mics"));
  line->addStretch(1);
  column->addWidget(header);
  // As wide as the rows or the header, whichever is wider.
  list->setFixedWidth(std::max(kMicListWidth, header->sizeHint().width()));
  // The row source must exist before RowList, which takes it by reference.
  micRows_ = std::make_unique<TPresenterRows<TMicPoint, TMicrophones, TSingleMicFr>>(
      microphones_.Context().Project.Mics, microphones_);
  micScroll_ = RowList(list, "MicScrollBox", *micRows_);
  column->addWidget(micScroll_, 1);
  return list;
}

QWidget* TMicResponseFr::BuildOverlayList() {
  auto* list = Named(new QWidget(this), "OverlaysLayout");
  list->setFixedWidth(kOverlayListWidth);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QLabel("Overlays", list));
  auto* header = new QHBoxLayout();
  header->addWidget(CommandButton(list, "ImportOVL", commands_.ImportOverlay, QString::fromUtf8("\u21E9")));
  header->addWidget(CommandButton(list, "ExportOVL", commands_.SaveOverlay, QString::fromUtf8("\u21E7")));
  header->addWidget(HeaderButton(list, "RemoveOvB", "\u2715", "Remove Selected Overlays"));
  column->addLayout(header);
  // The same for overlays: first the source over the project's overlays, then the scroll box that
  // reads it.
  overlayRows_ = std::make_unique<TPresenterRows<TOverlay, TOverlays, TOverlayFr>>(
      overlays_.Context().Project.Overlays, overlays_);
  overlayScroll_ = RowList(list, "OverlayScrollBox", *overlayRows_);
  column->addWidget(overlayScroll_, 1);
  return list;
}

QWidget* TMicResponseFr::BuildChartColumn() {
  auto* host = new QWidget(this);
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  chart_ = new TResponseChart(host);
  chart_->SetHoverMoves(true);
  chart_->setMinimumSize(kChartMinSize);
  column->addWidget(chart_, 1);
  // The controls wrap onto a second line where the column is narrow.
  auto* under = new TFlowRowLayout(4);
  under->addWidget(Named(new QLabel("Mag Smooth:", host), "Label5"));
  smoothing_ = Named(new TPopupComboBox(host), "SmoothMagComboBox");
  // The smoothing box is left at its first item, which QComboBox makes current when items are
  // first added.
  for (std::string_view item : kSmoothingItems) smoothing_->addItem(ToQString(item));
  under->addWidget(smoothing_);
  weighting_ = Named(new TPopupComboBox(host), "WeightComboBox");
  for (std::string_view item : kWeightingItems) weighting_->addItem(ToQString(item));
  weighting_->setCurrentIndex(0);
  under->addWidget(weighting_);
  showPhase_ = Named(new QCheckBox("Show Phase", host), "ShowPhaseCheckBox", "Show Phase Curve");
  showPhase_->setChecked(true);
  under->addWidget(showPhase_);
  column->addLayout(under);
  return host;
}

void TMicResponseFr::BuildChartOverlays() {
  const auto spin = [this](const char* name) {
    // Parented to the chart, so they float over it rather than sitting in a layout;
    // PlaceChartOverlays positions them.
    auto* box = Named(new QSpinBox(chart_), name);
    box->setRange(-1000, 1000);
    box->setFixedWidth(44);
    return box;
  };
  maxLeft_ = spin("MaxLeftSpinBox");
  minLeft_ = spin("MinLeftSpinBox");
  coordLabel_ = Named(new QLabel(chart_), "CoordLabel");
  QFont font = coordLabel_->font();
  font.setPointSize(10);
  coordLabel_->setFont(font);
  // Semi-transparent white text, and mouse-transparent so the chart keeps getting MouseMove and
  // MouseLeave while the label sits under the pointer.
  coordLabel_->setStyleSheet("color: rgba(255, 255, 255, 171);");
  coordLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  expand_ = Named(new QToolButton(chart_), "ExpandPath", "Expand");
  expand_->setText(QString::fromUtf8("\u2197"));
  expand_->setCursor(Qt::PointingHandCursor);
  // Re-placed on each chart resize, and once now for the starting size.
  WhenResized(*chart_, [this] { PlaceChartOverlays(); });
  PlaceChartOverlays();
}

void TMicResponseFr::PlaceChartOverlays() {
  maxLeft_->move(2, 2);
  // Pinned 2 pixels from the bottom-left corner: a 200-high chart with a 22-high box puts it at y
  // 176; the expand button is pinned top-right the same way.
  minLeft_->move(2, chart_->height() - minLeft_->sizeHint().height() - 2);
  expand_->move(chart_->width() - expand_->sizeHint().width() - 2, 2);
}

// --- rows ------------------------------------------------------------------------------------------

// Rows are built as they come into sight, in project order.
void TMicResponseFr::AddMicRow(TMicRowPresenter& /*row*/) {}

// Rows are released through the scroll box that built them, keyed by the presenter's address.
void TMicResponseFr::ReleaseMicRow(TMicRowPresenter& row) { micScroll_->Release(&row); }

void TMicResponseFr::AddOverlayRow(TOverlayRowPresenter& /*row*/) {}

void TMicResponseFr::ReleaseOverlayRow(TOverlayRowPresenter& row) { overlayScroll_->Release(&row); }

// Arranging only forwards to the scroll box; the frame keeps no row layout of its own.
void TMicResponseFr::ArrangeMicFrames() { micScroll_->Arrange(); }

void TMicResponseFr::ArrangeOverlayFrames() { overlayScroll_->Arrange(); }

// --- handlers ----------------------------------------------------------------------------------------

void TMicResponseFr::BindHandlers() {
  connect(micSize_, &QDoubleSpinBox::valueChanged, this, [this](double v) { panel_.MicSizeNBChange(v); });
  // These buttons are found by object name, so renaming them in the builders would leave connect
  // with no sender.
  connect(findChild<QToolButton*>("DistributeColorsB"), &QToolButton::clicked, this,
          [this] { panel_.DistributeColorsBClick(); });
  connect(selectAll_, &QCheckBox::clicked, this, [this](bool checked) { panel_.SelCheckBoxClick(checked); });
  connect(findChild<QToolButton*>("RemoveB"), &QToolButton::clicked, this, [this] { panel_.RemoveBClick(); });
  connect(findChild<QToolButton*>("RemoveOvB"), &QToolButton::clicked, this, [this] { panel_.RemoveOvBClick(); });
  connect(smoothing_, &QComboBox::currentIndexChanged, this, [this](int i) { panel_.SmoothMagComboBoxChange(i); });
  // Weighting reaches the presenter only when its popup closes, with the index current at that
  // moment, not on each index change.
  connect(weighting_, &TPopupComboBox::popupClosed, this,
          [this] { panel_.WeightComboBoxClosePopup(weighting_->currentIndex()); });
  connect(showPhase_, &QCheckBox::toggled, this, [this](bool on) { panel_.ShowPhaseCheckBoxChange(on); });
  // Each level spin box moves one end of the left axis and keeps the other end's current offset.
  connect(maxLeft_, &QSpinBox::valueChanged, this, [this](int v) {
    chart_->LeftAxis().SetOffsets(chart_->LeftAxis().MinimumOffset(), MaxLeftOffset(v));
  });
  connect(minLeft_, &QSpinBox::valueChanged, this, [this](int v) {
    chart_->LeftAxis().SetOffsets(MinLeftOffset(v), chart_->LeftAxis().MaximumOffset());
  });
  connect(chart_, &TChart::MouseMove, this, [this](QPointF at, Qt::MouseButtons, Qt::KeyboardModifiers) {
    Readout(at);
  });
  connect(chart_, &TChart::MouseLeave, this, [this] { coordLabel_->clear(); });
  // Any zoom, undone zoom, scroll or wheel turn resets the phase axis.
  for (auto signal : {&TChart::ZoomedIn, &TChart::ZoomUndone, &TChart::Scrolled}) {
    connect(chart_, signal, this, [this] { chart_->ResetPhaseAxis(); });
  }
  connect(chart_, &TChart::MouseWheel, this, [this] { chart_->ResetPhaseAxis(); });
}

void TMicResponseFr::Readout(QPointF position) {
  const TAxisSpan bottom{chart_->BottomAxis().Minimum(), chart_->BottomAxis().Maximum()};
  const TAxisSpan left{chart_->LeftAxis().Minimum(), chart_->LeftAxis().Maximum()};
  // Pointer pixels are rounded and turned into bottom-axis and left-axis values; the axis spans go
  // along for ResponseReadout to format.
  const double f = chart_->BottomAxis().ValueAt(std::round(position.x()));
  const double g = chart_->LeftAxis().ValueAt(std::round(position.y()));
  coordLabel_->setText(QString::fromStdString(ResponseReadout(f, g, bottom, left)));
  coordLabel_->adjustSize();
  // The label is centred on the pointer and 15 pixels above it: at (100, 100) a 60-wide label goes
  // to (70, 85).
  coordLabel_->move(static_cast<int>(position.x()) - coordLabel_->width() / 2, static_cast<int>(position.y()) - 15);
}

}  // namespace lumira
