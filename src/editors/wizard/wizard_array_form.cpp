/*
 * Builds the array setup wizard dialog: four stacked pages beside a 3D preview in a splitter. The
 * pages cover mounting and series, cabinet count and model, whether to join another model, and
 * finishing. The wizard object holds the state and the current page, and a frame binder ties the
 * named widgets to it. This class re-reads the state to switch pages and refill the model list.
 * Presses that can change the page or list schedule RefreshView on a zero timer, so it runs after
 * the press's own handlers. Run starts the wizard on an array, shows it modally, and calls
 * FormClose afterwards whatever the result.
 */
#include "editors/wizard/wizard_array_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/kit/named_widgets.h"
#include "editors/wizard/wizard_preview.h"
#include "library/model_library.h"
#include "viewport/image_convert.h"
#include "platform/floating_windows.h"

namespace lumira {
namespace {

// Icon size, in pixels, of the cabinet pictures in the model list.
constexpr int kPicture = 110;
// Height, in pixels, of each model list row.
constexpr int kItemHeight = 150;

// The arrow of a Next or Back button, drawn in the colour its state gives
// (the palette's window colour).
class TArrowShape final : public QWidget {
public:
  TArrowShape(QWidget& parent, const char* name, bool back) : QWidget(&parent), back_(back) {
    setObjectName(name);
    // Clicks pass through the arrow to the button beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(28, 20);
  }

protected:
  void changeEvent(QEvent* event) override {
    // The colour is the arrow's, not a background.
    if (event->type() == QEvent::PaletteChange) setAutoFillBackground(false);
    QWidget::changeEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();
    QPainterPath arrow;
    // In the 28-pixel widget, a forward arrow has its tip at 27, its head's base at 15.4 and its
    // tail at 2. A back arrow has these at 1, 12.6 and 26.
    const qreal tip = back_ ? 1 : w - 1, base = back_ ? w * 0.45 : w * 0.55, tail = back_ ? w - 2 : 2;
    arrow.moveTo(tip, h / 2);
    arrow.lineTo(base, 1);
    // The shaft spans 0.3 to 0.7 of the height, 6 to 14 pixels of 20, while the head spans 1 to
    // 19.
    arrow.lineTo(base, h * 0.3);
    arrow.lineTo(tail, h * 0.3);
    arrow.lineTo(tail, h * 0.7);
    arrow.lineTo(base, h * 0.7);
    arrow.lineTo(base, h - 1);
    arrow.closeSubpath();
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawPath(arrow);
  }

private:
  bool back_;
};

QPushButton* ArrowButton(QWidget& parent, const char* name, const char* arrow, bool back) {
  auto* button = new QPushButton(&parent);
  button->setObjectName(name);
  button->setFixedSize(48, 30);
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(0, 0, 0, 0);
  // The button takes `name`, and the arrow inside it takes `arrow`, centred by a layout with no
  // margins.
  layout->addWidget(new TArrowShape(*button, arrow, back), 0, Qt::AlignCenter);
  return button;
}

// The pictures of the mounting buttons: elements hanging from a bar, or
// standing on a base.
QIcon MountingIcon(bool flown) {
  QPixmap picture(48, 48);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
  painter.setBrush(QColor(0x50, 0x58, 0x60));
  // The bar sits at the top (y 6) for flown and at the bottom (y 40) for stacked.
  const qreal bar = flown ? 6 : 40;
  painter.drawRect(QRectF(8, bar, 32, 4));
  for (int i = 0; i < 4; ++i) {
    // Flown elements hang down from 11 in steps of 8.5 (11, 19.5, 28, 36.5); stacked ones rise
    // from 32 (32, 23.5, 15, 6.5).
    const qreal y = flown ? 11 + i * 8.5 : 32 - i * 8.5;
    painter.save();
    // Each element is drawn about its own centre, 3.5 below its top, and save/restore keeps each
    // tilt separate.
    painter.translate(24, y + 3.5);
    // Each element tilts 4° more than the one before, in opposite senses for the two mountings.
    painter.rotate(flown ? i * 4 : -i * 4);
    painter.drawRect(QRectF(-12, -3.5, 24, 7));
    painter.restore();
  }
  return QIcon(picture);
}

QLabel* Text(QWidget& parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), &parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TWizardArrayForm::TWizardArrayForm(const TEditorContext& context, TModelLookup& lookup, const TModelLibrary& library,
                                   TMaterialSource* boxMaterial, QWidget* parent)
    : QDialog(parent), library_(library), wizard_(context, lookup, *this) {
  setObjectName("WizardArrayForm");
  setWindowTitle(QStringLiteral("Array Setup Wizard"));
  resize(982, 629);
  setMinimumSize(800, 600);
  // The preview exists before BuildControls, which puts it in the splitter.
  preview_ = new TWizardPreview(library, boxMaterial, this);
  BuildControls();
  binder_ = std::make_unique<TFrameBinder>(*this, wizard_);
  // The refresh connections are made after BuildControls, because ConnectRefresh finds the buttons
  // by name.
  ConnectRefresh();
}

TWizardArrayForm::~TWizardArrayForm() = default;

void TWizardArrayForm::RebuildPreview() { preview_->RebuildPreview(wizard_.Array()); }

void TWizardArrayForm::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  auto* splitter = new QSplitter(this);
  splitter->setObjectName("Splitter1");
  auto* controls = NewNamed<QScrollArea>(*splitter, "LayoutControls");
  controls->setWidgetResizable(true);
  controls->setMinimumWidth(490);
  pages_ = NewNamed<QStackedWidget>(*controls, "TabControl");
  pages_->setMinimumSize(480, 447);
  // The add order fixes the indexes RefreshView uses: wizard page n is index n − 1.
  pages_->addWidget(BuildMountingPage());
  pages_->addWidget(BuildModelPage());
  pages_->addWidget(BuildAnotherPage());
  pages_->addWidget(BuildFinishPage());
  controls->setWidget(pages_);
  splitter->addWidget(controls);
  splitter->addWidget(preview_);
  // Extra width on resize goes to the preview.
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter);
}

