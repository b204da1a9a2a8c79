// The removal hook: whatever way the model frees an object (its own
// removal, with its array, cluster or column, or with the whole project),
// the document has let go of it first, the interface heard about it while
// the object was still whole, and its links to the interface are cleared.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "document/editor_frame.h"
#include "document_fixture.h"
#include "model/acoustic_material.h"
#include "model/sound_system.h"

namespace lumira {
namespace {

// A frame that is only ever compared by address. Cabinets point their GraphicalInterface at it, so
// a notice can show whether the link was still set when it was heard.
class FakeFrame final : public IEditorFrame {
public:
  void UpdateValues() override {}
};

// A project whose document is watched: each Removing notice is recorded
// with whether the document still held the object at that moment.
class TWatchedWorld : public TDocumentWorld {
public:
  // The subscription is kept in `listening` for the life of the world. It records every Removing
  // notice, including those sent from inside the model's own removal calls.
  TWatchedWorld() {
    listening = document.Subscribe([this](const TChange& change) {
      if (change.Kind != TChangeKind::Removing) return;
      // Control() can return null for a reference that is not a control, such as a layer. The null
      // checks below let those notices be recorded without being inspected.
      TControl3D* control = change.Object.Control();
      removing.push_back(control);
      // Heard while the object is whole: its frame still linked.
      if (auto* cab = dynamic_cast<TCabinet*>(control); cab != nullptr && cab->GraphicalInterface == &frame) {
        released.push_back(cab);
      }
      // Anything added here fails ExpectAllForgotten: the document has to drop every reference
      // before it sends the notice.
      if (control != nullptr && Holds(control)) heldWhenHeard.push_back(control);
    });
  }

  // The object in every list and pointer of the document.
  void Entangle(TZeControl3D* object) {
    // These are the same four lists that Holds and ExpectAllForgotten check.
    for (auto* list : {&document.SelectedObjList(), &document.CopyObjList(), &document.ListaPaDuplicar(),
                       &document.LockedList()}) {
      list->Add(object);
    }
    // Each single pointer and popup tag is set to the object as well, so every slot the document
    // has must be cleared by the removal.
    document.SetHighLight(object);
    document.SetAcousticPrjItemClicked(object);
    document.SetPopupTagObject(TPopupTag::PopupModels, object);
    document.SetPopupTagObject(TPopupTag::PopupChangeLayer, object);
    // Edition pointers are set only for the matching kind; for any other kind the dynamic_cast
    // yields null and the slot is left unset.
    if (auto* array = dynamic_cast<TCabArray*>(object)) document.SetArrayInEdition(array);
    if (auto* column = dynamic_cast<TBeamContainer*>(object)) document.SetBeamInEdition(column);
    if (auto* cluster = dynamic_cast<TCluster*>(object)) document.SetClusterInEdition(cluster);
    // Only cabinets get the frame link, and `framed` records the cabinets whose release must be
    // heard.
    if (auto* cab = dynamic_cast<TCabinet*>(object)) {
      cab->GraphicalInterface = &frame;
      framed.push_back(cab);
    }
    // Every entangled object must show up in `removing` by the end of the case.
    entangled.push_back(object);
  }

  // Checks by address only, so it can run at notice time. For a control that is not a
  // TZeControl3D, z is null and the list lookups cannot match it.
  bool Holds(TControl3D* object) const {
    const auto* z = dynamic_cast<const TZeControl3D*>(object);
    bool held = false;
    for (const auto* list : {&document.SelectedObjList(), &document.CopyObjList(), &document.ListaPaDuplicar(),
                             &document.LockedList()}) {
      held = held || list->Contains(z);
    }
    // The null guard keeps an empty pointer slot from ever counting as holding the object.
    const auto same = [object](const TControl3D* p) { return p != nullptr && p == object; };
    return held || same(document.HighLightObj()) || same(document.AcousticPrjItemClicked()) ||
           same(document.ArrayInEdition()) || same(document.ClusterInEdition()) ||
           same(document.BeamInEdition()) || document.PopupTagObject(TPopupTag::PopupModels) == TObjectRef(object) ||
           document.PopupTagObject(TPopupTag::PopupChangeLayer) == TObjectRef(object);
  }

