#pragma once
// The tick makers of a chart axis: the custom items when the axis has any,
// else powers of ten on a logarithmic axis, else a fixed increment or
// automatic steps; labels formatted with the axis' number pattern.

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
  std::string LabelFormat;    // "0", "0.0", ...; empty: automatic
};

QSharedPointer<QCPAxisTicker> MakeTicker(const TTickerSpec& spec);

}  // namespace lumira
