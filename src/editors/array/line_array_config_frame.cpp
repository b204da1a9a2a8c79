/*
 * Builds a line array's editor: a grid panel with layer and position on its first line, name and
 * rotation on its second, the warnings over both at the right and the commands on the third, then
 * the column header and the list of cabinet rows. The rows view makes a TCabArrayFr for each
 * presenter row it shows. The binder is made once every named control exists. The destructor drops
 * the binder first and then unbinds the rows view from the presenter. A translucent red layer
 * starts hidden, lets presses through and follows the panel's geometry on each resize.
 */
#include "editors/array/line_array_config_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "arrays/cab_array_row_presenter.h"
#include "arrays/line_arrays.h"
#include "editors/array/array_row_layout.h"
#include "editors/kit/named_widgets.h"
#include "editors/kit/state_mirror.h"

namespace lumira {
namespace {

// The width of the header's hidden LayoutScroll spacer at its right end.
constexpr int kLayoutScrollWidth = 16;
// The list's minimum height is worked out from this count: 6 × 23 = 138, plus the list's frame at
// top and bottom.
constexpr int kShownRows = 6;
constexpr int kNumberWidth = 70;
// The colour of the mechanical warnings' text.
const QColor kTomato(0xFF, 0x63, 0x47);

// A named line edit, right-aligned and a fixed 70 wide, for each of the position and rotation
// numbers.
QLineEdit* NumberEdit(QWidget& parent, const char* name, const char* hint) {
  auto* edit = NewNamed<QLineEdit>(parent, name, nullptr, hint);
  edit->setAlignment(Qt::AlignRight);
  edit->setFixedWidth(kNumberWidth);
  return edit;
}

// A tool button that shows its caption as text only.
QToolButton* CommandButton(QWidget& parent, const char* name, const char* text, const char* hint) {
  auto* button = NewNamed<QToolButton>(parent, name, text, hint);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

// A plain label owned by `parent`, with its text read as UTF-8.
QLabel* Caption(QWidget& parent, const char* text) { return new QLabel(QString::fromUtf8(text), &parent); }

}  // namespace

TLineArrayConfigFr::TLineArrayConfigFr(TLineArrayConfigPresenter& presenter, QWidget* parent)
    : QFrame(parent), presenter_(presenter) {
  // The controls come first so the binder finds every named widget when it is made.
  BuildControls();
  binder_ = std::make_unique<TFrameBinder>(*this, presenter_);
}

// The rows go with the frame; the presenter tells nobody from now on.
TLineArrayConfigFr::~TLineArrayConfigFr() {
  // The binder goes before the rows view is unbound, and the unbinding happens while rows_ still
  // exists, since rows_ is destroyed only with the members afterwards.
  binder_.reset();
  presenter_.RowsView().Unbind();
}

void TLineArrayConfigFr::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  // Three lines, so that the panel stays low and narrow enough for the
  // window's smallest size: layer and position; name, direction, tilt
  // and how the array is flown; the commands. The warnings take the room
  // the fields leave at the right.
  panel_ = NewNamed<QWidget>(*this, "ArrayPanel");
  auto* grid = new QGridLayout(panel_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(2);
  // The 12 between grid columns sets the layer, position and warning columns apart.
  grid->setHorizontalSpacing(12);
  grid->addLayout(BuildLayerRow(*panel_), 0, 0);
  grid->addLayout(BuildPositionRow(*panel_), 0, 1);
  grid->addLayout(BuildNameRow(*panel_), 1, 0);
  grid->addLayout(BuildRotationRow(*panel_), 1, 1);
  // The warnings span rows 0 and 1 of column 2 and keep to the top.
  grid->addWidget(BuildWarningLabel(*panel_), 0, 2, 2, 1, Qt::AlignTop);
  // The commands span all three columns on row 2.
  grid->addLayout(BuildCommandRow(*panel_), 2, 0, 1, 3);
  // Only column 2 stretches, so the warnings take the leftover width and the fields keep their
  // size.
  grid->setColumnStretch(2, 1);
  layout->addWidget(panel_);
  layout->addWidget(BuildHeader(*this));
  // The rows view works on this frame, finds its list by the name "FramedScrollBox" and places
  // rows 23 high.
  rows_ = std::make_unique<TRowsInSightView<TCabArrayRowPresenter, TCabArrayFr>>(*this, "FramedScrollBox",
                                                                                  kArrayRowHeight);
  TRowsInSight& list = rows_->List();
  // Six rows show whole, however low the window's top panel was left.
  list.setMinimumHeight(kShownRows * kArrayRowHeight + 2 * list.frameWidth());
  layout->addWidget(&list, 1);
  // The rows view is bound with the rows the presenter already holds.
  presenter_.RowsView().Bind(*rows_, presenter_.Rows());
  // The red layer over a locked array's panel.
  lockLayer_ = NewNamed<QWidget>(*this, "Rectangle1");
  QPalette red = lockLayer_->palette();
  // Alpha 51 of 255 leaves the panel visible through the red.
  red.setColor(QPalette::Window, QColor(255, 0, 0, 51));
  lockLayer_->setPalette(red);
  lockLayer_->setAutoFillBackground(true);
  // Presses pass through the layer to the panel's controls beneath it.
  lockLayer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Made after the panel, the layer stacks above it among the frame's children; resizeEvent gives
  // it the panel's geometry.
  lockLayer_->hide();
}

// The lock, the layer's colour and name; mounting and orientation, which
// are not edited here, stay hidden beside them.
QHBoxLayout* TLineArrayConfigFr::BuildLayerRow(QWidget& parent) {
  auto* row = new QHBoxLayout;
  auto* lock = NewNamed<QToolButton>(parent, "LockButton");
  lock->setAutoRaise(true);
  lock->setIconSize(QSize(16, 16));
  lock->setProperty(kShowHintProperty, false);
  auto* swatch = NewNamed<QFrame>(parent, "LayerColorRect");
  swatch->setFixedSize(12, 12);
  swatch->setFrameShape(QFrame::Box);
  auto* layerName = NewNamed<QLabel>(parent, "LayerNameLabel");
  // The frame filters presses on the swatch and the layer name; see eventFilter.
  swatch->installEventFilter(this);
  layerName->installEventFilter(this);
  row->addWidget(lock);
  row->addWidget(swatch);
  // The layer's name takes the row's spare width.
  row->addWidget(layerName, 1);
  row->addWidget(NewNamed<QLabel>(parent, "Label48"));
  row->addWidget(NewNamed<QComboBox>(parent, "MountingComboBox"));
  row->addWidget(NewNamed<QComboBox>(parent, "OrientationComboBox"));
  row->addWidget(CommandButton(parent, "Button26", "Orientation.", nullptr));
  return row;
}

QHBoxLayout* TLineArrayConfigFr::BuildNameRow(QWidget& parent) {
  auto* row = new QHBoxLayout;
  row->addWidget(Caption(parent, "Name"));
  auto* name = NewNamed<QLineEdit>(parent, "ArrayNameEdit");
  // An array name is cut at 22 characters as typed.
  name->setMaxLength(22);
  name->setMinimumWidth(150);
  row->addWidget(name, 1);
  return row;
}

QHBoxLayout* TLineArrayConfigFr::BuildPositionRow(QWidget& parent) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(Caption(parent, "Position"));
  row->addSpacing(4);
  const struct {
    const char* Caption;
    const char* Control;
    const char* Hint;
  } fields[] = {{"X", "ArraySelX", "Position X"}, {"Y", "ArraySelZ", "Position Y"}, {"Z", "ArraySelY", "Position Z"}};
  for (const auto& field : fields) {
    row->addWidget(Caption(parent, field.Caption));
    row->addWidget(NumberEdit(parent, field.Control, field.Hint));
  }
  row->addStretch(1);
  return row;
}

// Direction and tilt, and how the array is flown.
QHBoxLayout* TLineArrayConfigFr::BuildRotationRow(QWidget& parent) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  const struct {
    const char* Caption;
    const char* Control;
    const char* Hint;
  } fields[] = {{"Direction", "RotYNumberBox", "Direction. Rotation on the Z axis"},
                {"Tilt", "RotZNumberBox", "Tilt. Rotation on the Y axis"}};
  for (const auto& field : fields) {
    QLabel* caption = Caption(parent, field.Caption);
    // The caption shows the same hint as its number field.
    caption->setToolTip(QString::fromUtf8(field.Hint));
    row->addWidget(caption);
    row->addWidget(NumberEdit(parent, field.Control, field.Hint));
  }
  auto* flown = NewNamed<QGroupBox>(parent, "FlownPointsGroupBox");
  flown->setFlat(true);
  auto* flownLayout = new QHBoxLayout(flown);
  flownLayout->setContentsMargins(8, 0, 0, 0);
  flownLayout->setSpacing(4);
  flownLayout->addWidget(Caption(*flown, "Flown from"));
  // The "Flown from" selector takes the group's spare width.
  flownLayout->addWidget(NewNamed<QComboBox>(*flown, "FlownFromCB"), 1);
  row->addWidget(flown);
  row->addStretch(1);
  return row;
}

