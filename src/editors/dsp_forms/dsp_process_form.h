#pragma once
// TDSPProcessForm: the DSP process window on screen, a floating tool window
// above the main window (1120 x 668, at least 1000 x 600): the response
// chart with its cursor readout and "Show Phase" box, the "Process" group
// (on/off, number, name, polarity, gain, delay) and the "PEQS" tab with one
// band editor per band, side by side. Its presenter decides everything;
// the window mirrors it, passes the mouse on the chart in chart pixels, and
// draws the rows' thumbnails.

#include <QWidget>
#include <memory>
#include <vector>

#include "document/editor_context.h"
#include "dspedit/process_window.h"

class QHBoxLayout;

namespace lumira {

class TFloatingWindows;
class TFrameBinder;
class TOnePeqFr;
class TProcessChart;
class TQtFloatingWindow;

class TDSPProcessForm final : public QWidget, public IProcessWindowView {
  Q_OBJECT

public:
  // `floating`: the registry of the floating tool windows it joins.
  TDSPProcessForm(const TEditorContext& context, TFloatingWindows& floating, QWidget* parent = nullptr);
  ~TDSPProcessForm() override;

  TDSPProcessPresenter& Presenter() { return presenter_; }
  TProcessChart& ResponseChart() { return *chart_; }
  // The layout that holds the chart (what a picture of the window shows).
  QWidget& Layout2() { return *layout2_; }

  // --- IProcessWindowView ---------------------------------------------------------
  void ChartChanged() override;
  void BandEditorsDropping() override;
  void BandEditorsRebuilt() override;
  void CaptionChanged(const std::string& caption) override;
  void RenewThumbnail(TGenericDSPProcess& process) override;
  void ShowWindow() override;
  void CloseWindow() override;
  bool WindowVisible() const override;

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void Build();
  QWidget* BuildChartArea();
  QWidget* BuildProcessGroup();
  QWidget* BuildBandsTab();
  void ConnectChart();

  TDSPProcessPresenter presenter_;
  TProcessChart* chart_ = nullptr;
  QWidget* layout2_ = nullptr;
  QWidget* bandsStrip_ = nullptr;
  QHBoxLayout* bandsLayout_ = nullptr;
  std::vector<TOnePeqFr*> bands_;
  std::unique_ptr<TQtFloatingWindow> floating_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
