// The editor-frame rules as a presenter carries them out: commits, step
// keys, change notification, boxes and selectors, on a row of a made-up
// object, with a recording host.

#include "editing/frame_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "editing/recording_kit_host.h"
#include "editing/row_colors.h"
#include "platform/headless_dialogs.h"

namespace lumira {
namespace {

// Position is kept in scene axes. Writes counts calls through the numeric fields' own setters
// only; the name and box setters do not add to it.
struct TFakeObject {
  TPoint3D Position{0, -2, 0};  // scene axes: 2 m high
  double RotY = 10;             // stored scene angle
  double Gain = 0;
  std::string Name = "Old";
  bool Active = true;
  bool Selected = false;
  int Process = 0;
  int Writes = 0;
};

// Declares one control of each kind over a single object. The constructor ends by refreshing, so
// the controls show the model, then empties shown, so tests see only their own updates.
class TRowPresenter final : public TFramePresenter {
public:
  TRowPresenter(IEditorKitHost& host, TFakeObject& object) : TFramePresenter(host), object_(object) {
    // ZCabBox edits the user's Y and YCabBox the user's Z. The refresh test shows the user's Y is
    // the scene's Z and the user's Z is the scene's negated Y.
    for (auto [name, axis] : {std::pair{"XCabBox", TUserAxis::X}, std::pair{"ZCabBox", TUserAxis::Y},
                              std::pair{"YCabBox", TUserAxis::Z}}) {
      TFieldSpec spec = PositionField(
          axis, -2000, 2000, [this] { return object_.Position; },
          [this](const TPoint3D& p) { object_.Position = p, ++object_.Writes; });
      spec.AfterWrite = [this] { ++afterWrites; };
      AddField(name, std::move(spec));
    }
    AddField("RotYCabBox", RotationField(
                               -180, 180, "0.00", [this] { return object_.RotY; },
                               [this](double v) { object_.RotY = v, ++object_.Writes; }));
    // The setter caps the gain at 12, so the stored value can differ from the committed one.
    // ShowStoredAfterWrite makes the field show that stored value. NotifiesChange false keeps
    // typing here from marking the render button.
    TFieldSpec gain = NumberField(
        -18, 18, "0.0", [this] { return object_.Gain; },
        [this](double v) { object_.Gain = std::min(v, 12.0), ++object_.Writes; });
    gain.ShowStoredAfterWrite = true;
    gain.NotifiesChange = false;
    AddField("GainNB", std::move(gain));
    AddTextField("NameEdit", {22, [this](const std::string& name) { object_.Name = name; }, {}});
    AddBox("ActiveBox", OnOffClick([this] { return object_.Active; },
                                   [this](bool on) { object_.Active = on, ++activeWrites; }));
    AddBox("SelBox", [this](bool on) { object_.Selected = on; });
    // Runs after the click has set the box, so the colour follows the new selection.
    State().OnChange("SelBox", [this] { State().SetColor("Background", RowColor(object_.Selected)); });
    AddSelector("ExtBox", {[this](int index) { object_.Process = index, ++applies; }, true, true, true});
    // Records every control update as name=text, which lets a test see the step text and the
    // commit text in turn.
    State().SetObserver([this](std::string_view control) {
      shown.push_back(std::string(control) + "=" + State().Text(control));
    });
    RefreshFields();
    shown.clear();
  }

  void Unlink() { linked_ = false; }

  int afterWrites = 0;
  int activeWrites = 0;
  int applies = 0;
  std::vector<std::string> shown;

protected:
  // Returns false after Unlink, and the presenter then commits nothing.
  bool HasObject() const override { return linked_; }

private:
  TFakeObject& object_;
  bool linked_ = true;
};

// row is declared last because its constructor reads object and binds to host, so both must be
// built first.
class FramePresenterTest : public ::testing::Test {
protected:
  void Type(std::string_view control, std::string text) { row.TextEdited(control, std::move(text)); }
  std::string Shown(std::string_view control) const { return row.State().Text(control); }

