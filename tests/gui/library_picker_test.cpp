// The library picker in each of its modes, on a scanned demo library:
// captions, buttons, items, what a click and the button hand back, and the
// palette closing before a modal use.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "demo_pictures.h"
#include "dialogs/texture_pick_form.h"
#include "document/project_document.h"
#include "document/recording_host.h"
#include "support_qt/qt_test_environment.h"
#include "library_fixture.h"
#include "model/models_detected.h"

namespace lumira::test {
namespace {

// The window that places what the palette picks.
class TRecordingPlacement final : public IPickerHost {
public:
  // Records what the picker asks of the window that places objects. A start stores the name and
  // marks an insertion as pending; an end clears the mark and counts, so a test can tell that
  // closing ended a pending placement exactly once.
  void StartOrnamentPlacement(const std::string& name) override {
    placing = name;
    inserting = true;
  }
  // Counted so a test can see that a beam steering pick prepared its choice once.
  void PrepareBeamSteeringChoice() override { ++beamChoices; }
  bool IsInsertingInViewport() const override { return inserting; }
  void EndInsertionInViewport() override {
    inserting = false;
    ++ended;
  }
  std::string placing;
  bool inserting = false;
  int beamChoices = 0;
  int ended = 0;
};

class LibraryPicker : public LibraryTest {
protected:
  // The texture is written before the scan so that the scan finds it. One entry of the host's
  // library folders is then pointed at the folder it was written to.
  LibraryPicker() {
    WriteDemoLibrary();
    Write("Textures", "Checker.png", demo::CheckerTexture(32, 4));
    Scan();
    host.folders.LibraryFolders[2] = dir.Path() / "Textures";
  }

  // Sets the current item before emitting the signal, so a handler that reads the current item
  // sees this row. The item is reached without a real mouse click, so the list need not be on
  // screen.
  void ClickItem(int row) {
    QListWidget& list = picker.LibListView();
    QListWidgetItem* item = list.item(row);
    list.setCurrentItem(item);
    emit list.itemClicked(item);
  }

  // Runs `inside` once the modal picker shows.
  void WhenShown(std::function<void()> inside) {
    // The Pick call blocks while the modal picker runs. All work inside the dialog therefore goes
    // in `inside`, and it must close the picker (OK or reject), or the pick never returns.
    WhenModalShows([inside = std::move(inside)](QWidget&) { inside(); });
  }

  // Reads the name kept in the item's data at Qt::UserRole + 1, not the text the list displays.
  std::string Title(int row) { return picker.LibListView().item(row)->data(Qt::UserRole + 1).toString().toStdString(); }

  // Members are built in the order they are declared. The picker takes the document, the host and
  // the placement by reference, so all three must come before it.
  TProjectDocument document{*project};
  TRecordingHost host;
  TRecordingPlacement placement;
  TTexturePickForm picker{{*project, space, document, host}, library, placement};
  // Aliases the recorder's fields, so the tests can read them by short names.
  std::string& placing = placement.placing;
  bool& inserting = placement.inserting;
  int& beamChoices = placement.beamChoices;
  int& ended = placement.ended;
};

TEST_F(LibraryPicker, TextureModeWaitsForAClickAndGivesTheFileName) {
  bool disabledAtFirst = false;
  WhenShown([&] {
    // Read inside the dialog, because by the time the pick returns a click has already enabled OK.
    disabledAtFirst = !picker.OkButton().isEnabled();
    ASSERT_EQ(picker.LibListView().count(), 1);
    ClickItem(0);
    picker.OkButton().click();
  });
  const auto name = picker.PickTexture();
  EXPECT_TRUE(disabledAtFirst);
  EXPECT_EQ(picker.windowTitle().toStdString(), "Select Texture from Library");
  EXPECT_EQ(picker.OkButton().text().toStdString(), "OK");
  EXPECT_EQ(name, std::optional<std::string>("Checker.png"));
}

TEST_F(LibraryPicker, OrnamentPaletteAfterTheTexturePickerListsOrnamentsOnly) {
  WhenShown([&] { picker.reject(); });
  EXPECT_EQ(picker.PickTexture(), std::nullopt);
  picker.ShowOrnamentPalette(QRect(100, 50, 800, 600));
  EXPECT_TRUE(picker.isVisible());
  EXPECT_FALSE(picker.isModal());
  EXPECT_EQ(picker.windowTitle().toStdString(), "Select Ornament from Library");
  EXPECT_EQ(picker.OkButton().text().toStdString(), "Close");
  EXPECT_TRUE(picker.OkButton().isEnabled());
  ASSERT_EQ(picker.LibListView().count(), 2);
  EXPECT_EQ(Title(1), "Demo Stage");
  EXPECT_EQ(picker.pos().x(), 0);  // left of a main window at 100: the screen's edge
  ClickItem(1);
  EXPECT_EQ(placing, "Demo Stage");
  picker.close();  // closing ends the placement still pending
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(inserting);
}

TEST_F(LibraryPicker, AModalUseClosesThePaletteFirst) {
  picker.ShowOrnamentPalette(QRect(500, 50, 800, 600));
  ClickItem(0);
  WhenShown([&] {
    EXPECT_EQ(picker.Mode(), TPickerMode::SoundSystems);
    picker.reject();
  });
  // A rejected sound system pick gives -1.
  EXPECT_EQ(picker.PickSoundSystem(QRect(500, 50, 800, 600)), -1);
  EXPECT_EQ(ended, 1);  // the palette's placement ended when it closed
}

TEST_F(LibraryPicker, BeamSteeringWithoutCapableModelsGivesNone) {
  project->ModelsDetected->CabModel(3)->AllowsBeamSteering = false;  // the demo column
  WhenShown([&] {
    EXPECT_EQ(picker.LibListView().count(), 0);
    EXPECT_TRUE(picker.OkButton().isEnabled());
    picker.OkButton().click();
  });
  EXPECT_EQ(picker.PickBeamSteeringModel(QRect(500, 50, 800, 600)), -1);
  EXPECT_EQ(picker.windowTitle().toStdString(), "Select a Model to apply Beam Steering");
  EXPECT_EQ(picker.OkButton().text().toStdString(), "Insert");
}

TEST_F(LibraryPicker, BeamSteeringGivesTheClickedModelsID) {
  // With this model capable, the list holds two rows. Row 0 then yields 2, the model's ID and not
  // the row index.
  project->ModelsDetected->CabModel(2)->AllowsBeamSteering = true;
  WhenShown([&] {
    ASSERT_EQ(picker.LibListView().count(), 2);  // with the demo column
    ClickItem(0);
    picker.OkButton().click();
  });
  EXPECT_EQ(picker.PickBeamSteeringModel(QRect(500, 50, 800, 600)), 2);
  EXPECT_EQ(beamChoices, 1);
}

TEST_F(LibraryPicker, InsertWithoutASelectedSoundSystemInsertsNothing) {
  WhenShown([&] {
    EXPECT_EQ(picker.windowTitle().toStdString(), "Select Sound System from Library");
    picker.OkButton().click();
  });
  EXPECT_EQ(picker.PickSoundSystem(QRect(500, 50, 800, 600)), -1);
  WhenShown([&] {
    ClickItem(0);
    picker.OkButton().click();
  });
  // Row 0 gives index 0, and Name() then matches the first sound system in the library.
  EXPECT_EQ(picker.PickSoundSystem(QRect(500, 50, 800, 600)), 0);
  EXPECT_EQ(picker.Name(), library.SoundSystems()[0].Name);
}

}  // namespace
}  // namespace lumira::test
