/*
 * Builds the developer tab into a scroll area on the given page. It holds columns of diagnostic
 * buttons, calculation switches and number boxes, plus camera and light controls when views are
 * supplied, next to a read-only memo that receives diagnostic lines. Every Qt connection is kept
 * in connections_ and broken in the destructor. The controls that mirror project settings are
 * refilled by ShowSettings, once at construction and on each SettingsChanged change, with their
 * signals blocked. The handlers write to the project, the physical space, the views or the host,
 * and several publish a prediction setting change.
 */
#include "mainwindow/result_views/developer_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "document/follow.h"
#include "engine/physical_space.h"
#include "dialogs/named_widget.h"
#include "scene/camera.h"
#include "scene/light.h"
#include "views/camera_rig.h"
#include "views/view_controller.h"
#include "model/acoustic_project.h"
#include "platform/scene3d/control3d.h"
#include "platform/file_dialogs.h"
#include "platform/number_text.h"
#include "results/developer_tools.h"
#include "results/results_presenter.h"
#include "scene/environment.h"

namespace lumira {

namespace {

QPushButton* Button(QWidget& parent, const char* name, const char* caption) {
  return Named(new QPushButton(QString::fromUtf8(caption), &parent), name);
}

// A number typed into one of the tab's boxes, truncated to an integer.
std::optional<int> TruncatedNumber(const QLineEdit& box) {
  const std::optional<double> value = ParseNumber(box.text().toStdString());
  // Text that does not parse, or whose size exceeds 1e9, is rejected; this keeps the cast within
  // int's range. For example, "12.9" gives 12 and "-3.7" gives -3.
  if (!value || std::abs(*value) > 1e9) return std::nullopt;
  return static_cast<int>(std::trunc(*value));
}

QSlider* TrackBar(QWidget& parent, const char* name, int min, int max, int value, const char* hint = nullptr) {
  auto* bar = Named(new QSlider(Qt::Horizontal, &parent), name, hint);
  bar->setRange(min, max);
  bar->setValue(value);
  bar->setMinimumWidth(120);
  return bar;
}

QDoubleSpinBox* NumberBox(QWidget& parent, const char* name, double min, double max, double value) {
  auto* box = Named(new QDoubleSpinBox(&parent), name);
  box->setRange(min, max);
  box->setValue(value);
  return box;
}

// Rows of a caption and its control, in a titled group.
QGroupBox* Group(QWidget& parent, const char* title,
                 std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  auto* group = new QGroupBox(QString::fromUtf8(title), &parent);
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const auto& [caption, control] : rows) {
    // The control is reparented so the group owns it, even one created elsewhere, such as the
    // window's zoom bar.
    control->setParent(group);
    grid->addWidget(new QLabel(QString::fromUtf8(caption), group), row, 0);
    grid->addWidget(control, row++, 1);
  }
  // A stretching row below the last one keeps the rows packed at the top.
  grid->setRowStretch(row, 1);
  return group;
}

}  // namespace

TDeveloperTab::TDeveloperTab(QWidget& page, TDeveloperTabParts parts, IDeveloperTabHost& host)
    : parts_(parts), host_(host), project_(parts.Document.Project()) {
  auto* layout = qobject_cast<QVBoxLayout*>(page.layout());
  // If the page already has a vertical layout it is reused, so the widgets it holds stay below the
  // inserted scroll area.
  if (layout == nullptr) layout = new QVBoxLayout(&page);
  // In a scroll area: the tab's height is the configuration panel's,
  // which the tab's many controls must not raise.
  auto* scroll = new QScrollArea(&page);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* row = new QWidget(scroll);
  auto* columns = new QHBoxLayout(row);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addWidget(BuildButtons(*row));
  columns->addWidget(BuildSwitches(*row));
  columns->addWidget(BuildBoxes(*row));
  // The camera and light columns dereference parts_.Views, so without views they are left out.
  if (parts_.Views != nullptr) {
    columns->addWidget(BuildCamera(*row));
    columns->addWidget(BuildLights(*row));
  }
  memo_ = Named(new QPlainTextEdit(row), "Memo1");
  memo_->setReadOnly(true);
  columns->addWidget(memo_, 1);
  scroll->setWidget(row);
  // Index 0 puts the tab's controls above whatever the page already holds.
  layout->insertWidget(0, scroll, 1);
  BindLoadIcons(page);
  // This must run after the builders, because it dereferences the switches and line edits they
  // create.
  ShowSettings();
  settingsShown_ = FollowKind(parts_.Document, TChangeKind::SettingsChanged, [this](const TChange&) { ShowSettings(); });
}

