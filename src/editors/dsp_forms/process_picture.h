#pragma once
// Pictures of a DSP process's response chart, drawn offscreen at a given
// size without any window, by the chart the window shows: any state of the
// chart (the report prints the window's own in the white style) and the
// thumbnail of a process's row (the magnitude alone, without axes, the
// right fifth of the chart cut away). Both draw the stored responses;
// nothing is recomputed.

#include <QImage>
#include <QSize>

#include "dspedit/process_chart_state.h"

namespace lumira {

class TGenericDSPProcess;

// The chart showing `state`, drawn at `size` over its style's panel.
QImage RenderProcessChart(const TProcessChartState& state, QSize size);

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
