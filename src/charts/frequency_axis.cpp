/*
 * Builds the fixed frequency labels and gives a chart's axes the grey, size-10 label style of a
 * response chart.
 */
#include "charts/frequency_axis.h"

#include "charts/chart.h"

namespace lumira {

std::vector<TAxisLabel> FrequencyAxisLabels() {
  return {{20, "20"},     {30, "30"},    {40, "40"},    {50, ""},      {60, "60"},    {70, ""},
          {80, "80"},     {90, ""},      {100, "100"},  {200, "200"},  {300, "300"}, {400, "400"},
          {500, ""},      {600, "600"},  {700, ""},     {800, ""},     {900, ""},    {1000, "1k"},
          {2000, "2k"},   {3000, "3k"},  {4000, "4k"},  {5000, ""},    {6000, "6k"}, {7000, ""},
          {8000, ""},     {9000, ""},    {10000, "10k"}, {15000, "15k"}, {20000, "20k"}};
}

void SetTeeChartAxis(TChart& chart) {
  constexpr TAlphaColor kLabelColor = 0xFFC0C0C0;
  TChartAxis& bottom = chart.BottomAxis();
  bottom.SetMinorTicks(false);
  bottom.SetCustomLabels(FrequencyAxisLabels());
  bottom.SetLabelFontSize(10);
  bottom.SetLabelColor(kLabelColor);
  // The left axis is restyled only when it already has custom items; otherwise its labels keep
  // their present font size and colour.
  if (!chart.LeftAxis().CustomLabels().empty()) {
    chart.LeftAxis().SetLabelFontSize(10);
    chart.LeftAxis().SetLabelColor(kLabelColor);
  }
  // The right axis takes the font size alone and keeps its label colour.
  chart.RightAxis().SetLabelFontSize(10);
}

}  // namespace lumira