TDeveloperTab::~TDeveloperTab() {
  // The connections have no context object, and the widgets belong to the page, which may outlive
  // the tab, so the lambdas capturing this are cut here.
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

template <typename Signal, typename Widget, typename F>
void TDeveloperTab::On(Widget* widget, Signal signal, F handler) {
  // The handle is kept so the destructor can break the connection.
  connections_.push_back(QObject::connect(widget, signal, handler));
}

void TDeveloperTab::ShowLines(const std::vector<std::string>& lines) {
  // The memo's text is replaced with one paragraph per line.
  memo_->clear();
  for (const std::string& line : lines) memo_->appendPlainText(QString::fromStdString(line));
}

void TDeveloperTab::PredictionChanged() const {
  // This carries the prediction bit in a SettingsChanged change. Because ShowSettings blocks
  // signals, refreshing the switches from such a change does not run their handlers again.
  parts_.Document.Publish({TChangeKind::SettingsChanged, {}, SettingBit::Prediction});
}

// Quietly: showing a setting changes nothing.
void TDeveloperTab::ShowSettings() {
  const auto show = [](QAbstractButton& button, bool checked) {
    // Without the blocker, toggled would run the handlers: the results view would switch, or the
    // project would be written and another change published.
    const QSignalBlocker quiet(&button);
    button.setChecked(checked);
  };
  show(*magnitude_, !project_.OnlyPhase());
  show(*phase_, project_.OnlyPhase());
  show(*piston_, project_.IdealSpeaker());
  show(*zeroPhase_, project_.ZeroPhaseStart());
  // setText does not emit editingFinished, so the line edits need no blocker.
  refresh_->setText(QString::number(project_.RefreshTimeMsec));
  // The cell size follows the render quality an open or the render items set.
  cell_->setText(QString::fromStdString(FormatGeneral(parts_.Space.PixelToMeters())));
}

QWidget* TDeveloperTab::BuildButtons(QWidget& page) {
  auto* box = new QWidget(&page);
  auto* grid = new QVBoxLayout(box);
  TAcousticProject& project = project_;
  On(Button(*box, "Button10", "Remove"), &QPushButton::clicked, [this] { host_.RemoveSelection(); });
  On(Button(*box, "Button15", "Optimizar memoria"), &QPushButton::clicked, [] { TrimWorkingSet(); });
  On(Button(*box, "Button18", "ExecuteAllMapsThread"), &QPushButton::clicked, [&project] {
    project.AllMapsState = TCalcState::zeaNeedsCalculate;
    // The all-maps state is marked as needing calculation before the sum thread starts.
    project.StartSumThread();
  });
  On(Button(*box, "Button19", "Get Mapping Flags"), &QPushButton::clicked,
     [this, &project] { ShowLines(MappingFlagsLines(project)); });
  On(Button(*box, "Button20", "Calc Mem Used"), &QPushButton::clicked,
     [this, &project] { ShowLines(CalcMemUsedLines(project, parts_.Space.PixelToMeters())); });
  QPushButton* read = Button(*box, "Button25", "Read");
  // Read stays disabled without views, because ReadCamera dereferences parts_.Views.
  read->setEnabled(parts_.Views != nullptr);
  On(read, &QPushButton::clicked, [this] { ReadCamera(); });
  Button(*box, "SetLightPosButton", "Show Ligth Pos");
  On(Button(*box, "OptionsButton", "Options"), &QPushButton::clicked, [this] { host_.ShowOptions(); });
  // The buttons are collected from box's children, so any other QPushButton child of box would be
  // laid out here too.
  for (QPushButton* button : box->findChildren<QPushButton*>()) grid->addWidget(button);
  grid->addStretch(1);
  return box;
}

QWidget* TDeveloperTab::BuildSwitches(QWidget& page) {
  auto* box = new QWidget(&page);
  auto* column = new QVBoxLayout(box);
  TAcousticProject& project = project_;
  magnitude_ = Named(new QRadioButton(QStringLiteral("Mag"), box), "ShowMagnitudeRB");
  phase_ = Named(new QRadioButton(QStringLiteral("Phase"), box), "ShowPhaseRB");
  On(magnitude_, &QRadioButton::toggled, [this](bool on) {
    // Each handler acts only when its button turns on, so a switch between the two changes the
    // view once.
    if (on) parts_.Results.ShowMagnitude();
  });
  On(phase_, &QRadioButton::toggled, [this](bool on) {
    if (on) parts_.Results.ShowPhase();
  });
  piston_ = Named(new QCheckBox(QStringLiteral("Piston"), box), "PistonCBox");
  On(piston_, &QCheckBox::toggled, [this, &project](bool on) {
    // The setting is written, then published, then a render is asked of the host.
    project.SetIdealSpeaker(on);
    PredictionChanged();
    host_.RenderRequest();
  });
  auto* axisPhase = Named(new QCheckBox(QStringLiteral("Use Axis Phase"), box), "UseAxisPhaseCheckBox");
  On(axisPhase, &QCheckBox::toggled, [this, &project](bool on) {
    // Written straight to the field, and then the zones and all mics are recalculated.
    // ShowSettings does not refresh this box.
    project.ForceUseAxisPhase = on;
    PredictionChanged();
    project.ReCalculateZones(-1);
    project.ReCalculateAllMics();
  });
  zeroPhase_ = Named(new QCheckBox(QStringLiteral("Zero Phase"), box), "ZeroPhaseCheckBox");
  On(zeroPhase_, &QCheckBox::toggled, [this, &project](bool on) {
    project.SetZeroPhaseStart(on);
    PredictionChanged();
  });
  for (QWidget* w : std::initializer_list<QWidget*>{magnitude_, phase_, piston_, axisPhase, zeroPhase_}) {
    column->addWidget(w);
  }
  column->addStretch(1);
  return box;
}

QWidget* TDeveloperTab::BuildBoxes(QWidget& page) {
  auto* box = new QWidget(&page);
  auto* grid = new QGridLayout(box);
  TAcousticProject& project = project_;
  auto* freq = Named(new QLineEdit(box), "FrecEdit");
  On(freq, &QLineEdit::editingFinished, [this, freq] {
    // A rejected entry leaves the space's frequency alone and the text as typed. For example,
    // "1000.6" sets 1000 Hz and asks for a render.
    if (const std::optional<int> hz = TruncatedNumber(*freq)) {
      parts_.Space.SetFreq(*hz);
      host_.RenderRequest();
    }
  });
  refresh_ = Named(new QLineEdit(box), "RefreshMsBox");
  On(refresh_, &QLineEdit::editingFinished, [this, &project] {
    // The refresh time is neither published nor rendered; for example, "250.9" sets 250 ms.
    if (const std::optional<int> ms = TruncatedNumber(*refresh_)) project.RefreshTimeMsec = *ms;
  });
  auto* waiting = Named(new QSpinBox(box), "AllMapsWaitingMsecNB");
  waiting->setRange(1, 1000);
  // The range and start value are set before the handler is connected, so building the box writes
  // nothing into the project.
  waiting->setValue(100);
  waiting->setToolTip(
      QStringLiteral("tiempo de espera en miliseg antes de hacer la suma de todos los mapas"));
  On(waiting, &QSpinBox::valueChanged, [&project](int ms) { project.AllMapsWaitingMsec = ms; });
  cell_ = Named(new QLineEdit(box), "NumberBox2");
  On(cell_, &QLineEdit::editingFinished, [this, &project] {
    // A cell size of zero or less would divide the zones' sizes by it.
    const std::optional<double> size = CellSizeFromText(cell_->text().toStdString());
    // Text that CellSizeFromText rejects leaves the space unchanged.
    if (!size) return;
    parts_.Space.SetPixelToMeters(*size);
    // The new size is published before the zones are recalculated from it.
    PredictionChanged();
    project.ReCalculateZones(-1);
  });
  Named(new QLineEdit(box), "NumberBox1");
  const char* captions[] = {"Freq", "Refresh ms", "Wait ms", "Cell m", "NumberBox1"};
  // NumberBox1 has no pointer kept, so it is fetched back by its object name.
  const QList<QWidget*> boxes = {freq, refresh_, waiting, cell_, box->findChild<QLineEdit*>("NumberBox1")};
  // captions and boxes run in parallel, five entries each.
  for (int i = 0; i < boxes.size(); ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), box), i, 0);
    grid->addWidget(boxes[i], i, 1);
  }
  // The placement boxes continue on the same grid, starting at row 5.
  BuildPlacementBoxes(*grid, static_cast<int>(boxes.size()));
  // A stretch row after the last used row keeps the boxes at the top.
  grid->setRowStretch(grid->rowCount(), 1);
  return box;
}

