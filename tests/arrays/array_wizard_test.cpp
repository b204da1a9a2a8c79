// The Array Setup Wizard's steps on the demo line element: pages and the
// back stack, the offers, the three limits with their messages, adapters,
// and the array it leaves behind.

#include <gtest/gtest.h>

#include "array_world.h"
#include "document/layer_list.h"
#include "document/object_bound.h"
#include "arrays/array_wizard.h"
#include "arrays/wizard_preview.h"
#include "support/fill_to_bound.h"

namespace lumira {
namespace {

class ArrayWizardTest : public ArrayFixture {
protected:
  // Each test begins with a fresh array in the wizard.
  void SetUp() override { Start(); }

  void Start() {
    array = project->AddArray(std::make_unique<TCabArray>(space, project.get()));
    // NumberID is the project's array count, so the array added here is numbered last.
    array->NumberID = project->NCabArrays();
    wizard.NewArrayInit(*array);
  }
  // Flown, every series, the line element in `quantity`.
  void FirstGroup(int quantity) {
    wizard.Clicked("FlownButton", true);
    wizard.Clicked("NextB0", false);
    Quantity(quantity);
    wizard.ArrayListViewItemClick(ItemOf("LD-L10"));
  }
  void Quantity(int n) {
    // The quantity is committed only when focus leaves the box, as in the editor.
    wizard.TextEdited("QuantityBox", std::to_string(n));
    wizard.FocusLeft("QuantityBox");
  }
  int ItemOf(const std::string& title) const {
    const auto& items = wizard.ListItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].Title == title) return static_cast<int>(i);
    }
    // A missing title records a failure but returns -1, so the test goes on and fails there
    // instead of crashing here.
    ADD_FAILURE() << "no item " << title;
    return -1;
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& item : wizard.ListItems()) titles.push_back(item.Title);
    return titles;
  }
  // An Enabled flag that was never set counts as enabled, while a Visible flag that was never set
  // counts as hidden.
  bool Enabled(const char* control) const { return wizard.State()[control].Enabled.value_or(true); }
  bool Shown(const char* page) const { return wizard.State()[page].Visible.value_or(false); }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    // The first entry of ArrayList is skipped, and each following element is listed by class name.
    for (std::size_t i = 1; i < array->ArrayList.size(); ++i) kinds.emplace_back(array->ArrayList[i]->ClassName());
    return kinds;
  }

  // The window's preview, counting its rebuilds.
  struct TPreview : IArrayWizardHost {
    // Only the rebuild count is kept, so the wizard can run with no real preview.
    void RebuildPreview() override { ++rebuilds; }
    int rebuilds = 0;
  } preview;
  // The fixture members and preview are declared before the wizard, so they are built before the
  // wizard that refers to them.
  TArrayWizard wizard{context, lookup, preview};
  TCabArray* array = nullptr;
};

TEST_F(ArrayWizardTest, StartsOnTheMountingPageWithNothingChosen) {
  EXPECT_EQ(wizard.Page(), TWizardPage::Mounting);
  EXPECT_FALSE(Enabled("NextB0"));
  // Next stays disabled, and its path is drawn in the disabled colour, until a mounting is chosen.
  EXPECT_EQ(wizard.State()["PathN0"].Color, kNextDisabledColor);
  wizard.Clicked("FlownButton", true);
  EXPECT_TRUE(Enabled("NextB0"));
  EXPECT_EQ(wizard.State()["PathN0"].Color, kNextEnabledColor);
  EXPECT_EQ(*wizard.State()["ArraySeriesComboBox"].Items, (std::vector<std::string>{"Demo Line"}));
  // A second run starts over: no mounting, quantity 4, no snapshot, no frame.
  FirstGroup(3);
  wizard.Clicked("NextB1", false);
  // FormClose then Start reruns the wizard on a new array. It must come back with no mounting,
  // quantity 4, an empty back stack and no frame.
  wizard.FormClose();
  Start();
  EXPECT_EQ(wizard.Page(), TWizardPage::Mounting);
  EXPECT_FALSE(wizard.State().Checked("FlownButton"));
  EXPECT_FALSE(wizard.State().Checked("StackedButton"));
  EXPECT_EQ(wizard.State().Text("QuantityBox"), "4");
  EXPECT_EQ(wizard.BackStackSize(), 0u);
  EXPECT_EQ(wizard.WizardState().FlyingFrame, nullptr);
}

