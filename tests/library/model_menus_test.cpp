// The cabinet-model menus as data: categories and families in registry
// order, keys, item texts and tags.

#include <gtest/gtest.h>

#include "engine/physical_space.h"
#include "library/model_menus.h"
#include "model/acoustic_project.h"
#include "model/models_detected.h"
#include "platform/headless_ui_queue.h"

namespace lumira {
namespace {

// Add reassigns the whole model list to ModelsDetected each time, so the registry order is the
// call order and an item's Tag is its registry index.
class ModelMenus : public ::testing::Test {
protected:
  void Add(std::string model, std::string variant, std::string serie, TCabinetType type) {
    auto m = std::make_shared<TCabModel>(space, project.get());
    m->SetModelName(std::move(model));
    m->SetVariantName(std::move(variant));
    m->SetSerieName(std::move(serie));
    m->CabinetType = type;
    models.push_back(std::move(m));
    project->ModelsDetected->Assign(models);
  }

  THeadlessUi ui;
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
  std::vector<std::shared_ptr<TCabModel>> models;
};

// An empty registry produces neither categories nor families.
TEST_F(ModelMenus, EmptyRegistryGivesNoSubMenus) {
  const TModelMenus menus = OrganizeCabinetModels(*project->ModelsDetected);
  EXPECT_TRUE(menus.Categories.empty());
  EXPECT_TRUE(menus.Families.empty());
}

// Worked: Z1 (tag 0) and B3 (tag 2) share the Column category, and A12 (tag 1) is shown as "A12
// (Long)". "K 2" and "K.2" both reduce to the key "K2FamilyItem", so the family keeps the first
// text it met.
TEST_F(ModelMenus, ModelsGroupByCategoryAndFamilyInRegistryOrder) {
  Add("Z1", "", "K 2", TCabinetType::zeaColumn);
  Add("A12", "Long", "Big", TCabinetType::zeaLineArraySub);
  Add("B3", "", "K.2", TCabinetType::zeaColumn);
  const TModelMenus menus = OrganizeCabinetModels(*project->ModelsDetected);

  ASSERT_EQ(menus.Categories.size(), 2u);
  EXPECT_EQ(menus.Categories[0].Text, "Column");
  EXPECT_EQ(menus.Categories[0].Key, "ColumnCatItem");
  ASSERT_EQ(menus.Categories[0].Items.size(), 2u);
  EXPECT_EQ(menus.Categories[0].Items[0].Text, "Z1");
  EXPECT_EQ(menus.Categories[0].Items[1].Tag, 2);
  EXPECT_EQ(menus.Categories[1].Text, "Line Array Sub");
  EXPECT_EQ(menus.Categories[1].Key, "LineArraySubCatItem");
  EXPECT_EQ(menus.Categories[1].Items[0].Text, "A12 (Long)");
  EXPECT_EQ(menus.Categories[1].Items[0].Tag, 1);

  ASSERT_EQ(menus.Families.size(), 2u);
  EXPECT_EQ(menus.Families[0].Text, "K 2");  // "K.2" shares it
  EXPECT_EQ(menus.Families[0].Key, "K2FamilyItem");
  ASSERT_EQ(menus.Families[0].Items.size(), 2u);
  EXPECT_EQ(menus.Families[0].Items[1].Text, "B3");
  EXPECT_EQ(menus.Families[1].Text, "Big");
}

// "Series" and "SERIES" give one family with the first spelling. Type 42 lies past the name table
// and is named "Single Cabinet", after the ceiling category at index 0.
TEST_F(ModelMenus, KeysIgnoreCaseAndTypesPastTheTableReadAsTheFirst) {
  Add("A", "", "Series", TCabinetType::zeaCeiling);
  Add("B", "", "SERIES", static_cast<TCabinetType>(42));
  const TModelMenus menus = OrganizeCabinetModels(*project->ModelsDetected);
  ASSERT_EQ(menus.Families.size(), 1u);
  EXPECT_EQ(menus.Families[0].Text, "Series");
  ASSERT_EQ(menus.Categories.size(), 2u);
  EXPECT_EQ(menus.Categories[1].Text, "Single Cabinet");
  EXPECT_EQ(CabinetTypeName(TCabinetType::zeaCeilingSub), "Ceiling Sub");
}

}  // namespace
}  // namespace lumira
