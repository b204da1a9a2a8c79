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
#include "editors/kit/row_list.h"
#include "editors/kit/state_mirror.h"

namespace lumira {
namespace {

constexpr int kLayoutScrollWidth = 16;
constexpr int kShownRows = 6;
constexpr int kNumberWidth = 70;
const QColor kTomato(0xFF, 0x63, 0x47);

QLineEdit* NumberEdit(QWidget& parent, const char* name, const char* hint) {
  auto* edit = NewNamed<QLineEdit>(parent, name, nullptr, hint);
  edit->setAlignment(Qt::AlignRight);
  edit->setFixedWidth(kNumberWidth);
  return edit;
}

QToolButton* CommandButton(QWidget& parent, const char* name, const char* text, const char* hint) {
  auto* button = NewNamed<QToolButton>(parent, name, text, hint);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

QLabel* Caption(QWidget& parent, const char* text) { return new QLabel(QString::fromUtf8(text), &parent); }

// A column of the panel headed by a titled box of fields in a grid.
struct TGroupColumn {
  QWidget* Column;
  QVBoxLayout* Layout;
  QGroupBox* Group;
  QGridLayout* Grid;
};

TGroupColumn GroupColumn(QWidget& parent, const char* title) {
  auto* column = new QWidget(&parent);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(QString::fromUtf8(title), column);
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(6, 2, 6, 4);
  grid->setVerticalSpacing(2);
  layout->addWidget(group);
  return {column, layout, group, grid};
}

}  // namespace

TLineArrayConfigFr::TLineArrayConfigFr(TLineArrays& arrays, QWidget* parent) : QFrame(parent), presenter_(arrays) {
  BuildControls();
  binder_ = std::make_unique<TFrameBinder>(*this, presenter_);
}

// The rows go with the frame; the presenter tells nobody on its way out.
TLineArrayConfigFr::~TLineArrayConfigFr() {
  binder_.reset();
  presenter_.RowsView().Unbind();
}

void TLineArrayConfigFr::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  // The fields stand side by side in columns of their natural width, so
  // that the panel stays low and the cabinet rows keep the height.
  panel_ = NewNamed<QWidget>(*this, "ArrayPanel");
  auto* columns = new QHBoxLayout(panel_);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addWidget(BuildNameColumn(*panel_), 0, Qt::AlignTop);
  columns->addWidget(BuildPositionColumn(*panel_), 0, Qt::AlignTop);
  columns->addWidget(BuildRotationColumn(*panel_), 0, Qt::AlignTop);
  columns->addWidget(BuildCommandColumn(*panel_), 0, Qt::AlignTop);
  columns->addStretch(1);
  layout->addWidget(panel_);
  layout->addWidget(BuildHeader(*this));
  auto* list = new TRowList(*this, "FramedScrollBox");
  // Six rows show whole, however low the window's top panel was left.
  list->setMinimumHeight(kShownRows * kArrayRowHeight + 2 * list->frameWidth());
  layout->addWidget(list, 1);
  rows_ = std::make_unique<TRowWidgets<TCabArrayRowPresenter, TCabArrayFr>>(*list);
  presenter_.RowsView().Bind(*rows_);
  // The red layer over a locked array's panel.
  lockLayer_ = NewNamed<QWidget>(*this, "Rectangle1");
  QPalette red = lockLayer_->palette();
  red.setColor(QPalette::Window, QColor(255, 0, 0, 51));
  lockLayer_->setPalette(red);
  lockLayer_->setAutoFillBackground(true);
  lockLayer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  lockLayer_->hide();
}

QWidget* TLineArrayConfigFr::BuildNameColumn(QWidget& parent) {
  auto* column = new QWidget(&parent);
  auto* grid = new QGridLayout(column);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* lock = NewNamed<QToolButton>(*column, "LockButton");
  lock->setAutoRaise(true);
  lock->setIconSize(QSize(16, 16));
  lock->setProperty(kShowHintProperty, false);
  auto* swatch = NewNamed<QFrame>(*column, "LayerColorRect");
  swatch->setFixedSize(12, 12);
  swatch->setFrameShape(QFrame::Box);
  auto* layerRow = new QHBoxLayout;
  layerRow->addWidget(lock);
  layerRow->addWidget(swatch);
  auto* layerName = NewNamed<QLabel>(*column, "LayerNameLabel");
  layerRow->addWidget(layerName, 1);
  swatch->installEventFilter(this);
  layerName->installEventFilter(this);
  grid->addLayout(layerRow, 0, 0, 1, 2);
  grid->addWidget(Caption(*column, "Name"), 1, 0);
  auto* name = NewNamed<QLineEdit>(*column, "ArrayNameEdit");
  name->setMaxLength(22);
  name->setMinimumWidth(150);
  grid->addWidget(name, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CommandButton(*column, "RemoveButton", "Remove Array", "Remove Array"));
  buttons->addWidget(CommandButton(*column, "ArrayReportB", "Save Report", nullptr));
  buttons->addStretch(1);
  grid->addLayout(buttons, 2, 0, 1, 2);
  // Mounting and orientation are not edited here; they stay hidden.
  grid->addWidget(NewNamed<QLabel>(*column, "Label48"), 3, 0);
  grid->addWidget(NewNamed<QComboBox>(*column, "MountingComboBox"), 3, 1);
  grid->addWidget(NewNamed<QComboBox>(*column, "OrientationComboBox"), 4, 0);
  grid->addWidget(CommandButton(*column, "Button26", "Orientation.", nullptr), 4, 1);
  return column;
}

QWidget* TLineArrayConfigFr::BuildPositionColumn(QWidget& parent) {
  const auto [column, layout, position, grid] = GroupColumn(parent, "Position");
  const struct {
    const char* Caption;
    const char* Control;
    const char* Hint;
  } fields[] = {{"X", "ArraySelX", "Position X"}, {"Y", "ArraySelZ", "Position Y"}, {"Z", "ArraySelY", "Position Z"}};
  int row = 0;
  for (const auto& field : fields) {
    grid->addWidget(Caption(*position, field.Caption), row, 0);
    grid->addWidget(NumberEdit(*position, field.Control, field.Hint), row++, 1);
  }
  return column;
}

// Direction and tilt, and under them how the array is flown.
QWidget* TLineArrayConfigFr::BuildRotationColumn(QWidget& parent) {
  const auto [column, layout, rotation, grid] = GroupColumn(parent, "Rotation");
  auto* direction = Caption(*rotation, "Direction");
  direction->setToolTip(QStringLiteral("Direction. Rotation on the Z axis"));
  auto* tilt = Caption(*rotation, "Tilt");
  tilt->setToolTip(QStringLiteral("Tilt. Rotation on the Y axis"));
  grid->addWidget(direction, 0, 0);
  grid->addWidget(NumberEdit(*rotation, "RotYNumberBox", "Direction. Rotation on the Z axis"), 0, 1);
  grid->addWidget(tilt, 1, 0);
  grid->addWidget(NumberEdit(*rotation, "RotZNumberBox", "Tilt. Rotation on the Y axis"), 1, 1);
  auto* flown = NewNamed<QGroupBox>(*column, "FlownPointsGroupBox");
  flown->setTitle(QStringLiteral("Flown from"));
  auto* flownLayout = new QHBoxLayout(flown);
  flownLayout->setContentsMargins(4, 2, 4, 2);
  flownLayout->addWidget(NewNamed<QComboBox>(*flown, "FlownFromCB"), 1);
  layout->addWidget(flown);
  return column;
}

// The array's commands two by two, the mechanical warnings under them.
QWidget* TLineArrayConfigFr::BuildCommandColumn(QWidget& parent) {
  auto* column = new QWidget(&parent);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 6, 0, 0);
  auto* commands = new QGridLayout;
  const struct {
    const char* Name;
    const char* Text;
    const char* Hint;
  } buttons[] = {{"AutoSplayArrayB", "AutoSplay", "AutoSplay Array over selected zones"},
                 {"MechanicalViewB", "Mechanics", "Show Mechanical Data"},
                 {"RemoveArrayCabB", "- Cabinet", "Remove Last Cabinet"},
                 {"EditArrayCabB", "+ Cabinet", "Add one more cabinet to the Array"}};
  int place = 0;
  for (const auto& button : buttons) {
    QToolButton* command = CommandButton(*column, button.Name, button.Text, button.Hint);
    command->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    commands->addWidget(command, place / 2, place % 2);
    ++place;
  }
  layout->addLayout(commands);
  auto* warning = NewNamed<QLabel>(*column, "WarningLabel");
  QPalette palette = warning->palette();
  palette.setColor(QPalette::WindowText, kTomato);
  warning->setPalette(palette);
  warning->setWordWrap(true);
  warning->setFixedWidth(190);
  layout->addWidget(warning);
  return column;
}

