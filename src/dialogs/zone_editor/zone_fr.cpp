/*
 * Builds a zone's editor frame: a left column of zone fields with mapping and texture, a grid of
 * four corner groups, and a scrolling list of vertex rows. Every control gets an object name, and
 * the whole tree is then bound to the TZoneFramePresenter. The vertex list asks this frame for the
 * row count, row keys and new rows, and makes a TPoint3DFr only for rows in sight. Rows it drops
 * are released so their presenters can show elsewhere. A lock layer covers the frame and follows
 * its size. The event filter turns focus on rotation edits into ZoneEnter calls and a left press
 * on the layer colour or name into LayerColorRectClick.
 */
#include "dialogs/zone_editor/zone_fr.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/named_widget.h"
#include "dialogs/zone_editor/point3d_fr.h"
#include "editors/kit/lock_layer.h"
#include "editors/kit/popup_combo_box.h"
#include "editors/kit/state_mirror.h"
#include "zones/vertex_row_presenter.h"
#include "zones/vertex_rows.h"
#include "zones/zone_corners.h"
#include "zones/zone_frame_presenter.h"

namespace lumira {

namespace {

constexpr int kEditWidth = 60;
const QColor kAxisRed{0xD0, 0x30, 0x30}, kAxisGreen{0x20, 0x90, 0x30}, kAxisBlue{0x30, 0x50, 0xD0};

// Every plain edit is right-aligned with a fixed width, 60 px unless another width is given.
QLineEdit* Edit(QWidget& parent, const char* name, int width = kEditWidth) {
  auto* edit = Named(new QLineEdit(&parent), name);
  edit->setFixedWidth(width);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

// A default QColor is invalid, so captions made without a colour keep the default style; coloured
// ones are also bold.
QLabel* Caption(QWidget& parent, const QString& text, const QColor& color = {}) {
  auto* label = new QLabel(text, &parent);
  if (color.isValid()) label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color.name()));
  return label;
}

QGroupBox* Group(QWidget& parent, const char* name, const QString& title) {
  auto* box = Named(new QGroupBox(title, &parent), name);
  return box;
}

// Captions and edits in two columns.
QGridLayout* FieldGrid(QGroupBox& box, std::initializer_list<std::pair<QLabel*, QWidget*>> rows) {
  auto* grid = new QGridLayout(&box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);
  int row = 0;
  for (const auto& [label, field] : rows) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row++, 1);
  }
  grid->setRowStretch(row, 1);
  return grid;
}

QPushButton* Button(QWidget& parent, const char* name, const QString& text) {
  auto* button = Named(new QPushButton(text, &parent), name);
  // Off, so taking the focus never makes the button the default one of an enclosing dialog.
  button->setAutoDefault(false);
  return button;
}

TPopupComboBox* Combo(QWidget& parent, const char* name) {
  auto* combo = Named(new TPopupComboBox(&parent), name);
  // StrongFocus lets the combo take the focus by both tab and click.
  combo->setFocusPolicy(Qt::StrongFocus);
  return combo;
}

}  // namespace

TZoneFr::TZoneFr(TZoneFramePresenter& frame, QWidget* parent) : QFrame(parent), frame_(frame) {
  setObjectName(QStringLiteral("ZoneFrame"));
  // As tall as the pane: a short window leaves the vertex list fewer rows,
  // down to the least height the columns need, and scrolls the rest.
  setFixedWidth(kZoneFrameWidth);
  // The binder is made last, once the whole widget tree it is given exists.
  BuildControls();
  binder_ = std::make_unique<TFrameBinder>(*this, frame);
}

TZoneFr::~TZoneFr() = default;

void TZoneFr::BuildControls() {
  panel_ = Named(new QWidget(this), "Panel1");
  auto* columns = new QHBoxLayout(panel_);
  columns->setContentsMargins(6, 4, 6, 4);
  columns->setSpacing(8);
  // The three columns go into Panel1 left to right, and the stretch takes the spare width after
  // them.
  columns->addWidget(BuildMostLeft(*panel_));
  columns->addWidget(BuildCorners(*panel_));
  columns->addWidget(BuildPoints(*panel_));
  columns->addStretch(1);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->addWidget(panel_);
  // The red layer over a locked zone; presses go through to the frame.
  lockLayer_ = MakeLockLayer(*this);
}

