// A line array built with the Array Setup Wizard, as a user has it, in the
// real window on the demo hall: after a save and an open of a project that
// holds one, the zone editors and the zones in the view show what the file
// holds; every duplication command copies it, and the copies come back from
// the file; a direction typed in its editor turns it and its aim in the
// view at once; a paste of it left following the mouse ends with what the
// user does next. With LUMIRA_SCREENSHOT_DIR set, pictures of each are
// saved.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/duplication_form.h"
#include "dialogs/zone_editor/zone_fr.h"
#include "document/project_document.h"
#include "editors/array/line_array_config_frame.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/main_zones.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "platform/headless_file_dialogs.h"
#include "platform/number_text.h"
#include "projectio/project_commands.h"
#include "scene/ze_rectangle3d.h"
#include "support_qt/array_wizard_driver.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/widget_input.h"
#include "views/view_controller.h"
#include "viewport_tools/selection.h"
#include "viewport_tools/paste_state.h"
#include "zones/zone_corners.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using test::Screenshot;

constexpr int kCabinets = 4;

// A press on a check box's square, where a user ticks it (a box wider than
// its square takes no press beside it).
void ClickIndicator(QCheckBox& box) {
  QStyleOptionButton option;
  option.initFrom(&box);
  const QRect square = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
  QTest::mouseClick(&box, Qt::LeftButton, {}, square.center());
}

// Where a line array stands and how it turns, as the file keeps it.
struct TArrayPlace {
  TPoint3D Position;
  TPoint3D Rotation;
  int Cabinets = 0;
  bool operator==(const TArrayPlace&) const = default;
};

void PrintTo(const TArrayPlace& p, std::ostream* out) {
  *out << "(" << p.Position.X << ", " << p.Position.Y << ", " << p.Position.Z << ") turned (" << p.Rotation.X << ", "
       << p.Rotation.Y << ", " << p.Rotation.Z << "), " << p.Cabinets << " cabinets";
}

// A zone's listening height and corners as its editor shows them.
struct TZoneShown {
  std::string ListeningHeight;
  std::vector<std::string> Corners;  // per corner: ticked, type, X and Y radius
  bool operator==(const TZoneShown&) const = default;
};

void PrintTo(const TZoneShown& z, std::ostream* out) {
  *out << "height " << z.ListeningHeight << ", corners";
  for (const std::string& corner : z.Corners) *out << " [" << corner << "]";
}

class WizardArrayWindowTest : public test::DemoWindowTest {
protected:
  WizardArrayWindowTest() : scope_(files_) {}

  // The Demo Hall with a flown array the wizard made: the array, or null
  // (with a failure).
  TCabArray* HallWithWizardArray() {
    OpenDemoHallTemplate(files_);
    return HasFatalFailure() ? nullptr : test::AddFlownArrayWithWizard(*form, kCabinets);
  }

  TCabArray& LastArray() const { return static_cast<TCabArray&>(*form->AcousticProject().CabArrays.back()); }
  TGroupTabControl& ArrayTabs() const { return form->LineArrays().LineArrayTabControl(); }

  // Save As, File > New and File > Open of the save, as a user does.
  void SaveNewAndOpen(const char* name) {
    const fs::path file = home_.Base().documents / name;
    files_.ScriptSave(file.string());
    Trigger("SaveAsProjectAction");
    ASSERT_TRUE(fs::exists(file));
    ASSERT_FALSE(form->Document().IsProjectModified());
    Trigger("NewProjectAction");
    ASSERT_EQ(form->AcousticProject().NCabArrays(), 0);
    files_.ScriptOpen(std::vector<std::string>{file.string()});
    Trigger("OpenProjectAction");
    ASSERT_EQ(form->Document().ActiveProjectFileName(), file.string());
  }

  std::vector<TArrayPlace> ArrayPlaces() const {
    std::vector<TArrayPlace> places;
    for (const auto& group : form->AcousticProject().CabArrays) {
      const auto& array = static_cast<const TCabArray&>(*group);
      places.push_back({array.Position(), array.RotationAngle(), array.NCabinets()});
    }
    return places;
  }

