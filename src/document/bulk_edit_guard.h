#pragma once
// TBulkEditGuard: holds the flags of a bulk edit of the scene (a paste, a
// duplication, a load) for as long as the guard lives, and puts back the
// values it found on every way out: the end of the scope, an early return,
// an exception, or the end of the operation object that owns it (a paste
// keeps its guard from the paste until its move ends). Moving the guard
// moves the duty to restore; a moved-from guard restores nothing.
// A guard that sets DisableOnChange holds the document's changes too: the
// views hear the bulk edit once, after the flags are back.

#include <optional>

#include "document/project_document.h"

namespace lumira {

class TAcousticProject;

// The value each flag takes while the guard is held; an empty entry leaves
// that flag alone. The defaults are those of a bulk edit.
struct TBulkEditFlags {
  std::optional<bool> DontSumAllMaps = true;
  std::optional<bool> DontCalcMICS = true;
  std::optional<bool> CalcHitPointEnabled = false;
  std::optional<bool> AllowRendering = false;
  std::optional<bool> EventsEnabled;  // loading turns the events off too
  std::optional<bool> DisableOnChange = true;

  // Every flag left alone (set the ones to hold afterwards).
  static TBulkEditFlags Nothing() { return {{}, {}, {}, {}, {}, {}}; }
};

class TBulkEditGuard {
public:
  explicit TBulkEditGuard(TProjectDocument& document, const TBulkEditFlags& held = {});
  ~TBulkEditGuard() { Restore(); }
  TBulkEditGuard(TBulkEditGuard&& other) noexcept;
  TBulkEditGuard& operator=(TBulkEditGuard&& other) noexcept;
  TBulkEditGuard(const TBulkEditGuard&) = delete;
  TBulkEditGuard& operator=(const TBulkEditGuard&) = delete;

  // Puts the saved values back now; the guard holds nothing afterwards.
  void Restore() noexcept;
  bool Held() const { return FDocument != nullptr; }

private:
  TProjectDocument* FDocument = nullptr;
  std::optional<TProjectDocument::TChangeHold> FHold;
  TBulkEditFlags FSaved = TBulkEditFlags::Nothing();  // the values found, for the flags set
};

// What follows a bulk edit once its guard has restored the flags: the hit
// points recomputed, the maps restarted in continuous mode and the
// microphones recalculated, in this order.
void RecalcAfterBulkEdit(TAcousticProject& project);

}  // namespace lumira
