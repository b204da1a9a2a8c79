#pragma once
// The tick makers of a chart axis: the custom items when the axis has any,
// else powers of ten on a logarithmic axis, else a fixed increment (the
// smallest step: a multiple of it when the axis has no room for every
// label) or automatic steps; labels formatted with the axis' number
// pattern.

#include <QSharedPointer>
#include <string>
#include <vector>

#include "charts/chart_types.h"

class QCPAxisTicker;

namespace lumira {

struct TTickerSpec {
  std::vector<TAxisLabel> CustomLabels;
  bool Logarithmic = false;
  double Increment = 0;       // 0: automatic
  int MaxTicks = 0;           // labels the axis has room for; 0: no limit
  std::string LabelFormat;    // "0", "0.0", ...; empty: automatic
};

QSharedPointer<QCPAxisTicker> MakeTicker(const TTickerSpec& spec);

}  // namespace lumira