void TDeveloperTab::BuildPlacementBoxes(QGridLayout& grid, int row) {
  // The grid's widget is BuildBoxes' box, so the three spin boxes become its children.
  QWidget& box = *grid.parentWidget();
  elevation_ = NumberBox(box, "ElevDegreeNB", -90, 90, 0);
  QDoubleSpinBox* azimuth = NumberBox(box, "AzimDegreeNB", -180, 180, 0);
  QDoubleSpinBox* radius = NumberBox(box, "RadiusNB", 0, 1000, 0);
  // One handler for the three: only the elevation moves the length's numbers.
  const auto placed = [this](double) {
    // Without the length texts, changing these boxes does nothing.
    if (parts_.LengthTexts == nullptr) return;
    // The value is negated; for example, an elevation of 30 puts the texts at Y = -30.
    parts_.LengthTexts->SetPositionY(static_cast<float>(-elevation_->value()));
    host_.Repaint();
  };
  const std::pair<const char*, QDoubleSpinBox*> boxes[] = {{"Elev", elevation_}, {"Azim", azimuth}, {"Radius", radius}};
  for (const auto& [caption, number] : boxes) {
    On(number, &QDoubleSpinBox::valueChanged, placed);
    grid.addWidget(new QLabel(QString::fromUtf8(caption), &box), row, 0);
    grid.addWidget(number, row++, 1);
  }
}

