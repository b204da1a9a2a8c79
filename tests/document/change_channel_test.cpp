// The change channel: several listeners hear kind, object and fields,
// each what it subscribed for, in the order of subscription; a listener
// added or removed while a change is being heard is safe; work asked for
// during a bulk edit is done once at its end; the model's callbacks, the
// working lists and the caption go through it.

#include <stdexcept>
#include <string>
#include <vector>

#include "document/window_caption.h"
#include "document_fixture.h"
#include "platform/work_pulse.h"
#include "support/counting_pulse.h"

namespace lumira {
namespace {

struct THeard {
  TChangeKind Kind;
  TObjectRef Object;
  TFieldBits Fields;
};

TEST_F(DocumentFixture, EveryListenerHearsKindObjectAndFields) {
  TCabinet* cab = Single();
  std::vector<THeard> first, second;
  const TSubscription a = document.Subscribe([&](const TChange& c) { first.push_back({c.Kind, c.Object, c.Fields}); });
  const TSubscription b = document.Subscribe([&](const TChange& c) { second.push_back({c.Kind, c.Object, c.Fields}); });
  document.Publish({TChangeKind::Changed, cab, FieldBit::Position | FieldBit::Rotation});
  for (const auto* heard : {&first, &second}) {
    ASSERT_EQ(heard->size(), 1u);
    EXPECT_EQ(heard->front().Kind, TChangeKind::Changed);
    EXPECT_EQ(heard->front().Object.Control(), cab);
    EXPECT_EQ(heard->front().Fields, FieldBit::Position | FieldBit::Rotation);
  }
}

TEST_F(DocumentFixture, ListenersAddedOrRemovedWhileAChangeIsHeardAreSafe) {
  std::vector<std::string> calls;
  TSubscription late, removed, self;
  const TSubscription adder = document.Subscribe([&](const TChange&) {
    calls.push_back("adder");
    removed.Reset();  // heard after this one: not called this round
    if (!late.Active()) late = document.Subscribe([&](const TChange&) { calls.push_back("late"); });
  });
  removed = document.Subscribe([&](const TChange&) { calls.push_back("removed"); });
  self = document.Subscribe([&](const TChange&) {
    calls.push_back("self");
    self.Reset();  // a listener ending its own subscription
  });
  document.Publish({TChangeKind::MapsReceived});
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "self"}));
  calls.clear();
  document.Publish({TChangeKind::MapsReceived});
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}));
}

TEST_F(DocumentFixture, AChangePublishedWhileOneIsHeardReachesEveryoneWithItsOwnValue) {
  std::vector<TChangeKind> heard;
  const TSubscription relay = document.Subscribe([&](const TChange& c) {
    if (c.Kind == TChangeKind::Added) document.Publish({TChangeKind::ListChanged, {}, ListBit::SelectedObjList});
  });
  const TSubscription log = document.Subscribe([&](const TChange& c) { heard.push_back(c.Kind); });
  document.Publish({TChangeKind::Added});
  // The nested change first, then the outer one keeps its own value.
  EXPECT_EQ(heard, (std::vector<TChangeKind>{TChangeKind::ListChanged, TChangeKind::Added}));

  // A listener that throws leaves the channel able to carry the next value.
  const TSubscription thrower = document.Subscribe([](const TChange& c) {
    if (c.Kind == TChangeKind::MapsReceived) throw std::runtime_error("listener failed");
  });
  EXPECT_THROW(document.Publish({TChangeKind::MapsReceived}), std::runtime_error);
  heard.clear();
  document.Publish({TChangeKind::FileNameChanged});
  EXPECT_EQ(heard, (std::vector<TChangeKind>{TChangeKind::FileNameChanged}));
}

// Listeners of every change, of one kind, of one object and of one placed
// object (which hears the layers too) each hear what concerns them, in the
// order they subscribed; the views of other objects hear nothing, so that
// a change costs its own listeners, not every view there is.
TEST_F(DocumentFixture, AChangeReachesTheListenersItConcernsInTheOrderTheySubscribed) {
  TCabinet* cab = Single();
  TZeLayer& layer = document.Layers().Add("Stage", 0xFF00FF00u);
  std::vector<std::string> heard;
  const auto log = [&heard](const char* who) { return [&heard, who](const TChange&) { heard.emplace_back(who); }; };
  const TSubscription placed = document.SubscribePlacedObject(*cab, log("placed"));
  const TSubscription kind = document.SubscribeKind(TChangeKind::Changed, log("kind"));
  const TSubscription every = document.Subscribe(log("every"));
  const TSubscription object = document.SubscribeObject(cab, log("object"));
  std::vector<TSubscription> others;
  int othersHeard = 0;
  for (int i = 0; i < 100; ++i) {
    TCabinet* other = Single();
    others.push_back(document.SubscribeObject(other, [&](const TChange&) { ++othersHeard; }));
    others.push_back(document.SubscribePlacedObject(*other, [&](const TChange& c) {
      if (c.Object.Layer() == nullptr) ++othersHeard;
    }));
  }
  document.Publish({TChangeKind::Changed, cab, FieldBit::Position});
  EXPECT_EQ(heard, (std::vector<std::string>{"placed", "kind", "every", "object"}));
  heard.clear();
  document.Publish({TChangeKind::Changed, &layer, FieldBit::Color});
  EXPECT_EQ(heard, (std::vector<std::string>{"placed", "kind", "every"}));
  heard.clear();
  document.Publish({TChangeKind::Added, cab});
  document.Publish({TChangeKind::MapsReceived});
  EXPECT_EQ(heard, (std::vector<std::string>{"every", "every"}));
  EXPECT_EQ(othersHeard, 0);
}

