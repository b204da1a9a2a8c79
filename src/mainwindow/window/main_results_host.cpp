/*
 * Serves the results view and the developer tab by forwarding each request to a window part. Parts
 * made after this host are reached through `late_`, so any method that uses them may only run
 * after Connect(). The Preferences window and the splash are held as pointers that may be null.
 * Calls that need either of them do nothing, or answer false, while it is null.
 */
#include "mainwindow/window/main_results_host.h"

#include "dialogs/about_form.h"
#include "dialogs/options_form.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_venue_objects.h"
#include "platform/number_text.h"
#include "results/memory_readout.h"
#include "sources/source_materials.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/selection_editing.h"

namespace lumira {

// Without a splash the system never counts as initiating.
bool TMainResultsHost::InitiatingSystem() const { return splash_ != nullptr && splash_->InitiatingSystem(); }

void TMainResultsHost::ExpandDistribution() { late_->VenueObjects.UndockDistribution(); }

void TMainResultsHost::MaxLevelShown(const std::string& text) {
  // Text that does not parse as a number shows 0.0 as the maximum level.
  if (options_ != nullptr) options_->Presenter().ShowMaxLevel(ParseNumber(text).value_or(0.0));
}

void TMainResultsHost::MemoryShown(const TMemoryReadout& m) {
  if (options_ != nullptr) options_->Presenter().ShowMemoryLabels(m.Installed, m.Usable, m.Used, m.Maps);
}

void TMainResultsHost::RenderRequest() { late_->Results.RenderBClick(); }

// Runs the same deletion that the editing part runs for its own selection.
void TMainResultsHost::RemoveSelection() { late_->Editing.Editing().DeleteSelectedObjects(); }

void TMainResultsHost::ShowOptions() {
  if (options_ != nullptr) options_->ShowModal(options_->CurrentTab());
}

// Both source materials always get the same shininess, so active and inactive boxes keep the same
// gloss.
void TMainResultsHost::SetMaterialShininess(int shininess) {
  TSourceMaterials& materials = late_->Materials;
  materials.BoxMaterial.SetShininess(shininess);
  materials.UnactiveMaterial.SetShininess(shininess);
}

void TMainResultsHost::Repaint() { viewport_.Repaint(); }

}  // namespace lumira
