#pragma once
// TCabArrayFr: one cabinet's row in a line array's editor (607 x 23): on/
// off, number, model, splay, absolute angle, directivity, preset, process
// and direction. The widget shows its presenter's state
// (arrays/cab_array_row_presenter.h) through the editor kit's binder; it
// shares the presenter with the array's editor, so either may go first.

#include <QFrame>
#include <memory>

#include "editors/kit/frame_binder.h"

namespace lumira {

class TCabArrayRowPresenter;

class TCabArrayFr final : public QFrame {
public:
  TCabArrayFr(std::shared_ptr<TCabArrayRowPresenter> presenter, QWidget* parent = nullptr);
  ~TCabArrayFr() override;

  TCabArrayRowPresenter& Presenter() const { return *presenter_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void BuildControls();
  QWidget* MakeControl(const char* control);

  std::shared_ptr<TCabArrayRowPresenter> presenter_;
  QFrame* background_ = nullptr;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
