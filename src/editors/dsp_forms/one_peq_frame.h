#pragma once
// TOnePeqFr: the editor of one band on screen, 94 x 255: on/off switch and
// band number, the filter's icon, the type list, and the frequency, Q and
// gain fields. Its presenter belongs to the process window, which makes
// and drops the editors; the frame goes before its presenter.

#include <QFrame>
#include <memory>

namespace lumira {

class TFrameBinder;
class TOnePeqPresenter;

class TOnePeqFr final : public QFrame {
  Q_OBJECT

public:
  TOnePeqFr(TOnePeqPresenter& presenter, QWidget* parent);
  ~TOnePeqFr() override;

  TOnePeqPresenter& Presenter() { return presenter_; }

private:
  void Build();

  TOnePeqPresenter& presenter_;
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