void TDeveloperTab::ReadCamera() {
  const TViewController& views = *parts_.Views;
  const TCamera& camera = views.CurrentCamera();
  const double coeff = views.PerspectiveCoeff();
  // Camera Z is minus the zoom-out divided by the perspective coefficient, or 0 when the
  // coefficient is zero. For example, a zoom-out of 20 with a coefficient of 4 shows -5.
  ShowLines({"Angle Of View : " + FormatGeneral(camera.AngleOfView()),
             "Camera Z : " + FormatGeneral(coeff != 0 ? -views.ZoomOut() / coeff : 0),
             "ZoomOut : " + FormatGeneral(views.ZoomOut()),
             "RotationAngle X : " + FormatGeneral(camera.RotationAngle().X)});
}

QWidget* TDeveloperTab::BuildCamera(QWidget& page) {
  TViewController& views = *parts_.Views;
  const TCamera& camera = views.CurrentCamera();
  // The bars start from the current camera, with positions truncated to int. The angle bar's range
  // is the camera's angle-of-view limits.
  camX_ = TrackBar(page, "CamXTrackBar", -100, 100, static_cast<int>(camera.Position().X));
  camY_ = TrackBar(page, "CamYTrackBar", -100, 100, static_cast<int>(camera.Position().Y));
  auto* angle = TrackBar(page, "TrackBar4", static_cast<int>(TCamera::kMinAngleOfView),
                         static_cast<int>(TCamera::kMaxAngleOfView), static_cast<int>(camera.AngleOfView()));
  // Connected after the start values are set, so building the bars does not move the camera.
  On(camX_, &QSlider::valueChanged, [this](int) { CameraBarsChanged(); });
  On(camY_, &QSlider::valueChanged, [this](int) { CameraBarsChanged(); });
  On(angle, &QSlider::valueChanged, [this](int degrees) { AngleOfViewChanged(degrees); });
  QWidget* zoom = parts_.CamZTrackBar;
  // Without the window's zoom bar, a "-" label keeps its row; whichever widget is used is shown
  // and handed to Group.
  if (zoom == nullptr) zoom = new QLabel(QStringLiteral("-"), &page);
  zoom->show();
  return Group(page, "Camera", {{"Cam Z", zoom}, {"Cam X", camX_}, {"Cam Y", camY_}, {"Angle", angle}});
}