// The array's commands in one line, the one with the long caption last.
QHBoxLayout* TLineArrayConfigFr::BuildCommandRow(QWidget& parent) {
  auto* row = new QHBoxLayout;
  const struct {
    const char* Name;
    const char* Text;
    const char* Hint;
  } buttons[] = {{"RemoveButton", "Remove Array", "Remove Array"},
                 {"ArrayReportB", "Save Report", nullptr},
                 {"AutoSplayArrayB", "AutoSplay", "AutoSplay Array over selected zones"},
                 {"MechanicalViewB", "Mechanics", "Show Mechanical Data"},
                 {"RemoveArrayCabB", "- Cabinet", "Remove Last Cabinet"},
                 {"EditArrayCabB", "Add another cabinet in the selected Array", "Add one more cabinet to the Array"}};
  // The buttons keep the table's order, and the stretch after them keeps them at the left.
  for (const auto& button : buttons) row->addWidget(CommandButton(parent, button.Name, button.Text, button.Hint));
  row->addStretch(1);
  return row;
}

// The mechanical warnings, wrapped within the room the fields leave.
QWidget* TLineArrayConfigFr::BuildWarningLabel(QWidget& parent) {
  auto* warning = NewNamed<QLabel>(parent, "WarningLabel");
  QPalette palette = warning->palette();
  palette.setColor(QPalette::WindowText, kTomato);
  warning->setPalette(palette);
  warning->setWordWrap(true);
  // With the Ignored horizontal policy, the text's length never widens column 2; the label wraps
  // to the width the grid gives it.
  warning->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return warning;
}