  TZoneShown Shown(const TMappingZone& zone) {
    TZoneShown shown;
    TZoneFr* frame = form->Zones().FrameWidget(zone);
    if (frame == nullptr) return shown;
    shown.ListeningHeight = frame->findChild<QLineEdit*>("AudienceLevelNB")->text().toStdString();
    for (const TZoneCorner& corner : kZoneCorners) {
      shown.Corners.push_back(std::string(frame->findChild<QCheckBox*>(corner.CheckBox)->isChecked() ? "ticked " : "") +
                              frame->findChild<QComboBox*>(corner.TypeBox)->currentText().toStdString() + " " +
                              frame->findChild<QLineEdit*>(corner.XEdit)->text().toStdString() + " " +
                              frame->findChild<QLineEdit*>(corner.YEdit)->text().toStdString());
    }
    return shown;
  }

  THeadlessFileDialogs files_;
  TScopedFileDialogs scope_;
};

// Rounded corners typed into the editor of the hall's floor, a mirror copy
// of it, a line array from the wizard; saved, a new project, the save
// opened: both zones' editors show the listening height and the corners
// the file holds, and the view draws both zones with those corners.
TEST_F(WizardArrayWindowTest, ZoneEditorsAfterAnOpenShowTheStoredListeningHeightAndCorners) {
  OpenDemoHallTemplate(files_);
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.MappingZones.size(), 1u);
  TMappingZone& floor = *project.MappingZones.front();
  Trigger("SelectZonesAction");
  TZoneFr* editor = form->Zones().FrameWidget(floor);
  ASSERT_NE(editor, nullptr);
  form->ShowMainTab(TMainTab::VenueAndZones);
  ASSERT_TRUE(test::PumpUntil([&] { return editor->isVisible(); }));
  for (const TZoneCorner& corner : kZoneCorners) {
    ClickIndicator(*editor->findChild<QCheckBox*>(corner.CheckBox));
    for (const char* radius : {corner.XEdit, corner.YEdit}) test::TypeIn(*editor->findChild<QLineEdit*>(radius), "4");
  }
  const TZoneShown rounded{"1.2", std::vector<std::string>(4, "ticked Round 4.00 4.00")};
  ASSERT_EQ(Shown(floor), rounded);
  ASSERT_TRUE(floor.CornerTopLeft && floor.CornerBotRight);
  ASSERT_FLOAT_EQ(floor.BRYRadius, 4);
  Trigger("DuplicateSymYAction");
  ASSERT_EQ(project.MappingZones.size(), 2u);
  ASSERT_NE(test::AddFlownArrayWithWizard(*form, kCabinets), nullptr);

  SaveNewAndOpen("rounded floor and array.L3DPrj");
  ASSERT_EQ(project.MappingZones.size(), 2u);
  ASSERT_EQ(project.NCabArrays(), 1);
  Trigger("SelectZonesAction");
  form->ShowMainTab(TMainTab::VenueAndZones);
  for (const auto& zone : project.MappingZones) {
    SCOPED_TRACE(zone->Name);
    EXPECT_FLOAT_EQ(zone->ListenLevel(), 1.2f);
    EXPECT_EQ(Shown(*zone), rounded);
    const auto* shape = dynamic_cast<const TZeRectangle3D*>(ZoneShape(*zone));
    ASSERT_NE(shape, nullptr);
    for (const TCorner corner : {TCorner::TopLeft, TCorner::TopRight, TCorner::BottomLeft, TCorner::BottomRight}) {
      EXPECT_TRUE(shape->Corners().Contains(corner));
      EXPECT_EQ(shape->CornerType(corner), TCornerType::Round);
      EXPECT_FLOAT_EQ(shape->XRadius(corner), 4);
      EXPECT_FLOAT_EQ(shape->YRadius(corner), 4);
    }
  }
  form->Zones().TabControl().setCurrentIndex(0);
  form->Views().TopViewActionExecute();
  test::PumpUntil([] { return false; }, 300);
  Screenshot(*form, "wizard_array_reopened_floor_editor.png");
}

