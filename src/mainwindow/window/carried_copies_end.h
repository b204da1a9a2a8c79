#pragma once
// TCarriedCopiesEnd: copies carried by a paste or an Alt-drag follow the
// mouse over the 3D view until a release there places them. A press
// anywhere else in the main window (its menus, a button, an editor's
// field) ends the carry first, the copies staying where they were drawn
// last: a carry left running holds back every change of the project, so
// editors and the view would stop following edits, an open would rebuild
// into views that never hear it, and the duplication commands would wait
// for a release that never comes, with nothing on screen to say why.
// An application-wide filter sees the press before the control gets it
// and never takes it from that control.

#include <QObject>

class QWidget;

namespace lumira {

class TSelectionDrag;

class TCarriedCopiesEnd : public QObject {
public:
  // `window`, `view` and `drag` must outlive this object.
  TCarriedCopiesEnd(const QWidget& window, const QWidget& view, TSelectionDrag& drag);
  ~TCarriedCopiesEnd() override;
  TCarriedCopiesEnd(const TCarriedCopiesEnd&) = delete;
  TCarriedCopiesEnd& operator=(const TCarriedCopiesEnd&) = delete;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  const QWidget& window_;
  const QWidget& view_;
  TSelectionDrag& drag_;
};

}  // namespace lumira
