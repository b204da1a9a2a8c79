// The editor of one band: its fields' clamps and steps, the filter types it
// offers, its icon, and entering it.

#include "dsp_fixture.h"
#include "dspedit/one_peq_editor.h"
#include "platform/headless_dialogs.h"
#include "support/needs_calc_probe.h"

namespace lumira {
namespace {

// Each test works on band 3 of a process whose bank is cut to four bands and reset, so the band
// has plain limits rather than a new process's raised ones. The order matters because
// CreateProcessForm builds the band editors from the bank as it stands when it runs.
class OnePeqEditorTest : public DspFixture {
protected:
  OnePeqEditorTest() {
    process = commands.NewDSPProcess();
    // A bank read from a file: fresh sections with the limits of a plain
    // band (a new process raises its bands' gain limit to 18 dB); band 3
    // in its first state.
    process->PEQS->SetNPeqs(4);
    Band(process, 3).Reset();
    window.CreateProcessForm(*process);
    window.UpdateControls();
  }
  // Band editors count from zero, so this is the last of the four; its number label shows 4.
  TOnePeqPresenter& Editor() { return window.BandEditor(3); }
  // Typing alone does not commit; leaving the field does. The field then shows the value the band
  // kept, after both the field's and the band's clamps and rounding.
  std::string Commit(const char* field, const char* text) {
    Editor().TextEdited(field, text);
    Editor().FocusLeft(field);
    return Editor().State().Text(field);
  }

