// Ornaments and their library models, overlays and acoustic materials.

#include <gtest/gtest.h>

#include <memory>

#include "dsp/dsp_space.h"
#include "engine/physical_space.h"
#include "model/acoustic_material.h"
#include "model/acoustic_project.h"
#include "model/ornament.h"
#include "model/overlay.h"
#include "platform/headless_ui_queue.h"

namespace lumira {
namespace {

// The project is built fresh in SetUp and has FreeClass called on it in TearDown, before the
// members are destroyed. Project is declared after space, so it is destroyed first.
class OrnamentTest : public ::testing::Test {
protected:
  void SetUp() override { project = std::make_unique<TAcousticProject>(space); }
  void TearDown() override { project->FreeClass(); }

  // A registry of `n` models named "Prop 0", "Prop 1", ... of size 2 x 1 x 0.5.
  void Scan(int n) {
    // A count different from the current one replaces every model object. A second Scan with the
    // same n keeps the objects and only overwrites their fields.
    project->OrnasDetected->SetNOrnasDetected(n);
    for (int i = 0; i < n; ++i) {
      TOrnaModel& m = *project->OrnasDetected->OrnamentModel[static_cast<size_t>(i)];
      m.ModelName = "Prop " + std::to_string(i);
      m.Width = 2;
      m.Height = 1;
      m.Depth = 0.5;
      m.OriginCenter = {0.25f, 0.5f, 0};
      // Each model's ID equals its index in the registry.
      m.ModelID = i;
    }
  }

