#pragma once
// Names a new widget (tests and the settings find controls by name) and
// gives it its hint.

#include <QString>

namespace lumira {

template <typename T>
T* Named(T* widget, const char* name, const char* hint = nullptr) {
  widget->setObjectName(name);
  if (hint != nullptr) widget->setToolTip(QString::fromUtf8(hint));
  return widget;
}

}  // namespace lumira
