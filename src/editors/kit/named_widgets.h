#pragma once
// A new widget of a frame or window under `parent`, named (the binder and
// the tests find controls by name), with its text when it takes one and
// its hint; and a row's column that keeps its place when its control hides.

#include <QString>
#include <QWidget>

namespace lumira {

template <typename T>
T* NewNamed(QWidget& parent, const char* name, const char* text = nullptr, const char* hint = nullptr) {
  auto* widget = new T(&parent);
  widget->setObjectName(name);
  if constexpr (requires { widget->setText(QString()); }) {
    if (text != nullptr) widget->setText(QString::fromUtf8(text));
  }
  if (hint != nullptr) widget->setToolTip(QString::fromUtf8(hint));
  return widget;
}

// A control of a row that the model may do without keeps its column while
// hidden, so that the controls after it stay under their captions.
inline void KeepPlaceWhenHidden(QWidget& widget) {
  QSizePolicy policy = widget.sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget.setSizePolicy(policy);
}

}  // namespace lumira
