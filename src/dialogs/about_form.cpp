/*
 * Builds the frameless splash window from the data read at start-up and drives the end of
 * start-up. While initiatingSystem_ is set, the first activation runs CheckThenHandOver once: the
 * update check, then either the main window's library steps through IMainWindowStartup, or the end
 * of the program for an installer. showEvent queues an activation because none may arrive
 * otherwise; later activations only refresh the labels. Each close calls the onClose_ handler, and
 * a click closes the window unless starting_ is set.
 */
#include "dialogs/about_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "editing/scoped_value.h"
#include "platform/ui_queue.h"

namespace lumira {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// An empty byte vector gives a null pixmap, so the label shows no picture; bytes that fail to load
// also leave the pixmap null.
QPixmap PictureFrom(const std::vector<uint8_t>& bytes) {
  QPixmap picture;
  if (!bytes.empty()) {
    picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
  }
  return picture;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);  // owned by the parent widget
  label->setObjectName(name);
  label->setStyleSheet("color: #C8CDD2;");
  return label;
}

}  // namespace

TAboutForm::TAboutForm(TSplashData data, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), data_(std::move(data)) {
  setObjectName("AboutForm");
  setWindowTitle(FromUtf8(data_.Identity.AppCaption));
  BuildControls();
  // Hidden until the first activation shows them.
  updateProgress_->hide();
  softNameLabel_->hide();
  versionLabel_->hide();
  statusLabel_->hide();
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::BuildControls() {
  setAutoFillBackground(true);
  // The style sheet and the palette set the same dark background; in the selector, the namespace
  // is joined to the class name with "--", as Qt style sheets require.
  setStyleSheet("lumira--TAboutForm { background-color: #161819; }");
  QPalette dark = palette();
  dark.setColor(QPalette::Window, QColor(0x16, 0x18, 0x19));
  setPalette(dark);

  splash_ = MakeLabel(this, "Splash");
  splash_->setPixmap(PictureFrom(data_.SplashPicture));
  logoImage_ = MakeLabel(this, "LogoImage");
  logoImage_->setPixmap(PictureFrom(data_.LogoPicture));
  softNameLabel_ = MakeLabel(this, "SoftNameLabel");
  softNameLabel_->setStyleSheet("color: white; font-size: 16px; font-weight: bold;");
  versionLabel_ = MakeLabel(this, "VersionLabel");
  webLabel_ = MakeLabel(this, "WebLabel");
  webLabel_->hide();
  copyRightLabel_ = MakeLabel(this, "CopyRightLabel");
  statusLabel_ = MakeLabel(this, "StatusLabel");
  updateLabel_ = MakeLabel(this, "UpdateLabel");
  updateLabel_->setText("Downloading...");
  updateLabel_->hide();
  updateProgress_ = new QProgressBar(this);
  updateProgress_->setObjectName("UpdateProgress");
  updateLabel2_ = MakeLabel(this, "UpdateLabel2");
  updateLabel2_->hide();
  updateProgress2_ = new QProgressBar(this);
  updateProgress2_->setObjectName("UpdateProgress2");
  updateProgress2_->hide();

  auto* text = new QVBoxLayout;
  text->addWidget(softNameLabel_);
  text->addWidget(versionLabel_);
  text->addWidget(copyRightLabel_);
  text->addWidget(webLabel_);
  auto* header = new QHBoxLayout;
  header->addWidget(logoImage_);
  header->addLayout(text, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addWidget(splash_, 0, Qt::AlignHCenter);
  layout->addLayout(header);
  layout->addWidget(statusLabel_);
  layout->addWidget(updateLabel_);
  layout->addWidget(updateProgress_);
  layout->addWidget(updateLabel2_);
  layout->addWidget(updateProgress2_);

  // Sizes the window to its laid-out controls first, so rect() is final before the window is
  // centred on the primary screen's available area.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TAboutForm::FormActivate() {
  if (initiatingSystem_) {
    MessagePump().ProcessMessages();
    statusLabel_->show();
    softNameLabel_->show();
    versionLabel_->show();
  }
  softNameLabel_->setText(FromUtf8(SoftNameLabelText(data_.Identity)));
  versionLabel_->setText(FromUtf8(VersionLabelText(data_.Version)));
  copyRightLabel_->setText(
      FromUtf8(CopyrightLabelText(copyRightLabel_->text().toStdString(), data_.Identity)));
  webLabel_->setText(FromUtf8(data_.Identity.WebAddress));

  // The check and the hand-over run once, even when a dialog of the check
  // activates this window again.
  if (!initiatingSystem_ || startupRun_) return;
  // The flag is set before the call, so an activation nested inside the check returns at the guard
  // above.
  startupRun_ = true;
  CheckThenHandOver();
}

void TAboutForm::CheckThenHandOver() {
  bool installing = false;
  {
    // starting_ is true only inside this block, which covers both the check and
    // StartConfiguration, so clicks during them do not close the splash.
    TScopedValue<bool> starting(starting_, true);
    // Without an update check nothing is installed, and start-up goes straight on.
    installing = updateCheck_ != nullptr && updateCheck_->ActualizaSoftware();
    if (!installing) StartConfiguration();
  }
  // When an installer was started but the check does not ask the program to end, neither the
  // hand-over nor the end runs, so the splash stays open.
  if (installing && updateCheck_->MustEndApplication()) EndForInstaller();
}

void TAboutForm::EndForInstaller() {
  onClose_ = {};
  close();
  QCoreApplication::quit();
}

void TAboutForm::StartConfiguration() {
  // Without a main window the splash stays; a click on it ends the program.
  if (mainWindow_ == nullptr) return;
  mainWindow_->ReadLibraryFiles();
  mainWindow_->CheckNewModelsOnInternet();
  mainWindow_->ShowFilesToUpdate();
  mainWindow_->OrganizeCabinetModels();
  statusLabel_->clear();
  mainWindow_->ShowMainWindow();
  // From now on closing only hides the About box.
  setAttribute(Qt::WA_QuitOnClose, false);
  // With WA_QuitOnClose off, this close only hides the window and the application keeps running;
  // StartupEnded is emitted afterwards.
  close();
  emit StartupEnded();
}

void TAboutForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Activation without a window manager never arrives; run it once shown.
  QTimer::singleShot(0, this, [this] {
    // The zero-delay timer runs after the show has finished; the visibility check skips the call
    // if the window was hidden in the meantime.
    if (isVisible()) FormActivate();
  });
}

void TAboutForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // During start-up, activation changes are ignored here, which leaves the first activation to the
  // call queued in showEvent.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !initiatingSystem_) {
    FormActivate();
  }
}

void TAboutForm::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  // Downloads keep the window alive meanwhile; a click must not end them.
  if (!starting_) close();
}

void TAboutForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Runs on every close, StartConfiguration's included, unless EndForInstaller cleared it.
  if (onClose_) onClose_();
}

}  // namespace lumira
