/*
 * Checks TZeControl3D defaults and how a TZeLayer passes lock and visibility to the objects in
 * ObjListInLayer. The fixture links each object both ways, through SetMyLayer and the layer's
 * list, because the object reads its layer name and number through one link and the layer reaches
 * its objects through the other. Layer setters act only when the value changes; locking writes
 * each object without a repaint, while hiding repaints and also hides children. FreeClass frees
 * the layer and clears the objects' pointers, and deleting an object removes it from its layer's
 * list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scene/ze_control3d.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

// A layer with three objects under one scene root that counts repaints.
struct LayerFixture : ::testing::Test {
  LayerFixture() {
    // Objects are added under this root, so their repaints reach this counter.
    root->SetOnRepaint([this](TControl3D&) { ++repaints; });
    for (int i = 0; i < 3; ++i) {
      TZeControl3D* o = root->AddObject(std::make_unique<TZeControl3D>());
      o->SetMyLayer(layer.get());
      layer->ObjListInLayer.push_back(o);
      objects.push_back(o);
    }
    // Counting starts from the finished setup, so the tests see only their own repaints.
    repaints = 0;
  }
  std::unique_ptr<TZeControl3D> root = std::make_unique<TZeControl3D>();
  std::unique_ptr<TZeLayer> layer = std::make_unique<TZeLayer>();
  std::vector<TZeControl3D*> objects;
  int repaints = 0;
};

TEST(ZeControl3D, Defaults) {
  TZeControl3D o;
  EXPECT_EQ(o.ClassName(), "TZeControl3D");
  EXPECT_FALSE(o.IsObjectSelected());
  EXPECT_FALSE(o.IsLocked());
  EXPECT_FALSE(o.IsHighLight());
  EXPECT_EQ(o.MyLayer(), nullptr);
  EXPECT_EQ(o.MySystem(), nullptr);
  EXPECT_EQ(o.AcousticMaterial, nullptr);
  EXPECT_TRUE(o.AcousticMaterialName().empty());
  // An object without a layer reports this placeholder name and number -1.
  EXPECT_EQ(o.LayerName(), "No Assigned Layer");
  EXPECT_EQ(o.LayerNumber(), -1);
  o.SetObjectSelected();
  EXPECT_TRUE(o.IsObjectSelected());
}

TEST(ZeLayer, Defaults) {
  TZeLayer l;
  EXPECT_FALSE(l.IsLocked());
  EXPECT_TRUE(l.Visible());
  EXPECT_TRUE(l.Name().empty());
  EXPECT_EQ(l.NumID(), 0);
  EXPECT_EQ(l.Color, 0xFFFFFFFFu);
  EXPECT_TRUE(l.Active);
  EXPECT_TRUE(l.ObjListInLayer.empty());
  EXPECT_EQ(l.MyLayerList, nullptr);
  EXPECT_EQ(l.GraphicalInterface, nullptr);
}

TEST_F(LayerFixture, ObjectsReportTheirLayer) {
  layer->SetName("Stage");
  layer->SetNumID(4);
  EXPECT_EQ(objects[0]->LayerName(), "Stage");
  EXPECT_EQ(objects[2]->LayerNumber(), 4);
}

TEST_F(LayerFixture, HighlightRepaintsOnlyOnChange) {
  objects[0]->SetIsHighLight(true);
  // Only a real change repaints: the second true leaves the count at 1.
  EXPECT_EQ(repaints, 1);
  objects[0]->SetIsHighLight(true);
  EXPECT_EQ(repaints, 1);
  objects[0]->SetIsHighLight(false);
  EXPECT_EQ(repaints, 2);
}

TEST_F(LayerFixture, LockingWritesEveryObjectWithoutRepaint) {
  objects[1]->SetIsLocked(true);  // locked on its own before
  // The layer lock overwrites every object, including the one locked on its own, and triggers no
  // repaint.
  layer->SetIsLocked(true);
  for (auto* o : objects) EXPECT_TRUE(o->IsLocked());
  EXPECT_EQ(repaints, 0);
  layer->SetIsLocked(false);
  for (auto* o : objects) EXPECT_FALSE(o->IsLocked());
  // Same value again: nothing, even over individual changes since.
  objects[2]->SetIsLocked(true);
  layer->SetIsLocked(false);
  // The layer already holds false, so the call is skipped and object 2 keeps its own lock.
  EXPECT_TRUE(objects[2]->IsLocked());
}

TEST_F(LayerFixture, HidingHidesObjectsAndTheirChildren) {
  TControl3D* part = objects[0]->AddObject(std::make_unique<TControl3D>());
  // The root itself is not hit-testable, so a pick here can only come from its children.
  root->SetHitTest(false);
  EXPECT_NE(PickObject(*root, {0, 0, -5}, {0, 0, 1}), nullptr);
  repaints = 0;
  layer->SetVisible(false);
  for (auto* o : objects) EXPECT_FALSE(o->Visible());
  // The child is not listed in the layer, yet it counts as hidden through its parent.
  EXPECT_FALSE(part->IsVisibleInScene());
  EXPECT_GT(repaints, 0);
  EXPECT_EQ(PickObject(*root, {0, 0, -5}, {0, 0, 1}), nullptr);

  // Same value again: an object shown on its own since stays shown.
  objects[1]->SetVisible(true);
  layer->SetVisible(false);
  // The layer flag is already false, so the call is skipped and the object shown on its own stays
  // shown.
  EXPECT_TRUE(objects[1]->Visible());
  layer->SetVisible(true);
  for (auto* o : objects) EXPECT_TRUE(o->Visible());
  EXPECT_TRUE(part->IsVisibleInScene());
}

TEST(ZeLayer, HidingAnEmptyLayerOnlyStoresTheFlag) {
  TZeLayer l;
  l.SetVisible(false);
  EXPECT_FALSE(l.Visible());
  l.SetIsLocked(true);
  EXPECT_TRUE(l.IsLocked());
}

TEST_F(LayerFixture, FreeClassFreesTheLayerButNoObject) {
  int destroyed = 0;
  struct TCounted : TZeControl3D {
    explicit TCounted(int* c) : counter(c) {}
    ~TCounted() override { ++*counter; }
    int* counter;
  };
  TCounted* extra = root->AddObject(std::make_unique<TCounted>(&destroyed));
  extra->SetMyLayer(layer.get());
  layer->ObjListInLayer.push_back(extra);
  // FreeClass takes the owning pointer and resets it, leaving every listed object alive.
  TZeLayer::FreeClass(layer);
  EXPECT_EQ(layer, nullptr);
  EXPECT_EQ(destroyed, 0);
  // Objects left on the freed layer no longer point at it.
  EXPECT_EQ(extra->MyLayer(), nullptr);
  // Once the layer is gone, objects fall back to the placeholder name used when no layer is
  // assigned.
  EXPECT_EQ(objects[0]->LayerName(), "No Assigned Layer");
}

TEST_F(LayerFixture, DestroyedObjectLeavesItsLayer) {
  root->DeleteObject(objects[1]);
  // Deleting an object takes it out of ObjListInLayer, so later layer changes never reach it.
  EXPECT_EQ(layer->ObjListInLayer.size(), 2u);
  layer->SetVisible(false);  // touches only the living objects
  EXPECT_FALSE(objects[0]->Visible());
  EXPECT_FALSE(objects[2]->Visible());
}

}  // namespace
}  // namespace lumira