void TZoneFr::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The lock layer is resized with the frame, so it keeps covering all of it.
  lockLayer_->setGeometry(rect());
}

QWidget* TZoneFr::BuildMostLeft(QWidget& parent) {
  auto* column = Named(new QWidget(&parent), "LayoutMostLeft");
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(4);

  auto* head = new QHBoxLayout;
  auto* lock = Named(new QToolButton(column), "LockButton");
  lock->setAutoRaise(true);
  lock->setIconSize(QSize(16, 16));
  lock->setProperty(kShowHintProperty, false);
  head->addWidget(lock);
  auto* layerColor = Named(new QFrame(column), "LayerColorRect");
  layerColor->setFixedSize(14, 14);
  layerColor->setFrameShape(QFrame::Box);
  layerColor->setCursor(Qt::PointingHandCursor);
  // The layer colour box and the name label take the event filter, so a left press on either opens
  // the layer change.
  layerColor->installEventFilter(this);
  head->addWidget(layerColor);
  auto* layerName = Named(new QLabel(column), "LayerNameLabel");
  layerName->setCursor(Qt::PointingHandCursor);
  layerName->installEventFilter(this);
  head->addWidget(layerName);
  head->addSpacing(16);
  head->addWidget(Caption(*column, QStringLiteral("Surface:")));
  auto* type = Named(new QLabel(column), "TypeLabel");
  type->setStyleSheet(QStringLiteral("font-weight: bold;"));
  head->addWidget(type);
  head->addWidget(Named(Caption(*column, QStringLiteral("Show/Hide")), "Label2"));
  head->addWidget(Named(new QCheckBox(column), "ZoneActiveSwitch"));
  head->addStretch(1);
  auto* remove = Named(new QToolButton(column), "RemoveButton");
  remove->setAutoRaise(true);
  remove->setIconSize(QSize(18, 18));
  head->addWidget(remove);
  rows->addLayout(head);

  auto* name = new QHBoxLayout;
  name->addWidget(Caption(*column, QStringLiteral("Name")));
  name->addWidget(Edit(*column, "ZoneNameEdit", 260));
  name->addStretch(1);
  rows->addLayout(name);

  auto* position = new QHBoxLayout;
  // The Y caption on screen sits with the edit named PosZBegin, and Z with PosYBegin; the rotation
  // edits below pair their captions the same way.
  position->addWidget(Caption(*column, QStringLiteral("X"), kAxisRed));
  position->addWidget(Edit(*column, "PosXBegin", 70));
  position->addWidget(Caption(*column, QStringLiteral("Y"), kAxisGreen));
  position->addWidget(Edit(*column, "PosZBegin", 70));
  position->addWidget(Caption(*column, QStringLiteral("Z"), kAxisBlue));
  position->addWidget(Edit(*column, "PosYBegin", 70));
  position->addStretch(1);
  rows->addLayout(position);

  auto* boxes = new QHBoxLayout;
  boxes->setSpacing(6);
  QGroupBox* dimensions = Group(*column, "DimmenGroupBox", QStringLiteral("Dimensions"));
  FieldGrid(*dimensions, {{Caption(*dimensions, QStringLiteral("Lenght")), Edit(*dimensions, "LengthEdit")},
                          {Caption(*dimensions, QStringLiteral("Width")), Edit(*dimensions, "DepthEdit")},
                          {Caption(*dimensions, QStringLiteral("Thickness")), Edit(*dimensions, "HeightEdit")}});
  boxes->addWidget(dimensions, 0, Qt::AlignTop);
  QGroupBox* trapezium = Group(*column, "DimmenTrapezGroupBox", QStringLiteral("Dimensions"));
  FieldGrid(*trapezium,
            {{Caption(*trapezium, QStringLiteral("Lenght")), Edit(*trapezium, "LengthTrapezEdit")},
             {Caption(*trapezium, QStringLiteral("Front Width ")), Edit(*trapezium, "TrapezWidth1Edit")},
             {Caption(*trapezium, QStringLiteral("Back Width")), Edit(*trapezium, "TrapezWidth2Edit")},
             {Caption(*trapezium, QStringLiteral("Height")), Edit(*trapezium, "TrapezHeightEdit")},
             {Caption(*trapezium, QStringLiteral("Thickness")), Edit(*trapezium, "ThicknessNB")}});
  boxes->addWidget(trapezium, 0, Qt::AlignTop);
  QGroupBox* rotation = Group(*column, "RotGroupBox", QStringLiteral("Rotation"));
  FieldGrid(*rotation, {{Caption(*rotation, QStringLiteral("X axis"), kAxisRed), Edit(*rotation, "RotAngleXEdit")},
                        {Caption(*rotation, QStringLiteral("Y axis"), kAxisGreen), Edit(*rotation, "RotAngleZEdit")},
                        {Caption(*rotation, QStringLiteral("Z axis"), kAxisBlue), Edit(*rotation, "RotAngleYEdit")}});
  boxes->addWidget(rotation, 0, Qt::AlignTop);
  // The rotation edits show their axis in the view while they have the focus.
  for (QLineEdit* edit : rotation->findChildren<QLineEdit*>()) edit->installEventFilter(this);
  boxes->addWidget(BuildTexture(*column), 0, Qt::AlignTop);
  boxes->addStretch(1);
  rows->addLayout(boxes);
  rows->addStretch(1);
  return column;
}

