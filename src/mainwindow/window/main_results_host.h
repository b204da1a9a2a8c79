#pragma once
// The main window's side of the results view and of the developer tab:
// the splash's start-up phase, the distribution's floating window, the
// Preferences window's mirrors and page, the render command, the removal
// of the selection and the sources' materials.

#include "mainwindow/result_views/developer_tab.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/late_parts.h"

namespace lumira {

class TAboutForm;
class TMainEditing;
class TMainVenueObjects;
class TOptionsForm;
class TResultsView;
class TSourceMaterials;
class TViewport3D;

// What the window makes after the results view.
struct TResultsHostLateParts {
  TResultsView& Results;
  TMainVenueObjects& VenueObjects;
  TMainEditing& Editing;
  TSourceMaterials& Materials;
};

class TMainResultsHost final : public IResultsViewHost, public IDeveloperTabHost {
public:
  // Some of the window's parts (the results view itself, the Preferences
  // window, the venue objects, the sources) are made after this host: the
  // window connects them once they exist. The splash may be null.
  TMainResultsHost(TViewport3D& viewport, const TAboutForm* splash) : viewport_(viewport), splash_(splash) {}
  void Connect(const TResultsHostLateParts& late) { late_.Connect(late); }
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
  TViewport3D& viewport_;
  TLateParts<TResultsHostLateParts> late_;
  const TAboutForm* splash_;
  TOptionsForm* options_ = nullptr;
};

}  // namespace lumira