TEST_F(ArrayWizardTest, TheFirstGroupHangsUnderTheModelsFrame) {
  LoadDemoModels(true);
  FirstGroup(3);
  // With the light copy loaded, both line models are offered.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"LD-L10", "LD-L10 Light"}));
  // The group is the frame followed by three cabinets, and each cabinet is inactive while the
  // wizard runs.
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"TRiggingFrame", "TCabinet", "TCabinet", "TCabinet"}));
  EXPECT_EQ(array->MountingType(), TArrayMounting::zeaFlown);
  EXPECT_EQ(wizard.WizardState().FlyingFrame, Frame());
  EXPECT_TRUE(Enabled("NextB1"));
  for (const TCabinet* cabinet : array->CabinetList) EXPECT_FALSE(cabinet->Active());
  // Three cabinets at 30 kg make 90 kg, so the other 18 kg of the 108.0 kg total comes from the
  // rest of the group.
  EXPECT_EQ(wizard.State().Text("TotalWeightL"), "Total Weight = 108.0 kg");
  const TWizardListItem& item = wizard.ListItems()[0];
  EXPECT_EQ(item.Detail, "Serie: Demo Line\r\nWeight: 30 Kg\r\nWidth: 700 mm; Height: 280 mm; Depth: 450 mm;\r\n"
                         "Description: " + Line()->Comments());
  // The same item again changes nothing.
  wizard.ArrayListViewItemClick(ItemOf("LD-L10"));
  EXPECT_EQ(array->NCabinets(), 3);
}

TEST_F(ArrayWizardTest, AQuantityAboveTheModelsMaximumIsCutToIt) {
  Line()->MaxSupCabsFlown = 6;
  // The quantity 8 is typed before the mounting and model are chosen. Choosing the model cuts it
  // to its maximum of 6 and shows one message.
  Quantity(8);
  wizard.Clicked("FlownButton", true);
  wizard.Clicked("NextB0", false);
  wizard.ArrayListViewItemClick(ItemOf("LD-L10"));
  EXPECT_EQ(wizard.State().Text("QuantityBox"), "6");
  EXPECT_EQ(array->NCabinets(), 6);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"The maximum quantity allowed for this Model is 6"}));
  // Typing 8 again is cut back to 6 as well.
  Quantity(8);
  EXPECT_EQ(wizard.State().Text("QuantityBox"), "6");
  EXPECT_EQ(array->NCabinets(), 6);
}

TEST_F(ArrayWizardTest, TheFramesLimitCutsTheQuantityAndNeverBelowNone) {
  // The frame's free capacity is 500 - 20 = 480 kg, which fits 480 / 60 = 8 cabinets of 60 kg. The
  // quantity 10 is cut to 8, for a total of 20 + 8 × 60 = 500 kg.
  Frame()->MaxSupportWeight = 500;
  Frame()->Weight = 20;
  Line()->Weight = 60;
  FirstGroup(10);
  EXPECT_EQ(array->NCabinets(), 8);
  EXPECT_EQ(wizard.State().Text("QuantityBox"), "8");
  EXPECT_EQ(Messages().back(), "The maximum Weight supported by: LD-L10 Frame is 500 kg. Only 8 cabinets will be added");
  EXPECT_EQ(wizard.State().Text("TotalWeightL"), "Total Weight = 500.0 kg");
  // A frame already loaded beyond its limit takes nothing more.
  Frame()->MaxSupportWeight = 100;
  wizard.Clicked("NextB1", false);
  wizard.Clicked("Button1", false);
  EXPECT_EQ(wizard.Page(), TWizardPage::Finish);
  EXPECT_TRUE(Shown("TabItem3"));
  EXPECT_EQ(Messages().back(), std::string(kFrameFullMessage));
}

