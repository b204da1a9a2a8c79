// The main window's side of the DSP processes: numbers and names in every
// external-process selector, removing processes that sources use,
// duplicating, assigning, array processing.

#include <functional>
#include <memory>

#include "document/context_kit_host.h"
#include "dsp_fixture.h"
#include "document/ext_process_selector.h"
#include "document/layer_list.h"
#include "document/object_bound.h"
#include "editing/frame_presenter.h"
#include "platform/headless_dialogs.h"
#include "support/fill_to_bound.h"

namespace lumira {
namespace {

// A source row with its external-process selector.
class TSourceRow final : public TFramePresenter {
public:
  // The selector fills this frame's named combo from the document's process names, and gets the
  // cabinet whose process it shows through a lambda over cabinet_.
  TSourceRow(const TEditorContext& context, TCabinet* cabinet)
      : TFramePresenter(std::make_unique<TContextKitHost>(context)),
        cabinet_(cabinet),
        selector_(context.Document, *this, "ExtProcessComboBox", [this] { return cabinet_; }) {}
  const TItemList& List() const { return State()["ExtProcessComboBox"].Items; }
  // A combo with no list yet reads as an empty vector, so tests can compare before any list is
  // set.
  std::vector<std::string> Items() const { return List() ? *List() : std::vector<std::string>{}; }
  int Index() const { return State().Index("ExtProcessComboBox"); }

private:
  TCabinet* cabinet_;
  TExtProcessSelector selector_;
};

class ProcessListTest : public DspFixture {
protected:
  // Made through the commands, each process gets a row in the fixture's rows and the next number,
  // named No Name with that number.
  std::vector<TGenericDSPProcess*> NewProcesses(int n) {
    std::vector<TGenericDSPProcess*> made;
    for (int i = 0; i < n; ++i) made.push_back(commands.NewDSPProcess());
    return made;
  }
  // Ticking a row's selection box puts its process in the document's selected-process list, the
  // set that delete and duplicate act on.
  void Tick(TGenericDSPProcess* process) { rows.Of(process).Clicked("SelCheckBox", true); }
  // The object selection is what the assign and array commands read.
  void Select(TZeControl3D* object) { document.SelectedObjList().Add(object); }
};

// Selector items read number, colon, name, with the bypass process at 0, so item k names the
// process numbered k.
TEST_F(ProcessListTest, ProcessNamesReachEverySelectorWithTheBypassProcessFirst) {
  TCabinet* a = Single();
  TCabinet* b = Single();
  TSourceRow rowA(context, a), rowB(context, b);
  EXPECT_EQ(rowA.Items(), std::vector<std::string>{"0 : Bypass"});
  const std::vector<TGenericDSPProcess*> made = NewProcesses(2);
  const std::vector<std::string> names{"0 : Bypass", "1 : No Name 1", "2 : No Name 2"};
  EXPECT_EQ(document.ExtDSPProcessNames(), names);
  EXPECT_EQ(rowA.Items(), names);
  EXPECT_EQ(rowB.Items(), names);
  EXPECT_EQ(rowA.Index(), 0);

  const int renders = host.renderCalls;
  Select(a);
  // Item 2 is the process numbered 2, the second made, so made[1] goes to the selected cabinet a;
  // b's selector stays on the bypass.
  commands.AssignDSPProcessActionExecute(2);
  EXPECT_EQ(a->ExternalDSPProcess(), made[1]);
  EXPECT_EQ(rowA.Index(), 2);
  EXPECT_EQ(rowB.Index(), 0);
  EXPECT_EQ(host.renderCalls, renders);  // the selectors' refill applies nothing

  // Enter commits the new name. b's list shows it, and a keeps item 2, since its process did not
  // move.
  rows.Of(made[1]).TextEdited("NameProcessEdit", "Mains");
  rows.Of(made[1]).KeyDown("NameProcessEdit", TFieldKey::Enter);
  EXPECT_EQ(rowB.Items().back(), "2 : Mains");
  EXPECT_EQ(rowA.Index(), 2);

  // The first item of "Assign DSP Process" assigns the bypass process.
  commands.AssignDSPProcessActionExecute(0);
  EXPECT_EQ(a->ExternalDSPProcess(), project->BypassProcess.get());
  EXPECT_EQ(rowA.Index(), 0);
}

// Thousands of source rows show the process names: they share the
// document's one list instead of a copy each, a refill with the same names
// tells no row anything, and new names reach every row as one new list
// with each row's process still chosen.
TEST_F(ProcessListTest, EverySelectorSharesTheDocumentsOneListOfNames) {
  // Cabinet i takes made[i % 2], so the three rows stand on processes 1, 2, 1.
  const std::vector<TGenericDSPProcess*> made = NewProcesses(2);
  std::vector<std::unique_ptr<TSourceRow>> sources;
  for (int i = 0; i < 3; ++i) {
    TCabinet* cabinet = Single();
    cabinet->SetExternalDSPProcess(made[static_cast<std::size_t>(i % 2)]);
    sources.push_back(std::make_unique<TSourceRow>(context, cabinet));
  }
  int heard = 0;
  for (auto& row : sources) {
    EXPECT_TRUE(row->List().SameList(document.ExtDSPProcessItems()));
    // The observer counts every notification from a row's state, so the refill below can be shown
    // to send none.
    row->State().SetObserver([&heard](std::string_view) { ++heard; });
  }
  const TItemList before = document.ExtDSPProcessItems();
  // With the names as they were, the refill keeps the old list object rather than building an
  // equal one.
  UpdateProcessItems(document);
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(before.SameList(document.ExtDSPProcessItems()));

  rows.Of(made[1]).TextEdited("NameProcessEdit", "Mains");
  rows.Of(made[1]).KeyDown("NameProcessEdit", TFieldKey::Enter);
  // A rename replaces the shared list with a new one, which every row takes while its index stays
  // on its process: row i shows i % 2 + 1, so row 1, on made[1], shows 2.
  EXPECT_FALSE(before.SameList(document.ExtDSPProcessItems()));
  for (std::size_t i = 0; i < sources.size(); ++i) {
    EXPECT_TRUE(sources[i]->List().SameList(document.ExtDSPProcessItems()));
    EXPECT_EQ(sources[i]->Items().back(), "2 : Mains");
    EXPECT_EQ(sources[i]->Index(), static_cast<int>(i % 2) + 1);
  }
}

TEST_F(ProcessListTest, AGroupInTheSelectionGivesItsProcessToEveryCabinet) {
  TCabArray* array = FlownArray(3);
  TGenericDSPProcess* process = commands.NewDSPProcess();
  Select(array);
  // The array itself is selected, not its cabinets; the assignment still reaches each cabinet in
  // its CabinetList.
  commands.AssignDSPProcessToSelection(process);
  for (TCabinet* cabinet : array->CabinetList) EXPECT_EQ(cabinet->ExternalDSPProcess(), process);
}

// Five processes, with a, b and c on made[1], made[2] and made[3]. Ticking the first two of those
// enables delete.
TEST_F(ProcessListTest, RemovingProcessesRenumbersTheRestAndTheirSourcesFallBackToBypass) {
  const std::vector<TGenericDSPProcess*> made = NewProcesses(5);
  TCabinet* a = Single();
  TCabinet* b = Single();
  TCabinet* c = Single();
  a->SetExternalDSPProcess(made[1]);
  b->SetExternalDSPProcess(made[2]);
  c->SetExternalDSPProcess(made[3]);
  TSourceRow rowA(context, a), rowB(context, b), rowC(context, c);
  EXPECT_FALSE(commands.DeleteEnabled());
  Tick(made[1]);
  Tick(made[2]);
  EXPECT_TRUE(commands.DeleteEnabled());
  EXPECT_EQ(rows.Of(made[1]).State()["BackgroundRect"].Color, 0xFF87949Fu);

  THeadlessDialogs dialogs;
  const TScopedDialogs scoped(dialogs);
  // With the answer No, the one yes/no question is asked, with Yes as its default, and nothing is
  // removed.
  dialogs.ScriptAnswer(TModalResult::mrNo);
  commands.DeleteDSPProcessActionExecute();
  EXPECT_EQ(project->NDSPProcess(), 5);
  ASSERT_EQ(dialogs.Calls().size(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text, "Delete selected DSP Process?");
  EXPECT_EQ(dialogs.Calls()[0].buttons, TMsgDlgButtons::mbYesNo);
  EXPECT_EQ(dialogs.Calls()[0].defaultButton, TModalResult::mrYes);

  project->SetIsProjectModified(false);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  // With Yes, the two ticked processes go. made[0], made[3] and made[4] are renumbered 1 to 3
  // along with their rows, a and b fall back to the bypass, c follows made[3] to item 2, and the
  // emptied tick set disables delete again.
  commands.DeleteDSPProcessActionExecute();
  ASSERT_EQ(project->NDSPProcess(), 3);
  EXPECT_EQ(rows.rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    TGenericDSPProcess* process = project->DSPProcessList[static_cast<std::size_t>(i)].get();
    EXPECT_EQ(process->NumberID, i + 1);
    EXPECT_EQ(rows.Of(process).State().Text("NProcessLabel"), std::to_string(i + 1));
  }
  EXPECT_EQ(a->ExternalDSPProcess(), project->BypassProcess.get());
  EXPECT_EQ(b->ExternalDSPProcess(), project->BypassProcess.get());
  EXPECT_EQ(c->ExternalDSPProcess(), made[3]);
  EXPECT_EQ(rowA.Index(), 0);
  EXPECT_EQ(rowB.Index(), 0);
  EXPECT_EQ(rowC.Index(), 2);
  // Numbers close up but names stay as made, so No Name 4 now carries number 2.
  EXPECT_EQ(rowC.Items(), (std::vector<std::string>{"0 : Bypass", "1 : No Name 1", "2 : No Name 4", "3 : No Name 5"}));
  EXPECT_FALSE(commands.DeleteEnabled());
  EXPECT_TRUE(project->IsProjectModified());
}

// a stood on item 2, the last. Once its process is removed and the items refilled, the shorter
// list has no item 2 and the selector shows the bypass at 0.
TEST_F(ProcessListTest, RemovingTheLastProcessStillShowsItsSourceOnBypass) {
  const std::vector<TGenericDSPProcess*> made = NewProcesses(2);
  TCabinet* a = Single();
  a->SetExternalDSPProcess(made[1]);
  TSourceRow row(context, a);
  ASSERT_EQ(row.Index(), 2);
  Tick(made[1]);
  commands.RemoveSelectedProcess();
  UpdateProcessItems(document);
  EXPECT_EQ(row.Items(), (std::vector<std::string>{"0 : Bypass", "1 : No Name 1"}));
  EXPECT_EQ(row.Index(), 0);
}

// Eight rows show without scrolling; the ninth turns the scroll bar on.
TEST_F(ProcessListTest, TheListScrollsFromTheNinthProcess) {
  NewProcesses(8);
  EXPECT_FALSE(rows.scrollVisible);
  NewProcesses(1);
  EXPECT_TRUE(rows.scrollVisible);
}

// The copy takes the ticked source's gain, polarity, delay, and every band's type, gain, Q, switch
// and frequency. It gets the next default name and an inactive FIR.
TEST_F(ProcessListTest, ADuplicateCopiesTheSettingsButNotTheNameOrTheFIR) {
  TGenericDSPProcess* source = commands.NewDSPProcess();
  source->Name = "Mains";
  source->Gain->SetdB(-4.5);
  source->Gain->Polarity = TGainPolarity::zegmtInverted;
  source->Delay->Setms(2.5);
  source->FIR->Active = true;
  Band(source, 2).FilterType = TPeqType::FSHELVINGPA12Q;
  Band(source, 2).SetGain(-6);
  Band(source, 2).SetQ(3.3);
  Band(source, 4).Active = false;
  Tick(source);
  commands.DuplicateSelectedProcess();
  ASSERT_EQ(project->NDSPProcess(), 2);
  TGenericDSPProcess* copy = project->DSPProcessList[1].get();
  EXPECT_EQ(copy->Name, "No Name 2");
  EXPECT_DOUBLE_EQ(copy->Gain->dB(), -4.5);
  EXPECT_EQ(copy->Gain->Polarity, TGainPolarity::zegmtInverted);
  // Delay is compared in whole samples, since milliseconds round to them.
  EXPECT_EQ(copy->Delay->Samples(), source->Delay->Samples());
  EXPECT_FALSE(copy->FIR->Active);
  EXPECT_EQ(Band(copy, 2).FilterType, TPeqType::FSHELVINGPA12Q);
  EXPECT_DOUBLE_EQ(Band(copy, 2).Gain(), -6);
  EXPECT_DOUBLE_EQ(Band(copy, 2).Q(), 3.3);
  EXPECT_FALSE(Band(copy, 4).Active);
  EXPECT_EQ(Band(copy, 4).Frequency(), Band(source, 4).Frequency());
  // The copy was shown in the window and its thumbnail drawn.
  EXPECT_TRUE(window.Shows(*copy));
  EXPECT_EQ(view.thumbnails.back(), copy);
  EXPECT_EQ(document.ExtDSPProcessNames().back(), "2 : No Name 2");
}

TEST_F(ProcessListTest, ArrayProcessingMakesOneProcessPerGroupOfCabinets) {
  // The name is A and the array's number, then Cab with the first cabinet and, for more than one,
  // the last: (2, 5, 2) gives Cab5-6, while (2, 3, 1) gives Cab3.
  EXPECT_EQ(ArrayProcessName(2, 5, 2), "A2 Cab5-6");
  EXPECT_EQ(ArrayProcessName(2, 3, 1), "A2 Cab3");
  TCabArray* array = FlownArray(5);
  array->NumberID = 2;
  Select(array);
  // Five cabinets in groups of two make three processes, in order. Cabinet 2 takes the first, and
  // cabinet 5 the third, which is applied on that one cabinet only.
  commands.CreateProcessInArrayClick(2);
  ASSERT_EQ(project->NDSPProcess(), 3);
  EXPECT_EQ(project->DSPProcessList[0]->Name, "A2 Cab1-2");
  EXPECT_EQ(project->DSPProcessList[1]->Name, "A2 Cab3-4");
  EXPECT_EQ(project->DSPProcessList[2]->Name, "A2 Cab5-6");
  EXPECT_EQ(array->CabinetList[1]->ExternalDSPProcess(), project->DSPProcessList[0].get());
  EXPECT_EQ(array->CabinetList[4]->ExternalDSPProcess(), project->DSPProcessList[2].get());
  EXPECT_EQ(project->DSPProcessList[2]->AppliedOn.size(), 1u);
  EXPECT_EQ(rows.rows.size(), 3u);
  // Position 3 in the names is process 3, since the bypass holds 0.
  EXPECT_EQ(document.ExtDSPProcessNames()[3], "3 : A2 Cab5-6");
}

// Near the bound every way of making processes refuses the processes that
// would pass it, whole, with the count and the bound.
TEST_F(ProcessListTest, ProcessesPastTheBoundAreRefusedWhole) {
  THeadlessDialogs dialogs;
  const TScopedDialogs scoped(dialogs);
  const std::vector<TGenericDSPProcess*> made = NewProcesses(2);
  Tick(made[0]);
  Tick(made[1]);
  TCabArray* array = FlownArray(3);
  Select(array);
  // With room left for one object, both ways below ask for two processes (two ticked to duplicate,
  // two groups from three cabinets) and must add neither.
  test::FillToBound(document, 1);
  struct Path {
    const char* name;
    std::function<void()> add;
    int64_t asked;
  };
  const std::vector<Path> paths = {
      {"duplicate the ticked", [&] { commands.DuplicateSelectedProcess(); }, 2},
      {"one for every two cabinets of an array", [&] { commands.CreateProcessInArrayClick(2); }, 2},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    // Each path is judged by its own dialog alone.
    dialogs.Clear();
    path.add();
    EXPECT_EQ(project->NDSPProcess(), 2);
    ASSERT_EQ(dialogs.CallCount(), 1u);
    // The message counts the objects there would be: kMostObjects - 1 plus the two asked.
    EXPECT_EQ(dialogs.Calls()[0].text, std::to_string(kMostObjects - 1 + path.asked) +
                                           " objects are more than the 12000 a project may hold");
  }
  ASSERT_NE(commands.NewDSPProcess(), nullptr);  // the last one fits
  dialogs.Clear();
  // With the bound reached, a plain new process and a new assigned one are each refused with a
  // dialog of their own, hence two calls.
  EXPECT_EQ(commands.NewDSPProcess(), nullptr);
  EXPECT_EQ(commands.CreateAndAssigNewDSPProcess(), nullptr);
  EXPECT_EQ(project->NDSPProcess(), 3);
  EXPECT_EQ(dialogs.CallCount(), 2u);
}

}  // namespace
}  // namespace lumira
