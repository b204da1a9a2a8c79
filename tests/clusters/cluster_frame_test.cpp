// The cluster editor and its cabinet rows without widgets: quantities,
// the fields each distribution shows, rotations, the header's on/off, the
// removal with its question, and what a row shows and switches.

#include <gtest/gtest.h>

#include "cluster_world.h"
#include "document/commit.h"
#include "scene/ze_layer.h"
#include "model/user_preset.h"

namespace lumira {
namespace {

class ClusterFrame : public ClusterFixture {
protected:
  // Each test starts with a new cluster of model 0 and its editor from the cluster tabs.
  ClusterFrame() : cluster(clusters.NewCluster(0)), editor(EditorOf(cluster)) {}
  // This is declared before editor, so it is already set when editor's initializer looks up its
  // tab.
  TCluster* cluster;
  TClusterFramePresenter& editor;
};

TEST_F(ClusterFrame, QuantitiesAreWholeNumbersFromOneToAHundred) {
  // Text that is not a number leaves the previous 2, and 101 and 0 are clamped to 100 and 1.
  for (const auto& [typed, shown] : {std::pair{"x", "2"}, std::pair{"101", "100"}, std::pair{"0", "1"}}) {
    Type(editor, "HQtyNB", typed);
    EXPECT_EQ(editor.State().Text("HQtyNB"), shown) << typed;
  }
  // The last commit sets 1 across, and with 1 down that makes a single cabinet.
  EXPECT_EQ(cluster->NCabinets(), 1);
}

// Every commit rebuilds the rows, even an unchanged one.
TEST_F(ClusterFrame, EveryQuantityCommitRebuildsTheRows) {
  // The tabs keep every released row alive, so the new row cannot reuse this address and the
  // comparison below is meaningful.
  const TCabClusterRowPresenter* before = &RowOf(cluster->CabinetList.front());
  // 2 is already the quantity across, so this commit changes nothing yet still rebuilds the rows.
  Type(editor, "HQtyNB", "2");
  EXPECT_NE(&RowOf(cluster->CabinetList.front()), before);
  EXPECT_EQ(editor.Rows().size(), 2u);
  Type(editor, "VQtyNB", "5");
  // 2 across by 5 down makes 10 rows, and at 10 rows the scroll box shows.
  EXPECT_EQ(editor.Rows().size(), 10u);
  EXPECT_TRUE(*editor.State()["LayoutScroll"].Visible);
}

TEST_F(ClusterFrame, EachDistributionShowsTheFieldsItUses) {
  // A control whose visibility was never set counts as shown.
  const auto visible = [this](const char* control) { return editor.State()[control].Visible.value_or(true); };
  editor.IndexChosen("DistributionCB", static_cast<int>(TClusterDistribution::zeaAngular));
  EXPECT_EQ(cluster->ClusterDistribution(), TClusterDistribution::zeaAngular);
  for (const char* shown : {"HAngleNB", "VAngleNB", "RadiusNB", "LabelAngle"}) EXPECT_TRUE(visible(shown)) << shown;
  EXPECT_FALSE(visible("HSpaceNB"));
  editor.IndexChosen("DistributionCB", static_cast<int>(TClusterDistribution::zeaLinear));
  for (const char* hidden : {"HAngleNB", "VAngleNB", "RadiusNB", "LabelRadius"}) {
    EXPECT_FALSE(visible(hidden)) << hidden;
  }
  EXPECT_TRUE(visible("HSpaceNB"));
  // The mixed distribution uses an angle across and spacing down, so only those two fields show.
  editor.IndexChosen("DistributionCB", static_cast<int>(TClusterDistribution::zeaAngHLinV));
  EXPECT_TRUE(visible("HAngleNB"));
  EXPECT_TRUE(visible("VSpaceNB"));
  EXPECT_FALSE(visible("VAngleNB"));
  EXPECT_FALSE(visible("HSpaceNB"));
}

TEST_F(ClusterFrame, PositionAndRotationsAreShownAsTheUserSeesThem) {
  Type(editor, "ArraySelY", "2.5");  // the user's Z: the height
  // The height is stored negated in Y, and the container takes the same value.
  EXPECT_FLOAT_EQ(cluster->Position().Y, -2.5f);
  EXPECT_EQ(cluster->GraphicalObject->Position().Y, -2.5f);
  // The Z turn is stored with its sign flipped.
  Type(editor, "RotZNumberBox", "10");
  EXPECT_FLOAT_EQ(cluster->RotationAngle().Z, -10.0f);
  editor.TextEdited("RotZNumberBox", "20");  // not left yet
  Type(editor, "RotYNumberBox", "190");
  // 190 wraps to -170.00 in the field, while 170 is stored with the sign flipped as for Z.
  EXPECT_EQ(editor.State().Text("RotYNumberBox"), "-170.00");
  EXPECT_FLOAT_EQ(cluster->RotationAngle().Y, 170.0f);
  EXPECT_FLOAT_EQ(cluster->RotationAngle().Z, -20.0f) << "the Y turn's commit writes both turns";
}

// A move or turn made elsewhere (a key, a drag, a paste) shows in the
// editor and places the container, so leaving a field afterwards writes
// nothing back.
TEST_F(ClusterFrame, TheEditorAndContainerFollowWhoeverChangesTheCluster) {
  const std::string shownBefore = editor.State().Text("ArraySelY");
  // A commit with the position and rotation bits stands for the outside change the editor must
  // follow.
  Commit(document, cluster, FieldBit::Position | FieldBit::Rotation, [&] {
    cluster->SetPosition({3, -4, 5});
    cluster->SetRotationAngleY(30);
  });
  EXPECT_NE(editor.State().Text("ArraySelY"), shownBefore);
  // Leaving the field now must not write its old text back.
  editor.FocusLeft("ArraySelY");
  EXPECT_EQ(cluster->Position(), (TPoint3D{3, -4, 5})) << "the stale field wrote the old place back";
  EXPECT_EQ(cluster->GraphicalObject->Position(), cluster->Position());
  EXPECT_FLOAT_EQ(cluster->GraphicalObject->RotationAngle().Y, 30.0f);
}

// A lock of the cluster's layer shows in the editor, and goes again.
TEST_F(ClusterFrame, TheEditorShowsItsLayersLock) {
  TZeLayer* layer = cluster->MyLayer();
  ASSERT_NE(layer, nullptr);
  for (const bool locked : {true, false}) {
    Commit(document, layer, FieldBit::Lock, [&] { layer->SetIsLocked(locked); });
    // The panel is enabled exactly when the layer is unlocked.
    EXPECT_EQ(editor.State()["ArrayPanel"].Enabled, !locked);
  }
}

TEST_F(ClusterFrame, TheHeaderSwitchesTheClusterAndEveryCabinet) {
  // Unchecking the header is a click with false.
  editor.Clicked("Button4", false);
  EXPECT_FALSE(cluster->Active());
  for (const TCabinet* cabinet : cluster->CabinetList) {
    EXPECT_FALSE(cabinet->Active());
    EXPECT_FALSE(RowOf(cabinet).State().Checked("ActiveCabCheckBox"));
  }
  // One cabinet switched on switches its cluster on first.
  TCabClusterRowPresenter& row = RowOf(cluster->CabinetList[1]);
  row.Clicked("ActiveCabCheckBox", true);
  EXPECT_TRUE(cluster->Active());
  EXPECT_TRUE(cluster->CabinetList[1]->Active());
  EXPECT_FALSE(cluster->CabinetList[0]->Active());
}

TEST_F(ClusterFrame, RemovingAsksWithTheClustersNumber) {
  clusters.NewCluster(0);
  TCluster* third = clusters.NewCluster(0);
  TClusterFramePresenter& thirdEditor = EditorOf(third);
  // The scripted No keeps all three clusters, and the question names the cluster's number.
  dialogs.ScriptAnswer(TModalResult::mrNo);
  thirdEditor.RemoveButtonClick();
  EXPECT_EQ(dialogs.Calls().back().text, "Remove Cluster 3?");
  EXPECT_EQ(project->NClusters(), 3);
  // After Yes the cluster and its tab go, and change notifications are enabled again.
  dialogs.ScriptAnswer(TModalResult::mrYes);
  thirdEditor.RemoveButtonClick();
  EXPECT_EQ(project->NClusters(), 2);
  EXPECT_EQ(clusterTabs.Count(), 2);
  EXPECT_FALSE(document.DisableOnChange());
}

TEST_F(ClusterFrame, ARowShowsWhatTheCabinetsModelAllows) {
  const TCabClusterRowPresenter& row = RowOf(cluster->CabinetList.front());
  // The point model offers no directivity, presets, reversal or selection, so each control is
  // hidden and the cabinet has no preset.
  EXPECT_FALSE(*row.State()["DirectivityCB"].Visible);
  EXPECT_EQ(row.State().Index("DirectivityCB"), 0);
  EXPECT_FALSE(*row.State()["IntProcessComboBox"].Visible);
  EXPECT_EQ(cluster->CabinetList.front()->InternalDSPPreset(), nullptr);
  EXPECT_FALSE(*row.State()["InvDirectionCB"].Visible);
  EXPECT_FALSE(*row.State()["SelCheckBox"].Visible);
}

// A cabinet without a preset (or with one its model's list does not hold)
// shows none in a model with presets.
TEST_F(ClusterFrame, AMissingPresetShowsAsNone) {
  auto withPresets = CabModel();
  test_models::AddFlatPreset(*withPresets, 1, 0);
  project->ModelsDetected->Assign({withPresets});
  clusters.ChangeClusterModel(*cluster, 0);
  TCabinet* cabinet = cluster->CabinetList.front();
  // In a model with one preset, the cabinet's combo shows index 0 after the model change.
  EXPECT_EQ(RowOf(cabinet).State().Index("IntProcessComboBox"), 0);
  auto other = CabModel();
  test_models::AddFlatPreset(*other, 1, 0);
  cabinet->SetInternalDSPPreset(test_models::AddFlatPreset(*other, 1, 0));  // number 2
  RowOf(cabinet).UpdateCabinet();
  // A preset from another model is not in this model's list, so the combo shows no item.
  EXPECT_EQ(RowOf(cabinet).State().Index("IntProcessComboBox"), -1);
  cabinet->SetInternalDSPPreset(nullptr);
  RowOf(cabinet).UpdateCabinet();
  // With no preset at all the combo also shows no item, yet it stays visible because the model has
  // presets.
  EXPECT_EQ(RowOf(cabinet).State().Index("IntProcessComboBox"), -1);
  EXPECT_TRUE(*RowOf(cabinet).State()["IntProcessComboBox"].Visible);
}

TEST_F(ClusterFrame, ReversingACabinetChangesTheModelOnly) {
  TCabinet* cabinet = cluster->CabinetList.front();
  // The render count is recorded so the check below can show that reversing asks for no render.
  const int marks = host.renderCalls;
  RowOf(cabinet).Clicked("InvDirectionCB", true);
  EXPECT_EQ(cabinet->CabDirection(), TCabDirection::zeaInvertedDir);
  EXPECT_EQ(host.renderCalls, marks);
}

}  // namespace
}  // namespace lumira
