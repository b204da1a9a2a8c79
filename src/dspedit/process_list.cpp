/*
 * Carries out the DSP-process commands of the main window. Each command changes the project's
 * process list, gives rows to the view through IProcessRows, and then refreshes the names
 * selectors list through UpdateProcessItems. Room is checked with RoomForObjects for a whole batch
 * before the first process is added. Assignment writes each selected cabinet, or every cabinet of
 * a selected group, through a document commit and then recalculates zones. Deletion asks first,
 * takes the ticked processes out of the selection list and the project, and renumbers the rest
 * from 1.
 */
#include "dspedit/process_list.h"

#include <vector>

#include "document/commit.h"
#include "document/host_services.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "dsp/delay.h"
#include "dsp/gain.h"
#include "dsp/peqs.h"
#include "dsp/sos.h"
#include "dspedit/dsp_fields.h"
#include "dspedit/process_window.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/cabinet_group.h"
#include "model/generic_dsp_process.h"
#include "platform/dialogs.h"
#include "scene/smart_cursor.h"

namespace lumira {

void UpdateProcessItems(TProjectDocument& document) {
  if (!document.UpdateExtDSPProcessNames()) {
    document.Publish({TChangeKind::ListChanged, {}, ListBit::ExtDSPProcessNames});
  }
}

void RenumberProcesses(TProjectDocument& document) {
  // Numbers follow list order from 1: after the second of three is removed, the other two become 1
  // and 2. Each process publishes a Name change so its row shows the new number.
  int number = 0;
  for (const auto& process : document.Project().DSPProcessList) {
    process->NumberID = ++number;
    PublishProcessChange(document, *process, FieldBit::Name);
  }
}

void CopyProcessSettings(const TGenericDSPProcess& from, TGenericDSPProcess& to) {
  to.SetActive(from.Active());
  to.Delay->SetSamples(from.Delay->Samples());
  to.Gain->SetdB(from.Gain->dB());
  to.Gain->Polarity = from.Gain->Polarity;
  // The band count is set first so the target has bands to copy into. The loop still stops at the
  // smaller count in case the target ends up with fewer.
  to.PEQS->SetNPeqs(from.PEQS->NPeqs());
  for (int i = 0; i < from.PEQS->NPeqs() && i < to.PEQS->NPeqs(); ++i) {
    const TSOS& source = *from.PEQS->Peq(i);
    TSOS& copy = *to.PEQS->Peq(i);
    copy.Active = source.Active;
    copy.FilterType = source.FilterType;
    copy.SetFrequency(source.Frequency());
    copy.SetGain(source.Gain());
    copy.SetQ(source.Q());
  }
}

std::string ArrayProcessName(int arrayNumber, int first, int groupSize) {
  std::string name = "A" + std::to_string(arrayNumber) + " Cab";
  // Every cabinet number is joined by a dash: ArrayProcessName(1, 1, 3) gives "A1 Cab1-2-3".
  for (int i = 0; i < groupSize; ++i) name += (i > 0 ? "-" : "") + std::to_string(first + i);
  return name;
}

TDSPProcessCommands::TDSPProcessCommands(const TEditorContext& context, TDSPProcessPresenter& window,
                                         IProcessRows& rows)
    : context_(context), window_(window), rows_(rows) {}

void TDSPProcessCommands::AddInterfaceToDSPProcess(TGenericDSPProcess* process) {
  if (process == nullptr) return;
  // The one pointer is wrapped in a one-element span, so a single process takes the same
  // add-and-arrange path as several.
  AddInterfaceToDSPProcesses({&process, 1});
}

void TDSPProcessCommands::AddInterfaceToDSPProcesses(std::span<TGenericDSPProcess* const> processes,
                                                     const std::function<void()>& each) {
  if (processes.empty()) return;
  // The scroll bar is decided from the project's count. That count already includes the new
  // processes, since every caller adds them to the project before asking for rows.
  UpdateDSPScrollVisibility();
  for (TGenericDSPProcess* process : processes) {
    rows_.AddRow(*process);
    if (each) each();
  }
  rows_.ArrangeRows();
}

void TDSPProcessCommands::UpdateDSPScrollVisibility() {
  rows_.SetScrollVisible(context_.Project.NDSPProcess() >= kScrolledProcessCount);
}

bool TDSPProcessCommands::DeleteEnabled() const { return !context_.Document.SelectedProcessList().Empty(); }

TGenericDSPProcess* TDSPProcessCommands::NewDSPProcess() {
  // The room check comes before anything is added. When it fails, null is returned and nothing
  // changes.
  if (!RoomForObjects(context_.Document, 1)) return nullptr;
  TGenericDSPProcess* process = context_.Project.AddDSPProcess();
  AddInterfaceToDSPProcess(process);
  UpdateProcessItems(context_.Document);
  context_.Host.ShowMemoryInfo();
  return process;
}

TGenericDSPProcess* TDSPProcessCommands::CreateAndAssigNewDSPProcess() {
  if (!RoomForObjects(context_.Document, 1)) return nullptr;
  TGenericDSPProcess* process = context_.Project.AddDSPProcess();
  AddInterfaceToDSPProcess(process);
  UpdateProcessItems(context_.Document);
  // Unlike NewDSPProcess, this does not call ShowMemoryInfo; it assigns the new process to the
  // selection and switches to the DSP tab instead.
  AssignDSPProcessToSelection(process);
  context_.Host.ShowMainTab(TMainTab::DSP);
  return process;
}

void TDSPProcessCommands::DuplicateSelectedProcess() {
  // The ticked processes are gathered before any copy exists, so the loop never walks the list
  // that AddDSPProcess grows and copies are not copied again.
  std::vector<TGenericDSPProcess*> ticked;
  for (const auto& process : context_.Project.DSPProcessList) {
    if (process->IsSelected) ticked.push_back(process.get());
  }
  if (!RoomForObjects(context_.Document, static_cast<int64_t>(ticked.size()))) return;
  for (TGenericDSPProcess* source : ticked) {
    TGenericDSPProcess* copy = context_.Project.AddDSPProcess();
    CopyProcessSettings(*source, *copy);
    AddInterfaceToDSPProcess(copy);
    // Each copy in turn is opened in the window, its bands and response are recomputed there, and
    // it is drawn into a thumbnail. The window ends on the last copy.
    window_.CreateProcessForm(*copy);
    window_.UpdateControls();
    window_.RecalAllPEQS();
    window_.ShowFreqResponse(false);
    window_.CreateResponseThumbnail();
  }
  UpdateProcessItems(context_.Document);
  context_.Host.ShowMemoryInfo();
}

void TDSPProcessCommands::DeleteDSPProcessActionExecute() {
  if (!DeleteEnabled()) return;
  // Only a Yes answer goes on.
  if (AskYesNo(kDeleteProcessQuestion, TMsgDlgType::mtConfirmation, TModalResult::mrYes) != TModalResult::mrYes) {
    return;
  }
  RemoveSelectedProcess();
  context_.Document.SetIsProjectModified(true);
  UpdateProcessItems(context_.Document);
  context_.Host.ShowMemoryInfo();
}

// The rows go with the removal hook, and the window lets go of a removed
// process the same way, shown or hidden.
void TDSPProcessCommands::RemoveSelectedProcess() {
  TWorkingList<TGenericDSPProcess>& chosen = context_.Document.SelectedProcessList();
  if (chosen.Empty()) return;
  // The hourglass reference is held for the whole scope, and Default is set explicitly at the end.
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  // The window closes before any process is removed.
  window_.CloseIfVisible();
  // The selection is snapshotted because Remove changes the list being walked. The same snapshot
  // is then handed to the project.
  const std::vector<TGenericDSPProcess*> removed = chosen.Snapshot();
  for (TGenericDSPProcess* process : removed) chosen.Remove(process);
  context_.Project.RemoveDSPProcess(removed);
  UpdateDSPScrollVisibility();
  RenumberProcesses(context_.Document);
  TSmartCursor::Default();
}

void TDSPProcessCommands::AssignDSPProcessActionExecute(int tag) {
  TAcousticProject& project = context_.Project;
  // Tag 0 is the bypass process, and tags 1 to NDSPProcess map to index tag - 1, so tag 3 picks
  // DSPProcessList[2]. Negative or larger tags do nothing.
  if (tag == 0) {
    AssignDSPProcessToSelection(project.BypassProcess.get());
  } else if (tag > 0 && tag <= project.NDSPProcess()) {
    AssignDSPProcessToSelection(project.DSPProcessList[static_cast<std::size_t>(tag - 1)].get());
  }
}

// The cabinet's selector hears the change and shows the process.
void TDSPProcessCommands::Assign(TCabinet& cabinet, TGenericDSPProcess* process) {
  Commit(context_.Document, &cabinet, FieldBit::Process, [&] { cabinet.SetExternalDSPProcess(process); });
}

void TDSPProcessCommands::AssignDSPProcessToSelection(TGenericDSPProcess* process) {
  if (process == nullptr) return;
  // Only cabinets and cabinet groups are assigned; other selected objects are passed over. Zones
  // and mics are recalculated once, after every assignment.
  for (TZeControl3D* object : context_.Document.SelectedObjList().Snapshot()) {
    if (auto* cabinet = dynamic_cast<TCabinet*>(object)) {
      Assign(*cabinet, process);
    } else if (auto* group = dynamic_cast<TCabinetGroup*>(object)) {
      for (TCabinet* member : group->CabinetList) Assign(*member, process);
    }
  }
  context_.Project.ReCalculateZones(-1);
  context_.Project.ReCalculateAllMics();
}

void TDSPProcessCommands::CreateProcessInArrayClick(int groupSize) {
  if (groupSize < 1) return;
  std::vector<TCabArray*> arrays;
  int64_t processes = 0;
  for (TZeControl3D* object : context_.Document.SelectedObjList().Snapshot()) {
    if (auto* array = dynamic_cast<TCabArray*>(object)) {
      arrays.push_back(array);
      // The processes an array needs is a ceiling division: 7 cabinets in groups of 3 need (7 + 2)
      // / 3 = 3. The total over every array is counted before the room check.
      processes += (array->NCabinets() + groupSize - 1) / groupSize;
    }
  }
  if (!RoomForObjects(context_.Document, processes)) return;
  for (TCabArray* array : arrays) CreateProcessInArray(*array, groupSize);
}

void TDSPProcessCommands::CreateProcessInArray(TCabArray& array, int groupSize) {
  if (groupSize < 1) return;
  // The loop walks a copy of the cabinet list, so assignments made during it cannot change what is
  // walked.
  const std::vector<TCabinet*> cabinets = array.CabinetList;
  const int count = static_cast<int>(cabinets.size());
  for (int k = 0; k < count; k += groupSize) {
    TGenericDSPProcess* process = context_.Project.AddDSPProcess();
    // k counts cabinets from 0, while the name counts them from 1.
    process->Name = ArrayProcessName(array.NumberID, k + 1, groupSize);
    AddInterfaceToDSPProcess(process);
    // The inner bound stops at count, so the last group takes only the cabinets left: 7 in groups
    // of 3 gives groups of 3, 3 and 1.
    for (int i = k; i < k + groupSize && i < count; ++i) Assign(*cabinets[static_cast<std::size_t>(i)], process);
  }
  // Names and zones are refreshed once per array, after all its processes exist.
  UpdateProcessItems(context_.Document);
  context_.Project.ReCalculateZones(-1);
}

}  // namespace lumira