TEST_F(ArrayWizardTest, AnOverloadedFrameLeavesNoNegativeQuantityAndAWeightlessModelNoDivision) {
  LoadDemoModels(true);
  Line()->AllowedBotAssemblies = {"LD-L10", "LD-L10 Light"};
  Line()->AllowedBotVariant = {"", ""};
  Line()->BotAdapters = {"", ""};
  Line()->MinCabsToUseBotAdapters = {0, 0};
  Line()->AllowedBotIfParentIsLessThan = {99, 99};
  // The first group of three weighs 90 kg.
  FirstGroup(3);  // 90 kg
  wizard.Clicked("NextB1", false);
  wizard.Clicked("Button1", false);
  // The add-on list shows the first model's item chosen again.
  EXPECT_EQ(wizard.State().Index("ArrayListView"), ItemOf("LD-L10"));
  // A 40 kg limit is below the 90 kg already hung. Asking for one more cabinet sets the quantity
  // to 0 rather than a negative count, leaves three cabinets and disables Next.
  Frame()->MaxSupportWeight = 40;
  dialogs.Clear();
  Quantity(1);
  EXPECT_EQ(wizard.State().Text("QuantityBox"), "0");
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "The maximum Weight supported by: LD-L10 Frame is 40 kg. No more cabinets can be added."}));
  EXPECT_EQ(array->NCabinets(), 3);
  EXPECT_FALSE(Enabled("NextB1"));
  // The light model weighs nothing, so two of it are added without a message and without dividing
  // by its zero weight, making five cabinets.
  wizard.ArrayListViewItemClick(ItemOf("LD-L10 Light"));
  dialogs.Clear();
  Quantity(2);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(array->NCabinets(), 5);
}

TEST_F(ArrayWizardTest, TheParentLimitIsTheOneOfTheOfferTheItemShows) {
  // The first offer names a model that is not in the library, so only LD-L10 is listed. Its own
  // limit of 4 applies, not the 10 of the first offer.
  Line()->AllowedBotAssemblies = {"Not In Library", "LD-L10"};
  Line()->AllowedBotVariant = {"", ""};
  Line()->BotAdapters = {"", ""};
  Line()->MinCabsToUseBotAdapters = {0, 0};
  Line()->AllowedBotIfParentIsLessThan = {10, 4};
  FirstGroup(6);
  wizard.Clicked("NextB1", false);
  wizard.Clicked("Button1", false);
  ASSERT_EQ(Titles(), (std::vector<std::string>{"LD-L10"}));
  // The six cabinets already hung are not fewer than 4, so the choice is refused: a message, no
  // selection, no cabinet added and Next disabled.
  wizard.ArrayListViewItemClick(0);
  EXPECT_EQ(Messages().back(), "LD-L10 is allowed if previous cabinets quantity is less than 4");
  EXPECT_EQ(wizard.State().Index("ArrayListView"), -1);
  EXPECT_EQ(array->NCabinets(), 6);
  EXPECT_FALSE(Enabled("NextB1"));
}

TEST_F(ArrayWizardTest, AnAdapterAppliesAboveItsThreshold) {
  Line()->BotAdapters = {"LD-L10 Adapter"};
  Line()->MinCabsToUseBotAdapters = {3};
  FirstGroup(2);
  wizard.Clicked("NextB1", false);
  wizard.Clicked("Button1", false);
  // The item's detail announces the adapter and the quantity at which it applies.
  EXPECT_EQ(wizard.ListItems()[0].Detail.substr(0, 32), "Adapter: LD-L10 Adapter (if Qty ");
  Quantity(3);
  wizard.ArrayListViewItemClick(0);
  // With the adapter's threshold at 3, a quantity of 3 joins the groups with a TZeDummy and a
  // quantity of 4 joins them with the adapter frame. In both cases the join sits at index 3, after
  // the frame and two cabinets.
  EXPECT_EQ(Kinds()[3], "TZeDummy");
  Quantity(4);
  EXPECT_EQ(Kinds()[3], "TRiggingFrame");
  // Two cabinets plus four cabinets make six.
  EXPECT_EQ(array->NCabinets(), 6);
}

