#pragma once
// TResponsePanelPresenter: the widget-free half of the frequency-response panel
// (TMicResponseFr): the smoothing and weighting choices, "Show Phase", the
// marker size, the header box that ticks every microphone row, the
// removals of ticked microphones and overlays, the colour spread, and the
// texts and numbers of the chart's read-out and level-axis offsets. The
// widget calls these handlers with the controls' values.

#include <string>

namespace lumira {

class TMicrophones;
class TOverlays;
class TResponseView;

// The span of an axis, for the read-out.
struct TAxisSpan {
  double Minimum = 0;
  double Maximum = 0;
};

// The read-out over the chart at frequency f (Hz) and level g (dB): empty
// when either lies outside its axis' span (the chart's margins).
std::string ResponseReadout(double f, double g, const TAxisSpan& bottom, const TAxisSpan& left);

// The level axis' offsets in pixels for the two spin boxes' values.
int MaxLeftOffset(double spinValue);
int MinLeftOffset(double spinValue);

class TResponsePanelPresenter {
public:
  // The panel's choices are ignored while the application starts (the
  // microphones' host says when).
  explicit TResponsePanelPresenter(TMicrophones& microphones);

  TResponseView& View() const;

  void SmoothMagComboBoxChange(int item);
  void WeightComboBoxClosePopup(int item);
  void ShowPhaseCheckBoxChange(bool checked);
  void MicSizeNBChange(double size);
  // The header box's new state goes into every microphone row's box.
  void SelCheckBoxClick(bool newState);
  void RemoveBClick();
  void RemoveOvBClick();
  void DistributeColorsBClick();

private:
  bool Ignoring() const;

  TMicrophones& microphones_;
  TOverlays& overlays_;
};

}  // namespace lumira
