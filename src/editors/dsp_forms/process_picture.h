#pragma once
// Pictures of a DSP process's response chart, drawn offscreen at a given
// size without any window: the picture the report prints (the process's
// magnitude and phase in the white style) and the thumbnail of a process's
// row (the magnitude alone, without axes, the right fifth of the chart cut
// away). Both draw the process's stored responses; nothing is recomputed.

#include <QImage>
#include <QSize>

#include "dspedit/process_chart_state.h"

namespace lumira {

class TGenericDSPProcess;

// The chart of `process` at `size`: its magnitude and, with `showPhase`,
// its phase, in `style`.
QImage RenderProcessChart(const TGenericDSPProcess& process, QSize size, TProcessChartStyle style, bool showPhase);

// The size of the chart a thumbnail is cut from (the window's chart at its
// first size), so that a thumbnail never depends on a chart on screen.
inline constexpr QSize kThumbnailChartSize{1100, 350};
// The size a row shows its thumbnail at, stretched.
inline constexpr QSize kThumbnailShownSize{65, 24};
// The thumbnail of a process's row: a fifth of the plot's part of the
// chart, on black; the magnitude's line is drawn wide enough to stay a
// line of the picture as the row shows it.
QImage RenderProcessThumbnail(const TGenericDSPProcess& process);

}  // namespace lumira
