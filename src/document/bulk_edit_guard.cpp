/*
 * Saves and sets the scene's bulk-edit flags through a table of six entries, each pairing a
 * TBulkEditFlags member with a getter and a setter on the document. The constructor walks the
 * table in order, and Restore walks it backwards, writing back only the values it saved. The guard
 * then drops the change hold after the flags are back. Moving hands over the document pointer and
 * the hold, so exactly one guard restores.
 */
#include "document/bulk_edit_guard.h"

#include <atomic>
#include <utility>

#include "document/project_document.h"
#include "model/acoustic_project.h"

namespace lumira {

namespace {

// One flag of the guard: how to read it and how to write it.
struct TFlagAccess {
  // Names the member both in the requested flags and in FSaved, where the found value goes.
  std::optional<bool> TBulkEditFlags::*Field;
  bool (*Get)(const TProjectDocument&);
  void (*Set)(TProjectDocument&, bool);
};

// Reads the atomic flags; the other flags are plain values or accessors.
bool Load(const std::atomic<bool>& flag) { return flag.load(); }

constexpr TFlagAccess kFlags[] = {
    {&TBulkEditFlags::DontSumAllMaps, [](const TProjectDocument& d) { return Load(d.Project().DontSumAllMaps); },
     [](TProjectDocument& d, bool v) { d.Project().DontSumAllMaps = v; }},
    {&TBulkEditFlags::DontCalcMICS, [](const TProjectDocument& d) { return Load(d.Project().DontCalcMICS); },
     [](TProjectDocument& d, bool v) { d.Project().DontCalcMICS = v; }},
    {&TBulkEditFlags::CalcHitPointEnabled, [](const TProjectDocument& d) { return d.Project().CalcHitPointEnabled; },
     [](TProjectDocument& d, bool v) { d.Project().CalcHitPointEnabled = v; }},
    {&TBulkEditFlags::AllowRendering, [](const TProjectDocument& d) { return Load(d.Project().AllowRendering); },
     [](TProjectDocument& d, bool v) { d.Project().AllowRendering = v; }},
    {&TBulkEditFlags::EventsEnabled, [](const TProjectDocument& d) { return d.Project().EventsEnabled(); },
     [](TProjectDocument& d, bool v) { d.Project().SetEventsEnabled(v); }},
    {&TBulkEditFlags::DisableOnChange, [](const TProjectDocument& d) { return d.DisableOnChange(); },
     [](TProjectDocument& d, bool v) { d.SetDisableOnChange(v); }},
};

}  // namespace

TBulkEditGuard::TBulkEditGuard(TProjectDocument& document, const TBulkEditFlags& held)
    : FDocument(&document) {
  // An edit that silences the change handlers is a bulk edit: its views
  // hear it once, at its end.
  if (held.DisableOnChange.value_or(false)) FHold.emplace(document.HoldChanges());
  // With default flags, five entries are saved and set (EventsEnabled is empty and skipped).
  // DisableOnChange is set last and restored first.
  for (const TFlagAccess& flag : kFlags) {
    // An empty request leaves FSaved empty for that flag, so Restore never touches it.
    if (!(held.*flag.Field)) continue;
    // The old value is read before the new one is written.
    FSaved.*flag.Field = flag.Get(document);
    flag.Set(document, *(held.*flag.Field));
  }
}

TBulkEditGuard::TBulkEditGuard(TBulkEditGuard&& other) noexcept
    : FDocument(std::exchange(other.FDocument, nullptr)), FHold(std::move(other.FHold)), FSaved(other.FSaved) {
  // A moved-from std::optional stays engaged; resetting empties it so the source holds no hold.
  other.FHold.reset();
}

TBulkEditGuard& TBulkEditGuard::operator=(TBulkEditGuard&& other) noexcept {
  if (this != &other) {
    // The guard first restores what it held itself before taking over the other's duty.
    Restore();
    FDocument = std::exchange(other.FDocument, nullptr);
    FHold = std::move(other.FHold);
    other.FHold.reset();
    FSaved = other.FSaved;
  }
  return *this;
}

void TBulkEditGuard::Restore() noexcept {
  // A moved-from or already restored guard returns here, so the flags are put back once.
  if (FDocument == nullptr) return;
  // Last set, first restored.
  for (auto it = std::rbegin(kFlags); it != std::rend(kFlags); ++it) {
    if (const std::optional<bool>& saved = FSaved.*it->Field) it->Set(*FDocument, *saved);
  }
  // Held now reports false and the destructor does nothing.
  FDocument = nullptr;
  FHold.reset();  // the held changes go out with the flags back
}

void RecalcAfterBulkEdit(TAcousticProject& project) {
  project.RecalcHitPoints();
  // The maps are restarted only while continuous rendering is on.
  if (project.ContinuousRender()) project.ExecuteAllMapsThread();
  project.ReCalculateAllMics();
}

}  // namespace lumira
