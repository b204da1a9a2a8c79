#pragma once
// The main window's side of the external DSP processes: creating,
// duplicating and deleting processes with their rows, numbering them, the
// names every external-process selector lists, assigning a process to the
// selected sources, and the array processing that makes one process per
// cabinet or per group of cabinets of a line array.
//
// Rows are the view's (IProcessRows); a removed process's row goes with
// the removal hook, so every way of removing processes (this one, clearing
// the project) releases it. The names go out on the document's change
// channel: every selector that listens refills its items and shows its
// cabinet's process again.

#include <functional>
#include <span>
#include <string>

#include "document/editor_context.h"

namespace lumira {

class TCabArray;
class TCabinet;
class TDSPProcessPresenter;
class TGenericDSPProcess;
class TProjectDocument;

// The list of processes on screen.
class IProcessRows {
public:
  virtual ~IProcessRows() = default;
  // A row for the process, linked both ways (the process's
  // GraphicalInterface), showing it.
  virtual void AddRow(TGenericDSPProcess& process) = 0;
  // Rows in list order, scrolled to the last one.
  virtual void ArrangeRows() {}
  virtual void SetScrollVisible(bool /*visible*/) {}
};

// The question before deleting.
inline constexpr const char* kDeleteProcessQuestion = "Delete selected DSP Process?";
// The list's scroll bar shows from this many processes on.
inline constexpr int kScrolledProcessCount = 9;

class TDSPProcessCommands {
public:
  TDSPProcessCommands(const TEditorContext& context, TDSPProcessPresenter& window, IProcessRows& rows);

  // A row for a process (nothing for none).
  void AddInterfaceToDSPProcess(TGenericDSPProcess* process);
  // Rows for several processes, arranged once; `each` is called after each
  // row.
  void AddInterfaceToDSPProcesses(std::span<TGenericDSPProcess* const> processes,
                                  const std::function<void()>& each = {});
  TGenericDSPProcess* NewDSPProcess();
  // A new process assigned to the selection; the DSP tab shows.
  TGenericDSPProcess* CreateAndAssigNewDSPProcess();
  // A copy of every process whose row is ticked.
  void DuplicateSelectedProcess();
  // Asks, then removes the processes ticked in their rows.
  void DeleteDSPProcessActionExecute();
  void RemoveSelectedProcess();
  // An item of "Assign DSP Process": 0 the bypass process, n the n-th.
  void AssignDSPProcessActionExecute(int tag);
  void AssignDSPProcessToSelection(TGenericDSPProcess* process);
  // "Array Processing": every selected line array, groups of `groupSize`.
  void CreateProcessInArrayClick(int groupSize);
  void CreateProcessInArray(TCabArray& array, int groupSize);
  void UpdateDSPScrollVisibility();
  // Deleting is offered while a process is ticked.
  bool DeleteEnabled() const;

private:
  void Assign(TCabinet& cabinet, TGenericDSPProcess* process);

  TEditorContext context_;
  TDSPProcessPresenter& window_;
  IProcessRows& rows_;
};

// The names again, and every selector refilled even when the names stayed
// (processes were renumbered or reassigned).
void UpdateProcessItems(TProjectDocument& document);
// NumberID = place in the list, counted from 1; each row shows it.
void RenumberProcesses(TProjectDocument& document);
// A duplicate's settings: on/off, delay, gain, polarity and every band;
// not the name, the information text or the FIR stage.
void CopyProcessSettings(const TGenericDSPProcess& from, TGenericDSPProcess& to);
// "A2 Cab3-4": array number, then the group's cabinets from `first`
// (1-based); the last group names `groupSize` cabinets even when fewer
// remain.
std::string ArrayProcessName(int arrayNumber, int first, int groupSize);

}  // namespace lumira
