#pragma once
// TDSPProcessPresenter: the widget-free half of the DSP process window, the
// one window in which the user edits an external DSP process: its name,
// on/off state, polarity, gain and delay, one band editor per band of its
// equaliser bank, and the response chart (process magnitude and phase,
// each band's curve and centre point, the Q handles of the current band)
// on which a band's centre point and Q handles are dragged.
//
// The process rows point the window at their process (CreateProcessForm);
// the window keeps the chart's state (Chart()) for the chart on screen to
// mirror, and asks its view for what only widgets can do. It follows the
// process it shows on the document, whoever changes it. When the shown
// process is removed from the project, the window lets go of it and of its
// band editors and closes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/change.h"
#include "document/editor_context.h"
#include "document/object_follower.h"
#include "dspedit/process_chart_state.h"
#include "editing/frame_presenter.h"
#include "platform/scene3d/notifier.h"

namespace lumira {

class TGenericDSPProcess;
class TOnePeqPresenter;
class TSOS;

// The chart's axes as the mouse handlers need them: chart pixels to values
// and back, as of the chart's last layout.
class IChartProbe {
public:
  virtual ~IChartProbe() = default;
  virtual double BottomValueAt(double x) const = 0;  // Hz
  virtual double LeftValueAt(double y) const = 0;    // dB
  virtual double RightValueAt(double y) const = 0;   // degrees
  virtual double BottomPixelOf(double frequency) const = 0;
  virtual double LeftPixelOf(double dB) const = 0;
  virtual double BottomMinimum() const = 0;
  virtual double BottomMaximum() const = 0;
  virtual double LeftMinimum() const = 0;
};

// What the window asks of its widgets; every call may be ignored.
class IProcessWindowView {
public:
  virtual ~IProcessWindowView() = default;
  // The chart's state changed: mirror it.
  virtual void ChartChanged() {}
  // The band editors are about to go, or were made anew.
  virtual void BandEditorsDropping() {}
  virtual void BandEditorsRebuilt() {}
  virtual void CaptionChanged(const std::string& /*caption*/) {}
  // Draws the process's response into its row's thumbnail.
  virtual void RenewThumbnail(TGenericDSPProcess& /*process*/) {}
  // Shows the window on top of the main window, or closes it.
  virtual void ShowWindow() {}
  virtual void CloseWindow() {}
  virtual bool WindowVisible() const { return false; }
};

class TDSPProcessPresenter final : public TFramePresenter {
public:
  explicit TDSPProcessPresenter(const TEditorContext& context);
  ~TDSPProcessPresenter() override;

  void SetView(IProcessWindowView* view) { view_ = view; }
  const TEditorContext& Context() const { return context_; }

  // --- The process shown ------------------------------------------------------
  TGenericDSPProcess* AsignedProcess() const { return process_; }
  bool Shows(const TGenericDSPProcess& process) const { return process_ == &process; }
  // Points the window at `process`: one band editor per band, the current
  // band chosen (the middle one when the process never had one), the
  // series rebuilt.
  void CreateProcessForm(TGenericDSPProcess& process);
  int BandEditorCount() const { return static_cast<int>(editors_.size()); }
  TOnePeqPresenter& BandEditor(int index) { return *editors_.at(static_cast<std::size_t>(index)); }
  // The band being edited, or null.
  TSOS* CurrentBand() const;
  // A commit of the window or of one of its band editors into the process
  // shown: written with the workers paused and published; the window shows
  // it as it writes it, not again from the change.
  void CommitProcess(TFieldBits fields, const std::function<void()>& write);

