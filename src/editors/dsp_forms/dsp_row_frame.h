#pragma once
// TDSPFr: a process's row in the main window's list of DSP processes, 815 x
// 27: on/off switch, number, name, polarity, gain in dB, delay in msec, the
// response thumbnail and the selection box. A click on the number or the
// thumbnail shows the process window with the row's process.
//
// The thumbnail is the picture of the process's magnitude curve, drawn
// from the process when the row is first painted (or its picture asked
// for) after the row was made or the picture was to be drawn again: a list
// of many processes draws the pictures of the rows it shows, not one for
// each process it opens.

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
  // The process's picture is to be drawn again (its response changed).
  void RedrawThumbnail();
  // The picture the thumbnail shows, stretched; drawn now if it is due.
  const QImage& Thumbnail();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Build();
  void DrawDueThumbnail();

  TDSPRowPresenter presenter_;
  TClickLabel* image_ = nullptr;
  QImage thumbnail_;
  bool thumbnailDue_ = true;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