// A row of a line array or cluster hears its group and the cabinets in it,
// never another group's nor a single cabinet's: a change of one object
// costs the rows of its own group only.
TEST_F(DocumentFixture, AGroupsListenerHearsTheGroupAndItsCabinetsOnly) {
  TCabArray* array = FlownArray(2);
  TCabArray* otherArray = FlownArray(2);
  TCluster* cluster = Cluster(2);
  TCabinet* single = Single();
  std::vector<const TControl3D*> arrayHeard;
  std::vector<const TControl3D*> clusterHeard;
  const TSubscription arrayRow =
      document.SubscribeGroup(*array, [&](const TChange& c) { arrayHeard.push_back(c.Object.Control()); });
  const TSubscription clusterRow =
      document.SubscribeGroup(*cluster, [&](const TChange& c) { clusterHeard.push_back(c.Object.Control()); });
  const std::vector<const TControl3D*> changed = {
      array, array->CabinetList[1], otherArray, otherArray->CabinetList[0], cluster, cluster->CabinetList[0], single};
  for (const TControl3D* object : changed)
    document.Publish({TChangeKind::Changed, const_cast<TControl3D*>(object), FieldBit::Rotation});
  document.Publish({TChangeKind::Added, array->CabinetList[0]});
  EXPECT_EQ(arrayHeard, (std::vector<const TControl3D*>{array, array->CabinetList[1]}));
  EXPECT_EQ(clusterHeard, (std::vector<const TControl3D*>{cluster, cluster->CabinetList[0]}));
}

// Work asked for while changes are held is done once, when the last hold
// ends, after the held changes, in the order each work was first asked
// for; outside a hold at once.
TEST_F(DocumentFixture, WorkAskedForDuringABulkEditIsDoneOnceAtItsEnd) {
  TCabinet* cab = Single();
  std::vector<std::string> done;
  const TSubscription changes = document.Subscribe([&](const TChange& c) {
    if (c.Kind == TChangeKind::Changed) done.emplace_back("change");
  });
  const TOnceWork arrange(document, [&] { done.emplace_back("arrange"); });
  const TOnceWork memory(document, [&] { done.emplace_back("memory"); });
  {
    const auto hold = document.HoldChanges();
    for (int i = 0; i < 3; ++i) {
      arrange.Ask();
      document.Publish({TChangeKind::Changed, cab, FieldBit::Position});
      memory.Ask();
      const auto inner = document.HoldChanges();
      arrange.Ask();
    }
    EXPECT_TRUE(done.empty());
  }
  EXPECT_EQ(done, (std::vector<std::string>{"change", "arrange", "memory"}));
  done.clear();
  memory.Ask();
  EXPECT_EQ(done, std::vector<std::string>{"memory"});
}

// Work that listeners ask for as the held changes go out at the hold's
// end (the memory read-out after each object changed) is done once after
// them all, not once for each.
TEST_F(DocumentFixture, WorkTheHeldChangesAskForIsDoneOnceAfterThem) {
  const std::vector<TCabinet*> cabs{Single(), Single(), Single()};
  std::vector<std::string> done;
  const TOnceWork memory(document, [&] { done.emplace_back("memory"); });
  const TSubscription changes = document.Subscribe([&](const TChange& c) {
    if (c.Kind != TChangeKind::Changed) return;
    done.emplace_back("change");
    memory.Ask();
  });
  {
    const auto hold = document.HoldChanges();
    for (TCabinet* cab : cabs) document.Publish({TChangeKind::Changed, cab, FieldBit::Position});
  }
  EXPECT_EQ(done, (std::vector<std::string>{"change", "change", "change", "memory"}));
}

// The held changes of a load go out along the load's pulse: the window
// answers while thousands of editors follow their objects.
TEST_F(DocumentFixture, HeldChangesGoOutBeatingTheWorksPulse) {
  const std::vector<TCabinet*> cabs{Single(), Single(), Single(), Single()};
  int heard = 0;
  const TSubscription changes = document.Subscribe([&](const TChange& c) {
    if (c.Kind == TChangeKind::Changed) ++heard;
  });
  test::TCountingPulse pulse({[&] { return heard; }});
  {
    const TPulseScope during(project->WorkPulse, pulse);
    const auto hold = document.HoldChanges();
    for (TCabinet* cab : cabs) document.Publish({TChangeKind::Changed, cab, FieldBit::Position});
    EXPECT_TRUE(pulse.Beats().empty());
  }
  EXPECT_EQ(heard, 4);
  EXPECT_GE(pulse.BeatsWhile(0, 0, 4), 3);
  EXPECT_TRUE(pulse.SharesNeverFall());
}