  THeadlessUi ui;
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project;
};

TEST_F(OrnamentTest, AnOrnamentTakesItsModelsSizeAndRotationCentre) {
  Scan(2);
  // The flag is cleared first, so the check at the end shows that AddOrnament itself set it.
  project->SetIsProjectModified(false);
  auto model = project->OrnasDetected->OrnamentModel[1];
  TOrnament* o = project->AddOrnament(model, {1, 2, 3}, {0, 90, 0}, true);
  EXPECT_FLOAT_EQ(o->Width(), 2);
  EXPECT_FLOAT_EQ(o->Height(), 1);
  EXPECT_FLOAT_EQ(o->Depth(), 0.5);
  // The rotation centre is copied from the model's OriginCenter, not derived from the model's
  // size.
  EXPECT_EQ(o->RotationCenter(), (TPoint3D{0.25f, 0.5f, 0}));
  EXPECT_EQ(o->Position(), (TPoint3D{1, 2, 3}));
  EXPECT_EQ(o->RotationAngle(), (TPoint3D{0, 90, 0}));
  EXPECT_EQ(o->Model(), model);
  EXPECT_EQ(o->Name, "Prop 1");
  // On add, NumberID is the ornament count after adding: the first ornament added gets 1.
  EXPECT_EQ(o->NumberID, 1);
  EXPECT_FALSE(o->IsObjectSelected());
  EXPECT_EQ(o->MyAcousticProject(), project.get());
  EXPECT_TRUE(project->IsProjectModified());
}

TEST_F(OrnamentTest, SizeSettersMarkTheProjectModifiedEvenWhenUnchangedAndSoDoMoves) {
  Scan(1);
  TOrnament* o = project->AddOrnament(project->OrnasDetected->OrnamentModel[0], {0, 0, 0}, {0, 0, 0}, false);
  // Each lambda captures o by value. Setting a size to its current value still counts as a change.
  const std::function<void()> changes[] = {
      [o] { o->SetWidth(o->Width()); },   [o] { o->SetHeight(o->Height()); },
      [o] { o->SetDepth(o->Depth()); },   [o] { o->SetPosition({1, 0, 0}); },
      [o] { o->SetRotationAngleY(45); },
  };
  for (const auto& change : changes) {
    // The flag is cleared before each change so each setter is checked on its own.
    project->SetIsProjectModified(false);
    change();
    EXPECT_TRUE(project->IsProjectModified());
  }
}

TEST_F(OrnamentTest, RemovingRenumbersTheRemainingOrnaments) {
  Scan(1);
  auto m = project->OrnasDetected->OrnamentModel[0];
  TOrnament* a = project->AddOrnament(m, {}, {}, false);
  TOrnament* b = project->AddOrnament(m, {}, {}, false);
  TOrnament* c = project->AddOrnament(m, {}, {}, false);
  // Numbering on add gives 1, 2, 3.
  EXPECT_EQ(c->NumberID, 3);
  ASSERT_TRUE(project->RemoveOrnament(a));
  // A second removal finds nothing and returns false.
  EXPECT_FALSE(project->RemoveOrnament(a));
  // After a removal the rest are renumbered by position from 0, unlike the numbering on add, which
  // starts at 1.
  EXPECT_EQ(b->NumberID, 0);
  EXPECT_EQ(c->NumberID, 1);
  EXPECT_EQ(project->NOrnaments(), 2);
}

TEST_F(OrnamentTest, WritingTheModelCountKeepsOrReplacesEveryModel) {
  TOrnasDetected& reg = *project->OrnasDetected;
  EXPECT_EQ(reg.NOrnasDetected(), 0);
  Scan(5);
  const auto first = reg.OrnamentModel[0];
  // Writing the same count of 5 keeps every object, names included.
  reg.SetNOrnasDetected(5);
  EXPECT_EQ(reg.OrnamentModel[0], first);
  EXPECT_EQ(first->ModelName, "Prop 0");

  // Changing the count replaces every model with a default one; the new models still carry the
  // project link.
  reg.SetNOrnasDetected(3);
  ASSERT_EQ(reg.NOrnasDetected(), 3);
  for (const auto& m : reg.OrnamentModel) {
    EXPECT_NE(m, first);
    EXPECT_EQ(m->ModelUpdateVersion, 1);
    EXPECT_EQ(m->Width, 0);
    EXPECT_EQ(m->Height, 0);
    EXPECT_EQ(m->Depth, 0);
    EXPECT_FALSE(m->IsSizeable);
    EXPECT_TRUE(m->ModelName.empty());
    EXPECT_EQ(m->MyAcousticProject(), project.get());
  }
  EXPECT_NE(reg.OrnamentModel[0], reg.OrnamentModel[1]);
  // A count of zero empties the vector.
  reg.SetNOrnasDetected(0);
  EXPECT_EQ(reg.NOrnasDetected(), 0);
  EXPECT_TRUE(reg.OrnamentModel.empty());
}

// A rescan replaces every model object; placed ornaments must still hold a
// valid model, and re-linking moves them to the new model of the same name.
TEST_F(OrnamentTest, OrnamentsKeepAValidModelAcrossALibraryRescan) {
  Scan(3);
  TOrnament* o = project->AddOrnament(project->OrnasDetected->OrnamentModel[2], {}, {}, false);
  TOrnament* lost = project->AddOrnament(project->OrnasDetected->OrnamentModel[0], {}, {}, false);

  // The count goes from 3 to 4, so all objects are replaced. The placed ornaments still share
  // ownership of the models they were given.
  Scan(4);  // new objects; "Prop 2" is now a different object
  ASSERT_NE(o->Model(), nullptr);
  EXPECT_EQ(o->Model()->ModelName, "Prop 2");  // the old model is still alive
  EXPECT_NE(o->Model(), project->OrnasDetected->OrnamentModel[2]);

  // The library lost "Prop 0": that ornament keeps the model it holds.
  project->OrnasDetected->OrnamentModel[0]->ModelName = "Other";
  // RelinkOrnamentModels returns how many ornaments were moved: only o, because lost finds no
  // match.
  EXPECT_EQ(project->RelinkOrnamentModels(), 1);
  EXPECT_EQ(o->Model(), project->OrnasDetected->OrnamentModel[2]);
  EXPECT_EQ(lost->Model()->ModelName, "Prop 0");
  // Relinking again moves nothing: o already holds the current model, and lost still has no match.
  EXPECT_EQ(project->RelinkOrnamentModels(), 0);
}

TEST_F(OrnamentTest, OverlaysAreNumberedSizedToTheGraphGridAndColoured) {
  project->SetIsProjectModified(false);
  // The first overlay keeps the colour it was given. For the second, with the flag set, the colour
  // 0 is not used and one is generated.
  TOverlay* first = project->AddOverlay(0xFF102030u, false);
  TOverlay* second = project->AddOverlay(0, true);
  EXPECT_TRUE(project->IsProjectModified());
  // The name is "Overlay" followed by the overlay's index, so the second overlay is "Overlay1".
  EXPECT_EQ(first->Name, "Overlay0");
  EXPECT_EQ(first->IDnumber, 0);
  EXPECT_EQ(second->Name, "Overlay1");
  EXPECT_EQ(first->Color, 0xFF102030u);
  // Mag and Phase get one zero per real frequency point of the project's graph DSP space.
  const size_t n = static_cast<size_t>(project->DSPSpaceForGraphs->NRealFreqPoints());
  EXPECT_EQ(first->Mag, std::vector<double>(n, 0.0));
  EXPECT_EQ(first->Phase, std::vector<double>(n, 0.0));
  EXPECT_TRUE(first->Visible);
  EXPECT_EQ(first->MyAcousticProject(), project.get());
  // Lightness 0.4 at full saturation: channels 0 .. 204.
  const int r = RedOf(second->Color), g = GreenOf(second->Color), b = BlueOf(second->Color);
  // Only the lowest and highest channels are checked, so any hue passes.
  EXPECT_EQ(std::min({r, g, b}), 0);
  EXPECT_EQ(std::max({r, g, b}), 204);

  // Built alone, an overlay has no project link until the project lists it.
  const TOverlay alone(*project, 3, 0, false);
  EXPECT_EQ(alone.Name, "Overlay3");
  EXPECT_EQ(alone.MyAcousticProject(), nullptr);

  project->SetIsProjectModified(false);
  // Removing an overlay also marks the project modified; a second removal of the same overlay
  // returns false.
  ASSERT_TRUE(project->RemoveOverlay(first));
  EXPECT_FALSE(project->RemoveOverlay(first));
  EXPECT_EQ(project->NOverlays(), 1);
  EXPECT_TRUE(project->IsProjectModified());
}

TEST_F(OrnamentTest, AMaterialHasOneLossPerSelectableFrequency) {
  TPhysicalSpace fresh;  // the whole nominal list; the project narrows its own
  // Before any project narrows it, the physical space lists 61 normalized frequencies.
  ASSERT_EQ(fresh.FreqsNormalized.size(), 61u);
  // Both loss arrays are sized from fresh's frequency list when the material is built.
  const TAcousticMaterial m(fresh, project.get());
  EXPECT_EQ(m.AbsorptionLossdB, std::vector<double>(61, 0.0));
  EXPECT_EQ(m.TransmissionLossdB, std::vector<double>(61, 0.0));
  EXPECT_FLOAT_EQ(m.Thickness, 0.02f);
  EXPECT_EQ(m.NumberID, 0);
  EXPECT_TRUE(m.MaterialName.empty());
  EXPECT_TRUE(m.ObjListInMaterial.empty());
  // The arrays do not follow later changes of the frequency list.
  fresh.FreqsNormalized.resize(10);
  EXPECT_EQ(m.AbsorptionLossdB.size(), 61u);
  // Building a material with a project pointer does not add it to the project's material list.
  EXPECT_EQ(project->NMaterials(), 0);
}

}  // namespace
}  // namespace lumira