// The column titles over the rows; the first switches the whole array.
QWidget* TLineArrayConfigFr::BuildHeader(QWidget& parent) {
  auto* header = NewNamed<QWidget>(parent, "TopLabelsRect");
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(kArrayRowMargin, 0, kArrayRowMargin, 0);
  row->setSpacing(kArrayRowSpacing);
  for (const TArrayColumn& column : kArrayColumns) {
    // Only the On column's title is named (Button4) and drawn as a framed button; the other titles
    // are unnamed and flat.
    const bool onOff = std::string_view(column.Control) == "ActiveCabCheckBox";
    QToolButton* title = CommandButton(*header, onOff ? "Button4" : "", column.Title, column.Hint);
    title->setAutoRaise(!onOff);
    // The same widths, margins and spacing as TCabArrayFr's row put each title over its column.
    title->setFixedWidth(column.Width);
    row->addWidget(title);
  }
  row->addStretch(1);
  auto* spacer = NewNamed<QWidget>(*header, "LayoutScroll");
  spacer->setFixedWidth(kLayoutScrollWidth);
  // The spacer is hidden, so it takes no room.
  spacer->hide();
  row->addWidget(spacer);
  return header;
}

// --- rows ----------------------------------------------------------------------------

std::vector<TCabArrayFr*> TLineArrayConfigFr::RowWidgets() const { return rows_->Widgets(presenter_.Rows()); }

// A left press on the layer's colour or name opens "Change to Layer".
bool TLineArrayConfigFr::eventFilter(QObject* watched, QEvent* event) {
  // Only left presses are handled; every other event goes on to the watched widget.
  if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
    return false;
  }
  const QString name = watched->objectName();
  // The swatch and the layer name are the only widgets this frame filters, and this check holds to
  // them.
  if (name != "LayerColorRect" && name != "LayerNameLabel") return false;
  presenter_.LayerColorRectClick();
  // The press is consumed, so the label or frame does nothing more with it.
  return true;
}

void TLineArrayConfigFr::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The panel and the layer are both children of the frame, so the panel's geometry places the
  // layer over it in the same coordinates.
  lockLayer_->setGeometry(panel_->geometry());
}

}  // namespace lumira
