#pragma once
// TMicResponseFr: the frequency-response panel (MicResponseFrame): the
// response chart, the microphone list and the overlay list with their
// rows, the marker size and duplication offsets, the smoothing and
// weighting choices, "Show Phase", the level-axis spin boxes, the read-out
// over the chart and the expand icon that undocks the panel (its window
// binds the icon). Its handlers are the presenter's
// (measure/response_panel_presenter.h); it is the builders' list of rows,
// and makes a row's widget when the row comes into sight.

#include <QFrame>
#include <memory>

#include "measure/measure_host.h"

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace lumira {

class IRowSource;
class TMicrophones;
class TOverlays;
class TPopupComboBox;
class TResponseChart;
class TResponsePanelPresenter;
class TRowsInSight;

// The window's commands the panel's buttons run.
struct TResponsePanelCommands {
  QAction* AddMeasurePoint = nullptr;
  QAction* DupMeasurePoint = nullptr;
  QAction* ImportOverlay = nullptr;
  QAction* SaveOverlay = nullptr;
};

class TMicResponseFr final : public QFrame, public IMicRowList, public IOverlayRowList {
  Q_OBJECT

public:
  TMicResponseFr(TResponsePanelPresenter& panel, TMicrophones& microphones, TOverlays& overlays,
                 TResponsePanelCommands commands, QWidget* parent = nullptr);
  ~TMicResponseFr() override;

  TResponseChart& ResponseChart() const { return *chart_; }
  QToolButton& ExpandPath() const { return *expand_; }
  QDoubleSpinBox& MicSizeNB() const { return *micSize_; }
  TPopupComboBox& SmoothMagComboBox() const { return *smoothing_; }
  QCheckBox& ShowPhaseCheckBox() const { return *showPhase_; }
  TRowsInSight& MicScrollBox() const { return *micScroll_; }
  TRowsInSight& OverlayScrollBox() const { return *overlayScroll_; }
  // The duplication offsets in the user's axes (X length, Y depth, Z height).
  double XOffset() const;
  double YOffset() const;
  double ZOffset() const;

  // IMicRowList and IOverlayRowList
  void AddMicRow(TMicRowPresenter& row) override;
  void ReleaseMicRow(TMicRowPresenter& row) override;
  void ArrangeMicFrames() override;
  void AddOverlayRow(TOverlayRowPresenter& row) override;
  void ReleaseOverlayRow(TOverlayRowPresenter& row) override;
  void ArrangeOverlayFrames() override;

private:
  QWidget* BuildCommandStrip();
  QWidget* BuildMicList();
  QWidget* BuildOverlayList();
  QWidget* BuildChartColumn();
  void BuildChartOverlays();
  void BindHandlers();
  void Readout(QPointF position);
  void PlaceChartOverlays();

  TResponsePanelPresenter& panel_;
  TMicrophones& microphones_;
  TOverlays& overlays_;
  TResponsePanelCommands commands_;
  TResponseChart* chart_ = nullptr;
  QToolButton* expand_ = nullptr;
  QDoubleSpinBox* micSize_ = nullptr;
  QDoubleSpinBox* offsets_[3] = {};
  TPopupComboBox* smoothing_ = nullptr;
  TPopupComboBox* weighting_ = nullptr;
  QCheckBox* showPhase_ = nullptr;
  QCheckBox* selectAll_ = nullptr;
  QSpinBox* maxLeft_ = nullptr;
  QSpinBox* minLeft_ = nullptr;
  QLabel* coordLabel_ = nullptr;
  std::unique_ptr<IRowSource> micRows_;
  std::unique_ptr<IRowSource> overlayRows_;
  TRowsInSight* micScroll_ = nullptr;
  TRowsInSight* overlayScroll_ = nullptr;
};

}  // namespace lumira