// The column titles over the rows; the first switches the whole array.
QWidget* TLineArrayConfigFr::BuildHeader(QWidget& parent) {
  auto* header = NewNamed<QWidget>(parent, "TopLabelsRect");
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(kArrayRowMargin, 0, kArrayRowMargin, 0);
  row->setSpacing(kArrayRowSpacing);
  for (const TArrayColumn& column : kArrayColumns) {
    const bool onOff = std::string_view(column.Control) == "ActiveCabCheckBox";
    QToolButton* title = CommandButton(*header, onOff ? "Button4" : "", column.Title, column.Hint);
    title->setAutoRaise(!onOff);
    title->setFixedWidth(column.Width);
    row->addWidget(title);
  }
  row->addStretch(1);
  auto* spacer = NewNamed<QWidget>(*header, "LayoutScroll");
  spacer->setFixedWidth(kLayoutScrollWidth);
  spacer->hide();
  row->addWidget(spacer);
  return header;
}

// --- rows ----------------------------------------------------------------------------

std::vector<TCabArrayFr*> TLineArrayConfigFr::RowWidgets() const { return rows_->Widgets(presenter_.Rows()); }

// A left press on the layer's colour or name opens "Change to Layer".
bool TLineArrayConfigFr::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
    return false;
  }
  const QString name = watched->objectName();
  if (name != "LayerColorRect" && name != "LayerNameLabel") return false;
  presenter_.LayerColorRectClick();
  return true;
}

void TLineArrayConfigFr::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  lockLayer_->setGeometry(panel_->geometry());
}

}  // namespace lumira