TEST_F(ArrayWizardTest, BackRestoresEachPageAsItWasLeft) {
  FirstGroup(3);
  wizard.Clicked("NextB1", false);
  ASSERT_EQ(wizard.Page(), TWizardPage::Another);
  wizard.Clicked("Button1", false);
  ASSERT_EQ(wizard.Page(), TWizardPage::Model);
  EXPECT_FALSE(Enabled("NextB1"));
  Quantity(2);
  wizard.ArrayListViewItemClick(0);
  ASSERT_EQ(array->NCabinets(), 5);
  // The project's cabinet count is saved so that going back can be checked to take the two add-on
  // cabinets out of the project.
  const int cabinetsInProject = project->TotalCabinets();
  // Back: page 3 with the array as "Yes" found it; the add-on group left
  // the project.
  wizard.Clicked("BackB1", false);
  EXPECT_EQ(wizard.Page(), TWizardPage::Another);
  EXPECT_EQ(array->NCabinets(), 3);
  EXPECT_EQ(project->TotalCabinets(), cabinetsInProject - 2);
  EXPECT_EQ(wizard.State().Text("TotalWeightL"), "Total Weight = 108.0kg");
  // Back: page 2 of the first model, selected, its group still there.
  wizard.Clicked("BackB2", false);
  EXPECT_EQ(wizard.Page(), TWizardPage::Model);
  EXPECT_TRUE(wizard.WizardState().IsFirstModel);
  EXPECT_EQ(wizard.State().Index("ArrayListView"), ItemOf("LD-L10"));
  EXPECT_EQ(wizard.State().Text("QuantityBox"), "3");
  EXPECT_EQ(array->NCabinets(), 3);
  EXPECT_TRUE(Enabled("NextB1"));
  // Back: page 1 and an empty array.
  wizard.Clicked("BackB1", false);
  EXPECT_EQ(wizard.Page(), TWizardPage::Mounting);
  EXPECT_EQ(array->NObjects(), 0);
  EXPECT_EQ(wizard.BackStackSize(), 0u);
  wizard.Clicked("BackB1", false);
  EXPECT_EQ(wizard.Page(), TWizardPage::Mounting);
}

TEST_F(ArrayWizardTest, NextLeadsToTheFinishWhenNothingJoinsAndStaysOffWithoutCabinets) {
  // With no add-on assemblies, Next leads to the finish page, and it stays disabled while the
  // quantity is 0.
  Line()->AllowedBotAssemblies.clear();
  FirstGroup(2);
  Quantity(0);
  EXPECT_EQ(array->NCabinets(), 0);
  EXPECT_FALSE(Enabled("NextB1"));
  Quantity(2);
  EXPECT_TRUE(Enabled("NextB1"));
  wizard.Clicked("NextB1", false);
  EXPECT_EQ(wizard.Page(), TWizardPage::Finish);
}

TEST_F(ArrayWizardTest, TheArrayStandsForThePreviewAndTheCameraKeepsItsRules) {
  FirstGroup(3);
  const TPreviewPlacement placement = PlaceArrayForPreview(*array, library);
  const auto height = static_cast<float>(array->GetHeight());
  // The array is lifted to -4 - height, while the container sits at twice the height and the
  // camera at the height, both negated.
  EXPECT_FLOAT_EQ(array->Position().Y, -4 - height);
  EXPECT_FLOAT_EQ(placement.Container.Y, -2 * height);
  EXPECT_FLOAT_EQ(placement.CameraY, -height);
  TWizardCamera camera;
  // A wheel step of 120 gives -11.7 in perspective. In orthographic mode it moves -540 to -526.5,
  // a step of 13.5.
  camera.Wheel(120);
  EXPECT_DOUBLE_EQ(camera.Distance, -11.7);
  camera.Reset();
  camera.SetOrthographic(true);
  EXPECT_DOUBLE_EQ(camera.Distance, -540);
  camera.Wheel(120);
  EXPECT_DOUBLE_EQ(camera.Distance, -526.5);
  camera.SetOrthographic(false);
  // Turning perspective on twice lands on the same -11.7, so the second call changes nothing.
  camera.SetOrthographic(false);
  EXPECT_NEAR(camera.Distance, -11.7, 1e-9);
}

// The wizard's group that would pass the bound is refused whole (its frame
// and cabinets), with the count and the bound; a smaller one fits.
TEST_F(ArrayWizardTest, AGroupPastTheBoundIsRefusedWhole) {
  LoadDemoModels(true);
  // Filling to three below the bound leaves room for three objects. The frame and three cabinets
  // are four objects, which would give 12001, so the whole group is refused.
  test::FillToBound(document, 3);
  dialogs.Clear();
  FirstGroup(3);  // a frame and three cabinets
  EXPECT_EQ(array->NObjects(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"12001 objects are more than the 12000 a project may hold"});
  // Two cabinets with the frame are three objects, exactly filling the bound of kMostObjects.
  Quantity(2);
  wizard.ArrayListViewItemClick(ItemOf("LD-L10"));
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"TRiggingFrame", "TCabinet", "TCabinet"}));
  EXPECT_EQ(ObjectsIn(document), kMostObjects);
}

}  // namespace
}  // namespace lumira
