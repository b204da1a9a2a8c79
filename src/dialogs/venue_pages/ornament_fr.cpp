/*
 * Builds an ornament's editor frame from named child widgets: a header row with the lock, layer
 * swatch, layer button, type label, show/hide switch and remove button, above a panel with the
 * name edit and three groups of three edits. The presenter is bound only after BuildHeader has
 * created every child, including the panel. The only direct connection made here is the layer-name
 * button's click, which is forwarded to the presenter.
 */
#include "dialogs/venue_pages/ornament_fr.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/named_widget.h"
#include "editors/kit/color_swatch.h"
#include "editors/kit/editor_images.h"
#include "venue/ornament_frame_presenter.h"

namespace lumira {

namespace {

// One line of an edit group: the label text, an optional label colour (null for plain text) and
// the name given to the edit.
struct TAxisEdit {
  const char* Label;
  const char* Color;  // the axis' colour: red X, green Y, blue Z
  const char* Edit;
};

// A group of three labelled edits, one per line.
QGroupBox* EditGroup(QWidget* parent, const char* name, const char* title, std::initializer_list<TAxisEdit> edits) {
  auto* group = Named(new QGroupBox(title, parent), name);
  auto* grid = new QGridLayout(group);
  int line = 0;
  for (const TAxisEdit& e : edits) {
    auto* label = new QLabel(e.Label, group);
    // A null colour leaves the label in the default style.
    if (e.Color != nullptr) label->setStyleSheet(QString("color: %1; font-weight: bold;").arg(e.Color));
    auto* edit = Named(new QLineEdit(group), e.Edit);
    // A fixed width with right alignment keeps the numbers in all three groups lined up.
    edit->setFixedWidth(90);
    edit->setAlignment(Qt::AlignRight);
    grid->addWidget(label, line, 0);
    grid->addWidget(edit, line, 1);
    ++line;
  }
  return group;
}

}  // namespace

TOrnamentFr::TOrnamentFr(TOrnamentFramePresenter& frame, QWidget* parent) : TBoundFrame(parent), frame_(frame) {
  setObjectName("OrnamentFr");
  setMinimumSize(400, 200);
  BuildHeader();
  // Binding comes last, once every named child exists.
  Bind(frame_);
}

void TOrnamentFr::BuildHeader() {
  auto* column = new QVBoxLayout(this);
  auto* header = new QHBoxLayout();
  auto* lock = Named(new QToolButton(this), "LockButton");
  lock->setIcon(EditorImage(73));
  lock->setProperty("showHint", false);
  auto* layerColor = Named(new TColorSwatch(this), "LayerColorRect");
  layerColor->setFixedSize(18, 18);
  auto* layerName = Named(new QPushButton(this), "LayerNameLabel");
  layerName->setFlat(true);
  // Clicking the layer name is handled as a click on the layer colour.
  connect(layerName, &QPushButton::clicked, this, [this] { frame_.LayerColorRectClick(); });
  auto* type = Named(new QLabel("Ornament", this), "TypeLabel");
  type->setStyleSheet("font-weight: bold;");
  auto* showHide = Named(new QLabel("Show/Hide", this), "Label2");
  auto* active = Named(new QCheckBox(this), "ZoneActiveSwitch");
  auto* remove = Named(new QPushButton(QString::fromUtf8("\u2715 Remove"), this), "RemoveButton");
  // The stretch between the two groups pushes the switch and the remove button to the right edge.
  for (QWidget* w : std::initializer_list<QWidget*>{lock, layerColor, layerName, type}) header->addWidget(w);
  header->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{showHide, active, remove}) header->addWidget(w);
  column->addLayout(header);
  column->addWidget(BuildPanel(), 1);
}

// The editing container, with the red layer shown over it while locked.
QWidget* TOrnamentFr::BuildPanel() {
  auto* panel = Named(new QWidget(this), "Panel1");
  auto* grid = new QGridLayout(panel);
  grid->addWidget(new QLabel("Name", panel), 0, 0);
  grid->addWidget(Named(new QLineEdit(panel), "ZoneNameEdit"), 0, 1, 1, 2);
  // The line labelled Y holds the edit named PosZ and the line labelled Z holds PosY; the rotation
  // group pairs its labels with its edits in the same way.
  grid->addWidget(EditGroup(panel, "PositionGroupBox", "Position",
                            {{"X", "#e04040", "PosX"}, {"Y", "#40c040", "PosZ"}, {"Z", "#4080ff", "PosY"}}),
                  1, 0);
  grid->addWidget(EditGroup(panel, "RotGroupBox", "Rotation",
                            {{"X axis", "#e04040", "RotAngleXEdit"},
                             {"Y axis", "#40c040", "RotAngleZEdit"},
                             {"Z axis", "#4080ff", "RotAngleYEdit"}}),
                  1, 1);
  // The Width line holds the edit named DepthEdit.
  grid->addWidget(EditGroup(panel, "DimmenGroupBox", "Dimensions",
                            {{"Lenght", nullptr, "LengthEdit"}, {"Width", nullptr, "DepthEdit"},
                             {"Height", nullptr, "HeightEdit"}}),
                  1, 2);
  // The empty column 3 and row 2 take up any spare space, so the groups stay packed at the top
  // left.
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(2, 1);
  // The red overlay covers rows 0 to 2 and columns 0 to 3. It is added last so it lies above the
  // edits, lets mouse events pass through to them, and stays hidden until something shows it.
  auto* locked = Named(new QWidget(panel), "Rectangle1");
  locked->setStyleSheet("background-color: rgba(200, 40, 40, 60);");
  locked->setAttribute(Qt::WA_TransparentForMouseEvents);
  grid->addWidget(locked, 0, 0, 3, 4);
  locked->hide();
  return panel;
}

}  // namespace lumira
