#pragma once
// The directivity, internal-preset and external-process selectors a source
// row of one cabinet declares ("DirectivityCB", "IntProcessComboBox",
// "ExtProcessComboBox"): each writes the chosen item into the row's
// cabinet through the commit path, and a chosen preset becomes the preset
// selector's hint. Rows differ in a few rules: whether a choice the
// cabinet already has is committed again (a single cabinet's row does, an
// array element's or a group cabinet's row skips it), whether the preset
// selector's hint names the preset (a group cabinet's row keeps its hint),
// and how a preset the model's list does not hold shows.

#include <cstdint>
#include <functional>

namespace lumira {

class TCabinet;
class TFramePresenter;
class TFrameState;
struct TEditorContext;

enum class TSameDspChoice : std::uint8_t { Commit, Skip };
enum class TPresetHint : std::uint8_t { Shown, Kept };
// A preset that is not in the model's list (none, or past its end) shows,
// and becomes, the list's first (an array element's row), or shows no item
// and leaves the cabinet without one (a group cabinet's row).
enum class TUnlistedPreset : std::uint8_t { First, None };

// `context` must outlive the frame; `cabinet` gives the row's cabinet (may
// give null: nothing is written then). An item the model or the project
// does not have applies nothing.
void DeclareCabinetDspSelectors(TFramePresenter& frame, const TEditorContext& context,
                                std::function<TCabinet*()> cabinet, TSameDspChoice same,
                                TPresetHint hint = TPresetHint::Shown);

// The directivity selector: the model's two coverages and the horn's turn
// (an index past them shows the first) when its horn turns, else hidden at
// index 0.
void ShowCabinetDirectivity(TFrameState& state, const TCabinet& cabinet);

// The preset selector: hidden for a model without presets, whose cabinet
// loses its preset; otherwise the model's presets with the cabinet's shown,
// and the cabinet takes the shown item's preset again.
void ShowCabinetPreset(TFramePresenter& frame, const TEditorContext& context, TCabinet& cabinet,
                       TUnlistedPreset unlisted, TPresetHint hint);

}  // namespace lumira
