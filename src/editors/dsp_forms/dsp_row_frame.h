#pragma once
// TDSPFr: a process's row in the main window's list of DSP processes, 815 x
// 27: on/off switch, number, name, polarity, gain in dB, delay in msec, the
// response thumbnail and the selection box. A click on the number or the
// thumbnail shows the process window with the row's process.

#include <QFrame>
#include <QImage>
#include <memory>

#include "document/editor_context.h"
#include "document/editor_frame.h"
#include "dspedit/process_row.h"

namespace lumira {

class TClickLabel;
class TFrameBinder;

class TDSPFr final : public QFrame, public IEditorFrame {
  Q_OBJECT

public:
  static constexpr int kRowWidth = 815;
  static constexpr int kRowHeight = 27;

  TDSPFr(const TEditorContext& context, TDSPProcessPresenter& window, TGenericDSPProcess& process,
         QWidget* parent = nullptr);
  ~TDSPFr() override;

  TGenericDSPProcess* AsignedProcess() const { return presenter_.AsignedProcess(); }
  TDSPRowPresenter& Presenter() { return presenter_; }
  void UpdateValues() override { presenter_.UpdateValues(); }
  // The picture shown in the thumbnail, stretched to it.
  void SetThumbnail(const QImage& picture);
  const QImage& Thumbnail() const { return thumbnail_; }

private:
  void Build();

  TDSPRowPresenter presenter_;
  TClickLabel* image_ = nullptr;
  QImage thumbnail_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
