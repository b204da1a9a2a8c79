// The editor kit's binder on real widgets, offscreen: commits on leaving
// and on Enter, step keys that the field still receives, the key filter,
// the DSP selector's closing list, the selection box, the lock display and
// the tagged pop-up menu.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "document/document_fixture.h"
#include "editing/lock_display.h"
#include "editing/recording_kit_host.h"
#include "editing/row_colors.h"
#include "editors/kit/frame_binder.h"
#include "editors/kit/popup_combo_box.h"
#include "editors/kit/state_mirror.h"
#include "editors/kit/tagged_menu.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "platform/logger.h"

namespace lumira {
namespace {

// Before the test environment makes the application.
[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;

// A field that records the keys it receives after the binder's filter.
class TRecordingLineEdit final : public QLineEdit {
public:
  using QLineEdit::QLineEdit;
  // Key codes in the order they reached the field after the binder's filter; tests clear it before
  // the key they check.
  std::vector<int> keys;

protected:
  // Records before passing the key on, so a test can tell that a step key both changed the value
  // and still reached the field.
  void keyPressEvent(QKeyEvent* event) override {
    keys.push_back(event->key());
    QLineEdit::keyPressEvent(event);
  }
};

// Plain values behind the presenter's getters and setters; Throws makes the X setter throw, and
// Processes keeps every index the selector callback receives, repeats included.
struct TModel {
  double X = 0;
  double RotY = 0;
  bool Selected = false;
  bool Throws = false;
  std::vector<int> Processes;
};

// Registers fields, box and selector under the object names of the fixture's widgets, sets items,
// colour and hint, and ends with RefreshFields so the fields' text exists before any binder
// mirrors it.
class TRowPresenter final : public TFramePresenter {
public:
  TRowPresenter(IEditorKitHost& host, TModel& model) : TFramePresenter(host) {
    // X is clamped to -2000..2000 and shown with three decimals: typing 2500 and leaving gives
    // 2000 and "2000.000".
    AddField("XCabBox", NumberField(-2000, 2000, "0.000", [&model] { return model.X; }, [&model](double v) {
               if (model.Throws) throw std::runtime_error("setter failed");
               model.X = v;
             }));
    // The tests expect 190.5 to show as -169.50 and to store 169.5 in the model.
    AddField("RotYCabBox", RotationField(-180, 180, "0.00", [&model] { return model.RotY; },
                                         [&model](double v) { model.RotY = v; }));
    AddBox("SelCheckBox", [&model](bool on) { model.Selected = on; });
    // Recolours the row from model.Selected, so it relies on the box setter having run before the
    // change hook.
    State().OnChange("SelCheckBox",
                     [this, &model] { State().SetColor("BackgroundRect", RowColor(model.Selected)); });
    // Every selector change appends its index; one click on the list appends twice, once on the
    // change and once on the closing.
    TSelectorSpec ext{[&model](int index) { model.Processes.push_back(index); }, true, true, true};
    AddSelector("ExtProcessComboBox", std::move(ext));
    State().SetItems("ExtProcessComboBox", {"Bypass", "No Name 1", "No Name 2"});
    State().SetColor("BackgroundRect", kRowColor);
    State().SetHint("LockButton", std::string(kLockHintBeforeRefresh));
    RefreshFields();
  }
};

// Builds a widget tree whose object names match the presenter's keys; members are destroyed in
// reverse order, so the binder goes before the widgets, the presenter and the model its lambdas
// capture.
class KitBinderTest : public ::testing::Test {
protected:
  // Widgets get their parents through the layouts, so frame owns them and the raw pointers stay
  // valid for the fixture's life.
  KitBinderTest() {
    frame.setObjectName("CabinetFrame1");
    auto* layout = new QVBoxLayout(&frame);
    auto* background = new QFrame;
    background->setObjectName("BackgroundRect");
    layout->addWidget(background);
    auto* rows = new QVBoxLayout(background);
    x = AddEdit(*rows, "XCabBox");
    rot = AddEdit(*rows, "RotYCabBox");
    selection = new QCheckBox;
    selection->setObjectName("SelCheckBox");
    rows->addWidget(selection);
    ext = new TPopupComboBox;
    ext->setObjectName("ExtProcessComboBox");
    rows->addWidget(ext);
    lock = new QToolButton;
    lock->setObjectName("LockButton");
    // With this property false the lock button carries its hint as a property and shows no tool
    // tip.
    lock->setProperty(kShowHintProperty, false);
    rows->addWidget(lock);
    // Shown only while the lock display is on, as LockDisplayTextsImagesAndContainer checks.
    auto* red = new QFrame;
    red->setObjectName("Rectangle1");
    layout->addWidget(red);
    // Made after every named widget exists, then the frame is shown active so focus and key events
    // reach the fields.
    binder = std::make_unique<TFrameBinder>(frame, presenter);
    test::ShowActive(frame);
  }

  static TRecordingLineEdit* AddEdit(QVBoxLayout& layout, const char* name) {
    auto* edit = new TRecordingLineEdit;
    edit->setObjectName(name);
    layout.addWidget(edit);
    return edit;
  }

  TRecordingKitHost host;
  TModel model;
  TRowPresenter presenter{host, model};
  QWidget frame;
  TRecordingLineEdit* x = nullptr;
  TRecordingLineEdit* rot = nullptr;
  QCheckBox* selection = nullptr;
  TPopupComboBox* ext = nullptr;
  QToolButton* lock = nullptr;
  std::unique_ptr<TFrameBinder> binder;
};

TEST_F(KitBinderTest, MirrorsThePresentersStateAtOnce) {
  EXPECT_EQ(x->text(), "0.000");
  EXPECT_EQ(rot->text(), "0.00");
  EXPECT_EQ(ext->count(), 3);
  EXPECT_EQ(lock->property(kHintProperty).toString(), "Locked Surface");
  EXPECT_TRUE(lock->toolTip().isEmpty());  // the lock button shows no tool tip
}

TEST_F(KitBinderTest, LeavingAFieldCommitsIt) {
  test::TypeOver(*x, "2500");
  // Four characters typed, four render calls; committing adds none.
  EXPECT_EQ(host.renderCalls, 4);  // one per edit, none from the commit
  rot->setFocus();
  // The focus-out commit is not immediate, so the event loop is pumped until the clamped value
  // lands.
  ASSERT_TRUE(test::PumpUntil([&] { return model.X == 2000; }, 2000)) << "no focus-out commit";
  EXPECT_EQ(x->text(), "2000.000");
  EXPECT_EQ(host.renderCalls, 4);
}

TEST_F(KitBinderTest, EnterCommitsAndTheCommaBecomesTheMark) {
  // The comma typed is shown as the decimal point before any commit.
  test::TypeOver(*rot, "190,5");
  EXPECT_EQ(rot->text(), "190.5");
  QTest::keyClick(rot, Qt::Key_Return);
  EXPECT_EQ(rot->text(), "-169.50");
  EXPECT_DOUBLE_EQ(model.RotY, 169.5);  // stored negated
  EXPECT_TRUE(host.modified);
}

TEST_F(KitBinderTest, UpStepsAndCommitsAndTheFieldStillGetsTheKey) {
  // Step size for Up and Down: from 1, Up gives 1.5 and Down returns to 1.0.
  host.posSteps = 0.5f;
  test::TypeOver(*x, "1");
  QTest::keyClick(x, Qt::Key_Return);
  // Drops the Return key so only the step key is compared.
  x->keys.clear();
  QTest::keyClick(x, Qt::Key_Up);
  EXPECT_EQ(x->text(), "1.500");
  EXPECT_DOUBLE_EQ(model.X, 1.5);
  EXPECT_EQ(x->keys, std::vector<int>{Qt::Key_Up});
  QTest::keyClick(x, Qt::Key_Down);
  EXPECT_DOUBLE_EQ(model.X, 1.0);
}

TEST_F(KitBinderTest, UpOnTextThatIsNotANumberChangesNothing) {
  test::TypeOver(*x, "abc");  // the letters pass the usual filter; the commit restores
  // Text that does not parse leaves both the field and the model as they were.
  QTest::keyClick(x, Qt::Key_Up);
  EXPECT_EQ(x->text(), "abc");
  EXPECT_DOUBLE_EQ(model.X, 0);
}

// The setter's exception is caught and logged inside the key handler; the model keeps 0.
TEST_F(KitBinderTest, AFailingSetterDoesNotLeaveTheEventHandler) {
  model.Throws = true;
  LogCapture log;
  Logger::SetEnabled(true);
  test::TypeOver(*x, "3");
  QTest::keyClick(x, Qt::Key_Return);
  EXPECT_TRUE(log.Contains("setter failed"));
  EXPECT_DOUBLE_EQ(model.X, 0);
}

TEST_F(KitBinderTest, ClosingTheSelectorsListAppliesTheChosenItem) {
  // The list of an offscreen pop-up appears later, so the test waits for it before clicking the
  // third item.
  ext->showPopup();
  QAbstractItemView* list = ext->view();
  ASSERT_TRUE(test::PumpUntil([&] { return list->isVisible(); }, 2000));
  const QRect item = list->visualRect(list->model()->index(2, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  ASSERT_TRUE(test::PumpUntil([&] { return model.Processes.size() == 2; }, 2000));
  EXPECT_EQ(model.Processes, (std::vector<int>{2, 2}));  // the change, then the closing
  EXPECT_EQ(host.renderCalls, 2);

  host.disableOnChange = true;  // a refresher filling the box
  // With disableOnChange set, moving the index from the presenter changes the box without calling
  // the selector callback.
  presenter.State().SetIndex("ExtProcessComboBox", 1);
  EXPECT_EQ(ext->currentIndex(), 1);
  EXPECT_EQ(model.Processes.size(), 2u);
}

TEST_F(KitBinderTest, SelectionBoxClickThenRowColour) {
  const QPoint box(6, selection->height() / 2);  // on the box, not the empty room beside it
  QTest::mouseClick(selection, Qt::LeftButton, {}, box);
  EXPECT_TRUE(model.Selected);
  QWidget* background = binder->Widget("BackgroundRect");
  EXPECT_EQ(background->palette().color(QPalette::Window).rgba(), kRowSelectedColor);
  QTest::mouseClick(selection, Qt::LeftButton, {}, box);
  EXPECT_EQ(background->palette().color(QPalette::Window).rgba(), kRowColor);
}

TEST_F(KitBinderTest, LockDisplayTextsImagesAndContainer) {
  // Locking disables the row and its fields, sets the forbidden cursor and shows Rectangle1;
  // unlocking reverses each of these and changes hint and image number.
  TLockDisplay display;
  display.LockedHint = LockedHint("Cabinet");
  ShowLock(presenter.State(), display, true);
  QWidget* background = binder->Widget("BackgroundRect");
  EXPECT_EQ(lock->property(kHintProperty).toString(), "Cabinet Locked - Press to Unlock");
  EXPECT_EQ(lock->property(kImageProperty).toInt(), 73);
  EXPECT_FALSE(lock->icon().isNull());
  EXPECT_FALSE(background->isEnabled());
  EXPECT_FALSE(x->isEnabled());
  EXPECT_EQ(background->cursor().shape(), Qt::ForbiddenCursor);
  EXPECT_TRUE(binder->Widget("Rectangle1")->isVisible());
  ShowLock(presenter.State(), display, false);
  EXPECT_EQ(lock->property(kHintProperty).toString(), "Press to lock");
  EXPECT_EQ(lock->property(kImageProperty).toInt(), 74);
  EXPECT_TRUE(x->isEnabled());
  EXPECT_FALSE(binder->Widget("Rectangle1")->isVisible());
}

// Thousands of rows show the one list of process names: their selectors
// show one model of it, made once, and a new list reaches each of them
// whole; the same items in another list keep the item chosen.
TEST(StateMirror, SelectorsOfOneListShareOneModel) {
  QComboBox first, second;
  TControlState state;
  // Mirroring the same item list into two boxes gives both one shared model.
  state.Items = TItemList({"0 : Bypass", "1 : Mains", "2 : Fill"});
  MirrorControl(first, state);
  MirrorControl(second, state);
  EXPECT_EQ(first.model(), second.model());
  EXPECT_EQ(second.itemText(2), "2 : Fill");
  second.setCurrentIndex(2);

  // An equal list mirrored again keeps the shared model, its three items and the chosen index 2.
  state.Items = TItemList({"0 : Bypass", "1 : Mains", "2 : Fill"});
  MirrorControl(second, state);
  EXPECT_EQ(second.currentIndex(), 2);
  EXPECT_EQ(second.count(), 3);

  // A different list gives only the mirrored box a new model; the other keeps the old items.
  state.Items = TItemList({"0 : Bypass", "1 : Delay"});
  MirrorControl(first, state);
  EXPECT_NE(first.model(), second.model());
  EXPECT_EQ(first.count(), 2);
  EXPECT_EQ(first.itemText(1), "1 : Delay");
  EXPECT_EQ(second.itemText(1), "1 : Mains");
}

TEST(TaggedMenu, KeepsItsTagAfterClosing) {
  // Opening with a document tag records the cabinet and runs the closing callback once on hide;
  // the tag outlives the menu's closing.
  TDocumentWorld world;
  TCabinet* cabinet = world.Single();
  TTaggedMenu menu;
  menu.addAction("Item");
  int closed = 0;
  menu.PopupAtMouse(world.document, TPopupTag::PopupModels, cabinet, [&] { ++closed; });
  ASSERT_TRUE(test::PumpUntil([&] { return menu.isVisible(); }, 2000));
  menu.hide();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(world.document.PopupTagObject(TPopupTag::PopupModels), TObjectRef(cabinet));

  auto frame = std::make_unique<QWidget>();
  // The frame overload takes no callback, and TagFrame turns null once that frame is deleted.
  menu.PopupAtMouse(frame.get());
  menu.hide();
  EXPECT_EQ(closed, 1);  // that opening had no closing step
  EXPECT_EQ(menu.TagFrame(), frame.get());
  frame.reset();
  EXPECT_EQ(menu.TagFrame(), nullptr);
}

}  // namespace
}  // namespace lumira
