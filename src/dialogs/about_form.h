#pragma once
// The splash window, which during start-up is the application's main
// window and afterwards serves as the About box. It shows the identity and
// version read at creation, runs the update check once on its first
// activation and then hands over to the main window.

#include <functional>
#include <memory>

#include <QWidget>

#include "identity/splash_startup.h"
#include "update/update_check.h"

class QLabel;
class QProgressBar;

namespace lumira {

// The main window's part of the end of start-up.
class IMainWindowStartup {
public:
  virtual ~IMainWindowStartup() = default;
  virtual void ReadLibraryFiles() = 0;
  virtual void CheckNewModelsOnInternet() = 0;
  virtual void ShowFilesToUpdate() = 0;
  virtual void OrganizeCabinetModels() = 0;
  // Shows the main window and makes it the application's main window.
  virtual void ShowMainWindow() = 0;
};

class TAboutForm final : public QWidget {
  Q_OBJECT

public:
  // The creation: `data` holds what LoadSplashData read.
  explicit TAboutForm(TSplashData data, QWidget* parent = nullptr);
  ~TAboutForm() override;

  const TSplashData& Data() const { return data_; }
  const TAppIdentity& Identity() const { return data_.Identity; }
  const TAppVersion& Version() const { return data_.Version; }

  // True from creation until the main window's first activation clears it.
  bool InitiatingSystem() const { return initiatingSystem_; }
  void SetInitiatingSystem(bool value) { initiatingSystem_ = value; }

  // Seams, set before the window is shown; either may stay unset.
  void SetUpdateCheck(IUpdateCheck* check) { updateCheck_ = check; }
  void SetMainWindowStartup(IMainWindowStartup* mainWindow) { mainWindow_ = mainWindow; }
  // Runs whenever the window closes (the floating tool windows go back to
  // stay-on-top).
  void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

  // The activation: refreshes the labels; during start-up the first one
  // also runs the update check and the end of start-up. When the check
  // started an installer the program ends; when the installer could not be
  // downloaded the splash stays until clicked.
  void FormActivate();
  // True while the first activation runs the check and the hand-over: a
  // click on the splash does nothing then.
  bool Starting() const { return starting_; }
  // The end of start-up: the main window reads the library and shows
  // itself, then this window closes (which now only hides it).
  void StartConfiguration();

  // Controls the main window's library work writes into.
  QLabel* StatusLabel() const { return statusLabel_; }
  QLabel* UpdateLabel() const { return updateLabel_; }
  QProgressBar* UpdateProgress() const { return updateProgress_; }
  QLabel* UpdateLabel2() const { return updateLabel2_; }
  QProgressBar* UpdateProgress2() const { return updateProgress2_; }
  QLabel* LogoImage() const { return logoImage_; }
  QLabel* SoftNameLabel() const { return softNameLabel_; }
  QLabel* VersionLabel() const { return versionLabel_; }
  QLabel* CopyRightLabel() const { return copyRightLabel_; }

signals:
  // The main window has taken over from the splash.
  void StartupEnded();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildControls();
  void CheckThenHandOver();
  // Ends the program for the installer, without the close handler.
  void EndForInstaller();

  TSplashData data_;
  bool initiatingSystem_ = true;
  bool startupRun_ = false;
  bool starting_ = false;
  IUpdateCheck* updateCheck_ = nullptr;
  IMainWindowStartup* mainWindow_ = nullptr;
  std::function<void()> onClose_;

  QLabel* splash_ = nullptr;
  QLabel* logoImage_ = nullptr;
  QLabel* softNameLabel_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* webLabel_ = nullptr;
  QLabel* copyRightLabel_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QLabel* updateLabel_ = nullptr;
  QProgressBar* updateProgress_ = nullptr;
  QLabel* updateLabel2_ = nullptr;
  QProgressBar* updateProgress2_ = nullptr;
};

}  // namespace lumira
