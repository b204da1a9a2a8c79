#pragma once
// Small makers of the editors' controls, each named as its presenter
// knows it (the binder finds controls by name) and with its hint.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QToolButton>

namespace lumira {

// Light text on the rows' dark background (for the widget and its
// children).
void UseLightText(QWidget& widget);
QLineEdit* NumberEdit(QWidget& parent, const char* name, const QString& hint = {});
QLineEdit* NameEdit(QWidget& parent, const char* name);
// Read-only, the hand cursor over it.
QLineEdit* ReadOnlyEdit(QWidget& parent, const char* name, const QString& hint);
QCheckBox* CheckBox(QWidget& parent, const char* name, const QString& text, const QString& hint = {});
QComboBox* PopupCombo(QWidget& parent, const char* name, const QString& hint);
QLabel* Label(QWidget& parent, const QString& text, const char* name = nullptr);
// A flat button with the image of this index.
QToolButton* ImageButton(QWidget& parent, const char* name, int image, const QString& hint);
QFrame* ColorRect(QWidget& parent, const char* name);

}  // namespace lumira