TEST_F(DocumentFixture, TheModelsCallbacksAndTheWorkingListsPublish) {
  std::vector<THeard> heard;
  const TSubscription s = document.Subscribe([&](const TChange& c) { heard.push_back({c.Kind, c.Object, c.Fields}); });
  project->SetIsProjectModified(true);
  ASSERT_TRUE(project->OnReceiveAllMaps);
  project->OnReceiveAllMaps(*project);
  TMicPoint* mic = Mic();
  document.BindMicEvents(*mic);
  mic->OnReceiveMic(*mic);
  TCabinet* cab = Single();
  document.BindCabinetEvents(*cab);
  cab->OnReceiveMap(*cab);
  document.SelectedObjList().Add(cab);
  document.SelectedObjList().Add(cab);  // already listed: no change
  document.LockedList().Add(cab);
  ASSERT_EQ(heard.size(), 6u);
  EXPECT_EQ(heard[0].Kind, TChangeKind::ProjectModified);
  EXPECT_EQ(heard[1].Kind, TChangeKind::MapsReceived);
  EXPECT_EQ(heard[2].Kind, TChangeKind::MicReceived);
  EXPECT_EQ(heard[2].Object.Control(), mic);
  EXPECT_EQ(heard[3].Kind, TChangeKind::MapReceived);
  EXPECT_EQ(heard[3].Object.Control(), cab);
  EXPECT_EQ(heard[4].Kind, TChangeKind::ListChanged);
  EXPECT_EQ(heard[4].Fields, ListBit::SelectedObjList);
  EXPECT_EQ(heard[5].Fields, ListBit::LockedList);
}

TEST_F(DocumentFixture, TheDocumentLetsGoOfTheProjectsCallbacksWhenItGoes) {
  {
    TProjectDocument second(*project);
    EXPECT_TRUE(project->OnFreeing);
  }
  EXPECT_FALSE(project->OnFreeing);
  EXPECT_FALSE(project->OnProjectModified);
  EXPECT_FALSE(project->OnReceiveAllMaps);
}

TEST_F(DocumentFixture, TheCaptionFollowsTheModifiedFlagAndTheFileName) {
  std::vector<std::string> drawn;
  bool modalUp = false;
  document.SetActiveProjectFileName("NewProject.L3DPrj");
  const TCaptionListener caption(
      document, "Lumira 3D v2.1", "(2.1)", [&](const std::string& text, bool) { drawn.push_back(text); },
      [&] { return modalUp; });
  document.SetIsProjectModified(true);
  document.SetIsProjectModified(true);  // unchanged: nothing drawn
  document.SetActiveProjectFileName("C:\\Shows\\Arena.L3DPrj");
  document.SetIsProjectModified(false);
  modalUp = true;
  document.SetIsProjectModified(true);  // held while a modal window is up
  EXPECT_EQ(drawn, (std::vector<std::string>{"Lumira 3D v2.1   -  NewProject.L3DPrj(2.1)*",
                                             "Lumira 3D v2.1   -  Arena.L3DPrj(2.1)*",
                                             "Lumira 3D v2.1   -  Arena.L3DPrj(2.1)"}));
  EXPECT_EQ(caption.Caption(), "Lumira 3D v2.1   -  Arena.L3DPrj(2.1)*");
}

TEST_F(DocumentFixture, WorkingListsKeepEachObjectOnceInOrder) {
  TCabinet* a = Single();
  TCabinet* b = Single();
  TWorkingList<TZeControl3D>& selection = document.SelectedObjList();
  EXPECT_FALSE(selection.Add(nullptr));
  EXPECT_TRUE(selection.Add(a));
  EXPECT_TRUE(selection.Add(b));
  EXPECT_FALSE(selection.Add(a));
  EXPECT_EQ(selection.Count(), 2);
  EXPECT_EQ(selection.Last(), b);
  EXPECT_TRUE(selection.Remove(a));
  EXPECT_FALSE(selection.Remove(a));
  EXPECT_EQ(selection.At(0), b);
  document.CopyObjList().Add(b);
  document.ClearWorkingLists();
  EXPECT_TRUE(selection.Empty());
  EXPECT_TRUE(document.CopyObjList().Empty());
}

TEST_F(DocumentFixture, TheHighlightMovesFromObjectToObject) {
  TCabinet* a = Single();
  TCabinet* b = Single();
  document.SetHighLight(a);
  document.SetHighLight(b);
  EXPECT_FALSE(a->IsHighLight());
  EXPECT_TRUE(b->IsHighLight());
  EXPECT_EQ(document.HighLightObj(), b);
  document.HighLightOFF();
  EXPECT_FALSE(b->IsHighLight());
  EXPECT_EQ(document.HighLightObj(), nullptr);
}

}  // namespace
}  // namespace lumira