  TGenericDSPProcess* process = nullptr;
};

TEST_F(OnePeqEditorTest, ABandInItsFirstStateShowsItsDefaults) {
  const TFrameState& shown = Editor().State();
  EXPECT_EQ(shown.Text("NPeqLabel"), "4");
  EXPECT_EQ(shown.Index("FiltertypeCombo"), 0);
  EXPECT_EQ((*shown["FiltertypeCombo"].Items)[0], "PEQ adap");
  EXPECT_EQ(shown["FiltertypeCombo"].Items->size(), 9u);
  EXPECT_EQ(shown.Text("FreqNB"), "1000");
  EXPECT_EQ(shown.Text("QNB"), "0.7");
  EXPECT_EQ(shown.Text("GainNB"), "0.0");
  EXPECT_FALSE(shown.Checked("ActiveProcessCheckBox"));
  EXPECT_EQ(Editor().Icon(), TPeqIcon::Bell);
}

TEST_F(OnePeqEditorTest, FieldsClampToTheEditAndThenToTheBand) {
  TSOS& band = Band(process, 3);
  EXPECT_EQ(Commit("GainNB", "18"), "15.0");
  EXPECT_DOUBLE_EQ(band.Gain(), 15);
  EXPECT_EQ(Commit("GainNB", "3.47"), "3.5");
  EXPECT_EQ(Commit("FreqNB", "5"), "20");
  EXPECT_EQ(band.Frequency(), 20);
  EXPECT_EQ(Commit("QNB", "25"), "20.0");
  EXPECT_EQ(Commit("QNB", "0.05"), "0.1");
  EXPECT_DOUBLE_EQ(band.Q(), 0.1);

  Commit("FreqNB", "19950");
  Editor().KeyDown("FreqNB", TFieldKey::Up);  // writes 20050, the commit clamps
  EXPECT_EQ(Editor().State().Text("FreqNB"), "20000");
  EXPECT_EQ(band.Frequency(), 20000);
  // Up on Q steps 0.1, from 0.1 to 0.2. Down on gain steps 1 dB, from the 3.5 committed above to
  // 2.5.
  Editor().KeyDown("QNB", TFieldKey::Up);
  EXPECT_EQ(Editor().State().Text("QNB"), "0.2");
  Editor().KeyDown("GainNB", TFieldKey::Down);
  EXPECT_EQ(Editor().State().Text("GainNB"), "2.5");
}

// A process from NewDSPProcess keeps its bank as made, so its band takes 18 dB where the fixture's
// reset band stopped at 15.
TEST_F(OnePeqEditorTest, ANewProcessBandTakesUpTo18dB) {
  TGenericDSPProcess* fresh = commands.NewDSPProcess();
  window.CreateProcessForm(*fresh);
  window.BandEditor(3).TextEdited("GainNB", "18");
  window.BandEditor(3).FocusLeft("GainNB");
  EXPECT_EQ(window.BandEditor(3).State().Text("GainNB"), "18.0");
}

// Up and Down find no number in the text, so they neither change it nor raise a dialog. Only
// leaving the field puts back the band's 1000.
TEST_F(OnePeqEditorTest, UpOrDownOnTextThatIsNotANumberDoesNothing) {
  THeadlessDialogs dialogs;
  const TScopedDialogs scoped(dialogs);
  Editor().TextEdited("FreqNB", "abc");
  Editor().KeyDown("FreqNB", TFieldKey::Up);
  Editor().KeyDown("FreqNB", TFieldKey::Down);
  EXPECT_EQ(Editor().State().Text("FreqNB"), "abc");
  EXPECT_EQ(Band(process, 3).Frequency(), 1000);
  EXPECT_TRUE(dialogs.Calls().empty());
  Editor().FocusLeft("FreqNB");
  EXPECT_EQ(Editor().State().Text("FreqNB"), "1000");
}

TEST_F(OnePeqEditorTest, ChoosingATypeAppliesWhenTheListCloses) {
  TSOS& band = Band(process, 3);
  project->SetIsProjectModified(false);
  // Choosing item 0, the type the reset band already has, and closing the list leaves the project
  // unmodified.
  Editor().IndexChosen("FiltertypeCombo", 0);
  Editor().PopupClosed("FiltertypeCombo");
  EXPECT_FALSE(project->IsProjectModified());  // the type it already had
  const test::TNeedsCalcProbe marks(document);
  // Choosing alone leaves the band at its old type and marks nothing. Only closing the list
  // applies item 6, and marks once.
  Editor().IndexChosen("FiltertypeCombo", 6);
  EXPECT_EQ(band.FilterType, TPeqType::FPARAMETRICOQA);
  EXPECT_EQ(marks.Marks(), 0);
  Editor().PopupClosed("FiltertypeCombo");
  EXPECT_EQ(band.FilterType, TPeqType::FELIMINABANDA);
  EXPECT_EQ(marks.Marks(), 1);  // from the commit's change
  EXPECT_TRUE(project->IsProjectModified());
  EXPECT_EQ(Editor().Icon(), TPeqIcon::Reject);
  EXPECT_EQ(Editor().State()["IconPath"].Image, static_cast<int>(TPeqIcon::Reject));

  // A high-pass has no gain: the field shows the band's 0, not the 6 typed.
  Editor().Clicked("ActiveProcessCheckBox", true);
  Commit("GainNB", "6");
  Editor().IndexChosen("FiltertypeCombo", 4);
  Editor().PopupClosed("FiltertypeCombo");
  EXPECT_DOUBLE_EQ(band.Gain(), 0);
  EXPECT_EQ(Editor().State().Text("GainNB"), "0.0");
}

// A type outside the nine offered leaves the list with no choice (-1) and keeps the bell icon.
// Closing the list without a choice leaves the type as it was.
TEST_F(OnePeqEditorTest, ABandOfATypeNotOfferedShowsNoChoiceAndKeepsItsType) {
  Band(process, 3).FilterType = TPeqType::FPARAMETRICOQC;
  Editor().UpdatePEQControls();
  EXPECT_EQ(Editor().State().Index("FiltertypeCombo"), -1);
  EXPECT_EQ(Editor().Icon(), TPeqIcon::Bell);
  Editor().PopupClosed("FiltertypeCombo");
  EXPECT_EQ(Band(process, 3).FilterType, TPeqType::FPARAMETRICOQC);
  EXPECT_EQ(PeqIconOf(TPeqType::FBYPASS360), TPeqIcon::AllPass);
  EXPECT_EQ(PeqIconOf(TPeqType::FCoefIIR), TPeqIcon::None);
}

TEST_F(OnePeqEditorTest, EnteringAControlMakesItsBandCurrentAndTheSwitchRecomputes) {
  Editor().FocusEntered("QNB");
  EXPECT_EQ(process->CurrentPeqNumber(), 3);
  EXPECT_EQ(process->CurrentPEQ, &Band(process, 3));
  EXPECT_TRUE(window.Chart().Bands[3].Look.Active);
  Editor().MouseLeft("QNB");
  EXPECT_FALSE(window.Chart().Bands[3].Look.Active);
  EXPECT_FALSE(window.Chart().Centres[0].Look.Active);

  Commit("GainNB", "6");
  Editor().Clicked("ActiveProcessCheckBox", true);
  EXPECT_TRUE(Band(process, 3).Active);
  // FreqToPoint gives the response arrays' index for 1000 Hz, the band's centre. There a 6 dB bell
  // reads 6 dB both in the process's summed response and in the band's own.
  const std::size_t at = static_cast<std::size_t>(process->DSPSpace->FreqToPoint(1000));
  EXPECT_NEAR(process->PEQSResponseMg[at], 6, 0.01);
  EXPECT_NEAR(window.PeqResponseMg(3)[at], 6, 0.01);
}

}  // namespace
}  // namespace lumira