  // --- Model to controls and chart -------------------------------------------------
  // Every series made anew for the process shown.
  void CreateSeries();
  void UpdateControls();
  std::string Caption() const;
  // Writes the process's curves and the current band's curve into the
  // chart; with `showAll` every band's curve and centre point shows.
  void ShowFreqResponse(bool showAll);
  void ShowSinglePeqs(bool showAllPeqs, int exceptNum);
  void SetSelPointsColors();
  // Every centre point titled with its band's number again.
  void SetFiltersID();
  // Every band recomputed and its editor refreshed.
  void RecalAllPEQS();
  void CreateResponseThumbnail();
  // A process's row thumbnail drawn anew (any process, shown or not).
  void RenewThumbnail(TGenericDSPProcess& process);
  void SetResponseChartGrayStyle();
  void SetResponseChartWhiteStyle();
  const TProcessChartState& Chart() const { return chart_; }
  // The chart of the process shown as the report prints it: this chart in
  // the white style, with every band's numbered centre point in its hue,
  // darker for paper; what only serves the mouse (the current band's
  // highlight and Q handles, the band curves shown while it is over the
  // chart) is left out.
  TProcessChartState PrintChart() const;
  TAlphaColor BandColour(int band) const;
  // The band's magnitude (dB) and phase (radians), written by its editor.
  std::vector<double>& PeqResponseMg(int band) { return peqResponseMg_.at(static_cast<std::size_t>(band)); }
  std::vector<double>& PeqResponsePh(int band) { return peqResponsePh_.at(static_cast<std::size_t>(band)); }

  // The bank's summed magnitude (dB) and phase (radians) at a frequency.
  double CapturadB(int frequency) const;
  double CapturaPhase(int frequency) const;

  // --- Window events ---------------------------------------------------------------------
  // Shown on top (a row's thumbnail or number clicked); closed when shown.
  void Open();
  void CloseIfVisible();
  void FormActivate();
  void FormClose();
  // `leftOnly`: the left button alone is down, without modifier keys.
  void ResponseChartMouseDown(double x, double y, bool leftOnly, const IChartProbe& probe);
  void ResponseChartMouseMove(double x, double y, bool leftOnly, const IChartProbe& probe);
  void ResponseChartMouseUp(double x, double y, const IChartProbe& probe);
  void ResponseChartMouseLeave();
  // Applies the drag under way at a chart pixel to the current band.
  void ApplyGraphDrag(double x, double y, const IChartProbe& probe);

protected:
  bool HasObject() const override { return process_ != nullptr; }

private:
  struct TDrag {
    bool Mouse = false;
    bool Centre = false;
    bool Left = false;
    bool Right = false;
    double DownX = 0;
    double DownY = 0;
  };

  void DeclareControls();
  void DropBandEditors();
  void DropProcess();
  void ChooseCurrentBand();
  void ResetBandArrays();
  void ApplyStyle(TProcessChartStyle style);
  void MoveMarkers();
  void PlaceHandles(const TSOS& band);
  void AfterProcessCommit();
  // The process shown changed elsewhere (its row, a file): the controls,
  // the bands and the chart show it.
  void ShowProcessChange();
  void ShowReadout(double x, double y, const IChartProbe& probe);
  bool Hits(const TChartMarker& marker, double x, double y, const IChartProbe& probe) const;
  void DragQ(TSOS& band, double direction, double x);
  void ChartChanged() const;

  TEditorContext context_;
  IProcessWindowView* view_ = nullptr;
  TGenericDSPProcess* process_ = nullptr;
  std::vector<std::unique_ptr<TOnePeqPresenter>> editors_;
  std::vector<std::vector<double>> peqResponseMg_;
  std::vector<std::vector<double>> peqResponsePh_;
  std::vector<TAlphaColor> peqColor_;
  TProcessChartState chart_;
  TDrag drag_;
  TSubscription removing_;
  TObjectFollower follower_;
  // The window's own commits: it shows them as it makes them.
  bool writing_ = false;
};

// The window's display of a frequency readout: "Sum Response: 1000 Hz  |
// 6.0 dB  |  12.3º".
std::string SumResponseText(int frequency, double dB, double degrees);

}  // namespace lumira
