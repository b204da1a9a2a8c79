/*
 * Scoped scaffolding for project operations. The constructor takes the cursor, logs the banner,
 * records EventsEnabled before any change and can stop the sum thread and pause the workers. The
 * destructor puts events back first. The members then release the pause and after it the cursor,
 * in reverse order of declaration. Two free helpers serve removals: one unlists a cabinet from its
 * process, the other sums again once sources are gone.
 */
#include "model/project_operation.h"

#include "platform/logger.h"

namespace lumira {

std::string OperationBanner(std::string_view tag) {
  return std::string(21, '-') + "AcousticProject." + std::string(tag) + " " + std::string(42, '-');
}

TProjectOperation::TProjectOperation(TAcousticProject& project, const std::string& bannerLine, TSteps steps)
    : FProject(project) {
  if (steps.Busy) FCursor = TSmartCursor::HourGlass();
  if (!bannerLine.empty()) Logger::Log(bannerLine);
  // Saved before the next line may force it, so the value put back is the one found, not the
  // forced one.
  FSavedEvents = project.EventsEnabled();
  if (steps.Events != TEventsStep::Keep) project.SetEventsEnabled(steps.Events == TEventsStep::On);
  if (steps.Stop) Stop();
}

TProjectOperation::~TProjectOperation() { RestoreEvents(); }

void TProjectOperation::Stop() {
  if (FProject.ContinuousRender()) FProject.StopSumThreadAndWait();
  // Emplaced only once, so a second call to Stop keeps the single pause already held instead of
  // nesting another.
  if (!FPause) FPause.emplace(FProject);
}

void TProjectOperation::RestoreEvents() {
  if (!FSavedEvents) return;
  FProject.SetEventsEnabled(*FSavedEvents);
  // Resetting makes a later call, such as the destructor's after an explicit call, do nothing.
  FSavedEvents.reset();
}

void UnlistFromProcess(const TAcousticProject& project, TCabinet& cabinet) {
  TGenericDSPProcess* process = cabinet.ExternalDSPProcess();
  // A cabinet without a process, or on the bypass process, is left alone.
  if (process != nullptr && process != project.BypassProcess.get()) std::erase(process->AppliedOn, &cabinet);
}

void ResumAfterRemoval(TAcousticProject& project) {
  if (project.TotalCabinets() > 0) {
    project.SetAllZonesNeedSum();
    project.AllMapsState = TCalcState::zeaNeedsCalculate;
  } else {
    project.ClearAllMaps();
  }
  // Runs on both branches, so an emptied project still sums its cleared maps before the
  // microphones are recalculated.
  project.SumAllCalculatedMaps();
  project.ReCalculateAllMics();
}

}  // namespace lumira
