// Building single cabinets: the model looked up, the presets and process,
// the layer, the 3D object (a dummy holding a copy of the model's mesh)
// and the row; the model change; on and off.

#include <gtest/gtest.h>

#include "cabinet_world.h"
#include "model/cluster.h"
#include "model/generic_dsp_process.h"
#include "support/command_watch.h"

namespace lumira {
namespace {

TEST_F(CabinetFixture, ACabinetGetsItsMeshItsRowAndItsLayer) {
  // Collects every change kind the document publishes while the cabinet is built.
  std::vector<TChangeKind> heard;
  TSubscription listening = document.Subscribe([&](const TChange& c) { heard.push_back(c.Kind); });
  TNewCabinet spec;
  spec.ModelName = "Alpha";
  spec.Position = {1, -2, 3};
  spec.Rotation = {0, 30, 10};
  spec.IsSelected = true;
  // The cabinet's object takes the spec's rotation; the copied mesh gets only the tilt, so the
  // preview's turn must not leak into it.
  library.Model3D(0)->SetRotationAngle({0, 30, 10});  // as the placement preview leaves it
  TCabinet* cabinet = cabinets.CreateCabinet(spec);
  ASSERT_NE(cabinet, nullptr);
  ASSERT_NE(cabinet->GraphicalObject, nullptr);
  EXPECT_EQ(cabinet->GraphicalObject->Parent(), &sceneRoot);
  EXPECT_EQ(cabinet->GraphicalObject->Position(), (TPoint3D{1, -2, 3}));
  EXPECT_FLOAT_EQ(cabinet->GraphicalObject->RotationAngle().Y, 30);
  TModel3D* mesh = CabinetModel3D(*cabinet);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->MeshCount(), 1u);
  // The mesh is turned about X by the cabinet's tilt alone; Y and Z stay 0 even though the
  // template was left at 30 and 10.
  EXPECT_EQ(mesh->RotationAngle(), (TPoint3D{static_cast<float>(cabinet->DummySourceRotationX()), 0, 0}));
  EXPECT_NE(mesh->Mesh(0), library.Model3D(0)->Mesh(0));  // a copy, not the template's
  EXPECT_EQ(mesh->TagObject(), cabinet);
  EXPECT_TRUE(mesh->HitTest() && mesh->AutoCapture());
  EXPECT_EQ(mesh->Mesh(0)->MaterialSource(), &materials.BoxMaterial);
  EXPECT_EQ(cabinet->GraphicalInterface, rows.back().get());
  EXPECT_EQ(cabinet->MyLayer(), &document.GlobalLayer());
  // A new selected cabinet becomes the clicked project item, is laid out once in the list, and is
  // announced last as Added.
  EXPECT_EQ(document.AcousticPrjItemClicked(), cabinet);
  EXPECT_TRUE(document.SelectedObjList().Contains(cabinet));
  EXPECT_EQ(rowsChanged, 1);
  EXPECT_GE(host.renderCalls, 1);
  EXPECT_EQ(heard.back(), TChangeKind::Added);
}

TEST_F(CabinetFixture, AModelMissingFromTheLibraryMakesNothing) {
  // Asking twice checks both that nothing is made and that the missing-model message is not
  // repeated.
  EXPECT_EQ(Make("Gamma"), nullptr);
  EXPECT_EQ(Make("Gamma"), nullptr);
  EXPECT_EQ(project->NCabinets(), 0);
  ASSERT_EQ(dialogs.CallCount(), 1u);  // reported once
  EXPECT_EQ(dialogs.Calls()[0].text, "Cabinet Model \"Gamma \" was not found in Library");
}

// Preset numbers the model does not have fall back to its default preset,
// and a default it does not have to its first.
TEST_F(CabinetFixture, PresetAndProcessNumbers) {
  // Adds process 1; any higher process number does not exist and falls back to bypass.
  project->AddDSPProcess();
  struct TCase {
    int preset, defaultPreset, process;
    std::string presetName;
    bool bypass;
  };
  // Traced: preset 0 takes default 2, "Flat B". Preset 3 is absent, so it also takes default 2.
  // Preset 1 is "Flat A". Default 9 is absent, so preset 0 ends at the first preset, "Flat A".
  // Process 0 and 7 are bypass; process 1 is the added one.
  for (const TCase& c : {TCase{0, 2, 0, "Flat B", true}, TCase{3, 2, 1, "Flat B", false},
                         TCase{1, 2, 7, "Flat A", true}, TCase{0, 9, 0, "Flat A", true}}) {
    // Changed per case on the shared model; the fixture is rebuilt for each test, so this does not
    // carry over.
    alpha->DefaultPreset = c.defaultPreset;
    TNewCabinet spec;
    spec.ModelName = "Alpha";
    spec.InternalPreset = c.preset;
    spec.ExternalProcess = c.process;
    TCabinet* cabinet = cabinets.CreateCabinet(spec);
    ASSERT_NE(cabinet->InternalDSPPreset(), nullptr);
    EXPECT_EQ(cabinet->InternalDSPPreset()->Name, c.presetName) << c.preset << " " << c.defaultPreset;
    EXPECT_EQ(cabinet->ExternalDSPProcess() == project->BypassProcess.get(), c.bypass) << c.process;
  }
}

TEST_F(CabinetFixture, ACabinetOnAHiddenLockedLayer) {
  // The layer's hidden and locked state passes to the new cabinet: its object is hidden, it joins
  // the locked list, and its row shows the locked image.
  TZeLayer& layer = ops.AddLayer();
  layer.SetVisible(false);
  layer.SetIsLocked(true);
  TNewCabinet spec;
  spec.ModelName = "Alpha";
  spec.Layer = &layer;
  TCabinet* cabinet = cabinets.CreateCabinet(spec);
  EXPECT_FALSE(cabinet->GraphicalObject->Visible());
  EXPECT_TRUE(document.LockedList().Contains(cabinet));
  EXPECT_EQ(RowOf(cabinet).presenter.State()["LockButton"].Image, 73);
}

TEST_F(CabinetFixture, ChangingTheModelCopiesTheNewMesh) {
  TCabinet* cabinet = Make();
  cabinet->SetPlacementType(TCabPlacement::zeaHorizontal);
  beta->DefaultPlacement = TCabPlacement::zeaVertical;
  // Tilted and turned; the template was left turned by a placement preview.
  cabinet->SetRotX(20);
  cabinet->SetRotationAngle({0, 30, 40});
  // Gives the template a turn of its own; the tilt checked below must differ from its 5.
  library.Model3D(1)->SetRotationAngle({5, 6, 7});
  cabinets.ChangeCabinetModel(*cabinet, 1);
  EXPECT_EQ(cabinet->Model(), beta);
  const auto tilt = static_cast<float>(cabinet->DummySourceRotationX());
  EXPECT_NE(tilt, 5);
  EXPECT_EQ(CabinetModel3D(*cabinet)->RotationAngle(), (TPoint3D{tilt, 0, 0}));
  // The cabinet's own rotation stays on its object, unchanged by the model swap.
  EXPECT_EQ(cabinet->GraphicalObject->RotationAngle(), (TPoint3D{0, 30, 40}));
  // Beta has no presets, so the preset is cleared, and the placement takes Beta's default over the
  // cabinet's choice.
  EXPECT_EQ(cabinet->InternalDSPPreset(), nullptr);
  EXPECT_EQ(cabinet->PlacementType(), TCabPlacement::zeaVertical);
  EXPECT_EQ(CabinetModel3D(*cabinet)->MeshCount(), 2u);
  // Both meshes are copied and the template keeps its two.
  EXPECT_EQ(library.Model3D(1)->MeshCount(), 2u);
  EXPECT_EQ(RowOf(cabinet).presenter.State().Text("ModelCabEdit"), "Beta (V2)");
  // An index with no model leaves the cabinet as it was.
  cabinets.ChangeCabinetModel(*cabinet, 5);  // no such model: nothing
  EXPECT_EQ(cabinet->Model(), beta);
}

TEST_F(CabinetFixture, AModelChosenForASelectedCabinetChangesEverySelectedCabinet) {
  std::vector<TCabinet*> selected{Make("Alpha", "", true), Make("Alpha", "", true), Make("Alpha", "", true)};
  TCabinet* other = Make();
  TCluster* cluster = Cluster(1);
  document.SelectedObjList().Add(cluster);
  // Kept before the change, to show that cabinets inside a selected cluster are not changed.
  const auto clusterModel = cluster->CabinetList[0]->Model();
  // Called on one selected cabinet, it changes every selected single cabinet but leaves the
  // unselected one alone.
  cabinets.ChangeModelOfSelection(*selected[0], 1);
  for (TCabinet* cab : selected) EXPECT_EQ(cab->Model(), beta);
  EXPECT_EQ(other->Model(), alpha);
  EXPECT_EQ(cluster->CabinetList[0]->Model(), clusterModel);
}

// The sources switched as one command: the workers pause once, and each
// switched source's frame (a group's cabinets' too) is refreshed once.
TEST_F(CabinetFixture, SwitchingTheSelectedSourcesOff) {
  TCabinet* cabinet = Make("Alpha", "", true);
  TCluster* cluster = Cluster(2);
  TMappingZone* zone = Zone();
  document.SelectedObjList().Add(cluster);
  document.SelectedObjList().Add(zone);
  // The cluster's member cabinets count as switched too, while the selected zone is only watched.
  std::vector<TZeControl3D*> switched{cabinet, cluster};
  switched.insert(switched.end(), cluster->CabinetList.begin(), cluster->CabinetList.end());
  std::vector<TZeControl3D*> watched = switched;
  watched.push_back(zone);
  {
    // Scoped so the watch's followers stop before the later checks.
    const test::TCommandWatch watch(document, watched);
    // Returns 2, for the cabinet and the cluster; the zone is selected but not counted.
    EXPECT_EQ(cabinets.SwitchSelectedCabinets(false), 2);
    EXPECT_EQ(watch.Pauses(), 1u);
    EXPECT_EQ(watch.Layouts(), 1);
    for (const TZeControl3D* source : switched) EXPECT_EQ(watch.Refreshes(source), 1);
    EXPECT_EQ(watch.Refreshes(zone), 0);
  }
  EXPECT_FALSE(cabinet->Active());
  EXPECT_FALSE(cluster->Active());
  for (TCabinet* member : cluster->CabinetList) EXPECT_FALSE(member->Active());
  EXPECT_FALSE(RowOf(cabinet).presenter.State().Checked("ActiveCabCheckBox"));
  EXPECT_EQ(CabinetModel3D(*cabinet)->Mesh(0)->MaterialSource(), &materials.UnactiveMaterial);
  // Switching back on restores both the single cabinet and the cluster.
  cabinets.SwitchSelectedCabinets(true);
  EXPECT_TRUE(cabinet->Active() && cluster->Active());
}

}  // namespace
}  // namespace lumira
