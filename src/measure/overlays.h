#pragma once
// TOverlays: the window's side of stored responses, without widgets: an
// overlay made from a response with its two curves and its row in the
// overlay list, the row selected, names, colours and visibility changed
// (published: the row and the curves follow), and overlays removed (one,
// or the ticked rows after a question).
//
// Every removal goes through the project, whose removal hook lets this
// part release the overlay's row and curves (and forget a selected row)
// before the overlay is freed, whoever removes it. Interface thread only.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/change.h"
#include "document/editor_context.h"
#include "measure/measure_host.h"
#include "measure/preset_colors.h"
#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TOverlay;
class TOverlayRowPresenter;
class TResponseView;

inline constexpr std::string_view kRemoveOverlaysQuestion = "Remove selected Overlays?";
// The overlay colour that comes first after a cleared project.
inline constexpr int kFirstOverlayColor = 5;

class TOverlays {
public:
  // `rows`: the panel's list of overlay rows; `defaultColors`: the
  // window's ten overlay colours, which must outlive this.
  TOverlays(const TEditorContext& context, IMeasureHost& host, IOverlayRowList& rows, TResponseView& view,
            std::span<const TAlphaColor> defaultColors);
  ~TOverlays();
  TOverlays(const TOverlays&) = delete;
  TOverlays& operator=(const TOverlays&) = delete;

  TResponseView& View() const { return view_; }
  const TEditorContext& Context() const { return context_; }
  IMeasureHost& Host() const { return host_; }

  // --- building --------------------------------------------------------------
  // Takes as many values of each source as the project's grid has points
  // (fewer when a source holds fewer; the rest stay 0).
  TOverlay* AddOverlay(std::span<const double> magSource, std::span<const double> phaseSource, TAlphaColor myColor,
                       bool autoColor, const std::string& name, bool isVisible, bool usePresetColors);
  // A cleared project: the preset colours start over from the sixth.
  void RestartColors() { colors_.Restart(kFirstOverlayColor); }

  // --- rows ---------------------------------------------------------------------------
  TOverlayRowPresenter* Row(const TOverlay& overlay) const;
  // The rows in project order.
  std::vector<TOverlayRowPresenter*> Rows() const;
  // The previously selected row back to the normal colour, this one to the
  // selected colour.
  void SelectOverlay(TOverlayRowPresenter* row);
  TOverlayRowPresenter* SelectedOverlayFr() const { return selected_; }
  // The overlays whose row is ticked, in project order.
  std::vector<TOverlay*> TickedOverlays() const;

  // --- changes (the row and the curves follow) -----------------------------------------
  void SetOverlayName(TOverlay& overlay, const std::string& name);
  void SetOverlayColor(TOverlay& overlay, TAlphaColor color);
  void SetOverlayVisible(TOverlay& overlay, bool visible);

  // --- removing ------------------------------------------------------------------------
  void RemoveOverlay(TOverlay* overlay);
  // Asks first; removes the ticked overlays from the last to the first.
  void RemoveTickedOverlays();

private:
  void Release(TOverlay& overlay);
  void RenumberOverlays() const;

  TEditorContext context_;
  IMeasureHost& host_;
  IOverlayRowList& rowList_;
  TResponseView& view_;
  TPresetColors colors_;
  std::map<const TOverlay*, std::unique_ptr<TOverlayRowPresenter>> rows_;
  TOverlayRowPresenter* selected_ = nullptr;
  TSubscription removals_;
};

}  // namespace lumira
