#pragma once
// The main window's side of the results view and of the developer tab:
// the splash's start-up phase, the distribution's floating window, the
// Preferences window's mirrors and page, the render command, the removal
// of the selection and the sources' materials.

#include "mainwindow/results/developer_tab.h"
#include "mainwindow/results/results_view.h"

namespace lumira {

class TAboutForm;
class TMainForm;
class TOptionsForm;

class TMainResultsHost final : public IResultsViewHost, public IDeveloperTabHost {
public:
  // The window's parts are reached when asked for: some of them (the
  // Preferences window, the venue objects, the sources) are made after
  // the results view. The splash may be null.
  TMainResultsHost(TMainForm& form, const TAboutForm* splash) : form_(form), splash_(splash) {}
  // The Preferences window once made; null again before it goes (the
  // mirrors then show nothing).
  void SetPreferences(TOptionsForm* options) { options_ = options; }

  // --- IResultsViewHost ----------------------------------------------------------
  bool InitiatingSystem() const override;
  void ExpandDistribution() override;
  void MaxLevelShown(const std::string& text) override;
  void MemoryShown(const TMemoryReadout& memory) override;

  // --- IDeveloperTabHost ----------------------------------------------------------
  void RenderRequest() override;
  void RemoveSelection() override;
  void ShowOptions() override;
  void SetMaterialShininess(int shininess) override;
  void Repaint() override;

private:
  TMainForm& form_;
  const TAboutForm* splash_;
  TOptionsForm* options_ = nullptr;
};

}  // namespace lumira
