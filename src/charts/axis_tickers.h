#pragma once
// The tick makers of a chart axis: the custom items when the axis has any,
// else powers of ten on a logarithmic axis, else a fixed increment (the
// smallest step: a multiple of it when the axis has no room for every
// label) or automatic steps; labels formatted with the axis' number
// pattern, and only the ticks whose labels the axis has room for.

#include <QFont>
#include <cmath>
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
  // In pixels along the axis, once its length is known (0: not known): a
  // labelled tick nearer than LowEndRoom to the axis' low end or than
  // HighEndRoom to its high end, or whose label in LabelFont would come
  // nearer than LabelGap to the label kept before it, is left out, so
  // that every label stays whole and clear of its neighbours.
  int Length = 0;
  int LowEndRoom = 0;
  int HighEndRoom = 0;
  bool Vertical = false;
  QFont LabelFont;
  int LabelGap = 4;
};

QSharedPointer<QCPAxisTicker> MakeTicker(const TTickerSpec& spec);

// A value in the axis' own scale, in which ticks and offsets are laid out
// evenly: its logarithm on a logarithmic axis.
inline double AxisScaled(double value, bool logarithmic) { return logarithmic ? std::log10(value) : value; }

}  // namespace lumira
