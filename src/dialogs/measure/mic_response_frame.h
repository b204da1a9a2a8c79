#pragma once
// TMicResponseFr: the frequency-response panel (MicResponseFrame): the
// response chart, the microphone list and the overlay list with their
// rows, the marker size and duplication offsets, the smoothing and
// weighting choices, "Show Phase", the level-axis spin boxes, the read-out
// over the chart and the expand icon that undocks the panel. Its handlers
// are the presenter's (measure/response_panel_presenter.h); the rows are made here
// as the builders ask for them.

#include <QFrame>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

namespace lumira {

class TMicrophones;
class TOverlayRowPresenter;
class TOverlays;
class TPopupComboBox;
class TResponseChart;
class TResponsePanelPresenter;
class TSingleMicFr;
class TMicRowPresenter;
class TOverlayFr;

// The window's commands the panel's buttons run.
struct TResponsePanelCommands {
  QAction* AddMeasurePoint = nullptr;
  QAction* DupMeasurePoint = nullptr;
  QAction* ImportOverlay = nullptr;
  QAction* SaveOverlay = nullptr;
  // The expand icon: the panel goes into its floating window.
  std::function<void()> Expand;
};

class TMicResponseFr final : public QFrame {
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
  QScrollArea& MicScrollBox() const { return *micScroll_; }
  QScrollArea& OverlayScrollBox() const { return *overlayScroll_; }
  // The duplication offsets in the user's axes (X length, Y depth, Z height).
  double XOffset() const;
  double YOffset() const;
  double ZOffset() const;

private:
  QWidget* BuildCommandStrip();
  QWidget* BuildMicList();
  QWidget* BuildOverlayList();
  QWidget* BuildChartColumn();
  void BuildChartOverlays();
  void BindRows();
  void BindHandlers();
  void Readout(QPointF position);
  void PlaceChartOverlays();
  template <class Row, class Widget>
  void Arrange(QVBoxLayout& list, QScrollArea& scroll, const std::vector<Row*>& rows,
               const std::map<const Row*, QPointer<Widget>>& widgets);
  void ArrangeMicFrames();
  void ArrangeOverlayFrames();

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
  QScrollArea* micScroll_ = nullptr;
  QScrollArea* overlayScroll_ = nullptr;
  QVBoxLayout* micList_ = nullptr;
  QVBoxLayout* overlayList_ = nullptr;
  std::map<const TMicRowPresenter*, QPointer<TSingleMicFr>> micRows_;
  std::map<const TOverlayRowPresenter*, QPointer<TOverlayFr>> overlayRows_;
};

}  // namespace lumira
