#pragma once
// TFrameBinder: joins an editor frame's widgets to its presenter. It finds
// every control the presenter declares by object name under the frame and
//  - on the numeric and text fields (QLineEdit) installs itself as the one
//    event filter of the frame: leaving the field commits it, and every key
//    goes to the presenter (Enter, Up and Down commit or step; the key is
//    not consumed); a typed character the field's filter turns into
//    another is replaced, one it refuses is swallowed; `textEdited` (the
//    user's edits, never code's) is the change notification;
//  - on the boxes (QAbstractButton) passes `clicked` with the new state;
//  - on the selectors (QComboBox) passes the chosen index, and for a
//    TPopupComboBox the closing of its list;
//  - on every bound control passes the user's entering it (the focus
//    coming in, except when its window is merely activated again) and the
//    mouse leaving it;
// and mirrors the presenter's state into the widgets, at once and after
// every change.
//
// Nothing the presenter or the model throws leaves an event handler: it is
// logged and the event goes on. The frame owns the binder and declares it
// after the presenter, so the binder goes first.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "editing/frame_presenter.h"

class QKeyEvent;
class QLineEdit;

namespace lumira {

class TFrameBinder final : public QObject {
public:
  TFrameBinder(QWidget& frame, TFramePresenter& presenter);
  ~TFrameBinder() override;
  TFrameBinder(const TFrameBinder&) = delete;
  TFrameBinder& operator=(const TFrameBinder&) = delete;

  // The frame's widget named `control`, or null (the frame itself when it
  // has that name).
  QWidget* Widget(std::string_view control);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Bind(const TControlBinding& binding);
  void BindField(const std::string& control, QWidget& widget, int maxLength);
  void BindBox(const std::string& control, QWidget& widget);
  void BindSelector(const std::string& control, QWidget& widget);
  void Filter(const std::string& control, QWidget& widget);
  bool KeyPressed(const std::string& control, QKeyEvent& key, QLineEdit* edit);
  void Mirror(std::string_view control);
  void Guarded(const std::function<void()>& action) const;

  QWidget& frame_;
  TFramePresenter& presenter_;
  std::map<std::string, QPointer<QWidget>, std::less<>> widgets_;
  std::map<QObject*, std::string> filtered_;
};

}  // namespace lumira