void TDeveloperTab::CameraBarsChanged() {
  TCamera& camera = parts_.Views->CurrentCamera();
  // Either bar writes both coordinates from both bars' current values.
  camera.SetPositionX(static_cast<float>(camX_->value()));
  camera.SetPositionY(static_cast<float>(camY_->value()));
}

void TDeveloperTab::AngleOfViewChanged(int degrees) {
  TViewController& views = *parts_.Views;
  views.SetCurrentAngleOfView(degrees);
  const TCamera& camera = views.CurrentCamera();
  // The angle is read back after setting, so the memo shows the angle the camera took.
  ShowLines(AngleOfViewLines(camera.AngleOfView(), -views.ZoomOut() / views.PerspectiveCoeff(),
                             camera.RotationAngle().X));
  // The bars' X and Y are applied again, then the view controller's Cam Z change runs.
  CameraBarsChanged();
  views.RunCamZTrackBarChange();
}

QWidget* TDeveloperTab::BuildLights(QWidget& page) {
  const char* names[] = {"TrackX", "TrackY", "TrackZ"};
  for (int i = 0; i < 3; ++i) {
    // Three 0..360 sliders, one for each axis of the light's rotation; only X has a hint.
    lightRotation_[i] = TrackBar(page, names[i], 0, 360, 0, i == 0 ? "This is the rotation on X axis" : nullptr);
    On(lightRotation_[i], &QSlider::valueChanged, [this](int) { LightRotationChanged(); });
  }
  auto* type = Named(new QComboBox(&page), "LightTypeCB");
  type->addItems({QStringLiteral("Directional"), QStringLiteral("Point"), QStringLiteral("Spot")});
  // The colour starts as text, and LightColorFromText parses it when editing finishes.
  auto* color = Named(new QLineEdit(QStringLiteral("FFFFFFFF"), &page), "LightColorEdit");
  auto* distance = NumberBox(page, "LightDistanceNB", 0, 10000, 0);
  auto* cutoff = NumberBox(page, "SpotCutoffNB", 0, 180, 180);
  auto* focus = NumberBox(page, "LightFocusNB", 0, 128, 100);
  auto* shininess = Named(new QSpinBox(&page), "ShininessNB");
  shininess->setRange(1, 128);
  shininess->setValue(30);
  On(type, &QComboBox::currentIndexChanged, [this](int) { LightSettingsChanged(); });
  On(color, &QLineEdit::editingFinished, [this] { LightSettingsChanged(); });
  // All three spin boxes share one handler that reapplies every light setting.
  for (QDoubleSpinBox* box : {distance, cutoff, focus}) {
    On(box, &QDoubleSpinBox::valueChanged, [this](double) { LightSettingsChanged(); });
  }
  On(shininess, &QSpinBox::valueChanged, [this](int) { LightSettingsChanged(); });
  QGroupBox* group = Group(page, "Lights",
                           {{"Rot X", lightRotation_[0]}, {"Rot Y", lightRotation_[1]}, {"Rot Z", lightRotation_[2]},
                            {"Type", type}, {"Color", color}, {"Distance", distance}, {"Spot Cutoff", cutoff},
                            {"Focus", focus}, {"Shininess", shininess}});
  // Kept so LightSettingsChanged can find the group's controls by object name.
  lightBox_ = group;
  return group;
}