QWidget* TZoneFr::BuildTexture(QWidget& parent) {
  QGroupBox* box = Group(parent, "ImageGroupBox", QStringLiteral("Mapping and Texture"));
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);
  grid->addWidget(Named(Caption(*box, QStringLiteral("Mapping")), "MappingLabel"), 0, 0);
  grid->addWidget(Combo(*box, "MappingSidesCB"), 0, 1, 1, 2);
  grid->addWidget(Named(Caption(*box, QStringLiteral("Audience Listening Height")), "AudienceLevelLabel"), 1, 0, 1, 2);
  grid->addWidget(Edit(*box, "AudienceLevelNB", 48), 1, 2);
  grid->addWidget(Button(*box, "AddPictureButton", QStringLiteral("Load")), 2, 0);
  auto* options = Named(new QToolButton(box), "TransparentButton");
  options->setText(QStringLiteral("\u2261"));
  grid->addWidget(options, 2, 1);
  grid->addWidget(Button(*box, "SetTextureButton", QStringLiteral("Lib Texture")), 2, 2);
  grid->addWidget(Button(*box, "CleartextureButton", QStringLiteral("Clear")), 3, 0);
  grid->addWidget(Button(*box, "SetColorButton", QStringLiteral("Set Color")), 3, 2);
  auto* sides = new QHBoxLayout;
  sides->addWidget(Named(new QCheckBox(QStringLiteral("Front"), box), "TexTopCB"));
  sides->addWidget(Named(new QCheckBox(QStringLiteral("Shaft"), box), "TexShaftCB"));
  sides->addWidget(Named(new QCheckBox(QStringLiteral("Back"), box), "TexBotCB"));
  grid->addLayout(sides, 4, 0, 1, 3);
  grid->addWidget(Caption(*box, QStringLiteral("Rotation")), 5, 0);
  grid->addWidget(Combo(*box, "RotTextureCB"), 5, 1, 1, 2);
  grid->addWidget(Caption(*box, QStringLiteral("Opacity")), 6, 0);
  grid->addWidget(Edit(*box, "OpacityImageNumberBox", 48), 6, 2);
  grid->setRowStretch(7, 1);
  return box;
}

