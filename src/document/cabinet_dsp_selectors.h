#pragma once
// The directivity, internal-preset and external-process selectors a source
// row of one cabinet declares ("DirectivityCB", "IntProcessComboBox",
// "ExtProcessComboBox"): each writes the chosen item into the row's
// cabinet through the commit path, and a chosen preset becomes the preset
// selector's hint. Rows differ in one rule: whether a preset or process the
// cabinet already has is committed again (a single cabinet's row does, an
// array element's row skips it).

#include <cstdint>
#include <functional>

namespace lumira {

class TCabinet;
class TFramePresenter;
struct TEditorContext;

enum class TSameDspChoice : std::uint8_t { Commit, Skip };

// `context` must outlive the frame; `cabinet` gives the row's cabinet (may
// give null: nothing is written then).
void DeclareCabinetDspSelectors(TFramePresenter& frame, const TEditorContext& context,
                                std::function<TCabinet*()> cabinet, TSameDspChoice same);

}  // namespace lumira
