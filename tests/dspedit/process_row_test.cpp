// A process's row: its fields commit into its own process, whichever
// process the window shows; the window follows the row that is clicked or
// entered.

#include "document/commit.h"
#include "dsp/delay.h"
#include "dsp_fixture.h"
#include "support/needs_calc_probe.h"

namespace lumira {
namespace {

class ProcessRowTest : public DspFixture {
protected:
  ProcessRowTest() {
    a = commands.NewDSPProcess();
    b = commands.NewDSPProcess();
  }
  std::string Commit(TGenericDSPProcess* process, const char* field, const char* text) {
    TDSPRowPresenter& row = rows.Of(process);
    row.TextEdited(field, text);
    row.FocusLeft(field);
    return row.State().Text(field);
  }

  TGenericDSPProcess* a = nullptr;
  TGenericDSPProcess* b = nullptr;
};

TEST_F(ProcessRowTest, ARowCommitsIntoItsOwnProcessWhenTheWindowShowsAnother) {
  // The user enters a's gain, types, then clicks b's thumbnail: the window
  // shows b before a's field is left.
  rows.Of(a).FocusEntered("GainNB");
  ASSERT_TRUE(window.Shows(*a));
  rows.Of(a).TextEdited("GainNB", "-6");
  rows.Of(b).PEQImageClick();
  rows.Of(a).FocusLeft("GainNB");
  EXPECT_DOUBLE_EQ(a->Gain->dB(), -6);
  EXPECT_DOUBLE_EQ(b->Gain->dB(), 0);
  EXPECT_TRUE(window.Shows(*b));
  EXPECT_EQ(window.State().Text("GainNB"), "0.0");
  EXPECT_EQ(view.thumbnails.back(), a);
  EXPECT_NEAR(a->AllProcessResponseMg[0], 0.5012, 1e-4);  // a's response follows its gain
}

// A row shows its process whoever changed it: the window, or any commit on
// the document.
TEST_F(ProcessRowTest, ARowFollowsItsProcessWhoeverChangedIt) {
  rows.Of(a).PEQImageClick();
  window.TextEdited("GainNB", "-3");
  window.FocusLeft("GainNB");
  EXPECT_EQ(rows.Of(a).State().Text("GainNB"), "-3.0");
  lumira::Commit(document, a, FieldBit::Name | FieldBit::Acoustics, [&] {
    a->Name = "Delays";
    a->Delay->Setms(2);
  });
  EXPECT_EQ(rows.Of(a).State().Text("NameProcessEdit"), "Delays");
  EXPECT_EQ(rows.Of(a).State().Text("DelayNB"), "2.00");
}

TEST_F(ProcessRowTest, GainAndDelayAreClampedByTheFieldAndTheModel) {
  rows.Of(a).ControlEnter();
  EXPECT_EQ(Commit(a, "GainNB", "-30"), "-18.0");
  EXPECT_DOUBLE_EQ(a->Gain->dB(), -18);
  // A process's gain block takes up to 18 dB.
  EXPECT_EQ(Commit(a, "GainNB", "15"), "15.0");
  EXPECT_EQ(window.State().Text("GainNB"), "15.0");
  EXPECT_EQ(Commit(a, "DelayNB", "1.004"), "1.00");
  EXPECT_EQ(a->Delay->Samples(), 48);
  EXPECT_EQ(Commit(a, "DelayNB", "1.01"), "1.00");  // the same 48 samples
  // The delay block's own limit is lower than the field's.
  EXPECT_EQ(Commit(a, "DelayNB", "12000"), "208.33");
  EXPECT_EQ(a->Delay->Samples(), a->Delay->MaxSamples());
  // A typed minus sign becomes a blank in the delay field.
  EXPECT_EQ(rows.Of(a).FilterKey("DelayNB", u'-'), u' ');
}

TEST_F(ProcessRowTest, LeavingAnUnchangedFieldRecomputesNothing) {
  rows.Of(a).ControlEnter();
  const std::size_t thumbnails = view.thumbnails.size();
  const int changes = view.chartChanges;
  Commit(a, "GainNB", "0.0");
  EXPECT_EQ(view.thumbnails.size(), thumbnails);
  EXPECT_EQ(view.chartChanges, changes);
  // Up steps by 1 dB and commits; the thumbnail follows each change of
  // the process's response.
  rows.Of(a).KeyDown("GainNB", TFieldKey::Up);
  EXPECT_EQ(rows.Of(a).State().Text("GainNB"), "1.0");
  EXPECT_EQ(view.thumbnails.size(), thumbnails + 1);
  Commit(a, "DelayNB", "3");
  EXPECT_EQ(view.thumbnails.size(), thumbnails + 2);
}

TEST_F(ProcessRowTest, PolarityChangesOnlyWhileTheProjectsEventsAreOn) {
  project->SetEventsEnabled(false);
  rows.Of(a).Clicked("PolarityCheckBox", true);
  EXPECT_EQ(a->Gain->Polarity, TGainPolarity::zegmtNormal);
  project->SetEventsEnabled(true);
  rows.Of(a).UpdateValues();
  rows.Of(a).Clicked("PolarityCheckBox", true);
  EXPECT_EQ(a->Gain->Polarity, TGainPolarity::zegmtInverted);
  EXPECT_NEAR(a->AllProcessResponsePh[0], 3.14159, 1e-3);
}

TEST_F(ProcessRowTest, SwitchingAProcessOffPointsTheWindowAtItAndRedrawsItsThumbnail) {
  rows.Of(b).PEQImageClick();
  const test::TNeedsCalcProbe marks(document);
  rows.Of(a).Clicked("ActiveProcessCheckBox", false);
  EXPECT_FALSE(a->Active());
  EXPECT_TRUE(window.Shows(*a));
  EXPECT_FALSE(window.State().Checked("ActiveProcessCheckBox"));
  EXPECT_EQ(view.thumbnails.back(), a);
  EXPECT_EQ(marks.Marks(), 1);
  EXPECT_DOUBLE_EQ(window.Chart().Magnitude.Y[0], 0);
}

TEST_F(ProcessRowTest, TheSelectionBoxKeepsTheDocumentsProcessListAndTheRowColour) {
  rows.Of(a).Clicked("SelCheckBox", true);
  EXPECT_TRUE(a->IsSelected);
  EXPECT_TRUE(document.SelectedProcessList().Contains(a));
  EXPECT_EQ(rows.Of(a).State()["BackgroundRect"].Color, 0xFF87949Fu);
  rows.Of(a).Clicked("SelCheckBox", false);
  EXPECT_FALSE(document.SelectedProcessList().Contains(a));
  EXPECT_EQ(rows.Of(a).State()["BackgroundRect"].Color, 0xFF454B55u);
}

}  // namespace
}  // namespace lumira
