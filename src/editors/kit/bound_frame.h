#pragma once
// TBoundFrame: a frame or row whose widgets mirror an editor presenter. It
// binds them once they exist (Bind, at the end of the derived frame's
// constructor), and when the presenter's object goes it lets go of the
// presenter at once and goes itself once the event in progress has ended
// (Release).

#include <QFrame>
#include <memory>

namespace lumira {

class TFrameBinder;
class TFramePresenter;

class TBoundFrame : public QFrame {
public:
  explicit TBoundFrame(QWidget* parent = nullptr);
  ~TBoundFrame() override;

  void Release();

protected:
  void Bind(TFramePresenter& presenter);

private:
  std::unique_ptr<TFrameBinder> binder_;
};

}  // namespace lumira