// The array the wizard made, alone in the selection before each command:
// the Line Arrays page's "Duplicate Sym Y", Edit > Duplicate with Symmetry
// on the Y and on the X axis, Duplicate with Offset through its dialog
// (X = 3) and again with Ctrl+D: each makes one copy where the command
// puts it, with its tab, 3D objects and cabinet rows, and marks the
// project modified; a save, a new project and an open bring every array
// back where it was.
TEST_F(WizardArrayWindowTest, EveryDuplicationCommandCopiesAWizardArrayAndTheCopiesComeBackFromTheFile) {
  TCabArray* made = HallWithWizardArray();
  ASSERT_NE(made, nullptr);
  TCabArray& source = *made;
  TAcousticProject& project = form->AcousticProject();
  TGroupTabControl& tabs = ArrayTabs();
  form->ShowMainTab(TMainTab::LineArray);
  // Off both axes, so that each mirror image stands apart from it.
  auto* editor = dynamic_cast<TLineArrayConfigFr*>(tabs.widget(0));
  ASSERT_NE(editor, nullptr);
  test::TypeIn(*editor->findChild<QLineEdit*>("ArraySelX"), "3");
  test::TypeIn(*editor->findChild<QLineEdit*>("ArraySelZ"), "4");
  ASSERT_FLOAT_EQ(source.Position().X, 3);
  ASSERT_FLOAT_EQ(source.Position().Z, 4);
  Trigger("SelectLineArrayAction");
  ASSERT_EQ(form->Selection().NArraysSelected(), 1);
  const auto selectOnlySource = [&] {
    form->Selection().UnSelectAllObjects();
    form->Selection().Append(source);
    ASSERT_EQ(form->Document().SelectedObjList().Count(), 1);
    ASSERT_EQ(form->Selection().NArraysSelected(), 1);
    form->Document().SetIsProjectModified(false);
  };
  const TPoint3D p = source.Position();
  const TPoint3D r = source.RotationAngle();
  const TPoint3D k = source.RotationCenter();
  TDuplicationForm& offsets = form->Editing().OffsetsWindow();
  struct TCommand {
    const char* name;
    std::function<void()> run;
    TPoint3D position;
    float directionY;
  };
  const std::vector<TCommand> commands = {
      {"page's Duplicate Sym Y",
       [&] { QTest::mouseClick(form->findChild<QAbstractButton*>("DuplicateArraySymYB"), Qt::LeftButton); },
       {-p.X - 2 * k.X, p.Y, p.Z}, 180 - r.Y},
      {"Duplicate with Symmetry on Y axis", [&] { Trigger("DuplicateSymYAction"); }, {-p.X - 2 * k.X, p.Y, p.Z},
       180 - r.Y},
      {"Duplicate with Symmetry on X axis", [&] { Trigger("DuplicateSymXAction"); }, {p.X, p.Y, -p.Z - 2 * k.Z}, -r.Y},
      {"Duplicate with Offset, its dialog",
       [&] {
         Trigger("DuplicateOffsetAction");
         ASSERT_TRUE(offsets.isVisible());
         for (const TOffsetEdit edit : {TOffsetEdit::XCabOffset, TOffsetEdit::YCabOffset, TOffsetEdit::ZCabOffset})
           offsets.Edit(edit).setText(edit == TOffsetEdit::XCabOffset ? "3" : "0");
         offsets.OkClicked();
       },
       {p.X + 3, p.Y, p.Z}, r.Y},
  };
  for (const TCommand& command : commands) {
    SCOPED_TRACE(command.name);
    selectOnlySource();
    const int before = project.NCabArrays();
    command.run();
    ASSERT_EQ(project.NCabArrays(), before + 1);
    const TCabArray& copy = LastArray();
    EXPECT_EQ(copy.NCabinets(), kCabinets);
    EXPECT_NEAR(copy.Position().Distance(command.position), 0, 1e-4);
    EXPECT_NEAR(copy.RotationAngle().Y, command.directionY, 1e-4);
    ASSERT_NE(copy.GraphicalObject, nullptr);
    EXPECT_NEAR(copy.GraphicalObject->Position().Distance(copy.Position()), 0, 1e-4);
    EXPECT_EQ(tabs.count(), project.NCabArrays());
    auto* copyEditor = dynamic_cast<TLineArrayConfigFr*>(tabs.widget(tabs.count() - 1));
    ASSERT_NE(copyEditor, nullptr);
    EXPECT_EQ(copyEditor->RowWidgets().size(), static_cast<std::size_t>(kCabinets));
    EXPECT_TRUE(form->Document().IsProjectModified());
  }
  // Ctrl+D right after a duplication by offset repeats it on the copy.
  const TPoint3D last = LastArray().Position();
  Trigger("DuplicateOffsetAction");
  EXPECT_FALSE(offsets.isVisible());
  ASSERT_EQ(project.NCabArrays(), 6);
  EXPECT_NEAR(LastArray().Position().Distance(last + TPoint3D{3, 0, 0}), 0, 1e-4);
  Trigger("SelectLineArrayAction");
  form->Views().TopViewActionExecute();
  test::PumpUntil([] { return false; }, 300);
  Screenshot(*form, "wizard_array_duplicated.png");

  const std::vector<TArrayPlace> saved = ArrayPlaces();
  SaveNewAndOpen("duplicated arrays.L3DPrj");
  EXPECT_EQ(ArrayPlaces(), saved);
  EXPECT_EQ(tabs.count(), 6);
  for (const auto& group : project.CabArrays) EXPECT_NE(static_cast<TCabArray&>(*group).GraphicalObject, nullptr);
}

