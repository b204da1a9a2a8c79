/*
 * Tests the Qt file dialog service and the floating-window registration it relies on. The
 * TQtFileDialogTest fixture creates files in a temporary folder and registers a shown window that
 * stays on top. Each test then answers the QFileDialog through test::WhenModalShows and checks the
 * TFileDialogResult together with the dialog's settings. The tests cover turning filter text into
 * Qt name filters, lowering floating windows while a dialog is open, adding the extension before
 * the program asks about overwriting, cancelling, and calls from a worker thread. One test reuses
 * a single service for several requests and checks that Qt's dialog state is written only when the
 * service is destroyed.
 */
#include "qtplatform/qt_file_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <memory>
#include <thread>

#include "support_qt/qt_test_environment.h"
#include "qtplatform/qt_floating_window.h"
#include "support/temp_folder.h"
#include "platform/headless_dialogs.h"

namespace lumira {
namespace {

// Reads the Qt stay-on-top hint, which TFloatingWindows switches on and off.
bool StaysOnTop(const QWidget& window) { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

class QtFileDialogTest : public ::testing::Test {
protected:
  // Writes two venue files to pick from, Hall.L3DPrj so that the save test finds an existing file,
  // and notes.txt, which matches none of the venue filters.
  QtFileDialogTest() {
    for (const char* name : {"a.venue", "b.venue", "Hall.L3DPrj", "notes.txt"}) folder.WriteText(name, "x");
    responseWindow.show();
    floating.SetStayOnTop(true);
  }
  // Gives the path of a file in the temporary folder as a QString, in the same form the dialog
  // reports.
  QString Path(const char* name) const { return QString::fromStdString((folder / name).string()); }

  test::TempFolder folder;
  TFloatingWindows floating;
  QWidget responseWindow;
  // Members are built in the order they are declared, so responseWindow and floating exist before
  // registration and files refer to them. They are destroyed in reverse order, so the registration
  // goes before its window.
  TQtFloatingWindow registration{responseWindow, floating};
  TQtFileDialogService files{floating};
};

TEST(QtFileDialogFilters, FilterTextBecomesQtNameFilters) {
  // A "|" separates each description from its pattern. "*.*" becomes "*", ";" between patterns
  // becomes a space, and the space after "Images" is trimmed. Empty text gives no filters at all.
  EXPECT_EQ(QtNameFilters("Venue File|*.venue|All|*.*"), (QStringList{"Venue File (*.venue)", "All (*)"}));
  EXPECT_EQ(QtNameFilters("Images |*.png;*.jpg;*.jpeg"), QStringList{"Images (*.png *.jpg *.jpeg)"});
  EXPECT_TRUE(QtNameFilters("").isEmpty());
}

// Only b.venue is chosen even though multiple selection is allowed, so exactly one name comes back
// and FilterIndex 0 points to the first filter.
TEST_F(QtFileDialogTest, OpenDialogIsSetUpFromTheRequestAndAboveTheFloatingWindows) {
  QStringList filters;
  QString directory;
  bool multiple = false;
  bool onTopDuringDialog = true;
  test::WhenModalShows([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    if (dialog == nullptr) return;
    filters = dialog->nameFilters();
    directory = dialog->directory().absolutePath();
    multiple = dialog->fileMode() == QFileDialog::ExistingFiles;
    onTopDuringDialog = StaysOnTop(responseWindow);
    dialog->selectFile(Path("b.venue"));
    static_cast<QDialog*>(dialog)->accept();  // as the Open / Save button does
  });
  TOpenDialogRequest request;
  request.Filter = "Venue File|*.venue|All|*.*";
  request.InitialDir = folder.Path().string();
  request.MultiSelect = true;
  const TFileDialogResult result = files.ShowOpenDialog(request);
  ASSERT_TRUE(result.Accepted);
  EXPECT_EQ(result.FileNames, std::vector<std::string>{Path("b.venue").toStdString()});
  EXPECT_EQ(result.FilterIndex, 0);
  EXPECT_EQ(filters, (QStringList{"Venue File (*.venue)", "All (*)"}));
  EXPECT_EQ(directory, QString::fromStdString(folder.Path().string()));
  EXPECT_TRUE(multiple);
  EXPECT_FALSE(onTopDuringDialog);
  EXPECT_TRUE(StaysOnTop(responseWindow));
  EXPECT_TRUE(responseWindow.isVisible());
}

TEST_F(QtFileDialogTest, SavedNameGetsItsExtensionBeforeTheOverwriteQuestion) {
  THeadlessDialogs questions;
  TScopedDialogs questionsScope(questions);
  TScopedFileDialogs filesScope(files);
  questions.ScriptAnswer(TModalResult::mrYes);
  bool asksItself = true;
  QString proposed;
  test::WhenModalShows([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    if (dialog == nullptr) return;
    // If DontConfirmOverwrite is set, Qt does not ask about overwriting on its own, so the
    // question can be asked only after the extension has been added.
    asksItself = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    proposed = dialog->selectedFiles().value(0);
    dialog->selectFile("Hall");
    static_cast<QDialog*>(dialog)->accept();  // as the Open / Save button does
  });
  TSaveDialogRequest request;
  request.Filter = "Lumira3D Project File|*.L3DPrj|All|*.*";
  request.InitialDir = folder.Path().string();
  request.FileName = "Hall.L3DPrj";
  request.Extension = ".L3DPrj";
  const TFileDialogResult result = SaveFileDialog(request);
  ASSERT_TRUE(result.Accepted);
  EXPECT_EQ(result.FileName(), Path("Hall.L3DPrj").toStdString());
  EXPECT_FALSE(asksItself);
  EXPECT_EQ(proposed, Path("Hall.L3DPrj"));
  // Exactly one call shows that the question was asked once, with the name that includes the
  // extension.
  ASSERT_EQ(questions.CallCount(), 1u);
  EXPECT_EQ(questions.Calls()[0].text, "Hall.L3DPrj already exists.\nDo you want to replace it?");
}

// Cancelling must still restore the stay-on-top flag. fromWorker starts out as an accepted result,
// so a call that failed to overwrite it would fail the check.
TEST_F(QtFileDialogTest, CancelAndOtherThreadsChooseNothing) {
  test::WhenModalShows([](QWidget& modal) {
    if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) dialog->reject();
  });
  TSaveDialogRequest request;
  request.InitialDir = folder.Path().string();
  EXPECT_FALSE(files.ShowSaveDialog(request).Accepted);
  EXPECT_TRUE(StaysOnTop(responseWindow));

  TFileDialogResult fromWorker{true, {"x"}, 0};
  std::thread([&] { fromWorker = files.ShowOpenDialog({}); }).join();
  EXPECT_FALSE(fromWorker.Accepted);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// One dialog serves the requests in turn: each shows its own title,
// filters, folder and name and nothing of the one before, and Qt's own
// state of the dialog is written once, when the service goes, not by each
// dialog as it closes (a write that waits for the disk).
TEST_F(QtFileDialogTest, EachRequestShowsItsOwnSettingsAndQtsStateIsWrittenWhenTheServiceGoes) {
  // Qt's state goes to a folder of the test's own while it runs.
  test::TempFolder settings;
  // Sends Qt's native user-scope settings to a temporary folder. TPathBack puts the standard
  // location back when the scope ends, even when an ASSERT returns early.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings.Path().string()));
  struct TPathBack {
    ~TPathBack() {
      QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
  } pathBack;
  // This is the settings file the test watches for Qt's state. The ASSERT stops the test before it
  // can touch the real file if the redirect did not take effect.
  const QString qtState = QSettings(QSettings::UserScope, "QtProject").fileName();
  ASSERT_TRUE(qtState.startsWith(QString::fromStdString(settings.Path().string())));
  test::TempFolder other;
  other.WriteText("c.venue", "x");
  struct TShown {
    QString title, name;
    QStringList filters, selected;
    QString directory;
  } shown;
  // The service is held by a unique_ptr so it can be destroyed partway through the test, at the
  // reset below.
  auto service = std::make_unique<TQtFileDialogService>(floating);
  // Installs a handler that records what the dialog shows, then rejects when `choose` is empty or
  // otherwise selects `choose` and accepts. `choose` is copied because the handler runs after
  // `answer` has returned.
  const auto answer = [&](const QString& choose) {
    test::WhenModalShows([&shown, choose](QWidget& modal) {
      auto* dialog = qobject_cast<QFileDialog*>(&modal);
      if (dialog == nullptr) return;
      // The name shown is read from the dialog's child QLineEdit whose object name is
      // fileNameEdit.
      shown = {dialog->windowTitle(), dialog->findChild<QLineEdit*>("fileNameEdit")->text(), dialog->nameFilters(),
               dialog->selectedFiles(), dialog->directory().absolutePath()};
      if (choose.isEmpty()) {
        dialog->reject();
      } else {
        dialog->selectFile(choose);
        static_cast<QDialog*>(dialog)->accept();
      }
    });
  };
  TSaveDialogRequest save;
  save.Title = "Save Venue";
  save.Filter = "Venue File|*.venue";
  save.InitialDir = folder.Path().string();
  save.FileName = "Hall.venue";
  answer(Path("Hall.venue"));
  ASSERT_TRUE(service->ShowSaveDialog(save).Accepted);
  EXPECT_EQ(shown.title, "Save Venue");
  EXPECT_EQ(shown.name, "Hall.venue");

  // The open request sets no title, filter or name. The dialog must show the defaults and the new
  // folder, with nothing kept from the save before it, neither the name nor the selection.
  TOpenDialogRequest open;
  open.InitialDir = other.Path().string();
  answer({});
  EXPECT_FALSE(service->ShowOpenDialog(open).Accepted);
  EXPECT_EQ(shown.title, "Open");
  EXPECT_EQ(shown.filters, QStringList{"All Files (*)"});
  EXPECT_EQ(shown.name, "");
  EXPECT_EQ(shown.directory, QString::fromStdString(other.Path().string()));
  for (const QString& file : shown.selected) EXPECT_FALSE(file.endsWith("Hall.venue")) << file.toStdString();
  // The file must not exist yet, because neither closing dialog may write Qt's state.
  EXPECT_FALSE(QFile::exists(qtState)) << "a dialog wrote Qt's state as it closed";

  // Destroying the service is the single point where Qt's state is written.
  service.reset();
  EXPECT_TRUE(QFile::exists(qtState));
}

// The registration switches the flag, keeps a shown window shown and lowers it inside a
// TModalScope. Once the registration is gone, the registry is empty. A window that was never shown
// stays hidden when the flag is set on it.
TEST(QtFloatingWindow, SwitchesStyleKeepingTheWindowShownAndLeavesTheRegistryWhenGone) {
  TFloatingWindows floating;
  QWidget window;
  window.show();
  {
    TQtFloatingWindow registration(window, floating);
    EXPECT_TRUE(floating.IsRegistered(registration));
    floating.SetStayOnTop(true);
    EXPECT_TRUE(StaysOnTop(window));
    EXPECT_TRUE(window.isVisible());
    {
      const TModalScope modal(floating);
      EXPECT_FALSE(StaysOnTop(window));
      EXPECT_TRUE(window.isVisible());
    }
    EXPECT_TRUE(StaysOnTop(window));
  }
  EXPECT_EQ(floating.Count(), 0u);
  QWidget hidden;
  TQtFloatingWindow registration(hidden, floating);
  registration.SetStayOnTop(true);
  EXPECT_FALSE(hidden.isVisible());
}

}  // namespace
}  // namespace lumira