QWidget* TWizardArrayForm::BuildMountingPage() {
  auto* page = NewNamed<QWidget>(*this, "WizardPage1");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Text(*page, "Label4", "1. -  How will the array be mounted?"));
  auto* mountings = new QHBoxLayout;
  auto* group = new QButtonGroup(page);
  // The two mounting buttons share a QButtonGroup, which is exclusive by default, so at most one
  // stays checked.
  for (const auto& [name, text, flown] : {std::tuple{"FlownButton", "Flown", true},
                                          std::tuple{"StackedButton", "Stacked", false}}) {
    auto* button = NewNamed<QToolButton>(*page, name, text);
    button->setCheckable(true);
    button->setIcon(MountingIcon(flown));
    button->setIconSize(QSize(48, 48));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumWidth(100);
    group->addButton(button);
    mountings->addWidget(button);
  }
  auto* horizontal = NewNamed<QToolButton>(*page, "HorizButton", "Horiz. Cluster");
  // The horizontal cluster button is built but hidden.
  horizontal->hide();
  mountings->addWidget(horizontal);
  mountings->addStretch(1);
  layout->addLayout(mountings);
  layout->addWidget(Text(*page, "Label6", "2. - What series do you want to assemble??"));
  auto* series = new QHBoxLayout;
  series->addWidget(Text(*page, "Label2", "Series:"));
  series->addWidget(NewNamed<QComboBox>(*page, "ArraySeriesComboBox"), 1);
  layout->addLayout(series);
  layout->addStretch(1);
  auto* next = new QHBoxLayout;
  next->addStretch(1);
  next->addWidget(ArrowButton(*page, "NextB0", "PathN0", false));
  layout->addLayout(next);
  return page;
}

QWidget* TWizardArrayForm::BuildModelPage() {
  auto* page = NewNamed<QWidget>(*this, "WizardPage2");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Text(*page, "Label7", "1. -  How many Cabinets do you want to insert?"));
  auto* quantity = new QHBoxLayout;
  quantity->addWidget(NewNamed<QToolButton>(*page, "decB", "-"));
  auto* box = NewNamed<QLineEdit>(*page, "QuantityBox");
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(50);
  quantity->addWidget(box);
  quantity->addWidget(NewNamed<QToolButton>(*page, "incB", "+"));
  quantity->addWidget(Text(*page, "Label3", "Cabinets"));
  quantity->addStretch(1);
  layout->addLayout(quantity);
  layout->addWidget(Text(*page, "Label10", "2. -  Select a Cabinet Model"));
  list_ = NewNamed<QListWidget>(*page, "ArrayListView");
  list_->setIconSize(QSize(kPicture, kPicture));
  list_->setWordWrap(true);
  // A click passes the row to the wizard and refreshes at once rather than through the timer.
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    wizard_.ArrayListViewItemClick(list_->row(item));
    RefreshView();
  });
  layout->addWidget(list_, 1);
  auto* arrows = new QHBoxLayout;
  arrows->addWidget(ArrowButton(*page, "BackB1", "PathB1", true));
  arrows->addStretch(1);
  arrows->addWidget(ArrowButton(*page, "NextB1", "PathN1", false));
  layout->addLayout(arrows);
  return page;
}

QWidget* TWizardArrayForm::BuildAnotherPage() {
  auto* page = NewNamed<QWidget>(*this, "WizardPage3");
  auto* layout = new QVBoxLayout(page);
  auto* memo = NewNamed<QPlainTextEdit>(*page, "Memo1");
  memo->setReadOnly(true);
  memo->setPlainText(QStringLiteral("The selected cabinet permits to join another model to it.\n\n"
                                    "Do you want to insert another cabinet Model?"));
  memo->setMaximumHeight(90);
  layout->addWidget(memo);
  auto* answers = new QHBoxLayout;
  // Yes has no handler here; ConnectRefresh schedules a refresh after it is pressed.
  answers->addWidget(NewNamed<QPushButton>(*page, "Button1", "Yes"));
  auto* no = NewNamed<QPushButton>(*page, "Button2", "No");
  // No ends the dialog as accepted, like the finish button.
  connect(no, &QPushButton::clicked, this, &QDialog::accept);
  answers->addWidget(no);
  answers->addStretch(1);
  layout->addLayout(answers);
  layout->addStretch(1);
  auto* arrows = new QHBoxLayout;
  arrows->addWidget(ArrowButton(*page, "BackB2", "PathB2", true));
  arrows->addStretch(1);
  layout->addLayout(arrows);
  return page;
}