  // Every entangled object was heard (before it went, without the document
  // still holding it) and nothing holds it now. Compares addresses only:
  // the objects are gone.
  void ExpectAllForgotten() const {
    // The objects are freed by now, so `find` compares the stored addresses without dereferencing
    // them.
    for (TZeControl3D* object : entangled) {
      EXPECT_NE(std::find(removing.begin(), removing.end(), object), removing.end()) << "not heard";
    }
    // The order may differ, but each framed cabinet must be released exactly once: a missing or a
    // repeated release fails.
    EXPECT_THAT(released, ::testing::UnorderedElementsAreArray(framed)) << "frames heard linked, each once";
    // A repeated notice fails once for each of its copies, because count is taken per element of
    // `removing`.
    for (const TControl3D* object : removing) {
      EXPECT_EQ(std::count(removing.begin(), removing.end(), object), 1) << "heard twice";
    }
    // An empty list means no notice arrived while the document still held its object.
    EXPECT_TRUE(heldWhenHeard.empty());
    EXPECT_TRUE(document.SelectedObjList().Empty());
    EXPECT_TRUE(document.CopyObjList().Empty());
    EXPECT_TRUE(document.ListaPaDuplicar().Empty());
    EXPECT_TRUE(document.LockedList().Empty());
    EXPECT_EQ(document.HighLightObj(), nullptr);
    EXPECT_EQ(document.AcousticPrjItemClicked(), nullptr);
    EXPECT_EQ(document.ArrayInEdition(), nullptr);
    EXPECT_EQ(document.ClusterInEdition(), nullptr);
    EXPECT_EQ(document.BeamInEdition(), nullptr);
    EXPECT_TRUE(document.PopupTagObject(TPopupTag::PopupModels).Empty());
    EXPECT_TRUE(document.PopupTagObject(TPopupTag::PopupChangeLayer).Empty());
  }