  TRecordingKitHost host;
  TFakeObject object;
  TRowPresenter row{host, object};
};

// RotY 190 is shown negated, -190, then folded by a turn to 170.
TEST_F(FramePresenterTest, RefresherShowsPositionsOnTheUsersAxesAndRotationsNegated) {
  object.Position = {1.25f, -3.5f, 7};
  object.RotY = 190;
  row.RefreshFields();
  EXPECT_EQ(Shown("XCabBox"), "1.250");
  EXPECT_EQ(Shown("ZCabBox"), "7.000");   // the user's Y is the scene's Z
  EXPECT_EQ(Shown("YCabBox"), "3.500");   // the user's Z is the scene's -Y
  EXPECT_EQ(Shown("RotYCabBox"), "170.00");  // -190 folded
}

// "2500" clamps to 2000. "3,5" in the user's Z becomes scene Y -3.5, and a typed 190 folds to -170
// and is stored negated as 170.
TEST_F(FramePresenterTest, CommitOnLeavingWritesThroughTheDisplayForm) {
  Type("XCabBox", "2500");
  row.FocusLeft("XCabBox");
  EXPECT_EQ(Shown("XCabBox"), "2000.000");
  EXPECT_FLOAT_EQ(object.Position.X, 2000);
  EXPECT_EQ(row.afterWrites, 1);

  Type("YCabBox", "3,5");
  row.FocusLeft("YCabBox");
  EXPECT_EQ(Shown("YCabBox"), "3.500");
  EXPECT_FLOAT_EQ(object.Position.Y, -3.5f);

  Type("RotYCabBox", "190");
  row.FocusLeft("RotYCabBox");
  EXPECT_EQ(Shown("RotYCabBox"), "-170.00");
  EXPECT_DOUBLE_EQ(object.RotY, 170);
  // The commit itself neither marks the render button nor the project.
  EXPECT_EQ(host.modifiedCalls, 0);
}

// "0.0" equals the model's 0 once formatted, and "abc" falls back to the model, so neither writes.
TEST_F(FramePresenterTest, UnchangedOrUnreadableTextWritesNothing) {
  Type("ZCabBox", "0.0");
  row.FocusLeft("ZCabBox");
  Type("XCabBox", "abc");
  row.FocusLeft("XCabBox");
  EXPECT_EQ(Shown("XCabBox"), "0.000");  // the model's value is back
  EXPECT_EQ(Shown("ZCabBox"), "0.000");
  EXPECT_EQ(object.Writes, 0);
  EXPECT_EQ(row.afterWrites, 0);
}

// A false guard blocks the commit. Leaving again once it is true commits the same typed text.
TEST_F(FramePresenterTest, NoCommitWhileClosingOrGuardedOrWithoutObject) {
  host.closingApplication = true;
  Type("XCabBox", "5");
  row.FocusLeft("XCabBox");
  EXPECT_EQ(Shown("XCabBox"), "5");  // not even validated
  host.closingApplication = false;

  TFieldSpec guarded = NumberField(0, 10, "0.00", [] { return 1.0; }, [&](double) { ++object.Writes; });
  bool eventsEnabled = false;
  guarded.Guard = [&] { return eventsEnabled; };
  row.AddField("Guarded", std::move(guarded));
  Type("Guarded", "3");
  row.FocusLeft("Guarded");
  EXPECT_EQ(object.Writes, 0);
  eventsEnabled = true;
  row.FocusLeft("Guarded");
  EXPECT_EQ(object.Writes, 1);

  row.Unlink();
  row.KeyDown("XCabBox", TFieldKey::Enter);
  EXPECT_EQ(object.Writes, 1);
}

// Each Up or Down writes at once and marks the project; the earlier commit on leaving marks
// nothing. That gives 3 project marks and 1 + 3 render calls.
TEST_F(FramePresenterTest, UpStepsByThePositionStepAndCommitsAtOnce) {
  host.posSteps = 0.5f;
  Type("XCabBox", "1.000");
  row.FocusLeft("XCabBox");
  row.shown.clear();
  row.KeyDown("XCabBox", TFieldKey::Up);
  EXPECT_EQ(Shown("XCabBox"), "1.500");
  EXPECT_FLOAT_EQ(object.Position.X, 1.5f);
  row.KeyDown("XCabBox", TFieldKey::Down);
  row.KeyDown("XCabBox", TFieldKey::Down);
  EXPECT_FLOAT_EQ(object.Position.X, 0.5f);
  EXPECT_EQ(host.modifiedCalls, 3);
  EXPECT_TRUE(host.modified);
  EXPECT_EQ(host.renderCalls, 1 + 3);  // the typing, then each step

}

// The step shows "15.000" in the step's three-decimal pattern; the commit then shows "15.00" and
// stores -15, the negated angle.
TEST_F(FramePresenterTest, UpInARotationWritesThreeDecimalsThenTheCommitShowsTwo) {
  host.rotSteps = 5;
  row.State().SetText("RotYCabBox", "10.00");
  row.shown.clear();
  row.KeyDown("RotYCabBox", TFieldKey::Up);
  EXPECT_EQ(row.shown, (std::vector<std::string>{"RotYCabBox=15.000", "RotYCabBox=15.00"}));
  EXPECT_DOUBLE_EQ(object.RotY, -15);
}

TEST_F(FramePresenterTest, UpOrDownOnTextThatIsNotANumberDoesNothing) {
  THeadlessDialogs dialogs;
  const TScopedDialogs scoped(dialogs);
  Type("XCabBox", "abc");
  const int renderCalls = host.renderCalls;
  row.KeyDown("XCabBox", TFieldKey::Up);
  row.KeyDown("XCabBox", TFieldKey::Down);
  EXPECT_TRUE(dialogs.Calls().empty());  // no message, nothing thrown
  EXPECT_EQ(host.renderCalls, renderCalls);
  EXPECT_EQ(Shown("XCabBox"), "abc");
  EXPECT_EQ(object.Writes, 0);
  // Only the project mark survives, since the decision for a text that is not a number neither
  // steps nor commits.
  EXPECT_TRUE(host.modified);  // the key still marks the project
}

// Other marks the project without committing; Enter commits. That makes two marks.
TEST_F(FramePresenterTest, EnterCommitsAndEveryKeyMarksTheProject) {
  Type("XCabBox", "4");
  row.KeyDown("XCabBox", TFieldKey::Other);
  EXPECT_EQ(object.Writes, 0);
  row.KeyDown("XCabBox", TFieldKey::Enter);
  EXPECT_FLOAT_EQ(object.Position.X, 4);
  EXPECT_EQ(host.modifiedCalls, 2);
}

// Only the first typing counts, because GainNB does not notify.
TEST_F(FramePresenterTest, TypingMarksTheRenderButtonUnlessTheFieldSaysNot) {
  Type("XCabBox", "4");
  Type("GainNB", "4");
  EXPECT_EQ(host.renderCalls, 1);
}

// Typed 15 is within the field's ±18 range, but the setter stores 12 and the field shows that.
TEST_F(FramePresenterTest, FieldShowsTheStoredValueWhenTheSetterLimitsIt) {
  Type("GainNB", "15");
  row.FocusLeft("GainNB");
  EXPECT_DOUBLE_EQ(object.Gain, 12);
  EXPECT_EQ(Shown("GainNB"), "12.0");
}

// Only numeric fields turn a comma into the decimal mark.
TEST_F(FramePresenterTest, KeyFilterTurnsTheComma) {
  EXPECT_EQ(row.FilterKey("XCabBox", u','), u'.');
  EXPECT_EQ(row.FilterKey("NameEdit", u','), u',');
}

// Leaving a group field with nothing typed writes nothing. Values follow the group's name order: X
// is the typed 1, the user's Y is scene Z 0, and "bad" falls back to the user's Z, 2, from scene Y
// -2.
TEST_F(FramePresenterTest, GroupWritesAllFieldsWhenAnyDiffers) {
  std::vector<std::vector<double>> written;
  row.AddFieldGroup({{"XCabBox", "ZCabBox", "YCabBox"},
                     [&](const std::vector<double>& v) { written.push_back(v); },
                     [&] { ++row.afterWrites; }});
  row.FocusLeft("ZCabBox");
  EXPECT_TRUE(written.empty());
  Type("XCabBox", "1");
  Type("YCabBox", "bad");
  row.FocusLeft("ZCabBox");  // any field of the group commits all three
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], (std::vector<double>{1, 0, 2}));
  EXPECT_EQ(Shown("XCabBox"), "1.000");
  EXPECT_EQ(Shown("YCabBox"), "2.000");
  EXPECT_EQ(row.afterWrites, 1);
  EXPECT_EQ(object.Writes, 0);  // the fields' own setters are not used
}

