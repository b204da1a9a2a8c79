/*
 * Builds the Preferences dialog. BuildPages makes four visible pages and two hidden empty ones,
 * naming the controls so the presenter and the kit's binder can find them. BindOwnControls wires
 * the controls the binder does not handle straight to presenter methods. The constructor's order
 * matters: pages, own wiring, Enter taken from every push button, the library report subscription,
 * and only then the binder, once all named controls exist. Show, hide and activation events tell
 * the presenter whether the window is active. Each show refills the description, the opacity and
 * the library grid.
 */
#include "dialogs/options_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "dialogs/named_widget.h"
#include "editors/kit/frame_binder.h"
#include "editors/kit/popup_combo_box.h"
#include "library/library_report.h"
#include "platform/floating_windows.h"

namespace lumira {
namespace {

constexpr int kNumberWidth = 70;

// Labels are made without a parent; the layout they are added to gives them one.
QLabel* Label(const QString& text, const char* name = nullptr) {
  auto* label = new QLabel(text);
  if (name != nullptr) label->setObjectName(name);
  return label;
}

QLineEdit* NumberEdit(const char* name, int width = kNumberWidth) {
  auto* edit = Named(new QLineEdit, name);
  edit->setFixedWidth(width);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

// A titled group whose rows are laid out in a grid: labels, then controls
// with their units.
QGridLayout* Group(QVBoxLayout& page, const QString& title) {
  auto* group = new QGroupBox(title);
  auto* grid = new QGridLayout(group);
  // Column 1 stretches, so the labels in column 0 keep their own width and the control cells take
  // the rest.
  grid->setColumnStretch(1, 1);
  page.addWidget(group);
  return grid;
}

// A label and a control with its unit on one row; without a label the
// control takes the whole row.
void Row(QGridLayout& grid, const QString& label, QWidget* control, const QString& unit = {}) {
  // Each call appends to the first row after those already filled.
  const int row = grid.rowCount();
  auto* cell = new QHBoxLayout;
  cell->addWidget(control);
  if (!unit.isEmpty()) cell->addWidget(Label(unit));
  // The stretch keeps the control and its unit at their own width, at the left of the cell.
  cell->addStretch(1);
  if (label.isEmpty()) {
    grid.addLayout(cell, row, 0, 1, 2);
    return;
  }
  grid.addWidget(Label(label), row, 0);
  grid.addLayout(cell, row, 1);
}

// A button that shows its colour (the palette's window colour, which the
// kit's binder sets) as a swatch.
class TColorSwatchButton final : public QPushButton {
public:
  using QPushButton::QPushButton;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The window colour fills the button inset by one pixel, and a one-pixel Mid-coloured
    // rectangle frames it. The button's usual face and text are not painted.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// Preferences is a window of fields, not a question ending in OK: Enter
// commits the field it is typed in (the kit's binder), as in every editor,
// so no button of the window may be the one a dialog presses on Enter.
void NoButtonTakesEnter(QWidget& window) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) button->setAutoDefault(false);
}

// Returns the page and hands its vertical layout back through `layout`.
QWidget* Page(QVBoxLayout*& layout) {
  auto* page = new QWidget;
  layout = new QVBoxLayout(page);
  return page;
}

}  // namespace

TOptionsForm::TOptionsForm(const TEditorContext& context, TOptionsHosts hosts, TLibraryReport& report,
                           TFloatingWindows& floating, QWidget* parent)
    : QDialog(parent),
      presenter_(std::make_unique<TOptionsPresenter>(context, hosts, report)),
      report_(report),
      floating_(floating) {
  setObjectName("OptionsForm");
  setWindowTitle("Preferences");
  BuildPages();
  BindOwnControls();
  // Runs after every page is built, since it only changes buttons that already exist.
  NoButtonTakesEnter(*this);
  // Every change of the library report refills the grid for as long as reportChanges_ is held.
  reportChanges_ = report_.Changes().Subscribe([this] { FillLibraryGrid(); });
  // Made last, after every control it looks up by name exists.
  binder_ = std::make_unique<TFrameBinder>(*this, *presenter_);
  // The size is fixed at the layout's hint, grown to at least 640 x 560.
  setFixedSize(sizeHint().expandedTo(QSize(640, 560)));
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::BuildPages() {
  tabs_ = Named(new QTabWidget(this), "OptionsTabControl");
  tabs_->addTab(Named(BuildPreferencesPage(), "PreferencesTabItem"), "Preferences");
  tabs_->addTab(Named(BuildProjectInfoPage(), "ProjectInfoTabItem"), "Project Info");
  tabs_->addTab(Named(BuildMappingPage(), "MapConfigTabItem"), "Mapping Configuration");
  tabs_->addTab(Named(BuildLibraryPage(), "LibReportTabItem"), "Library");
  // The hidden pages come after the four shown ones, so the indices of the shown pages are
  // unchanged.
  for (const char* hidden : {"Visual Options", "Metric Units"}) {
    tabs_->setTabVisible(tabs_->addTab(new QWidget, hidden), false);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
}

QWidget* TOptionsForm::BuildPreferencesPage() {
  QVBoxLayout* page = nullptr;
  QWidget* widget = Page(page);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  page->addLayout(columns);

  QGridLayout* colors = Group(*left, "Colors");
  sceneColorButton_ = Named(new TColorSwatchButton, "SceneBackgroundColorB");
  sceneColorButton_->setFixedSize(kNumberWidth, 22);
  Row(*colors, "3D Scene Color", sceneColorButton_);
  opacityBar_ = Named(new QSlider(Qt::Horizontal), "OpacityBar");
  // 0..100 on the slider stands for grid opacity 0..1; BindOwnControls divides by 100 and
  // ShowDescription multiplies by 100.
  opacityBar_->setRange(0, 100);
  opacityBar_->setFixedWidth(140);
  Row(*colors, "Grid Opacity", opacityBar_);

  QGridLayout* graphs = Group(*left, "Measurements Graphs");
  Row(*graphs, {}, Named(new QCheckBox("Hide Phase if magnitude downs:"), "HidePhaseCheckBox"));
  Row(*graphs, "Threshold", NumberEdit("PhaseThresholdNB"), "dB");
  auto* resolution = Named(new TPopupComboBox, "MagResoComboBox");
  resolution->setMinimumWidth(100);
  Row(*graphs, "Magnitude Resolution:", resolution);

  QGridLayout* memory = Group(*left, "Memory Resources");
  Row(*memory, "Max System RAM to use:", NumberEdit("MaxMemPercntNB"), "%");
  Row(*memory, "Installed:", Label("Gb", "MemInstalledLabel"));
  Row(*memory, "Available to use:", Label("Gb", "MemAvailableLabel"));
  Row(*memory, "Total mem used:", Label("Gb", "MemUsedLabel"));
  Row(*memory, "Allocated to mapping:", Label("Mb", "MemMapsLabel"));
  memRefreshButton_ = Named(new QPushButton("Refresh"), "MemRefreshB");
  Row(*memory, {}, memRefreshButton_);
  left->addStretch(1);

  QGridLayout* views = Group(*right, "Views");
  Row(*views, "Coverage Lines Length:", NumberEdit("CoverageLinesLengthNB"), "meters");

  QGridLayout* environment = Group(*right, "Environment Data");
  Row(*environment, {}, Named(new QCheckBox("Show Air Absorption Loss"), "AirCompBox"));
  Row(*environment, "Temperature", NumberEdit("TempBox"), "\u00baC");
  Row(*environment, "Rel. Humidity", NumberEdit("HumidityBox"), "%");

  QGridLayout* limits = Group(*right, "Grid Limits");
  for (const auto& [text, color, name] : {std::tuple{"Lenght (x)", "#d03030", "MaxLengthEdit"},
                                          std::tuple{"Width (y)", "#2a9a2a", "MaxWidthHEdit"},
                                          std::tuple{"Height (z)", "#3050d0", "MaxHeightVEdit"}}) {
    Row(*limits, text, NumberEdit(name), "m");
    // Row has just placed the label at column 0 of the grid's last row. It is fetched back from
    // there so it can be tinted with its axis colour.
    auto* label = qobject_cast<QLabel*>(limits->itemAtPosition(limits->rowCount() - 1, 0)->widget());
    label->setStyleSheet(QString("color: %1;").arg(color));
  }
  right->addStretch(1);
  return widget;
}

QWidget* TOptionsForm::BuildProjectInfoPage() {
  QVBoxLayout* page = nullptr;
  QWidget* widget = Page(page);
  auto* grid = new QGridLayout;
  grid->addWidget(Label("Project Name:"), 0, 0);
  grid->addWidget(Named(new QLineEdit, "InstallNameEdit"), 0, 1);
  grid->addWidget(Label("Created by:"), 1, 0);
  grid->addWidget(Named(new QLineEdit, "CreatedEdit"), 1, 1);
  grid->addWidget(Label("Location Coordinates:"), 2, 0);
  grid->addWidget(Named(new QLineEdit, "CoordinatesEdit"), 2, 1);
  grid->addWidget(Label("Description:"), 3, 0, Qt::AlignTop);
  description_ = Named(new QPlainTextEdit, "DescriptionMemo");
  grid->addWidget(description_, 3, 1);
  page->addLayout(grid);
  page->addStretch(1);
  return widget;
}

QWidget* TOptionsForm::BuildMappingPage() {
  QVBoxLayout* page = nullptr;
  QWidget* widget = Page(page);
  QGridLayout* sum = Group(*page, "SPL Summation");
  Row(*sum, {}, Named(new QRadioButton("Complex Sum"), "ComplexSumRB"));
  Row(*sum, {}, Named(new QRadioButton("Energy Sum"), "EnergyRB"), "(display overall pressure without interferences)");
  auto* alias = Named(new QCheckBox("Avoid Phase Aliasing"), "AvoidAliasCheckBox");
  Row(*sum, {}, alias);
  auto* aliasText = Label(
      "(Active Recommended). Avoid complex sum for wavelengths that don't have enough mapping resolution to "
      "represent. These frequencies will sum in energy, obtaining a more accurate and realistic simulation.");
  aliasText->setWordWrap(true);
  // Added straight to the grid so the long wrapped text spans both columns.
  sum->addWidget(aliasText, sum->rowCount(), 0, 1, 2);
  Row(*sum, {}, Named(new QComboBox, "FreqsCombo"));
  // The label sits alone in the label column of the row after the combo box.
  sum->addWidget(Label("Show Interferences up to Freq:", "FreqsLabel"), sum->rowCount(), 0);

  QGridLayout* colors = Group(*page, "Colour Mapping");
  Row(*colors, {}, Named(new QCheckBox("Automatic (normalized maximum)"), "AutoScaleCheckBox"));
  Row(*colors, "Color Steps:", Named(new QComboBox, "ColorStepsComboBox"));
  Row(*colors, "Color Map:", Named(new QComboBox, "ColorMapComboBox"));
  Row(*colors, "Range:", NumberEdit("SPLRangeBox"), "dB");
  Row(*colors, "Maximum (manual):", NumberEdit("MaxdBuEdit"), "dB");
  Row(*colors, "Normalized Minimum:", NumberEdit("NormalizedMinNB"), "dB");
  page->addStretch(1);
  return widget;
}

QWidget* TOptionsForm::BuildLibraryPage() {
  QVBoxLayout* page = nullptr;
  QWidget* widget = Page(page);
  grid_ = Named(new QTableWidget(0, kLibColumnCount), "LibraryStringGrid");
  QStringList headers;
  for (int column = 0; column < kLibColumnCount; ++column) {
    // Headers are taken in TLibColumn order, so each column index matches its TLibColumn value, as
    // FillLibraryGrid and the hidden and stretched columns assume.
    headers << QString::fromStdString(std::string(LibColumnHeader(static_cast<TLibColumn>(column))));
  }
  grid_->setHorizontalHeaderLabels(headers);
  grid_->setColumnHidden(static_cast<int>(TLibColumn::LibVersionColumn), true);
  // The grid can be neither edited nor selected, but clicks still reach cellClicked.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->verticalHeader()->setVisible(false);
  grid_->horizontalHeader()->setSectionResizeMode(static_cast<int>(TLibColumn::LibModelNameColumn),
                                                  QHeaderView::Stretch);
  page->addWidget(grid_, 1);
  auto* bottom = new QHBoxLayout;
  labelLib_ = Label("Items in Library:", "LabelLib");
  labelLib_->setWordWrap(true);
  checkLibButton_ = Named(new QPushButton("Check for Updates"), "CheckLibButton");
  bottom->addWidget(labelLib_, 1);
  bottom->addWidget(checkLibButton_);
  page->addLayout(bottom);
  return widget;
}

void TOptionsForm::BindOwnControls() {
  connect(opacityBar_, &QSlider::valueChanged, this,
          [this](int value) { presenter_->OpacityBarChange(value / 100.0); });
  connect(sceneColorButton_, &QPushButton::clicked, this, [this] { presenter_->SceneBackgroundColorBClick(); });
  connect(memRefreshButton_, &QPushButton::clicked, this, [this] { presenter_->MemRefreshBClick(); });
  connect(checkLibButton_, &QPushButton::clicked, this, [this] { presenter_->CheckLibButtonClick(); });
  connect(grid_, &QTableWidget::cellClicked, this,
          [this](int row, int column) { presenter_->LibraryStringGridCellClick(column, row); });
  connect(description_, &QPlainTextEdit::textChanged, this,
          [this] { presenter_->DescriptionMemoEdited(description_->toPlainText().toStdString()); });
  // The filter lets eventFilter see the description's key presses.
  description_->installEventFilter(this);
}

bool TOptionsForm::eventFilter(QObject* watched, QEvent* event) {
  // The event is not consumed here. After the presenter is told, it passes on through
  // QDialog::eventFilter to the editor.
  if (watched == description_ && event->type() == QEvent::KeyPress) presenter_->DescriptionKeyDown();
  return QDialog::eventFilter(watched, event);
}

void TOptionsForm::FillLibraryGrid() {
  // Every cell gets a new item on each fill, so rows from an earlier fill never linger.
  grid_->setRowCount(static_cast<int>(report_.RowCount()));
  for (std::size_t r = 0; r < report_.RowCount(); ++r) {
    for (int column = 0; column < kLibColumnCount; ++column) {
      const std::string& text = report_.Row(r).Cell(static_cast<TLibColumn>(column));
      auto* item = new QTableWidgetItem(QString::fromStdString(text));
      // Cells of the remove column are drawn in red.
      if (column == static_cast<int>(TLibColumn::LibRemoveColumn)) item->setForeground(QColor(0xC0, 0x30, 0x30));
      grid_->setItem(static_cast<int>(r), column, item);
    }
  }
  grid_->resizeColumnsToContents();
  // An empty summary leaves the label's previous text.
  if (!report_.Summary().empty()) labelLib_->setText(QString::fromStdString(report_.Summary()));
}

void TOptionsForm::ShowDescription() {
  const QString text = QString::fromStdString(presenter_->State().Text("DescriptionMemo"));
  // The text is set only when it differs, and with signals blocked, so that showing it does not
  // call DescriptionMemoEdited back.
  if (description_->toPlainText() != text) {
    const QSignalBlocker quiet(description_);
    description_->setPlainText(text);
  }
  const QSignalBlocker quiet(opacityBar_);
  // Signals are blocked here too, so setting the slider sends no OpacityBarChange. For example,
  // 0.354 times 100 rounds to 35.
  opacityBar_->setValue(static_cast<int>(std::lround(presenter_->Values().OpacityGrid * 100)));
}

void TOptionsForm::ShowProjectValues() {
  // The presenter goes first, so ShowDescription reads the new project's values.
  presenter_->ShowProjectValues();
  ShowDescription();
}

void TOptionsForm::SelectTab(TOptionsTab tab) { tabs_->setCurrentIndex(static_cast<int>(tab)); }

TOptionsTab TOptionsForm::CurrentTab() const { return static_cast<TOptionsTab>(tabs_->currentIndex()); }

void TOptionsForm::ShowModal(TOptionsTab tab) {
  SelectTab(tab);
  // While the window is already open, only the page changes and the window comes to the front. No
  // second exec is started.
  if (isVisible()) {
    raise();
    return;
  }
  // The modal scope lasts as long as exec, which returns when the window closes.
  const TModalScope modal(floating_);
  exec();
}

void TOptionsForm::ShowModeless(TOptionsTab tab) {
  SelectTab(tab);
  // Modality is switched off before show, so the window does not block the main window.
  setModal(false);
  show();
  raise();
  activateWindow();
}

void TOptionsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // On each show, the description, opacity and library grid are refreshed before the presenter
  // hears of activation.
  ShowDescription();
  FillLibraryGrid();
  presenter_->FormActivate();
}

void TOptionsForm::hideEvent(QHideEvent* event) {
  // The presenter is told before Qt hides the window.
  presenter_->FormDeactivate();
  QDialog::hideEvent(event);
}

void TOptionsForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Only activation changes of a shown window count here; showing and hiding are handled by
  // showEvent and hideEvent.
  if (event->type() != QEvent::ActivationChange || !isVisible()) return;
  if (isActiveWindow()) {
    presenter_->FormActivate();
  } else {
    presenter_->FormDeactivate();
  }
}

void TOptionsForm::reject() {
  // While the presenter is busy, Escape or closing the window does nothing.
  if (presenter_->Busy()) return;
  QDialog::reject();
}

}  // namespace lumira