QWidget* TZoneFr::BuildCorners(QWidget& parent) {
  auto* column = Named(new QWidget(&parent), "LayoutCorners");
  auto* grid = new QGridLayout(column);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  // Top left "Corner 1", top right "Corner 4", bottom left "Corner 2",
  // bottom right "Corner 3", placed as the corners lie.
  const char* const titles[] = {"Corner 1", "Corner 4", "Corner 2", "Corner 3"};
  for (std::size_t i = 0; i < kZoneCorners.size(); ++i) {
    const TZoneCorner& corner = kZoneCorners[i];
    // The groups get an empty object name; their controls take their names from the kZoneCorners
    // entry.
    QGroupBox* box = Group(*column, "", QString::fromUtf8(titles[i]));
    auto* fields = new QGridLayout(box);
    fields->setContentsMargins(6, 2, 6, 2);
    fields->setVerticalSpacing(2);
    fields->addWidget(Named(new QCheckBox(box), corner.CheckBox), 0, 0);
    fields->addWidget(Combo(*box, corner.TypeBox), 0, 1);
    fields->addWidget(Caption(*box, QStringLiteral("X radius")), 1, 0);
    fields->addWidget(Edit(*box, corner.XEdit, 52), 1, 1);
    fields->addWidget(Caption(*box, QStringLiteral("Y radius")), 2, 0);
    fields->addWidget(Edit(*box, corner.YEdit, 52), 2, 1);
    // i / 2 and i % 2 fill a 2×2 grid row by row: 0 top left, 1 top right, 2 bottom left, 3 bottom
    // right, which places the titles as listed above.
    grid->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  // The stretch on row 2 keeps the corner groups at the top of the column.
  grid->setRowStretch(2, 1);
  return column;
}

QWidget* TZoneFr::BuildPoints(QWidget& parent) {
  auto* column = Named(new QWidget(&parent), "LayoutPoints");
  // The rows and room for the list's scroll bar.
  column->setFixedWidth(kVertexRowWidth + 24);
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  auto* header = new QHBoxLayout;
  // The header's left margin is 2 + 34 + 4 = 40 px, matching a row's margin, number and first
  // spacing. Each caption is as wide as a box, so X, Y and Z sit centred over the row's three
  // boxes.
  header->setContentsMargins(kVertexMargin + kVertexNumberWidth + kVertexSpacing, 0, 0, 0);
  header->setSpacing(kVertexSpacing);
  for (const char* axis : {"X", "Y", "Z"}) {
    QLabel* label = Caption(*column, QString::fromUtf8(axis));
    label->setFixedWidth(kVertexBoxWidth);
    label->setAlignment(Qt::AlignCenter);
    header->addWidget(label);
  }
  header->addStretch(1);
  rows->addLayout(header);
  // The list takes this frame as its source of row count, keys and rows, together with the fixed
  // 23-px row height.
  rowList_ = new TRowsInSight(*column, "FramedScrollBox", *this, kVertexRowHeight);
  rows->addWidget(rowList_, 1);
  rowList_->Refresh();
  return column;
}

// Only rows the list has made are returned, in vertex order; vertices out of sight have no widget
// and are skipped.
std::vector<TPoint3DFr*> TZoneFr::Rows() const {
  std::vector<TPoint3DFr*> rows;
  for (int i = 0; i < RowCount(); ++i) {
    if (QWidget* row = rowList_->Row(RowKey(i))) rows.push_back(static_cast<TPoint3DFr*>(row));
  }
  return rows;
}

int TZoneFr::RowCount() const { return frame_.VertexRows().Count(); }

// Keys come from the vertex rows; MakeRow maps a key back to the row's current index with RowOf.
const void* TZoneFr::RowKey(int index) const { return frame_.VertexRows().Key(index); }

QWidget* TZoneFr::MakeRow(const void* key, QWidget& holder) {
  TVertexRows& rows = frame_.VertexRows();
  // The new row shares the vertex's presenter with TVertexRows, and the holder given by the list
  // becomes its parent.
  return new TPoint3DFr(rows.Row(rows.RowOf(key)), &holder);
}

// Releasing unbinds the row at once, before the list deletes the widget, so the presenter is free
// to show in another row.
void TZoneFr::DropRow(const void* /*key*/, QWidget& row) { static_cast<TPoint3DFr&>(row).Release(); }

// A press on the layer's colour or name opens "Change to Layer"; the focus
// of a rotation edit shows its axis.
bool TZoneFr::eventFilter(QObject* watched, QEvent* event) {
  // Focus in and out from any watched widget goes to ZoneEnter, with the widget's object name on
  // entry and an empty name on leaving. The event is not consumed.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    frame_.ZoneEnter(event->type() == QEvent::FocusIn ? watched->objectName().toStdString() : std::string());
    return false;
  }
  // Only left presses on the layer colour box or name label are handled, and they are consumed
  // once LayerColorRectClick has run.
  if (event->type() != QEvent::MouseButtonPress) return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
  const QString name = watched->objectName();
  if (name != "LayerColorRect" && name != "LayerNameLabel") return false;
  frame_.LayerColorRectClick();
  return true;
}

}  // namespace lumira