// A field of the group not typed in passes its model value, not the
// rounded text it shows; nor does one the frame showed again after it was
// typed in.
TEST_F(FramePresenterTest, GroupPassesTheFieldsNotTypedInAsStored) {
  // The model's float values pass unrounded. X was shown again after typing, so it counts as not
  // typed in.
  std::vector<std::vector<double>> written;
  row.AddFieldGroup({{"XCabBox", "ZCabBox", "YCabBox"}, [&](const std::vector<double>& v) { written.push_back(v); }, {}});
  object.Position = {1.23456f, -2.34567f, 0.00004f};
  row.RefreshFields();
  Type("XCabBox", "9");
  row.RefreshFields();  // shown again: not typed in any more
  Type("YCabBox", "3");
  row.FocusLeft("YCabBox");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], (std::vector<double>{1.23456f, 0.00004f, 3}));
  EXPECT_EQ(Shown("XCabBox"), "1.235");

  // "0.000" equals the model's 0.00004 once formatted, so the group writes nothing.
  Type("ZCabBox", "0.000");  // typed, but the value it has
  row.FocusLeft("ZCabBox");
  EXPECT_EQ(written.size(), 1u);
}

// Other does not commit, while Enter and leaving do. Only the two keys mark the project.
TEST_F(FramePresenterTest, TextFieldCommitsWhenLeftOrOnEnter) {
  row.State().SetText("NameEdit", "New name");
  row.KeyDown("NameEdit", TFieldKey::Other);
  EXPECT_EQ(object.Name, "Old");
  row.KeyDown("NameEdit", TFieldKey::Enter);
  EXPECT_EQ(object.Name, "New name");
  row.State().SetText("NameEdit", "Other");
  row.FocusLeft("NameEdit");
  EXPECT_EQ(object.Name, "Other");
  EXPECT_EQ(host.modifiedCalls, 2);
  EXPECT_EQ(row.TextField("NameEdit")->MaxLength, 22);
}

