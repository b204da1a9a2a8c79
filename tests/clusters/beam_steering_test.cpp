// Beam-steering columns without widgets: a new column from the picker,
// its editor's number of cabinets and beams, the beam rows' fields and
// removals, and columns removed with their tabs.

#include <gtest/gtest.h>

#include "cluster_world.h"

namespace lumira {
namespace {

// These are the tags the picker returns, matching the ModelID of the six-source and three-source
// models the world registers.
constexpr int kSixSources = 1;
constexpr int kThreeSources = 2;

class BeamSteering : public ClusterFixture {
protected:
  TBeamContainer* NewColumn(int modelTag) {
    // The host's picker reports this tag, so -1 stands for a cancelled pick.
    picked = modelTag;
    return clusters.AddBeamSteeringActionExecute();
  }
  // A column of `cabinets` cabinets with every beam its sources allow.
  TBeamContainer* FullColumn(int modelTag, const char* cabinets) {
    TBeamContainer* column = NewColumn(modelTag);
    TBeamSteeringPresenter& editor = EditorOf(column);
    Type(editor, "VQtyNB", cabinets);
    // The loop clicks until the count reaches the model's maximum, so the column holds every beam
    // its cabinets allow.
    while (static_cast<int>(column->SingleBeams.size()) < column->MaxSingleBeams()) {
      editor.Clicked("AddbeamButton", true);
    }
    return column;
  }
  // Each beam's row is its GraphicalInterface, and the cast result is dereferenced, so the beam
  // must have a row presenter.
  static const TSingleBeamPresenter& BeamRow(const TSingleBeam* beam) {
    return *dynamic_cast<const TSingleBeamPresenter*>(beam->GraphicalInterface);
  }
  static TSingleBeamPresenter& BeamRow(TSingleBeam* beam) {
    return *dynamic_cast<TSingleBeamPresenter*>(beam->GraphicalInterface);
  }
};

TEST_F(BeamSteering, ANewColumnHoldsOneCabinetAndOneBeam) {
  EXPECT_EQ(NewColumn(-1), nullptr) << "the picker cancelled";
  TBeamContainer* column = NewColumn(kSixSources);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->NCabinets(), 1);
  ASSERT_EQ(column->SingleBeams.size(), 1u);
  EXPECT_EQ(GroupTabCaption(*column), "Beam Steering 1");
  EXPECT_EQ(document.BeamInEdition(), column);
  EXPECT_TRUE(document.SelectedObjList().Contains(column));
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_EQ(bound[0].Kind, TMouseKind::Beam);
  const TSingleBeamPresenter& row = BeamRow(column->SingleBeams[0]);
  EXPECT_EQ(row.State().Text("NBeamLabel"), "Beam 1");
  EXPECT_FALSE(*row.State()["RemoveB"].Visible) << "the first beam stays";
  EXPECT_EQ(row.Name().rfind("SingleBeamFrame", 0), 0u);
  // 20.0 is the CoverageV of 20 set on the six-source model, with no spread added yet.
  EXPECT_EQ(row.State().Text("ABSCoverageLabel"), "20.0");
}

TEST_F(BeamSteering, FourCabinetsOfThreeSourcesAllowTwoBeams) {
  TBeamContainer* column = FullColumn(kThreeSources, "4");
  TBeamSteeringPresenter& editor = EditorOf(column);
  EXPECT_EQ(column->NCabinets(), 4);
  // The beam counts in these tests fit one beam per six sources: 4 × 3 = 12 gives 2, 3 × 6 = 18
  // gives 3, 2 × 3 = 6 gives 1 and 1 × 3 = 3 gives none.
  EXPECT_EQ(column->MaxSingleBeams(), 2);
  ASSERT_EQ(column->SingleBeams.size(), 2u);
  EXPECT_FALSE(*editor.State()["AddbeamButton"].Visible);
  // The click is sent with the button hidden, to show the column itself refuses a third beam.
  editor.Clicked("AddbeamButton", true);
  EXPECT_EQ(column->SingleBeams.size(), 2u) << "refused at the maximum";
  EXPECT_EQ(editor.BeamRows().size(), 2u);
}

TEST_F(BeamSteering, RemovingTheSecondOfThreeBeamsRetitlesTheThird) {
  TBeamContainer* column = FullColumn(kSixSources, "3");
  TBeamSteeringPresenter& editor = EditorOf(column);
  ASSERT_EQ(column->SingleBeams.size(), 3u);
  TSingleBeam* third = column->SingleBeams[2];
  BeamRow(column->SingleBeams[1]).Clicked("RemoveB", true);
  ASSERT_EQ(column->SingleBeams.size(), 2u);
  // Beam numbers start at 0, so the old third beam becomes number 1 and is titled Beam 2.
  EXPECT_EQ(third->NumberID, 1);
  EXPECT_EQ(BeamRow(third).State().Text("NBeamLabel"), "Beam 2");
  EXPECT_EQ(editor.BeamRows().size(), 2u);
  // With two of three allowed beams left, the add button shows again.
  EXPECT_TRUE(*editor.State()["AddbeamButton"].Visible);
}

// Fewer cabinets: the last beams go through the column until the count
// fits, even the first when no beam fits; every commit rebuilds.
TEST_F(BeamSteering, FewerCabinetsRemoveTheBeamsBeyondTheMaximum) {
  TBeamContainer* column = FullColumn(kThreeSources, "4");
  TBeamSteeringPresenter& editor = EditorOf(column);
  ASSERT_EQ(column->SingleBeams.size(), 2u);
  Type(editor, "VQtyNB", "2");
  EXPECT_EQ(column->SingleBeams.size(), 1u);
  EXPECT_EQ(editor.BeamRows().size(), 1u);
  Type(editor, "VQtyNB", "1");
  EXPECT_TRUE(column->SingleBeams.empty());
  EXPECT_TRUE(editor.BeamRows().empty());
  // The cabinet row stays even though no beam rows remain.
  EXPECT_EQ(editor.Rows().size(), 1u);
  EXPECT_EQ(column->LinearVSpace(), 0.0f);
}

TEST_F(BeamSteering, SteeringAndSpreadAreClampedAndTheCoverageFollows) {
  TBeamContainer* column = NewColumn(kSixSources);
  TSingleBeam* beam = column->SingleBeams[0];
  TSingleBeamPresenter& row = BeamRow(beam);
  // Steering is capped at 30 and spread at -15, while a spread of 5 lies in range and is kept.
  for (const auto& [control, typed, shown] :
       {std::tuple{"AngleBox", "45", "30.0"}, std::tuple{"CoverageBox", "-20", "-15.0"},
        std::tuple{"CoverageBox", "5", "5.0"}}) {
    Type(row, control, typed);
    EXPECT_EQ(row.State().Text(control), shown) << control << " " << typed;
  }
  EXPECT_FLOAT_EQ(beam->Angle(), 30.0f);
  // 25.0 is the model's coverage of 20 plus the spread of 5.
  EXPECT_EQ(row.State().Text("ABSCoverageLabel"), "25.0");
  row.TextEdited("AngleBox", "29.5");
  // Up, pressed on an edit that was not left, must still stop at the 30.0 limit.
  row.KeyDown("AngleBox", TFieldKey::Up);
  EXPECT_EQ(row.State().Text("AngleBox"), "30.0");
  row.Clicked("ActiveCheckBox", false);
  EXPECT_FALSE(beam->Active());
  EXPECT_FALSE(*row.State()["BackRectangle"].Enabled);
  // Setting the check through the state, with no click, is enough to reach the beam.
  row.State().SetChecked("OptimizeCB", true);
  EXPECT_TRUE(beam->LobesOptimize());
}

TEST_F(BeamSteering, RemovingTheSecondOfThreeColumnsRenumbersTheTabs) {
  NewColumn(kSixSources);
  TBeamContainer* second = NewColumn(kSixSources);
  TBeamContainer* third = NewColumn(kSixSources);
  clusters.RemoveBeamSteering(second);
  EXPECT_EQ(columnTabs.captions, (std::vector<std::string>{"Beam Steering 1", "Beam Steering 2"}));
  // Columns are numbered from 1, so the third becomes number 2; each remaining column keeps one
  // container under the scene root.
  EXPECT_EQ(third->NumberID, 2);
  EXPECT_EQ(document.BeamInEdition(), third);
  EXPECT_EQ(sceneRoot.ChildrenCount(), 2u);
}

}  // namespace
}  // namespace lumira
