#pragma once
// A new widget of a frame or window under `parent`, named (the binder and
// the tests find controls by name), with its text when it takes one and
// its hint.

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

}  // namespace lumira