// "30" and Enter in the Direction box of the wizard's array: the array in
// the view turns at once, and the aim of its first cabinet with it (the
// throw line keeps its place on the cabinet).
TEST_F(WizardArrayWindowTest, ADirectionTypedInTheEditorTurnsTheArrayInTheViewAtOnce) {
  TCabArray* made = HallWithWizardArray();
  ASSERT_NE(made, nullptr);
  TCabArray& array = *made;
  form->ShowMainTab(TMainTab::LineArray);
  auto* editor = dynamic_cast<TLineArrayConfigFr*>(ArrayTabs().widget(0));
  ASSERT_NE(editor, nullptr);
  auto* direction = editor->findChild<QLineEdit*>("RotYNumberBox");
  ASSERT_TRUE(test::PumpUntil([&] { return direction->isVisible(); }));
  // Tilted down onto the floor, so that the cabinets aim at it.
  test::TypeIn(*editor->findChild<QLineEdit*>("RotZNumberBox"), "-25");
  const TCabinet& first = *array.CabinetList.front();
  const TControl3D& mesh = *first.GraphicalObject;
  ASSERT_NE(first.HitPointZoneThrow, nullptr) << "the first cabinet aims at the floor";
  const TVector3D aimBefore = first.HitPointAbsThrow;
  const TVector3D aimOnCabinet = mesh.AbsoluteToLocalVector(aimBefore);
  form->Views().TopViewActionExecute();
  test::PumpUntil([] { return false; }, 300);
  Screenshot(*form, "wizard_array_direction_before.png");

  test::TypeIn(*direction, "30");
  EXPECT_EQ(direction->text().toStdString(), "30.00");
  EXPECT_TRUE(form->Document().IsProjectModified());
  EXPECT_NEAR(std::fabs(array.RotationAngle().Y), 30, 1e-4);
  EXPECT_FLOAT_EQ(array.GraphicalObject->RotationAngle().Y, array.RotationAngle().Y);
  ASSERT_NE(first.HitPointZoneThrow, nullptr);
  const TVector3D aimAfter = first.HitPointAbsThrow;
  // The floor's hit goes round the array's hanging point by the turn.
  const TPoint3D pivot = array.Position();
  const auto bearing = [&pivot](const TVector3D& hit) { return std::atan2(hit.Z - pivot.Z, hit.X - pivot.X); };
  const double turned = bearing(aimAfter) - bearing(aimBefore);
  EXPECT_NEAR(std::fabs(std::remainder(turned * 180 / M_PI, 360)), 30, 0.5) << "the aim turned with the array";
  const TVector3D aimOnCabinetAfter = mesh.AbsoluteToLocalVector(aimAfter);
  EXPECT_NEAR(aimOnCabinetAfter.X, aimOnCabinet.X, 1e-3);
  EXPECT_NEAR(aimOnCabinetAfter.Y, aimOnCabinet.Y, 1e-3);
  EXPECT_NEAR(aimOnCabinetAfter.Z, aimOnCabinet.Z, 1e-3);
  test::PumpUntil([] { return false; }, 300);
  Screenshot(*form, "wizard_array_direction_30.png");
}