// Clicking the state the box already has writes nothing.
TEST_F(FramePresenterTest, ClickRunsBeforeTheChangeAndOnOffIgnoresTheSameState) {
  row.Clicked("ActiveBox", true);
  EXPECT_EQ(row.activeWrites, 0);
  row.Clicked("ActiveBox", false);
  EXPECT_FALSE(object.Active);
  EXPECT_EQ(row.activeWrites, 1);

  row.Clicked("SelBox", true);  // the change handler sees the click's result
  EXPECT_TRUE(row.State().Checked("SelBox"));
  EXPECT_EQ(row.State()["Background"].Color, kRowSelectedColor);
  row.Clicked("SelBox", false);
  EXPECT_EQ(row.State()["Background"].Color, kRowColor);
}

// The change applies and marks the render button, and closing the popup applies again. With
// disableOnChange set, a new index applies nothing; index -1 applies nothing yet still marks the
// render button.
TEST_F(FramePresenterTest, SelectorAppliesOnCloseAndOnChangeUnlessFilling) {
  row.IndexChosen("ExtBox", 2);  // the change handler
  EXPECT_EQ(object.Process, 2);
  EXPECT_EQ(host.renderCalls, 1);
  row.PopupClosed("ExtBox");
  EXPECT_EQ(row.applies, 2);
  EXPECT_EQ(host.renderCalls, 2);

  host.disableOnChange = true;
  row.State().SetIndex("ExtBox", 1);  // a refresher filling the box
  EXPECT_EQ(object.Process, 2);
  EXPECT_EQ(host.renderCalls, 2);
  host.disableOnChange = false;

  row.State().SetIndex("ExtBox", -1);
  EXPECT_EQ(row.applies, 2);  // no item applies nothing
  EXPECT_EQ(host.renderCalls, 3);  // this selector still marks the render button
}

// Sorted so the check ignores the order of the bindings.
TEST_F(FramePresenterTest, BindingsNameEveryDeclaredControl) {
  std::vector<std::string> names;
  for (const TControlBinding& b : row.Bindings()) names.push_back(b.Control);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ActiveBox", "ExtBox", "GainNB", "NameEdit", "RotYCabBox",
                                             "SelBox", "XCabBox", "YCabBox", "ZCabBox"}));
}

}  // namespace
}  // namespace lumira
