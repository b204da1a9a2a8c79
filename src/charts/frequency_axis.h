#pragma once
// The fixed labels of a logarithmic frequency axis, 20 Hz to 20 kHz: a
// tick and grid line at 20, 30, ... 100, 200, ... 1000, 2000, ... 10000,
// 15000 and 20000 Hz, with texts at the frequencies that have one ("20",
// "1k", "15k", ...) and none at 50, 70, 90, 500, 700, 800, 900, 5000, 7000,
// 8000 and 9000. SetTeeChartAxis gives a response chart these labels.

#include <vector>

#include "charts/chart_types.h"

namespace lumira {

class TChart;

std::vector<TAxisLabel> FrequencyAxisLabels();

// The bottom axis: the fixed frequency labels, no minor ticks, labels of
// size 10 in 0xFFC0C0C0; the left axis' labels the same when it has custom
// items; the right axis' labels size 10.
void SetTeeChartAxis(TChart& chart);

}  // namespace lumira