// A paste of the wizard's array left following the mouse: the user went
// to an editor, the keys or the menus instead of clicking in the view. The
// paste ends where its copy was drawn last, so nothing of the project is
// held back: a press into the copy's Direction box ends it, and 30 typed
// there turns the copy in the view; a duplication from the keys copies the
// pasted copy; Open Template rebuilds into views that hear it, the zone
// editors showing the template's values.
TEST_F(WizardArrayWindowTest, CopiesAPasteLeftCarryingArePlacedByWhatTheUserDoesNext) {
  TCabArray* made = HallWithWizardArray();
  ASSERT_NE(made, nullptr);
  TCabArray& source = *made;
  TAcousticProject& project = form->AcousticProject();
  TGroupTabControl& tabs = ArrayTabs();
  const auto pasteSource = [&] {
    form->Selection().UnSelectAllObjects();
    form->Selection().Append(source);
    Trigger("CopyAction");
    Trigger("PasteAction");
    ASSERT_TRUE(form->Paste().IsPasting());
  };

  pasteSource();
  TCabArray& pasted = LastArray();
  ASSERT_NE(&pasted, &source);
  form->ShowMainTab(TMainTab::LineArray);
  tabs.setCurrentIndex(tabs.count() - 1);
  auto* editor = dynamic_cast<TLineArrayConfigFr*>(tabs.widget(tabs.count() - 1));
  ASSERT_NE(editor, nullptr);
  auto* direction = editor->findChild<QLineEdit*>("RotYNumberBox");
  ASSERT_TRUE(test::PumpUntil([&] { return direction->isVisible(); }));
  QTest::mouseClick(direction, Qt::LeftButton);
  EXPECT_FALSE(form->Paste().IsPasting());
  test::TypeIn(*direction, "30");
  EXPECT_NEAR(std::fabs(pasted.RotationAngle().Y), 30, 1e-4);
  EXPECT_FLOAT_EQ(pasted.GraphicalObject->RotationAngle().Y, pasted.RotationAngle().Y);

  pasteSource();
  const int arrays = project.NCabArrays();
  Trigger("DuplicateSymYAction");
  EXPECT_FALSE(form->Paste().IsPasting());
  ASSERT_EQ(project.NCabArrays(), arrays + 1);
  EXPECT_NE(LastArray().GraphicalObject, nullptr);

  pasteSource();
  dialogs_.ScriptAnswer(TModalResult::mrNo);  // the copies are not kept
  OpenDemoHallTemplate(files_);
  EXPECT_FALSE(form->Paste().IsPasting());
  EXPECT_FALSE(form->Document().ChangesHeld());
  Trigger("SelectZonesAction");
  ASSERT_EQ(project.MappingZones.size(), 1u);
  EXPECT_EQ(Shown(*project.MappingZones.front()),
            (TZoneShown{"1.2", std::vector<std::string>(4, "Round 0.00 0.00")}));
}

}  // namespace
}  // namespace lumira