void TDeveloperTab::LightRotationChanged() {
  // Only Light4 is rotated, and every bar change writes all three angles.
  TLight& light = parts_.Views->Rig().Light4();
  light.SetRotationAngleX(static_cast<float>(lightRotation_[0]->value()));
  light.SetRotationAngleY(static_cast<float>(lightRotation_[1]->value()));
  light.SetRotationAngleZ(static_cast<float>(lightRotation_[2]->value()));
  // The memo shows the angles read back from the light.
  ShowLines(LightRotationLines(light.RotationAngle().X, light.RotationAngle().Y, light.RotationAngle().Z));
}

void TDeveloperTab::LightSettingsChanged() {
  const auto& type = *lightBox_->findChild<QComboBox*>("LightTypeCB");
  const std::optional<uint32_t> color =
      LightColorFromText(lightBox_->findChild<QLineEdit*>("LightColorEdit")->text().toStdString());
  const auto value = [this](const char* name) { return lightBox_->findChild<QDoubleSpinBox*>(name)->value(); };
  // Each light the rig lists gets the same settings.
  for (TLight* light : parts_.Views->Rig().Lights()) {
    // The index is -1 only when the combo has no item; otherwise 0..2 is cast to the light type in
    // the combo's order.
    if (type.currentIndex() >= 0) light->SetLightType(static_cast<TLightType>(type.currentIndex()));
    if (color) light->SetColor(*color);
    // Each light keeps its X, with Y set to 0 and Z to minus the distance; for example, a distance
    // of 50 places it at (x, 0, -50).
    light->SetPosition({light->Position().X, 0.0f, static_cast<float>(-value("LightDistanceNB"))});
    light->SetSpotCutOff(static_cast<float>(value("SpotCutoffNB")));
    light->SetSpotExponent(static_cast<float>(value("LightFocusNB")));
  }
  // Shininess goes to the host rather than the lights, and one repaint follows all the light
  // changes.
  host_.SetMaterialShininess(lightBox_->findChild<QSpinBox*>("ShininessNB")->value());
  host_.Repaint();
}

void TDeveloperTab::BindLoadIcons(QWidget& page) {
  // Button11 is not built here but found on the page; without it, nothing is bound.
  auto* button = page.findChild<QPushButton*>(QStringLiteral("Button11"));
  if (button == nullptr) return;
  // Disabled without an image list, because the handler dereferences it.
  button->setEnabled(parts_.ImageList != nullptr);
  On(button, &QPushButton::clicked, [this] {
    TOpenDialogRequest request;
    request.Filter = "Images |*.png;*.jpg;*.jpeg";
    request.MultiSelect = true;
    const TFileDialogResult chosen = OpenFileDialog(request);
    // A cancelled dialog loads nothing; otherwise all the chosen files go to the image list along
    // with ImageCount.
    if (chosen.Accepted) LoadImageListFromFiles(*parts_.ImageList, parts_.ImageCount, chosen.FileNames);
  });
}

}  // namespace lumira