QWidget* TWizardArrayForm::BuildFinishPage() {
  auto* page = NewNamed<QWidget>(*this, "WizardPage4");
  auto* layout = new QVBoxLayout(page);
  layout->addStretch(1);
  layout->addWidget(Text(*page, "Label8", "Cool !  You have a beautifull array ready to Rock the stage!"));
  auto* finish = NewNamed<QPushButton>(*page, "FinishButton", "Insert Array In Project");
  finish->setMinimumHeight(60);
  connect(finish, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(finish);
  // Label9 starts empty.
  layout->addWidget(Text(*page, "Label9", ""));
  layout->addStretch(1);
  auto* arrows = new QHBoxLayout;
  arrows->addWidget(ArrowButton(*page, "BackB3", "PathB3", true));
  arrows->addStretch(1);
  layout->addLayout(arrows);
  return page;
}

// After the binder has passed a press on, the pages and the list follow.
void TWizardArrayForm::ConnectRefresh() {
  // The buttons whose presses can change the page, the list or the quantity; the finish and No
  // buttons close the dialog instead.
  for (const char* name : {"FlownButton", "StackedButton", "NextB0", "NextB1", "Button1", "BackB1", "BackB2", "BackB3",
                           "incB", "decB"}) {
    // A name that finds no button is skipped.
    if (auto* button = findChild<QAbstractButton*>(name)) {
      connect(button, &QAbstractButton::clicked, this, [this] { ScheduleRefresh(); });
    }
  }
  if (auto* box = findChild<QLineEdit*>("QuantityBox")) {
    // The quantity refreshes when its edit is finished, not on each keystroke.
    connect(box, &QLineEdit::editingFinished, this, [this] { ScheduleRefresh(); });
  }
}

// A zero single shot runs after the current press's handlers. With `this` as its context, it is
// dropped if the form is destroyed first.
void TWizardArrayForm::ScheduleRefresh() { QTimer::singleShot(0, this, [this] { RefreshView(); }); }

void TWizardArrayForm::RefreshView() {
  // The wizard counts pages from 1, while the stack counts from 0.
  pages_->setCurrentIndex(PageShown() - 1);
  RefreshList();
}

int TWizardArrayForm::PageShown() const { return static_cast<int>(wizard_.Page()); }

void TWizardArrayForm::RefreshList() {
  const auto& items = wizard_.ListItems();
  std::vector<std::string> shown;
  // Title and TagString together form the key that says whether the list has changed.
  for (const TWizardListItem& item : items) shown.push_back(item.Title + item.TagString);
  // The list is rebuilt only when the key changes, so unchanged refreshes keep its items and
  // pictures.
  if (shown != listShown_) {
    listShown_ = shown;
    list_->clear();
    for (const TWizardListItem& item : items) {
      auto* entry = new QListWidgetItem(list_);
      QString detail = QString::fromStdString(item.Detail);
      // Windows line ends become single newlines in the item text.
      detail.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      entry->setText(QString::fromStdString(item.Title) + "\n" + detail);
      // A width of 0 leaves the width to the list; only the 150-pixel height is fixed.
      entry->setSizeHint(QSize(0, kItemHeight));
      // Items whose picture index has no pictures in the library get no icon.
      if (const TCabinetPictures* pictures = library_.CabinetPictures(item.PictureIndex)) {
        entry->setIcon(QIcon(QPixmap::fromImage(BitmapToImage(pictures->ModelImage))));
      }
    }
  }
  // The selected row comes from the wizard's state. An index of −1 gives no current row, and the
  // selection is cleared too.
  const int index = wizard_.State().Index("ArrayListView");
  list_->setCurrentRow(index);
  if (index < 0) list_->clearSelection();
}

void TWizardArrayForm::Start(TCabArray& array) {
  wizard_.NewArrayInit(array);
  // The preview camera resets before the preview is built for the new array.
  preview_->ResetCamera();
  preview_->RebuildPreview(&array);
  // Clearing the remembered list forces a rebuild even if the items match the last run.
  listShown_.clear();
  RefreshView();
}

bool TWizardArrayForm::Run(TCabArray& array) {
  Start(array);
  int result = QDialog::Rejected;
  if (floating_ != nullptr) {
    // The scope keeps the floating windows behind the wizard while exec runs.
    const TModalScope modal(*floating_);
    result = exec();
  } else {
    result = exec();
  }
  // FormClose runs whether the dialog was accepted or rejected; only Accepted counts as success.
  FormClose();
  return result == QDialog::Accepted;
}

void TWizardArrayForm::FormClose() {
  wizard_.FormClose();
  // The wizard closes before the preview is cleared.
  preview_->Clear();
}

}  // namespace lumira