  FakeFrame frame;
  TSubscription listening;
  std::vector<TZeControl3D*> entangled;
  std::vector<TControl3D*> removing, heldWhenHeard;
  std::vector<TCabinet*> framed, released;
};

// Each case builds a fresh TWatchedWorld, so notices and lists never carry over from one case to
// the next.
TEST(RemovalHook, EveryRemovalLetsGoOfTheObjectAndWhatGoesWithIt) {
  struct Case {
    std::string name;
    // Builds, entangles what will go, and removes it.
    std::function<void(TWatchedWorld&)> run;
  };
  const Case cases[] = {
      {"single cabinet",
       [](TWatchedWorld& t) {
         TCabinet* cab = t.Single();
         t.Entangle(cab);
         // An ASSERT inside the lambda returns only from the lambda. ExpectAllForgotten still runs
         // afterwards and reports what was left behind.
         ASSERT_TRUE(t.project->RemoveCabinet(cab));
       }},
      {"cabinets of a selection",
       [](TWatchedWorld& t) {
         TCabinet* a = t.Single();
         TCabinet* b = t.Single();
         t.Entangle(a);
         t.Entangle(b);
         const std::vector<TCabinet*> both{a, b};
         // Both cabinets go in one call, and each must still be heard exactly once.
         t.project->RemoveCabinets(both);
       }},
      {"line array with its frame and cabinets",
       [](TWatchedWorld& t) {
         TCabArray* array = t.FlownArray(2);
         t.Entangle(array);
         // The second entry of ArrayList is entangled as a TZeControl3D so that it lands in every
         // document list.
         t.Entangle(dynamic_cast<TZeControl3D*>(array->ArrayList[1]));
         t.Entangle(array->CabinetList[1]);
         ASSERT_TRUE(t.project->RemoveArray(array));
       }},
      {"array cabinet and the chain after it",
       [](TWatchedWorld& t) {
         TCabArray* array = t.FlownArray(3);
         t.Entangle(array->CabinetList[1]);
         t.Entangle(array->CabinetList[2]);
         // Removing the middle of three cabinets also takes the one after it, leaving a single
         // cabinet. This is why CabinetList[2] must be heard as well.
         ASSERT_TRUE(t.project->RemoveCabinetFromArray(array->CabinetList[1], array));
         EXPECT_EQ(array->NCabinets(), 1);
       }},
      {"cluster with its cabinets",
       [](TWatchedWorld& t) {
         TCluster* cluster = t.Cluster(3);
         t.Entangle(cluster);
         t.Entangle(cluster->CabinetList[2]);
         ASSERT_TRUE(t.project->RemoveCluster(cluster));
       }},
      {"cabinets a smaller cluster frees",
       [](TWatchedWorld& t) {
         TCluster* cluster = t.Cluster(3);
         t.Entangle(cluster->CabinetList[2]);
         // Shrinking from 3 to 1 frees cabinets 1 and 2 without any Remove call, and the hook must
         // still let go of the entangled one.
         cluster->SetQuantityH(1);
       }},
      {"column with its cabinets and beam",
       [](TWatchedWorld& t) {
         TBeamContainer* column = t.Column();
         t.Entangle(column);
         t.Entangle(column->CabinetList[0]);
         t.Entangle(column->SingleBeams[0]);
         // The column from Column() has three cabinets and one beam; the column, its first cabinet
         // and the beam are all checked.
         ASSERT_TRUE(t.project->RemoveBeamSteering(column));
       }},
      {"single beam",
       [](TWatchedWorld& t) {
         TBeamContainer* column = t.Column();
         t.Entangle(column->SingleBeams[0]);
         // Only the beam goes; the column stays in the project.
         ASSERT_TRUE(t.project->RemoveSingleBeam(column->SingleBeams[0]));
       }},
      {"zone",
       [](TWatchedWorld& t) {
         TMappingZone* zone = t.Zone();
         t.Entangle(zone);
         ASSERT_TRUE(t.project->RemoveMappingZone(zone));
       }},
      {"ornament",
       [](TWatchedWorld& t) {
         TOrnament* ornament = t.Ornament();
         t.Entangle(ornament);
         ASSERT_TRUE(t.project->RemoveOrnament(ornament));
       }},
      {"microphone",
       [](TWatchedWorld& t) {
         TMicPoint* mic = t.Mic();
         t.Entangle(mic);
         ASSERT_TRUE(t.project->RemoveMic(mic));
       }},
      {"overlay",
       [](TWatchedWorld& t) {
         TOverlay* overlay = t.Overlay();
         t.Entangle(overlay);
         ASSERT_TRUE(t.project->RemoveOverlay(overlay));
       }},
      {"the whole project",
       [](TWatchedWorld& t) {
         t.Entangle(t.Single());
         TCabArray* array = t.FlownArray(2);
         t.Entangle(array->CabinetList[0]);
         t.Entangle(t.Cluster(2)->CabinetList[1]);
         TBeamContainer* column = t.Column();
         t.Entangle(column);
         t.Entangle(column->SingleBeams[0]);
         t.Entangle(t.Zone());
         t.Entangle(t.Ornament());
         t.Entangle(t.Mic());
         t.Entangle(t.Overlay());
         // Frees every kind at once. The world's destructor then calls FreeClass again, on an
         // already empty project.
         t.project->FreeClass();
       }},
  };
  for (const Case& c : cases) {
    // Labels any failure with the name of the case.
    SCOPED_TRACE(c.name);
    TWatchedWorld t;
    c.run(t);
    t.ExpectAllForgotten();
  }
}

TEST_F(DocumentFixture, LinksToTheInterfaceAreClearedOnceTheInterfaceHeard) {
  FakeFrame frame;
  TControl3D node;
  // An 8-aligned buffer whose address fills the series fields; the test itself only compares that
  // address.
  alignas(8) char seriesSlot[8] = {};
  auto* series = reinterpret_cast<TChartSeries*>(seriesSlot);
  TCabinet* cab = Single();
  cab->GraphicalInterface = &frame;
  cab->GraphicalObject = &node;
  TMicPoint* mic = Mic();
  mic->GraphicalInterface = &frame;
  mic->GraphicalObject = &node;
  mic->MagSerie = mic->PhaseSerie = series;
  TOverlay* overlay = Overlay();
  overlay->GraphicalInterface = &frame;
  overlay->MagFLSerie = overlay->PhaseFLSerie = series;
  TGenericDSPProcess* process = project->AddDSPProcess();
  process->GraphicalInterface = process->Gain->GraphicalInterface = &frame;
  int linkedWhenHeard = 0;
  // Counts the notices at which all four links were still set. The first Forget notifies before
  // clearing, giving 1. By the second notice the cabinet's GraphicalObject is null, so that notice
  // and every later one add 0.
  const TSubscription s = document.SubscribeRemoving([&](const TObjectRef&) {
    linkedWhenHeard += cab->GraphicalObject == &node && mic->MagSerie == series && overlay->MagFLSerie == series &&
                       process->GraphicalInterface == &frame;
  });
  // Forget is called directly, without a model removal, so the objects stay allocated and their
  // fields can be read afterwards.
  for (const TObjectRef& object : {TObjectRef(cab), TObjectRef(mic), TObjectRef(overlay), TObjectRef(process)}) {
    document.Forget(object);
  }
  EXPECT_EQ(linkedWhenHeard, 1);  // the first notice saw every link
  EXPECT_EQ(cab->GraphicalInterface, nullptr);
  EXPECT_EQ(cab->GraphicalObject, nullptr);
  EXPECT_EQ(mic->GraphicalInterface, nullptr);
  EXPECT_EQ(mic->GraphicalObject, nullptr);
  EXPECT_EQ(mic->MagSerie, nullptr);
  EXPECT_EQ(mic->PhaseSerie, nullptr);
  EXPECT_EQ(overlay->GraphicalInterface, nullptr);
  EXPECT_EQ(overlay->MagFLSerie, nullptr);
  EXPECT_EQ(overlay->PhaseFLSerie, nullptr);
  EXPECT_EQ(process->GraphicalInterface, nullptr);
  EXPECT_EQ(process->Gain->GraphicalInterface, nullptr);
}

TEST_F(DocumentFixture, ARemovedProcessLeavesTheProcessListsAndTheSelectorNames) {
  TGenericDSPProcess* first = project->AddDSPProcess();
  TGenericDSPProcess* second = project->AddDSPProcess();
  second->Name = "Delay Tower";
  document.UpdateExtDSPProcessNames();
  // Three names: the bypass process plus the two that were added.
  ASSERT_EQ(document.ExtDSPProcessNames().size(), 3u);
  document.SelectedProcessList().Add(first);
  document.SystemDSPList().Add(first);
  document.SelectedProcessList().Add(second);
  document.SetPopupTagObject(TPopupTag::PopupGlobalMenu, first);
  TCabinet* cab = Single();
  // The cabinet uses the process that will be removed, and after the removal it falls back to the
  // project's bypass process.
  cab->SetExternalDSPProcess(first);
  project->RemoveDSPProcess(std::vector<TGenericDSPProcess*>{first});
  // Only the removed process leaves the selection; `second` stays at index 0.
  EXPECT_EQ(document.SelectedProcessList().Count(), 1);
  EXPECT_EQ(document.SelectedProcessList().At(0), second);
  EXPECT_TRUE(document.SystemDSPList().Empty());
  EXPECT_TRUE(document.PopupTagObject(TPopupTag::PopupGlobalMenu).Empty());
  // Renumbering is the process panel's; the names follow the numbers.
  EXPECT_EQ(document.ExtDSPProcessNames(), (std::vector<std::string>{"0 : Bypass", "2 : Delay Tower"}));
  EXPECT_EQ(cab->ExternalDSPProcess(), project->BypassProcess.get());
}

TEST_F(DocumentFixture, ARemovedLayerGivesWayToTheGlobalLayer) {
  TLayerList& layers = document.Layers();
  TZeLayer& stage = layers.Add("Stage", 0xFF00FF00u);
  TZeLayer& balcony = layers.Add("Balcony", 0xFF0000FFu);
  ASSERT_TRUE(layers.SetSelectedLayer(&stage));
  layers.SetLastEditedLayer(&stage);
  document.SetPopupTagObject(TPopupTag::PopupLayers, &stage);
  TCabinet* cab = Single();
  cab->SetMyLayer(&stage);
  // The layer is made to hold the cabinet too, so removing the layer has to clear both sides of
  // the link.
  stage.ObjListInLayer.push_back(cab);
  TZeLayer* heard = nullptr;
  const TSubscription s = document.Subscribe([&](const TChange& change) {
    if (change.Kind == TChangeKind::Removing) heard = change.Object.Layer();
  });

  // The global layer cannot be removed.
  EXPECT_FALSE(layers.Remove(&layers.GlobalLayer()));
  ASSERT_TRUE(layers.Remove(&stage));
  // The layer was heard while it was still whole.
  EXPECT_NE(heard, nullptr);
  // The selection falls back to the global layer; the last-edited layer has no such fallback and
  // becomes null.
  EXPECT_EQ(&layers.SelectedLayer(), &layers.GlobalLayer());
  EXPECT_EQ(layers.LastEditedLayer(), nullptr);
  EXPECT_TRUE(document.PopupTagObject(TPopupTag::PopupLayers).Empty());
  EXPECT_EQ(cab->MyLayer(), nullptr);
  ASSERT_EQ(layers.Count(), 2);
  // Balcony is renumbered to follow the global layer's index 0.
  EXPECT_EQ(balcony.NumID(), 1);
  EXPECT_EQ(layers.At(0).Name(), "Layer 0 (Global)");
}

// A new project frees every layer but the global one, last to first, each
// heard while whole, and tells the list's change once: a change for each
// layer would have every follower go over the layers left each time.
TEST_F(DocumentFixture, ClearingTheLayersTellsEachRemovalAndTheListChangeOnce) {
  TLayerList& layers = document.Layers();
  layers.Add("Stage", 0xFF00FF00u);
  layers.Add("Balcony", 0xFF0000FFu);
  std::vector<std::string> heard;
  const TSubscription s = document.Subscribe([&](const TChange& change) {
    if (change.Kind == TChangeKind::Removing && change.Object.Layer() != nullptr) {
      heard.push_back(change.Object.Layer()->Name());
    }
    if (change.Kind == TChangeKind::ListChanged && (change.Fields & ListBit::LayerList) != 0) {
      heard.emplace_back("list of " + std::to_string(layers.Count()));
    }
  });

  // Layers are removed last to first, Balcony before Stage, and then a single ListChanged is sent.
  // That change reports a count of 1, so it goes out after both layers are gone.
  layers.Clear();
  EXPECT_EQ(heard, (std::vector<std::string>{"Balcony", "Stage", "list of 1"}));
  // With only the global layer left, a second Clear sends nothing.
  layers.Clear();
  EXPECT_EQ(heard.size(), 3U);
  EXPECT_EQ(&layers.SelectedLayer(), &layers.GlobalLayer());
}

TEST_F(DocumentFixture, ARemovedObjectLeavesTheProjectsOwnListsThatDoNotOwnIt) {
  TCabinet* gone = Single();
  TCabinet* kept = Single();
  // The system and the material hold plain pointers to the cabinets; the project owns them through
  // unique_ptr. The references taken before the move stay valid because the heap objects do not
  // move.
  auto system = std::make_unique<TSystem>(*project);
  system->ObjectList = {gone, kept};
  TSystem& group = *system;
  project->SoundSystems.push_back(std::move(system));
  auto material = std::make_unique<TAcousticMaterial>(space, project.get());
  material->ObjListInMaterial = {gone, kept};
  TAcousticMaterial& wood = *material;
  project->Materials.push_back(std::move(material));

  ASSERT_TRUE(project->RemoveCabinet(gone));
  // Only the removed cabinet is dropped; the kept one remains in both lists.
  EXPECT_EQ(group.ObjectList, (std::vector<TZeControl3D*>{kept}));
  EXPECT_EQ(wood.ObjListInMaterial, (std::vector<TControl3D*>{kept}));
}

}  // namespace
}  // namespace lumira
